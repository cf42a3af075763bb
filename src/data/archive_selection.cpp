#include "data/archive_selection.h"

#include "data/archive.h"

namespace qm {

std::size_t extractSelected(Archive& archive, const std::filesystem::path& archivePath,
                            const std::filesystem::path& folder,
                            std::span<const std::string> elementNames,
                            const MemberResolver& resolve, ConsoleLog& log) {
    archive.clearFileSpecs();
    for (const std::string& element : elementNames) {
        std::string member = resolve(element);
        if (member.empty() || member == "-1") continue;
        if (archive.indexOfFileSpec(member) == -1) archive.addFileSpec(std::move(member));
    }
    std::size_t added = archive.fileSpecs().size();
    if (added == 0) return 0;
    archive.setArchive(archivePath);
    archive.setBaseFolder(folder);
    archive.extract(log);
    return added;
}

}  // namespace qm
