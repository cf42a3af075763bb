#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>

namespace qm {

class Archive;
class ConsoleLog;

// Turns an element name into its archive member name (name, ".", extension)
// through a media table; "-1" or an empty string when the name is unknown.
using MemberResolver = std::function<std::string(std::string_view elementName)>;

// Extracts the members of the wanted elements from `archivePath` into `folder`
// as one batch: names that do not resolve are skipped, a member already in the
// batch is not added again, and the archive is opened and extracted only when at
// least one member was added. Returns the number of members in the batch.
std::size_t extractSelected(Archive& archive, const std::filesystem::path& archivePath,
                            const std::filesystem::path& folder,
                            std::span<const std::string> elementNames,
                            const MemberResolver& resolve, ConsoleLog& log);

// The sound names already extracted during this run, so that they are not
// extracted again. Names are compared exactly (callers pass lower-case names).
class ExtractedSounds {
  public:
    bool contains(std::string_view name) const { return names_.contains(std::string(name)); }
    void add(std::string name) { names_.insert(std::move(name)); }
    std::size_t size() const { return names_.size(); }
    void clear() { names_.clear(); }

  private:
    std::unordered_set<std::string> names_;
};

}  // namespace qm
