#include "render/gl/pass_cache.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace qm {

namespace {

uint64_t fingerprint(const PassOps& ops) {
    uint64_t h = 14695981039346656037ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(ops.data());
    for (std::size_t i = 0; i < ops.size() * sizeof(PassOp); ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
    return h | 1;  // never 0, the empty slot
}

void freeEntry(PassCache::Entry& entry) {
    if (entry.framebuffer) glDeleteFramebuffers(1, &entry.framebuffer);
    if (entry.texture) glDeleteTextures(1, &entry.texture);
    entry = PassCache::Entry{};
}

}  // namespace

const PassCache::Entry* PassCache::longestStart(const PassOps& ops) {
    Entry* best = nullptr;
    for (Entry& entry : entries_) {
        if ((!best || entry.ops.size() > best->ops.size()) && startsWith(ops, entry.ops))
            best = &entry;
    }
    if (best) best->used = ++clock_;
    return best;
}

PassCache::Entry* PassCache::slotFor(const PassOps& ops, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    Entry* slot = nullptr;
    if (entries_.size() < kEntries) {
        slot = &entries_.emplace_back();
    } else {
        slot = &*std::min_element(entries_.begin(), entries_.end(),
                                  [](const Entry& a, const Entry& b) { return a.used < b.used; });
    }
    if (slot->texture && (slot->width != width || slot->height != height)) freeEntry(*slot);
    if (!slot->texture) {
        while (glGetError() != GL_NO_ERROR) {
        }
        glGenTextures(1, &slot->texture);
        glBindTexture(GL_TEXTURE_2D, slot->texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glGenFramebuffers(1, &slot->framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, slot->framebuffer);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               slot->texture, 0);
        const bool ok = glGetError() == GL_NO_ERROR &&
                        glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!ok) {
            freeEntry(*slot);
            return nullptr;
        }
        slot->width = width;
        slot->height = height;
    }
    slot->ops = ops;
    slot->used = ++clock_;
    return slot;
}

bool PassCache::seenBefore(const PassOps& ops) {
    const uint64_t h = fingerprint(ops);
    if (std::find(seen_.begin(), seen_.end(), h) != seen_.end()) return true;
    seen_[nextSeen_] = h;
    nextSeen_ = (nextSeen_ + 1) % kSeen;
    return false;
}

void PassCache::release() {
    for (Entry& entry : entries_)
        freeEntry(entry);
    entries_.clear();
}

}  // namespace qm
