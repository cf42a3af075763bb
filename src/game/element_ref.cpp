/*
 * Builds an element's text from a table indexed by its kind, adding the number where the kind has
 * one.
 */
#include "game/element_ref.h"

#include <array>
#include <ostream>
#include <string_view>

namespace qm {

namespace {

// Entries follow the order of ElementKind; the assertion below checks only their count.
constexpr std::array<std::string_view, 12> kKindTexts = {
    "", "walk", "obj", "any", "bed", "sub", "coi", "chr", "ite", "tsi", "jaaaaaaa", "none"};
static_assert(kKindTexts.size() == static_cast<std::size_t>(ElementKind::forgotten) + 1);

bool hasNumber(ElementKind kind) {
    // Relies on obj to tsi standing together in the enum.
    return kind >= ElementKind::obj && kind <= ElementKind::tsi;
}

}  // namespace

std::string elementText(const ElementRef& element) {
    std::string text(kKindTexts.at(static_cast<std::size_t>(element.kind)));
    if (hasNumber(element.kind)) text += std::to_string(element.number);
    return text;
}

std::ostream& operator<<(std::ostream& out, const ElementRef& element) {
    return out << '"' << elementText(element) << '"';
}

}  // namespace qm
