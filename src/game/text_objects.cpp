/*
 * Searches the slots for the name before claiming a free one, so a known name does not take a
 * second slot.
 */
#include "game/text_objects.h"

namespace qm {

RTextline& TextSlot(TextObjects& texts, std::string_view name) {
    for (int i = 1; i <= kMaxTextLines; ++i)
        if (texts[i].name == name) return texts[i];
    for (int i = 1; i <= kMaxTextLines; ++i) {
        if (texts[i].name.empty()) {
            texts[i].name = name;
            return texts[i];
        }
    }
    return texts[1];
}

}  // namespace qm
