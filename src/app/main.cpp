#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/run.h"

int main(int argc, char** argv) {
    try {
        std::vector<std::string> args(argv + 1, argv + argc);
        return qm::runEngine(args, std::cout, std::cerr);
    } catch (const std::exception& e) {
        // Before a game runs (the command line): nothing to clean up yet.
        std::cerr << "quillmire: unexpected error: " << e.what() << "\n";
        return qm::kExitFailure;
    }
}
