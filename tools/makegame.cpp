// quillmire-makegame: writes one of the built-in games into a folder, as the
// folder `data` of DIR.

#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>

#include "game_fixture.h"

namespace {

// Exit code 2 marks a wrong call, apart from the 1 that main returns when writing fails.
int usage() {
    std::cerr << "usage: quillmire-makegame demo|minimal DIR\n"
                 "Writes the game into DIR/data.\n";
    return 2;
}

}  // namespace

// The game is chosen before the folder is touched, so an unknown name ends in usage() with nothing
// written.
int main(int argc, char** argv) {
    if (argc != 3) return usage();
    qm::fixture::GameSpec game;
    if (std::strcmp(argv[1], "demo") == 0) {
        game = qm::fixture::demoGame();
    } else if (std::strcmp(argv[1], "minimal") == 0) {
        game = qm::fixture::minimalGame();
    } else {
        return usage();
    }
    // Errors arrive as exceptions; without the handler the program would end abruptly instead of
    // printing the reason and returning 1.
    try {
        const std::filesystem::path root = argv[2];
        qm::fixture::writeGame(game, root);
        std::cout << "Wrote \"" << game.title << "\" to " << (root / "data").string() << "\n";
    } catch (const std::exception& error) {
        std::cerr << "quillmire-makegame: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
