#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qm {

// One call of a render-target pass, kept so that the pass can be compared with an earlier one
// and drawn later. Every field is plain data and the whole record is zeroed before it is
// filled, so two records are the same call exactly when their bytes are equal.
struct PassOp {
    enum class Kind : uint8_t {
        Begin,    // the pass's start: `colour` the clear, `rect` the target's limit,
                  // `flag` mip-mapping * 2 + smoothing
        Surface,  // a picture or target `source` (at `version`), texels `a`, corners `b`
        Fill,     // a solid quad `b`
        Line,     // from (a[0], a[1]) to (a[2], a[3]), `flag` smooth
        Stream,   // a film picture `source` (at `version`) copied onto the rectangle `a`
        Clip,     // clipDrawing: the rectangle `a`, `flag` the outside kind
        Mipmapping,
        Smoothing,  // `flag` on or off
    };

    PassOp() { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }
    // A filter setting switched on or off.
    static PassOp setting(Kind kind, bool on) {
        PassOp op;
        op.kind = kind;
        op.flag = on;
        return op;
    }

    Kind kind;
    uint8_t blend;
    uint8_t flag;
    uint8_t unused;
    int32_t source;
    uint64_t version;
    float a[8];
    float b[8];
    uint32_t colour[4];
    int32_t rect[4];
};

// No padding: equal bytes are the only way two ops can be equal.
static_assert(sizeof(PassOp) == 112);

// Calls that change how later calls draw, not the target itself.
inline bool changesState(const PassOp& op) {
    return op.kind == PassOp::Kind::Clip || op.kind == PassOp::Kind::Mipmapping ||
           op.kind == PassOp::Kind::Smoothing;
}

// The calls of one pass in order; ops[0] is its Begin.
using PassOps = std::vector<PassOp>;

// True when `prefix` holds the first ops of `ops`, byte for byte.
inline bool startsWith(const PassOps& ops, const PassOps& prefix) {
    return prefix.size() <= ops.size() &&
           (prefix.empty() ||
            std::memcmp(ops.data(), prefix.data(), prefix.size() * sizeof(PassOp)) == 0);
}

inline bool samePass(const PassOps& a, const PassOps& b) {
    return a.size() == b.size() && startsWith(a, b);
}

// How many ops from the start two passes share.
inline std::size_t sharedOps(const PassOps& a, const PassOps& b) {
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && std::memcmp(&a[n], &b[n], sizeof(PassOp)) == 0)
        ++n;
    return n;
}

// The pixels that the pictures and fills among the first `count` ops cover, each cut to the
// pass's limit: about how much drawing a copy of their result saves.
inline double coveredPixels(const PassOps& ops, std::size_t count) {
    if (ops.empty()) return 0;
    const float width = static_cast<float>(ops.front().rect[2]);
    const float height = static_cast<float>(ops.front().rect[3]);
    double total = 0;
    for (std::size_t i = 1; i < count && i < ops.size(); ++i) {
        const PassOp& op = ops[i];
        if (op.kind != PassOp::Kind::Surface && op.kind != PassOp::Kind::Fill) continue;
        float left = op.b[0], right = left, top = op.b[1], bottom = top;
        for (int c = 1; c < 4; ++c) {
            left = std::min(left, op.b[2 * c]);
            right = std::max(right, op.b[2 * c]);
            top = std::min(top, op.b[2 * c + 1]);
            bottom = std::max(bottom, op.b[2 * c + 1]);
        }
        const float w = std::min(right, width) - std::max(left, 0.0f);
        const float h = std::min(bottom, height) - std::max(top, 0.0f);
        if (w > 0 && h > 0) total += static_cast<double>(w) * h;
    }
    return total;
}

}  // namespace qm
