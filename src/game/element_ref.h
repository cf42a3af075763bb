#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace qm {

// What an element reference names. The kinds with a number: "obj" object of the current room,
// "any" object of the any-room, "bed" object of the taskbar room, "sub" object of the subroom,
// "coi" object of the coin room, "chr" character, "ite" item in an item grid, "tsi" item shown
// as a text-scene choice.
enum class ElementKind : uint8_t {
    none,  // nothing
    walk,  // free floor
    obj,
    any,
    bed,
    sub,
    coi,
    chr,
    ite,
    tsi,
    cleared,    // the hover a room change leaves behind
    forgotten,  // a last hover that no hover equals
};

// An element under the mouse (or pressed, clicked, under the coin): a kind and a number.
struct ElementRef {
    ElementKind kind = ElementKind::none;
    int number = 0;  // for the kinds with a number

    bool empty() const { return kind == ElementKind::none; }
    bool operator==(const ElementRef&) const = default;
};

// The hover a room change or a subroom leaves: no element, but not empty either, so the element
// under the mouse counts as new once the pointer is checked again.
inline constexpr ElementRef kNoElement{ElementKind::cleared};
// The last hover that forces the next hover check to rebuild the hover: it equals no hover.
inline constexpr ElementRef kNoHover{ElementKind::forgotten};

// The text of a reference, as scripts and state dumps see it: the kind and the number ("obj3"),
// "walk" for free floor, "" for nothing, "jaaaaaaa" for kNoElement and "none" for kNoHover.
std::string elementText(const ElementRef& element);

std::ostream& operator<<(std::ostream& out, const ElementRef& element);

}  // namespace qm
