#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace qm::authoring {

// A fault in a project: the file, the line (0 when the fault concerns the whole file) and
// what was expected. what() reads "FILE:LINE: MESSAGE", or "FILE: MESSAGE" without a line.
class ProjectError : public std::runtime_error {
  public:
    ProjectError(std::filesystem::path file, int line, const std::string& message);

    const std::filesystem::path& file() const { return file_; }
    int line() const { return line_; }
    const std::string& message() const { return message_; }

  private:
    std::filesystem::path file_;
    int line_;
    std::string message_;
};

}  // namespace qm::authoring
