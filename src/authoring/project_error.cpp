/*
 * Builds the text for what() once and keeps its parts for separate access.
 */
#include "authoring/project_error.h"

namespace qm::authoring {

namespace {

std::string describe(const std::filesystem::path& file, int line, const std::string& message) {
    std::string where = file.string();
    if (line > 0) where += ":" + std::to_string(line);
    return where + ": " + message;
}

}  // namespace

// The base class is initialised first, so describe reads file before it is moved into file_.
ProjectError::ProjectError(std::filesystem::path file, int line, const std::string& message)
    : std::runtime_error(describe(file, line, message)),
      file_(std::move(file)),
      line_(line),
      message_(message) {}

}  // namespace qm::authoring
