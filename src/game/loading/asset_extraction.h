#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qm {

struct Engine;
struct Robj;

// Extracts every member of `archive` into `folder` (created when missing). A missing archive
// extracts nothing.
void extractWholeArchive(Engine& engine, const std::filesystem::path& archive,
                         const std::filesystem::path& folder);

// Extracts the files of the named images from gfx.dat into the work folder in one archive pass:
// names the image table does not know are skipped, each member is asked for once.
void extractImages(Engine& engine, const std::vector<std::string>& names);

// Appends `name` to `names` unless it is empty or already there.
void addImageName(std::vector<std::string>& names, const std::string& name);

// Appends, as addImageName does, image 1 and image 2 of every frame of an object definition.
void addFrameImageNames(std::vector<std::string>& names, const Robj& def);

}  // namespace qm
