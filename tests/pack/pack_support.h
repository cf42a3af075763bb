#pragma once

// Helpers of the pack tool's tests: the example project, small projects written from texts,
// and an engine pointed at a packed game folder.

#include <filesystem>
#include <map>
#include <string>

namespace qm {
struct Engine;
}

namespace qm::pack {

// docs/example-project of the source tree.
std::filesystem::path exampleProject();

// Files of a project: path relative to the project folder -> content.
using ProjectFiles = std::map<std::string, std::string>;

// A small valid project: one room with an object and a walkmap mask, a look, a character, an
// item, a named script and a language.
ProjectFiles smallProject();

// Writes the files under `dir` (created); a content of "<png WxH>" writes a white PNG of that
// size.
void writeProject(const std::filesystem::path& dir, const ProjectFiles& files);

// Points the engine's folders and game size at OUT_DIR/data, as start-up does.
void pointEngineAt(Engine& engine, const std::filesystem::path& gameRoot,
                   const std::filesystem::path& workDir);

// Every file under `dir` with its bytes, for comparing folders before and after.
std::map<std::string, std::string> snapshot(const std::filesystem::path& dir);

}  // namespace qm::pack
