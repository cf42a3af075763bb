// The one translation unit that compiles toml++'s implementation.
#define TOML_IMPLEMENTATION
#include "authoring/toml_fields.h"

#include <fstream>
#include <iterator>

#include "util/codepage.h"

namespace qm::authoring {

namespace fs = std::filesystem;

namespace {

// toml++ counts lines from 1 and gives 0 to a node without a source position, which is why callers
// test for more than 0.
int lineOfNode(const toml::node& node) {
    return static_cast<int>(node.source().begin.line);
}

// The wording completes messages of the form "expected ..., found ...". The default case covers
// toml++'s date, time and date-time types.
std::string typeName(const toml::node& node) {
    switch (node.type()) {
        case toml::node_type::string:
            return "a text";
        case toml::node_type::integer:
            return "a whole number";
        case toml::node_type::floating_point:
            return "a number with a fraction";
        case toml::node_type::boolean:
            return "true or false";
        case toml::node_type::array:
            return "an array";
        case toml::node_type::table:
            return "a table";
        default:
            return "a date or time";
    }
}

// Turns a syntax error of toml++ into a ProjectError, so callers have one kind of exception to
// handle. The table is put on the heap so that its address, which Fields keeps as a pointer,
// survives a move of the owning TomlFile.
std::unique_ptr<toml::table> parseText(const fs::path& path, const std::string& text) {
    try {
        return std::make_unique<toml::table>(toml::parse(text, path.string()));
    } catch (const toml::parse_error& error) {
        throw ProjectError(path, static_cast<int>(error.source().begin.line),
                           std::string(error.description()));
    }
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ProjectError(path, 0, "cannot be read");
    return {std::istreambuf_iterator<char>(in), {}};
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // -1 marks a character that is not a hex digit; colour() tests for it.
    return -1;
}

}  // namespace

// Reads the file and hands over to the constructor below, which can also be used with text that is
// already in memory; there the path serves for messages.
TomlFile::TomlFile(const fs::path& path) : TomlFile(path, readText(path)) {}

TomlFile::TomlFile(const fs::path& path, const std::string& text)
    : path_(path), root_(parseText(path, text)) {}

// The destructor and move are defined here, where toml::table is complete, as a unique_ptr to it
// requires.
TomlFile::~TomlFile() = default;
TomlFile::TomlFile(TomlFile&&) noexcept = default;

// Keeps a pointer into the parsed tree and does not own it, so the TomlFile must outlive the
// Fields and those derived from it through table(), tables() or namedTables().
Fields::Fields(const fs::path& file, const toml::table& table, std::string where)
    : file_(file), table_(&table), where_(std::move(where)) {}

Fields::Fields(const TomlFile& file) : Fields(file.path(), file.root(), {}) {}

int Fields::line() const {
    int line = lineOfNode(*table_);
    if (line > 0) return line;
    // For a table without a position of its own the first key in the table's order stands in; the
    // loop returns on its first round. An empty table gives 0.
    for (auto&& [key, value] : *table_) {
        return static_cast<int>(key.source().begin.line);
    }
    return 0;
}

// Falls back to the line of the table when the key is missing or has no position, so a message
// about an absent key still points near the right place.
int Fields::lineOf(const std::string& key) const {
    if (const toml::node* node = table_->get(key)) {
        const int line = lineOfNode(*node);
        if (line > 0) return line;
    }
    return line();
}

// Does not mark the key as used. Code that tests a key and then does not read it leaves it for
// finish() to report.
bool Fields::has(const std::string& key) const {
    return table_->contains(key);
}

// Throws in every case, which is why the getters go on to use a value after a failed check without
// returning. The key is joined to the place of the table: "style" in "fx[2]" gives "'fx[2].style':
// ...". An empty key means the table itself, and at the top level the message then stands alone.
void Fields::fail(const std::string& key, const std::string& message) const {
    std::string name = where_.empty() ? key : (key.empty() ? where_ : where_ + "." + key);
    throw ProjectError(file_, key.empty() ? line() : lineOf(key),
                       name.empty() ? message : "'" + name + "': " + message);
}

const toml::node* Fields::get(const std::string& key) {
    // Marked even when the key is absent. This set is what finish() compares the table with, so a
    // getter that bypasses get() must insert the key itself.
    used_.insert(key);
    return table_->get(key);
}

bool fitsCodepage(const std::string& utf8, const std::string& codepage) {
    for (unsigned char c : utf8) {
        // The first byte outside ASCII decides for the whole text: it is converted to the code
        // page and back, and a character the page lacks does not survive the trip. Pure ASCII is
        // accepted without a conversion.
        if (c >= 0x80) return toUtf8(fromUtf8(utf8, codepage), codepage) == utf8;
    }
    return true;
}

// Gives the raw string with no code page check, which suits file names; text() adds the check on
// top. A missing key and an empty text both give an empty result.
std::string Fields::path(const std::string& key) {
    const toml::node* node = get(key);
    if (node == nullptr) return {};
    if (!node->is_string()) fail(key, "expected a text in quotes, found " + typeName(*node));
    return node->as_string()->get();
}

std::string Fields::requiredPath(const std::string& key) {
    // Reported with an empty key because a missing key has no line; the message gets the line of
    // the table instead.
    if (!has(key)) fail("", "the key '" + key + "' is missing (expected a file name)");
    std::string value = path(key);
    if (value.empty()) fail(key, "expected a file name that is not empty");
    return value;
}

std::string Fields::text(const std::string& key, const std::string& fallback) {
    if (!has(key)) {
        used_.insert(key);
        return fallback;
    }
    std::string value = path(key);
    // The code page is empty until setCodepage is called or a parent table passes its own on, and
    // texts read before that are not checked.
    if (!codepage_.empty() && !fitsCodepage(value, codepage_)) {
        fail(key, "\"" + value + "\" holds characters that the code page " + codepage_ + " lacks");
    }
    return value;
}

std::string Fields::requiredText(const std::string& key) {
    if (!has(key)) fail("", "the key '" + key + "' is missing (expected a text)");
    std::string value = text(key);
    if (value.empty()) fail(key, "expected a text that is not empty");
    return value;
}

std::int64_t Fields::integer(const std::string& key, std::int64_t fallback, std::int64_t min,
                             std::int64_t max) {
    const toml::node* node = get(key);
    if (node == nullptr) return fallback;
    if (!node->is_integer()) fail(key, "expected a whole number, found " + typeName(*node));
    const std::int64_t value = node->as_integer()->get();
    // The range applies to values from the file, not to the fallback. Callers cast the result to
    // int and rely on limits that fit one.
    if (value < min || value > max) {
        fail(key, "expected a whole number from " + std::to_string(min) + " to " +
                      std::to_string(max) + ", found " + std::to_string(value));
    }
    return value;
}

double Fields::real(const std::string& key, double fallback) {
    const toml::node* node = get(key);
    if (node == nullptr) return fallback;
    // A whole number is accepted as well, so that 2 can be written for 2.0.
    if (node->is_integer()) return static_cast<double>(node->as_integer()->get());
    if (!node->is_floating_point()) fail(key, "expected a number, found " + typeName(*node));
    return node->as_floating_point()->get();
}

bool Fields::boolean(const std::string& key, bool fallback) {
    const toml::node* node = get(key);
    if (node == nullptr) return fallback;
    if (!node->is_boolean()) fail(key, "expected true or false, found " + typeName(*node));
    return node->as_boolean()->get();
}

// Returns the colour with red in the lowest byte, then green, then blue. A number in the file is
// taken as already packed this way, so 255 is pure red.
int Fields::colour(const std::string& key, int fallback) {
    const toml::node* node = get(key);
    if (node == nullptr) return fallback;
    if (node->is_integer()) {
        const std::int64_t value = node->as_integer()->get();
        if (value < 0 || value > 0xFFFFFF) fail(key, "expected a colour from 0 to 16777215");
        return static_cast<int>(value);
    }
    if (node->is_string()) {
        const std::string& s = node->as_string()->get();
        bool good = s.size() == 7 && s[0] == '#';
        int rgb[3] = {};
        // The pairs of digits start at positions 1, 3 and 5. The loop ends at the first bad digit,
        // and a component computed from -1 is then discarded because good is false.
        for (int i = 0; good && i < 3; ++i) {
            const int high = hexDigit(s[1 + 2 * i]);
            const int low = hexDigit(s[2 + 2 * i]);
            good = high >= 0 && low >= 0;
            rgb[i] = high * 16 + low;
        }
        // "#FF8000" gives 255 + 128 * 256 + 0 * 65536 = 33023.
        if (good) return rgb[0] + rgb[1] * 256 + rgb[2] * 65536;
    }
    fail(key, "expected a colour as \"#RRGGBB\"");
}

std::vector<std::string> Fields::textList(const std::string& key) {
    const toml::node* node = get(key);
    std::vector<std::string> out;
    if (node == nullptr) return out;
    const toml::array* array = node->as_array();
    if (array == nullptr) fail(key, "expected an array of texts, found " + typeName(*node));
    for (const toml::node& element : *array) {
        if (!element.is_string()) fail(key, "expected an array of texts in quotes");
        out.push_back(element.as_string()->get());
        // Checked element by element, so the message can quote the text that does not fit.
        if (!codepage_.empty() && !fitsCodepage(out.back(), codepage_)) {
            fail(key, "\"" + out.back() + "\" holds characters that the code page " + codepage_ +
                          " lacks");
        }
    }
    return out;
}

// Returns exactly `count` numbers when the key is present, so callers index the result without
// testing its size. The fallback is returned as it is, so it must have the right length too.
std::vector<int> Fields::integers(const std::string& key, std::size_t count,
                                  std::vector<int> fallback) {
    const toml::node* node = get(key);
    if (node == nullptr) return fallback;
    const toml::array* array = node->as_array();
    const std::string expected = "expected an array of " + std::to_string(count) + " whole numbers";
    if (array == nullptr || array->size() != count) fail(key, expected);
    std::vector<int> out;
    for (const toml::node& element : *array) {
        if (!element.is_integer()) fail(key, expected);
        const std::int64_t value = element.as_integer()->get();
        // The limit also makes the cast to int below lossless.
        if (value < -1000000 || value > 1000000) fail(key, expected + " from -1000000 to 1000000");
        out.push_back(static_cast<int>(value));
    }
    return out;
}

// Unlike integers(), `maxCount` is an upper limit: a shorter or empty array is accepted, and a
// missing key gives an empty list.
std::vector<double> Fields::reals(const std::string& key, std::size_t maxCount) {
    const toml::node* node = get(key);
    std::vector<double> out;
    if (node == nullptr) return out;
    const toml::array* array = node->as_array();
    const std::string expected =
        "expected an array of at most " + std::to_string(maxCount) + " numbers";
    if (array == nullptr || array->size() > maxCount) fail(key, expected);
    for (const toml::node& element : *array) {
        if (element.is_integer()) {
            out.push_back(static_cast<double>(element.as_integer()->get()));
        } else if (element.is_floating_point()) {
            out.push_back(element.as_floating_point()->get());
        } else {
            fail(key, expected);
        }
    }
    return out;
}

// Reads a table whose key names are free, such as [notices]. The names are taken from the table
// itself and finish() is not called on it, so no name counts as unknown. toml++ keeps keys sorted,
// so the pairs come in that order, not in the order of the file.
std::vector<std::pair<std::string, std::string>> Fields::texts(const std::string& key) {
    std::optional<Fields> outer = table(key);
    std::vector<std::pair<std::string, std::string>> out;
    if (!outer) return out;
    for (auto&& [name, value] : *outer->table_) {
        const std::string text(name.str());
        // Failing through the inner table puts its name into the message, for example
        // 'notices.NAME'.
        if (!value.is_string()) outer->fail(text, "expected a text in quotes");
        out.emplace_back(text, value.as_string()->get());
    }
    return out;
}

// The same as texts() for true and false values, also in sorted key order.
std::vector<std::pair<std::string, bool>> Fields::flags(const std::string& key) {
    std::optional<Fields> outer = table(key);
    std::vector<std::pair<std::string, bool>> out;
    if (!outer) return out;
    for (auto&& [name, value] : *outer->table_) {
        const std::string text(name.str());
        if (!value.is_boolean()) outer->fail(text, "expected true or false");
        out.emplace_back(text, value.as_boolean()->get());
    }
    return out;
}

int Fields::choice(const std::string& key, const std::vector<std::string>& choices, int fallback) {
    const toml::node* node = get(key);
    if (node == nullptr) return fallback;
    // A value that is not a text skips the search and gets the same message with the list of
    // choices.
    if (node->is_string()) {
        for (std::size_t i = 0; i < choices.size(); ++i) {
            if (node->as_string()->get() == choices[i]) return static_cast<int>(i);
        }
    }
    std::string list;
    for (std::size_t i = 0; i < choices.size(); ++i)
        list += (i == 0 ? "\"" : i + 1 == choices.size() ? " or \"" : ", \"") + choices[i] + "\"";
    fail(key, "expected one of " + list);
}

std::string Fields::reference(const std::string& key, const std::string& kind) {
    std::string name = text(key);
    // The name is recorded, not looked up: the entry keeps the kind, file and line so that a fault
    // can be reported where the name was written. An empty name means no reference and is not
    // recorded.
    if (!name.empty() && references_ != nullptr) {
        references_->push_back({kind, name, file_, lineOf(key)});
    }
    return name;
}

std::string Fields::requiredReference(const std::string& key, const std::string& kind) {
    // Called for its checks alone; reference() then reads the text again and records it once.
    requiredText(key);
    return reference(key, kind);
}

std::vector<std::string> Fields::referenceList(const std::string& key, const std::string& kind) {
    std::vector<std::string> names = textList(key);
    for (const std::string& name : names) {
        if (!name.empty() && references_ != nullptr) {
            // Entries of a list share the line of the array, even when it spans several lines.
            references_->push_back({kind, name, file_, lineOf(key)});
        }
    }
    return names;
}

std::optional<Fields> Fields::table(const std::string& key) {
    const toml::node* node = get(key);
    if (node == nullptr) return std::nullopt;
    if (!node->is_table()) fail(key, "expected a table, found " + typeName(*node));
    Fields inner(file_, *node->as_table(), where_.empty() ? key : where_ + "." + key);
    // The nested table records into the same reference list but gets a copy of the code page, so a
    // later setCodepage on the parent does not reach it. Its set of used keys is its own, so it
    // needs its own finish().
    inner.references_ = references_;
    inner.codepage_ = codepage_;
    return inner;
}

std::vector<Fields> Fields::tables(const std::string& key, std::size_t maxCount) {
    const toml::node* node = get(key);
    std::vector<Fields> out;
    if (node == nullptr) return out;
    const toml::array* array = node->as_array();
    if (array == nullptr) fail(key, "expected an array of tables ([[" + key + "]])");
    // Callers that fill fixed arrays pass the array size here and rely on this check for their
    // indexing.
    if (array->size() > maxCount) {
        fail(key, "expected at most " + std::to_string(maxCount) + " entries, found " +
                      std::to_string(array->size()));
    }
    const std::string prefix = where_.empty() ? key : where_ + "." + key;
    for (std::size_t i = 0; i < array->size(); ++i) {
        const toml::node& element = *array->get(i);
        if (!element.is_table()) fail(key, "expected an array of tables ([[" + key + "]])");
        // Entries are numbered from 1 in messages: the second [[fx]] table is called "fx[2]".
        out.emplace_back(file_, *element.as_table(), prefix + "[" + std::to_string(i + 1) + "]");
        out.back().references_ = references_;
        out.back().codepage_ = codepage_;
    }
    return out;
}

// Reads tables with free names under one key, such as [key.name], and pairs each name with its
// Fields. As in texts(), the order is that of the sorted keys.
std::vector<std::pair<std::string, Fields>> Fields::namedTables(const std::string& key) {
    std::optional<Fields> outer = table(key);
    std::vector<std::pair<std::string, Fields>> out;
    if (!outer) return out;
    for (auto&& [name, value] : *outer->table_) {
        const std::string text(name.str());
        if (!value.is_table()) outer->fail(text, "expected a table ([" + key + "." + text + "])");
        out.emplace_back(text, Fields(file_, *value.as_table(), key + "." + text));
        out.back().second.references_ = references_;
        out.back().second.codepage_ = codepage_;
    }
    return out;
}

// Looks at this table's own keys only. A nested table counts as used once it has been fetched, and
// what is inside it is checked by its own finish(). Call it after the last getter, or keys still
// to be read are reported as unknown.
void Fields::finish() const {
    for (auto&& [key, value] : *table_) {
        const std::string name(key.str());
        if (used_.count(name) == 0) {
            throw ProjectError(
                file_, static_cast<int>(key.source().begin.line),
                "unknown key '" + (where_.empty() ? name : where_ + "." + name) + "'");
        }
    }
}

}  // namespace qm::authoring
