#include "game/action_text.h"

#include "game/cursor_slots.h"
#include "game/engine.h"

namespace qm {

std::string NamePart(std::string_view infoName) {
    return infoName.empty() ? std::string() : std::string(infoName.substr(1));
}

std::string ActionWords(const World& world, std::string_view action) {
    std::string text = ActionDisplayText(world, action);
    if (!text.empty()) text += ' ';
    return text;
}

std::string LinkPrefixText(const Engine& engine, std::string_view word) {
    const Interaction& in = engine.interaction;
    return ActionWords(engine.world, in.PreviousAction) + NamePart(in.ClickedName) + " " +
           std::string(word) + " ";
}

std::string ComposeActionText(const Engine& engine) {
    if (engine.tick.ScreenState != ScreenState::voll || engine.script.cutmode.incutscene ||
        engine.world.textmode.intextscene)
        return {};
    const Interaction& in = engine.interaction;
    if (!in.PendingActionText.empty()) return in.PendingActionText;
    const std::string name = NamePart(in.InfoName);
    if (!in.LinkPrefix.empty()) return in.LinkPrefix + name;
    if (in.CurrentAction.empty()) return engine.world.settings.defaultActionWord + " " + name;
    return ActionWords(engine.world, in.CurrentAction) + name;
}

void BuildActionText(Engine& engine) {
    engine.interaction.ActionText = ComposeActionText(engine);
}

}  // namespace qm
