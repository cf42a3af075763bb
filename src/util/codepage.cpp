#include "util/codepage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace qm {
namespace {

// Owns one iconv descriptor for the duration of a conversion.
class Converter {
  public:
    Converter(std::string_view to, std::string_view from)
        : cd_(iconv_open(std::string(to).c_str(), std::string(from).c_str())) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much of `in` as possible, appending to `out`. Returns false
    // when it stopped at a sequence it cannot convert; `in` then starts there.
    bool convert(std::string_view& in, std::string& out) {
        char buffer[1024];
        while (!in.empty()) {
            char* src = const_cast<char*>(in.data());
            size_t srcLeft = in.size();
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, dst - buffer);
            in.remove_prefix(in.size() - srcLeft);
            if (r == static_cast<size_t>(-1) && errno != E2BIG) return false;
        }
        return true;
    }

  private:
    iconv_t cd_;
};

void appendLatin1(unsigned char c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The UTF-8 text of each byte of a one-byte code page. Empty when the code page
// uses several bytes for some characters (then each text goes through iconv whole).
std::vector<std::string> singleByteTable(std::string_view codepage) {
    std::vector<std::string> table(256);
    for (int b = 0; b < 256; ++b) {
        Converter conv("UTF-8", codepage);
        if (!conv.ok()) return {};
        char byte = static_cast<char>(b);
        std::string_view in(&byte, 1);
        if (conv.convert(in, table[b])) continue;
        if (errno == EINVAL) return {};  // a lead byte: not a one-byte code page
        table[b].clear();
        appendLatin1(static_cast<unsigned char>(b), table[b]);
    }
    return table;
}

}  // namespace

std::string toUtf8(std::string_view bytes, std::string_view codepage) {
    auto firstHigh = std::find_if(bytes.begin(), bytes.end(),
                                  [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (firstHigh == bytes.end()) return std::string(bytes);

    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    if (auto table = singleByteTable(codepage); !table.empty()) {
        for (unsigned char c : bytes) {
            if (c < 0x80)
                out += static_cast<char>(c);
            else
                out += table[c];
        }
        return out;
    }

    Converter conv("UTF-8", codepage);
    if (!conv.ok()) {
        for (unsigned char c : bytes)
            appendLatin1(c, out);
        return out;
    }
    while (!conv.convert(bytes, out)) {
        appendLatin1(static_cast<unsigned char>(bytes.front()), out);
        bytes.remove_prefix(1);
    }
    return out;
}

std::string takeAsUtf8(std::string&& bytes, std::string_view codepage) {
    // Eight bytes at a time: whole game files pass through here.
    std::uint64_t high = 0;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        high |= word & 0x8080808080808080ull;
    }
    for (; i < bytes.size(); ++i)
        high |= static_cast<unsigned char>(bytes[i]) & 0x80u;
    return high == 0 ? std::move(bytes) : toUtf8(std::string_view(bytes), codepage);
}

std::string fromUtf8(std::string_view utf8, std::string_view codepage) {
    std::string out;
    out.reserve(utf8.size());
    Converter conv(std::string(codepage) + "//TRANSLIT", "UTF-8");
    if (!conv.ok()) return std::string(utf8);
    while (!conv.convert(utf8, out)) {
        // Skip one whole UTF-8 sequence that cannot be represented.
        out += '?';
        size_t n = 1;
        while (n < utf8.size() && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80)
            ++n;
        utf8.remove_prefix(n);
    }
    return out;
}

bool codepageSupported(std::string_view codepage) {
    return Converter("UTF-8", codepage).ok();
}

}  // namespace qm
