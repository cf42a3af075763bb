#include "game/action_text.h"

#include "game/cursor_slots.h"
#include "game/engine.h"

namespace qm {

std::string namePart(std::string_view infoName) {
    return infoName.empty() ? std::string() : std::string(infoName.substr(1));
}

std::string actionWords(const World& world, std::string_view action) {
    std::string text = actionDisplayText(world, action);
    if (!text.empty()) text += ' ';
    return text;
}

std::string linkPrefixText(const Engine& engine, std::string_view word) {
    const Interaction& in = engine.interaction;
    return actionWords(engine.world, in.PreviousAction) + namePart(in.ClickedName) + " " +
           std::string(word) + " ";
}

std::string composeActionText(const Engine& engine) {
    if (engine.tick.ScreenState != ScreenState::voll || engine.script.cutmode.incutscene ||
        engine.world.textmode.intextscene)
        return {};
    const Interaction& in = engine.interaction;
    if (!in.PendingActionText.empty()) return in.PendingActionText;
    const std::string name = namePart(in.InfoName);
    if (!in.LinkPrefix.empty()) return in.LinkPrefix + name;
    if (in.CurrentAction.empty()) return engine.world.settings.defaultActionWord + " " + name;
    return actionWords(engine.world, in.CurrentAction) + name;
}

void BuildActionText(Engine& engine) {
    engine.interaction.ActionText = composeActionText(engine);
}

}  // namespace qm
