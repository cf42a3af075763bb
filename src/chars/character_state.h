#pragma once

namespace qm {

// Engine-wide state of the character passes.
struct CharacterState {
    // Cell size in pixels of the walkmap being worked on: GridUnit or FineGridUnit.
    double CellSize = 10.0;
};

}  // namespace qm
