#pragma once

#include <string>
#include <string_view>

namespace qm {

struct Engine;
struct World;

// The name part of a hover name: the text after its flag character.
std::string namePart(std::string_view infoName);

// The words an action puts before the element's name: the display text of its interface
// command and a blank; nothing for an action no interface command has.
std::string actionWords(const World& world, std::string_view action);

// The prefix shown while an item is used with something: the previous action's words, the
// name part of the last clicked element, a blank, `word` and a blank.
std::string linkPrefixText(const Engine& engine, std::string_view word);

// The action text of this frame: the current action's words (the header's default action word
// without one) and the name under the mouse; the frozen text of a pending action, or the link
// prefix and the name while linking, replace it. Empty unless the room is fully shown and no
// cutscene or text scene runs.
std::string composeActionText(const Engine& engine);

// Stores composeActionText as the shown action text; called before the interface is drawn.
void BuildActionText(Engine& engine);

}  // namespace qm
