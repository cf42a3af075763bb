#pragma once

// Reading the values of one TOML table of a project file, with errors that name the file and
// line. Every key that is read is remembered, so that finish() can report keys that nothing
// reads (a misspelt key is an error, not a silently ignored setting).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// toml++ checks a few invariants of its parser with assertions (and, in release builds with
// clang, with compiler assumptions) that malformed input can break, although the parser then
// reports that input as a parse error. A reader of outside input must neither abort nor assume,
// so they are off here, the same in every file that includes toml++.
#include <toml++/impl/preprocessor.h>
#undef TOML_ASSERT
#define TOML_ASSERT(expr) static_assert(true)
#undef TOML_ASSERT_ASSUME
#define TOML_ASSERT_ASSUME(expr) static_assert(true)
#include <toml++/toml.h>

#include "authoring/project_error.h"

namespace qm::authoring {

// A parsed TOML file; owns the document that its Fields point into.
class TomlFile {
  public:
    // Reads and parses the file; a syntax error is a ProjectError at its line.
    explicit TomlFile(const std::filesystem::path& path);
    // Parses `text` as the content of `path` (for tests and the fuzz target).
    TomlFile(const std::filesystem::path& path, const std::string& text);
    ~TomlFile();
    TomlFile(TomlFile&&) noexcept;

    const std::filesystem::path& path() const { return path_; }
    const toml::table& root() const { return *root_; }

  private:
    std::filesystem::path path_;
    std::unique_ptr<toml::table> root_;
};

// A name in a project file that must name an element or media file of the project; checked
// once the whole project is read.
struct Reference {
    std::string kind;  // "image", "sound", "room", "object", "look", "script"
    std::string name;
    std::filesystem::path file;
    int line = 0;
};

class Fields {
  public:
    Fields(const std::filesystem::path& file, const toml::table& table, std::string where);
    explicit Fields(const TomlFile& file);

    const std::filesystem::path& file() const { return file_; }
    // The line of the table itself (its header, or the first key).
    int line() const;
    // The line of `key`, or of the table when the key is absent.
    int lineOf(const std::string& key) const;
    bool has(const std::string& key) const;

    [[noreturn]] void fail(const std::string& key, const std::string& message) const;

    // Texts that go into the game files must be writable in the code page set by
    // setCodepage (when one is set).
    std::string text(const std::string& key, const std::string& fallback = {});
    std::string requiredText(const std::string& key);
    // A file name or path: not written into the game files, so any characters will do.
    std::string path(const std::string& key);
    std::string requiredPath(const std::string& key);
    // The code page of the game files, here and in every table reached from here.
    void setCodepage(const std::string& codepage) { codepage_ = codepage; }
    std::int64_t integer(const std::string& key, std::int64_t fallback, std::int64_t min,
                         std::int64_t max);
    double real(const std::string& key, double fallback);
    bool boolean(const std::string& key, bool fallback);
    // A colour as "#RRGGBB" or as the number the game files hold (red in the low byte).
    int colour(const std::string& key, int fallback);
    std::vector<std::string> textList(const std::string& key);
    // An array of exactly `count` integers (or `fallback` when the key is absent).
    std::vector<int> integers(const std::string& key, std::size_t count, std::vector<int> fallback);
    // An array of at most `maxCount` numbers.
    std::vector<double> reals(const std::string& key, std::size_t maxCount);
    // A table of name = "text" entries, in name order.
    std::vector<std::pair<std::string, std::string>> texts(const std::string& key);
    // A table of name = true/false entries, in name order.
    std::vector<std::pair<std::string, bool>> flags(const std::string& key);
    // One of `choices`; the index of the choice, or `fallback` when the key is absent.
    int choice(const std::string& key, const std::vector<std::string>& choices, int fallback);

    // Remembers the references read through reference() and referenceList() in `sink`,
    // here and in every table reached from here.
    void collectReferences(std::vector<Reference>* sink) { references_ = sink; }
    // A text naming something of `kind`; empty names are not references.
    std::string reference(const std::string& key, const std::string& kind);
    std::string requiredReference(const std::string& key, const std::string& kind);
    std::vector<std::string> referenceList(const std::string& key, const std::string& kind);

    // A sub-table; nullopt when absent.
    std::optional<Fields> table(const std::string& key);
    // An array of tables ([[key]]); empty when absent.
    std::vector<Fields> tables(const std::string& key, std::size_t maxCount);
    // The keys of a table whose values are tables (as [animations.walk_down]).
    std::vector<std::pair<std::string, Fields>> namedTables(const std::string& key);

    // Fails on the first key that was not read.
    void finish() const;

  private:
    const toml::node* get(const std::string& key);

    std::filesystem::path file_;
    const toml::table* table_;
    std::string where_;  // "" for the file's top level, else the table's dotted name
    std::set<std::string> used_;
    std::vector<Reference>* references_ = nullptr;
    std::string codepage_;
};

// True when `utf8` is UTF-8 whose every character the code page has.
bool fitsCodepage(const std::string& utf8, const std::string& codepage);

}  // namespace qm::authoring
