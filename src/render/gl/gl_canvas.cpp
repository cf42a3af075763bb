#include "render/gl/gl_canvas.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/picture_file.h"

namespace qm {

namespace {

// Vertices of the streaming buffer; it is orphaned and refilled from the start when full.
constexpr int kStreamVertices = 4096;

// The id under which deferred passes name the system font's picture.
constexpr int kFontPicture = -2;
// A pass is drawn again only where it changed in at most this many rectangles, covering at
// most this share of the target's limit; otherwise it is drawn whole.
constexpr std::size_t kDamageRects = 12;
constexpr double kDamageShare = 0.5;

// The blend effects on the fixed blender, colour and alpha separately (equation always add):
//
//   effect       colour (src factor, dst factor)     alpha (src, dst)
//   Normal       SRC_ALPHA, ONE_MINUS_SRC_ALPHA       ONE, ONE_MINUS_SRC_ALPHA
//   Add          SRC_ALPHA, ONE                       ONE, ONE_MINUS_SRC_ALPHA
//   Multiply     ZERO, SRC_COLOR                      ZERO, ONE
//   InvMultiply  ZERO, ONE_MINUS_SRC_COLOR            ZERO, ONE
//   SrcColorAdd  SRC_COLOR, ONE                       ONE, ONE_MINUS_SRC_ALPHA
//   Shadow       ZERO, ONE_MINUS_SRC_ALPHA            ONE, ONE_MINUS_SRC_ALPHA
//   Eraser       ZERO, ONE                            ZERO, ONE_MINUS_SRC_ALPHA
//
// Effects that put something onto the target combine coverage like alpha blending, so a
// translucent target stays right when it is drawn on again; Multiply and InvMultiply only
// recolour what is there and keep its alpha; Eraser keeps the colour and takes alpha away.
struct BlendFactors {
    GLenum srcColour, dstColour, srcAlpha, dstAlpha;
};

BlendFactors blendFactors(BlendEffect blend) {
    switch (blend) {
        case BlendEffect::Normal:
            return {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
        case BlendEffect::Add:
            return {GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
        case BlendEffect::Multiply:
            return {GL_ZERO, GL_SRC_COLOR, GL_ZERO, GL_ONE};
        case BlendEffect::InvMultiply:
            return {GL_ZERO, GL_ONE_MINUS_SRC_COLOR, GL_ZERO, GL_ONE};
        case BlendEffect::SrcColorAdd:
            return {GL_SRC_COLOR, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
        case BlendEffect::Shadow:
            return {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
        case BlendEffect::Eraser:
            return {GL_ZERO, GL_ONE, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA};
    }
    return blendFactors(BlendEffect::Normal);
}

std::array<uint8_t, 4> rgbaBytes(Argb colour) {
    return {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
            static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 24)};
}

// The point at (s, t) of a quad whose corners sit at (0,0), (1,0), (1,1), (0,1).
Vec2 bilinear(const Quad& q, float s, float t) {
    const float a = (1 - s) * (1 - t), b = s * (1 - t), c = s * t, d = (1 - s) * t;
    return {a * q[0].x + b * q[1].x + c * q[2].x + d * q[3].x,
            a * q[0].y + b * q[1].y + c * q[2].y + d * q[3].y};
}

std::array<uint8_t, 4> bilinear(const CornerColours& colours, float s, float t) {
    const float w[4] = {(1 - s) * (1 - t), s * (1 - t), s * t, (1 - s) * t};
    const std::array<uint8_t, 4> bytes[4] = {rgbaBytes(colours[0]), rgbaBytes(colours[1]),
                                             rgbaBytes(colours[2]), rgbaBytes(colours[3])};
    std::array<uint8_t, 4> out{};
    for (int channel = 0; channel < 4; ++channel) {
        float sum = 0;
        for (int corner = 0; corner < 4; ++corner)
            sum += w[corner] * static_cast<float>(bytes[corner][channel]);
        out[channel] = static_cast<uint8_t>(std::lround(std::clamp(sum, 0.0f, 255.0f)));
    }
    return out;
}

// Clears the bound framebuffer; clearing ignores the blend state.
void clearTo(Argb colour) {
    const auto rgba = rgbaBytes(colour);
    glClearColor(rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// The left, top, right and bottom of the box around a quad.
std::array<float, 4> boxOf(const Quad& q) {
    std::array<float, 4> box = {q[0].x, q[0].y, q[0].x, q[0].y};
    for (const Vec2& c : q) {
        box[0] = std::min(box[0], c.x);
        box[1] = std::min(box[1], c.y);
        box[2] = std::max(box[2], c.x);
        box[3] = std::max(box[3], c.y);
    }
    return box;
}

// The texture coordinates a selection of a render target may sample: its texel rectangle
// shrunk by half a texel, so that filtering at its edges never blends in the rest of the target.
std::array<float, 4> selectionClamp(const Quad& texels, float width, float height) {
    const auto [left, top, right, bottom] = boxOf(texels);
    const float cx = (left + right) / 2, cy = (top + bottom) / 2;
    return {std::min(left + 0.5f, cx) / width, std::min(top + 0.5f, cy) / height,
            std::max(right - 0.5f, cx) / width, std::max(bottom - 0.5f, cy) / height};
}

// A pixel coordinate rounded down or up, kept far inside int (any target is smaller) so that
// huge or undefined positions cannot overflow; NaN counts as the far side given.
constexpr float kFarPixel = 1 << 24;
int pixelFloor(float v, float ifNaN) {
    if (std::isnan(v)) v = ifNaN;
    return static_cast<int>(std::floor(std::clamp(v, -kFarPixel, kFarPixel)));
}
int pixelCeil(float v, float ifNaN) {
    if (std::isnan(v)) v = ifNaN;
    return static_cast<int>(std::ceil(std::clamp(v, -kFarPixel, kFarPixel)));
}

// The pixels a rectangle of floating-point corners touches, one more on every side.
PixelRect coveringRect(float left, float top, float right, float bottom) {
    return {pixelFloor(left, -kFarPixel) - 1, pixelFloor(top, -kFarPixel) - 1,
            pixelCeil(right, kFarPixel) + 1, pixelCeil(bottom, kFarPixel) + 1};
}

// The pixels a quad touches, `margin` more on every side (and one more, as coveringRect).
PixelRect coveringQuad(const Quad& q, float margin = 0) {
    const auto [left, top, right, bottom] = boxOf(q);
    return coveringRect(left - margin, top - margin, right + margin, bottom + margin);
}

// The four corners kept in a pass op's eight numbers.
Quad quadOf(const float* v) {
    return {Vec2{v[0], v[1]}, Vec2{v[2], v[3]}, Vec2{v[4], v[5]}, Vec2{v[6], v[7]}};
}

// The corners of an axis-aligned rectangle in the order rectQuad gives them (left and right,
// or top and bottom, may be exchanged): left, top, right, bottom of corner 0 and corner 2.
std::optional<std::array<float, 4>> rectCorners(const Quad& q) {
    if (q[0].y != q[1].y || q[2].y != q[3].y || q[0].x != q[3].x || q[1].x != q[2].x)
        return std::nullopt;
    if (q[0].x == q[1].x || q[0].y == q[3].y) return std::nullopt;
    return std::array<float, 4>{q[0].x, q[0].y, q[2].x, q[2].y};
}

// The larger of two rectangles, or the one that holds the other.
PixelRect larger(const PixelRect& a, const PixelRect& b) {
    if (contains(a, b)) return a;
    if (contains(b, a)) return b;
    const auto area = [](const PixelRect& r) {
        return static_cast<long long>(r.x1 - r.x0) * (r.y1 - r.y0);
    };
    return area(a) >= area(b) ? a : b;
}

// What is left of `solid` known when `cut` may have changed: all of it or nothing.
PixelRect without(const PixelRect& solid, const PixelRect& cut) {
    return intersect(solid, cut).empty() ? solid : PixelRect{};
}

// The pixels wholly inside an axis-aligned rectangle given by its corners, if it is one.
std::optional<PixelRect> innerPixels(const Quad& q) {
    if (q[0].y != q[1].y || q[2].y != q[3].y || q[0].x != q[3].x || q[1].x != q[2].x)
        return std::nullopt;
    const float x0 = std::min(q[0].x, q[1].x), x1 = std::max(q[0].x, q[1].x);
    const float y0 = std::min(q[0].y, q[3].y), y1 = std::max(q[0].y, q[3].y);
    const PixelRect r{pixelCeil(x0, kFarPixel), pixelCeil(y0, kFarPixel),
                      pixelFloor(x1, -kFarPixel), pixelFloor(y1, -kFarPixel)};
    if (r.empty()) return std::nullopt;
    return r;
}

// The corners of a draw of `texels` onto `dest` when both are upright rectangles of the same
// size (every pixel centre then samples the middle of one texel): left, top, right, bottom of
// each.
struct UnscaledCopy {
    std::array<float, 4> texels, dest;
};
std::optional<UnscaledCopy> unscaledCopy(const Quad& texels, const Quad& dest) {
    const auto t = rectCorners(texels);
    const auto d = rectCorners(dest);
    if (!t || !d) return std::nullopt;
    const auto [tx0, ty0, tx1, ty1] = *t;
    const auto [dx0, dy0, dx1, dy1] = *d;
    if (tx1 <= tx0 || ty1 <= ty0 || dx1 - dx0 != tx1 - tx0 || dy1 - dy0 != ty1 - ty0)
        return std::nullopt;
    return UnscaledCopy{*t, *d};
}

// Blends that leave the destination as it is where the source has alpha 0.
bool keepsUnderTransparent(BlendEffect blend) {
    return blend == BlendEffect::Normal || blend == BlendEffect::Add ||
           blend == BlendEffect::Shadow || blend == BlendEffect::Eraser;
}

// Blends that can make a transparent black texel anything else.
bool addsToTarget(BlendEffect blend) {
    return blend == BlendEffect::Normal || blend == BlendEffect::Add ||
           blend == BlendEffect::SrcColorAdd || blend == BlendEffect::Shadow;
}

float quadArea(const Quad& q) {
    float twice = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec2& a = q[i];
        const Vec2& b = q[(i + 1) % 4];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

}  // namespace

std::unique_ptr<GlCanvas> GlCanvas::create(std::unique_ptr<GlContext> context, bool vsync,
                                           std::string& error) {
    if (!context) {
        error = "The OpenGL canvas needs an OpenGL context.";
        return nullptr;
    }
    std::unique_ptr<GlCanvas> canvas(new GlCanvas());
    canvas->context_ = std::move(context);
    if (epoxy_gl_version() < 33) {
        error = "No OpenGL 3.3 core context: the driver offers version " +
                std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10) + ".";
        return nullptr;
    }
    // A driver that cannot change the swap interval keeps its own; drawing works either way.
    canvas->context_->setSwapInterval(vsync ? 1 : 0);
    if (!canvas->init(error)) return nullptr;
    return canvas;
}

bool GlCanvas::init(std::string& error) {
    if (!buildQuadPrograms(programs_, error)) return false;

    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, kStreamVertices * sizeof(Vertex), nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(kAttribPosition);
    glVertexAttribPointer(kAttribPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(kAttribTexel);
    glVertexAttribPointer(kAttribTexel, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(kAttribColour);
    glVertexAttribPointer(kAttribColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, rgba)));

    glGenSamplers(static_cast<GLsizei>(samplers_.size()), samplers_.data());
    for (int i = 0; i < 4; ++i) {
        const bool mip = i & 2, smooth = i & 1;
        const GLenum minFilter =
            mip ? (smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                : (smooth ? GL_LINEAR : GL_NEAREST);
        glSamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
        glSamplerParameteri(samplers_[i], GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
        glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glActiveTexture(GL_TEXTURE0);

    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    tileLimit_ = maxTextureSize_;
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    technology_ = std::string("OpenGL ") + (version ? version : "?") + " (" +
                  (renderer ? renderer : "?") + ")";

    bindWindow();
    if (glGetError() != GL_NO_ERROR) {
        error = "The OpenGL canvas could not set up its drawing state.";
        return false;
    }
    return true;
}

GlCanvas::~GlCanvas() {
    if (!context_) return;
    context_->makeCurrent();
    for (auto& [id, surface] : surfaces_)
        freeSurface(surface);
    freeSurface(fontPicture_);
    passCache_.release();
    if (samplers_[0]) glDeleteSamplers(static_cast<GLsizei>(samplers_.size()), samplers_.data());
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (copyFramebuffer_) glDeleteFramebuffers(1, &copyFramebuffer_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    deleteQuadPrograms(programs_);
    context_.reset();
}

void GlCanvas::setTileLimit(int edge) {
    tileLimit_ = std::clamp(edge, 1, maxTextureSize_);
}

// --- image list

bool GlCanvas::loadSurface(const std::filesystem::path& file, bool mipmap, Surface& out) const {
    const std::optional<RgbaPicture> picture = decodePicture(file);
    if (!picture) return false;

    Surface surface;
    surface.width = picture->width;
    surface.height = picture->height;
    surface.mipmapped = mipmap;
    surface.opaque = true;
    for (std::size_t i = 3; i < picture->bytes.size() && surface.opaque; i += 4)
        surface.opaque = picture->bytes[i] == 255;
    bool ok = true;
    for (const TileRect& rect : splitIntoTiles(picture->width, picture->height, tileLimit_)) {
        const unsigned int texture = uploadTile(*picture, rect, mipmap);
        if (!texture) {
            ok = false;
            break;
        }
        surface.tiles.push_back({texture, rect});
    }
    if (!ok || surface.tiles.empty()) {
        freeSurface(surface);
        return false;
    }
    out = std::move(surface);
    return true;
}

void GlCanvas::freeSurface(Surface& surface) {
    for (Tile& tile : surface.tiles)
        glDeleteTextures(1, &tile.texture);
    surface.tiles.clear();
    if (surface.framebuffer) glDeleteFramebuffers(1, &surface.framebuffer);
    surface.framebuffer = 0;
}

int GlCanvas::loadImage(const std::filesystem::path& file, bool mipmap) {
    Surface surface;
    if (!loadSurface(file, mipmap, surface)) return -1;
    const int id = nextId_++;
    surface.id = id;
    surfaces_.emplace(id, std::move(surface));
    return id;
}

void GlCanvas::removeImage(int id) {
    drawPassSoFar();
    auto it = surfaces_.find(id);
    if (it == surfaces_.end()) return;
    if (it->second.framebuffer && it->second.framebuffer == currentFramebuffer_) {
        // Deleting the bound framebuffer falls back to the window; nothing is drawn until the
        // next begin.
        currentFramebuffer_ = 0;
        drawable_ = false;
        target_ = nullptr;
        pendingClear_.reset();
    }
    freeSurface(it->second);
    surfaces_.erase(it);
}

ImageSize GlCanvas::imageSize(int id) const {
    auto it = surfaces_.find(id);
    if (it == surfaces_.end()) return {};
    // The summed widths of the top row of tiles and heights of the left column.
    ImageSize size;
    for (const Tile& tile : it->second.tiles) {
        if (tile.rect.y == 0) size.width += tile.rect.width;
        if (tile.rect.x == 0) size.height += tile.rect.height;
    }
    return size;
}

// --- render targets

int GlCanvas::addRenderTargets(int count, int edge) {
    if (count < 1 || edge < 1 || edge > maxTextureSize_) return -1;
    drawPassSoFar();
    std::vector<Surface> made;
    bool ok = true;
    flushClear();
    while (glGetError() != GL_NO_ERROR) {
    }
    glDisable(GL_SCISSOR_TEST);  // a new target is cleared whole
    scissorOn_ = false;
    for (int i = 0; i < count && ok; ++i) {
        Surface surface;
        surface.width = surface.height = edge;
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, edge, edge, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        surface.tiles.push_back({texture, {0, 0, edge, edge}});
        glGenFramebuffers(1, &surface.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        ok = glGetError() == GL_NO_ERROR &&
             glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (ok) {
            glViewport(0, 0, edge, edge);
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        made.push_back(std::move(surface));
    }
    // Back to whatever was being drawn into.
    glBindFramebuffer(GL_FRAMEBUFFER, currentFramebuffer_);
    glViewport(0, 0, viewWidth_, viewHeight_);
    if (!(clip_ == PixelRect{0, 0, viewWidth_, viewHeight_})) setScissor(clip_);
    if (!ok) {
        for (Surface& surface : made)
            freeSurface(surface);
        return -1;
    }
    const int first = nextId_;
    for (Surface& surface : made) {
        surface.id = nextId_;
        surfaces_.emplace(nextId_++, std::move(surface));
    }
    return first;
}

void GlCanvas::limitTargets(int target, int count, int width, int height) {
    drawPassSoFar();
    for (int id = target; id < target + count; ++id) {
        auto it = surfaces_.find(id);
        if (it == surfaces_.end() || !it->second.framebuffer) continue;
        it->second.limitWidth = std::min(width, it->second.width);
        it->second.limitHeight = std::min(height, it->second.height);
    }
}

void GlCanvas::bindFramebuffer(unsigned int framebuffer, int width, int height, bool yDown) {
    flushClear();
    glDisable(GL_SCISSOR_TEST);
    scissorOn_ = false;
    target_ = nullptr;
    scissor_ = clip_ = {0, 0, width, height};
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    currentFramebuffer_ = framebuffer;
    viewWidth_ = width;
    viewHeight_ = height;
    glViewport(0, 0, width, height);
    // A target's memory row 0 is its top (y-down maps to ascending rows); the window shows row
    // 0 at the bottom, so its y runs the other way.
    const float w = static_cast<float>(std::max(width, 1));
    const float h = static_cast<float>(std::max(height, 1));
    for (const ShadeProgram& program : programs_) {
        glUseProgram(program.program);
        if (yDown)
            glUniform4f(program.view, 2 / w, 2 / h, -1, -1);
        else
            glUniform4f(program.view, 2 / w, -2 / h, -1, 1);
    }
    currentMode_ = -1;  // the next draw picks its program
}

void GlCanvas::bindWindow() {
    int width = 0, height = 0;
    context_->drawableSize(width, height);
    bindFramebuffer(0, width, height, false);
    drawable_ = true;
}

void GlCanvas::beginTarget(int target, std::optional<Argb> clear) {
    finishPass();
    auto it = surfaces_.find(target);
    if (!clear || it == surfaces_.end() || !it->second.framebuffer) {
        beginTargetNow(target, clear);
        return;
    }
    // A pass that clears is kept until its end (see finishPass).
    const Surface& surface = it->second;
    const bool limited = surface.limitWidth > 0 && surface.limitHeight > 0;
    PassOp begin;
    begin.kind = PassOp::Kind::Begin;
    begin.colour[0] = *clear;
    begin.rect[2] = limited ? surface.limitWidth : surface.width;
    begin.rect[3] = limited ? surface.limitHeight : surface.height;
    begin.flag = static_cast<uint8_t>((mipmapping_ ? 2 : 0) | (smoothing_ ? 1 : 0));
    pass_ = DeferredPass{target, {begin}};
    drawable_ = true;
}

void GlCanvas::beginTargetNow(int target, std::optional<Argb> clear) {
    auto it = surfaces_.find(target);
    if (it == surfaces_.end() || !it->second.framebuffer) {
        drawable_ = false;
        return;
    }
    Surface& surface = it->second;
    bindFramebuffer(surface.framebuffer, surface.width, surface.height, true);
    target_ = &surface;
    if (surface.limitWidth > 0 && surface.limitHeight > 0)
        scissor_ = clip_ = {0, 0, surface.limitWidth, surface.limitHeight};
    setScissor(scissor_);
    drawable_ = true;
    surface.mipsStale = true;
    surface.contentKnown = false;
    changed(surface, {0, 0, surface.width, surface.height});
    if (clear) {
        pendingClear_ = clear;
        pendingClearRegion_ = scissor_;
    }
}

void GlCanvas::clipDrawing(float left, float top, float width, float height, OutsideClip outside) {
    PassOp op;
    op.kind = PassOp::Kind::Clip;
    op.a[0] = left, op.a[1] = top, op.a[2] = width, op.a[3] = height;
    op.flag = static_cast<uint8_t>(outside);
    if (!record(op)) clipDrawingNow(left, top, width, height, outside);
}

void GlCanvas::clipDrawingNow(float left, float top, float width, float height,
                              OutsideClip outside) {
    if (!target_) return;
    clip_ = intersect(scissor_,
                      {pixelFloor(left, -kFarPixel), pixelFloor(top, -kFarPixel),
                       pixelCeil(left + width, kFarPixel), pixelCeil(top + height, kFarPixel)});
    // A clear not made yet need not reach pixels that nobody reads.
    if (outside == OutsideClip::Unused && pendingClear_)
        pendingClearRegion_ = intersect(pendingClearRegion_, clip_);
}

void GlCanvas::setScissor(const PixelRect& rect) {
    if (rect == PixelRect{0, 0, viewWidth_, viewHeight_}) {
        if (scissorOn_) glDisable(GL_SCISSOR_TEST);
        scissorOn_ = false;
        return;
    }
    if (!scissorOn_) glEnable(GL_SCISSOR_TEST);
    if (!scissorOn_ || !(appliedScissor_ == rect)) {
        // A target's memory row 0 is its top; the window's bottom row is row 0.
        const int y = currentFramebuffer_ ? rect.y0 : viewHeight_ - rect.y1;
        glScissor(rect.x0, y, std::max(rect.x1 - rect.x0, 0), std::max(rect.y1 - rect.y0, 0));
    }
    scissorOn_ = true;
    appliedScissor_ = rect;
}

void GlCanvas::noteClear(Argb colour, const PixelRect& region) {
    if (!target_) return;
    target_->solid =
        colour >> 24 == 0xFF ? larger(target_->solid, region) : without(target_->solid, region);
    if (colour == 0) {
        // Only a rectangle that lies wholly inside the cleared one is known to be gone.
        if (contains(region, target_->drawn)) target_->drawn = {};
        if (contains(region, target_->visible)) target_->showOnly({});
        return;
    }
    target_->drawn = unite(target_->drawn, region);
    if (colour >> 24) target_->show(region);
}

void GlCanvas::flushClear() {
    if (!pendingClear_) return;
    const Argb colour = *pendingClear_;
    pendingClear_.reset();
    if (!target_) {  // the window
        setScissor(pendingClearRegion_);
        clearTo(colour);
        return;
    }
    // Transparent black needs clearing only where something was drawn.
    const PixelRect region =
        colour == 0 ? intersect(pendingClearRegion_, target_->drawn) : pendingClearRegion_;
    if (!region.empty()) {
        setScissor(region);
        clearTo(colour);
    }
    noteClear(colour, pendingClearRegion_);
}

bool GlCanvas::replacesClear(const Vertex* vertices, int count, unsigned int primitive, bool opaque,
                             BlendEffect blend) const {
    if (!opaque || blend != BlendEffect::Normal || primitive != GL_TRIANGLE_FAN || count != 4)
        return false;
    if (!contains(clip_, pendingClearRegion_)) return false;
    const Quad corners = {Vec2{vertices[0].x, vertices[0].y}, Vec2{vertices[1].x, vertices[1].y},
                          Vec2{vertices[2].x, vertices[2].y}, Vec2{vertices[3].x, vertices[3].y}};
    const auto rect = rectCorners(corners);
    if (!rect) return false;
    const auto [xa, ya, xb, yb] = *rect;
    // Every pixel centre of the region lies inside the rectangle.
    const PixelRect& r = pendingClearRegion_;
    return std::min(xa, xb) <= static_cast<float>(r.x0) &&
           std::max(xa, xb) >= static_cast<float>(r.x1) &&
           std::min(ya, yb) <= static_cast<float>(r.y0) &&
           std::max(ya, yb) >= static_cast<float>(r.y1);
}

void GlCanvas::endTarget() {
    finishPass();
    bindWindow();
}

void GlCanvas::beginWindow(Argb background) {
    finishPass();
    bindWindow();
    // Made by the first draw that needs it, unless that draw covers the window opaquely.
    pendingClear_ = background;
    pendingClearRegion_ = {0, 0, viewWidth_, viewHeight_};
}

void GlCanvas::present() {
    finishPass();
    flushClear();
    context_->swapBuffers();
}

void GlCanvas::setMipmapping(bool on) {
    record(PassOp::setting(PassOp::Kind::Mipmapping, on));
    mipmapping_ = on;
}

void GlCanvas::setSmoothing(bool on) {
    record(PassOp::setting(PassOp::Kind::Smoothing, on));
    smoothing_ = on;
}

// --- deferred passes

GlCanvas::Surface* GlCanvas::surfaceById(int id) {
    if (id == kFontPicture) return &fontPicture_;
    auto it = surfaces_.find(id);
    return it == surfaces_.end() ? nullptr : &it->second;
}

bool GlCanvas::record(const PassOp& op) {
    if (!pass_) return false;
    pass_->ops.push_back(op);
    return true;
}

void GlCanvas::finishPass() {
    if (!pass_) return;
    DeferredPass pass = std::move(*pass_);
    pass_.reset();
    Surface* surface = surfaceById(pass.target);
    if (!surface) return;
    // Drawing the same calls again would give the same texels.
    if (surface->contentKnown && samePass(surface->content, pass.ops)) return;

    std::vector<PixelRect> areas = opAreas(pass.ops);
    const bool mipmapping = mipmapping_, smoothing = smoothing_;  // as the pass left them
    const PassOp& begin = pass.ops.front();
    const int width = begin.rect[2], height = begin.rect[3];
    const PassCache::Entry* start = passCache_.longestStart(pass.ops);
    const std::size_t from = start ? start->ops.size() : 1;
    // The calls this pass shares with the one drawn into the target before are kept as a copy
    // when they are most of the work (a backdrop under moving characters).
    const std::size_t shared = surface->contentKnown ? sharedOps(surface->content, pass.ops) : 0;
    const std::size_t keepAt = shared > from && shared < pass.ops.size() &&
                                       coveredPixels(pass.ops, shared) >= 0.5 * width * height
                                   ? shared
                                   : 0;
    // Where little changed, only that is drawn again.
    std::optional<std::vector<PixelRect>> damage;
    if (surface->contentKnown && !keepAt) {
        damage =
            passDamage({surface->content, surface->contentAreas}, {pass.ops, areas},
                       [this](const PassOp& a, const PassOp& b) { return sourceChange(a, b); });
    }
    if (damage) {
        mergeRects(*damage, kDamageRects);
        double damaged = 0;
        for (const PixelRect& r : *damage) {
            const PixelRect inside = intersect(r, {0, 0, width, height});
            if (!inside.empty())
                damaged += static_cast<double>(inside.x1 - inside.x0) * (inside.y1 - inside.y0);
        }
        if (damaged > kDamageShare * width * height) damage.reset();
    }

    if (damage) {
        if (!damage->empty()) redrawDamaged(pass.target, pass.ops, areas, *damage, start);
    } else {
        beginTargetNow(pass.target, begin.colour[0]);
        mipmapping_ = begin.flag & 2;
        smoothing_ = begin.flag & 1;
        if (start) {
            restoreCopy(*start);
            for (std::size_t i = 1; i < from; ++i) {
                if (changesState(pass.ops[i])) runOp(pass.ops[i]);
            }
        }
        for (std::size_t i = from; i < pass.ops.size(); ++i) {
            if (i == keepAt)
                keepCopy(PassOps(pass.ops.begin(), pass.ops.begin() + i), width, height);
            runOp(pass.ops[i]);
        }
        // A pass drawn again and again is kept whole.
        if (from < pass.ops.size() && passCache_.seenBefore(pass.ops))
            keepCopy(pass.ops, width, height);
    }
    surface->content = std::move(pass.ops);
    surface->contentAreas = std::move(areas);
    surface->contentKnown = true;
    mipmapping_ = mipmapping;
    smoothing_ = smoothing;
}

void GlCanvas::redrawDamaged(int target, const PassOps& ops, const std::vector<PixelRect>& areas,
                             const std::vector<PixelRect>& rects, const PassCache::Entry* start) {
    const PassOp& begin = ops.front();
    beginTargetNow(target, std::nullopt);
    if (!target_) return;
    Surface& surface = *target_;
    const PixelRect limit = scissor_;
    const PixelRect solidBefore = surface.solid;
    bool allSolid = true;
    std::vector<PixelRect> redrawn;
    for (const PixelRect& rect : rects) {
        const PixelRect r = intersect(limit, rect);
        if (r.empty()) continue;
        redrawn.push_back(r);
        scissor_ = clip_ = r;
        mipmapping_ = begin.flag & 2;
        smoothing_ = begin.flag & 1;
        surface.solid = {};
        std::size_t from = 1;
        if (start) {
            // The kept beginning, copied into the rectangle only.
            setScissor(r);
            copyTexels(start->texture, start->width, start->height,
                       {0, 0, start->width, start->height}, {0, 0, start->width, start->height});
            surface.drawn = unite(surface.drawn, start->drawn);
            surface.show(start->visible);
            if (contains(start->solid, r)) surface.solid = r;
            from = start->ops.size();
            for (std::size_t i = 1; i < from; ++i) {
                if (changesState(ops[i])) runOp(ops[i]);
            }
        } else {
            pendingClear_ = begin.colour[0];
            pendingClearRegion_ = r;
        }
        for (std::size_t i = from; i < ops.size(); ++i) {
            if (changesState(ops[i]) || !intersect(areas[i], r).empty()) runOp(ops[i]);
        }
        flushClear();
        allSolid = allSolid && contains(surface.solid, r);
    }
    scissor_ = clip_ = limit;
    surface.solid = allSolid ? solidBefore : PixelRect{};
    surface.history.setNewest(std::move(redrawn));
}

void GlCanvas::changed(Surface& surface, const PixelRect& rect) {
    ++surface.version;
    surface.history.add(surface.version, rect);
}

std::vector<PixelRect> GlCanvas::opAreas(const PassOps& ops) const {
    std::vector<PixelRect> areas(ops.size());
    if (ops.empty()) return areas;
    const PixelRect limit{0, 0, ops.front().rect[2], ops.front().rect[3]};
    PixelRect clip = limit;
    for (std::size_t i = 1; i < ops.size(); ++i) {
        const PassOp& op = ops[i];
        switch (op.kind) {
            case PassOp::Kind::Clip:
                clip = intersect(limit,
                                 {pixelFloor(op.a[0], -kFarPixel), pixelFloor(op.a[1], -kFarPixel),
                                  pixelCeil(op.a[0] + op.a[2], kFarPixel),
                                  pixelCeil(op.a[1] + op.a[3], kFarPixel)});
                break;
            case PassOp::Kind::Surface: {
                PixelRect area = intersect(clip, coveringQuad(quadOf(op.b)));
                auto source = surfaces_.find(op.source);
                if (source != surfaces_.end()) {
                    const std::optional<PixelRect> within =
                        readLimit(source->second, quadOf(op.a), quadOf(op.b),
                                  static_cast<BlendEffect>(op.blend));
                    if (within && !intersect(area, *within).empty())
                        area = intersect(area, *within);
                }
                areas[i] = area;
                break;
            }
            case PassOp::Kind::Fill:
                areas[i] = intersect(clip, coveringQuad(quadOf(op.b)));
                break;
            case PassOp::Kind::Line:
                // Smooth lines reach a pixel to either side and half a pixel past their ends.
                areas[i] =
                    intersect(clip, coveringQuad({Vec2{op.a[0], op.a[1]}, Vec2{op.a[2], op.a[3]},
                                                  Vec2{op.a[0], op.a[1]}, Vec2{op.a[2], op.a[3]}},
                                                 2));
                break;
            case PassOp::Kind::Stream:
                areas[i] = intersect(
                    clip, coveringRect(op.a[0], op.a[1], op.a[0] + op.a[2], op.a[1] + op.a[3]));
                break;
            default:
                break;
        }
    }
    return areas;
}

std::optional<std::vector<PixelRect>> GlCanvas::sourceChange(const PassOp& before,
                                                             const PassOp& now) const {
    auto it = surfaces_.find(now.source);
    if (it == surfaces_.end() || !it->second.framebuffer) return std::nullopt;
    std::optional<std::vector<PixelRect>> changedTexels =
        it->second.history.since(before.version, now.version);
    if (!changedTexels) return std::nullopt;
    // Only an unscaled, upright copy moves changed texels to known pixels.
    const std::optional<UnscaledCopy> copy = unscaledCopy(quadOf(now.a), quadOf(now.b));
    if (!copy) return std::nullopt;
    // Filtering reads a texel's neighbours.
    const float dx = copy->dest[0] - copy->texels[0], dy = copy->dest[1] - copy->texels[1];
    for (PixelRect& r : *changedTexels) {
        r = coveringRect(static_cast<float>(r.x0) + dx - 1, static_cast<float>(r.y0) + dy - 1,
                         static_cast<float>(r.x1) + dx + 1, static_cast<float>(r.y1) + dy + 1);
    }
    return changedTexels;
}

void GlCanvas::drawPassSoFar() {
    if (!pass_) return;
    const int target = pass_->target;
    PassOps clips;
    for (const PassOp& op : pass_->ops) {
        if (op.kind == PassOp::Kind::Clip) clips.push_back(op);
    }
    finishPass();
    beginTargetNow(target, std::nullopt);
    for (const PassOp& op : clips)
        runOp(op);
}

void GlCanvas::runOp(const PassOp& op) {
    const CornerColours colours = {op.colour[0], op.colour[1], op.colour[2], op.colour[3]};
    const auto blend = static_cast<BlendEffect>(op.blend);
    switch (op.kind) {
        case PassOp::Kind::Begin:
            break;
        case PassOp::Kind::Surface:
            if (Surface* source = surfaceById(op.source))
                drawSurfaceNow(*source, quadOf(op.a), quadOf(op.b), colours, blend);
            break;
        case PassOp::Kind::Fill:
            fillQuadNow(quadOf(op.b), colours, blend);
            break;
        case PassOp::Kind::Line:
            lineNow({op.a[0], op.a[1]}, {op.a[2], op.a[3]}, op.colour[0], op.colour[1], op.flag);
            break;
        case PassOp::Kind::Stream:
            copyStreamImageNow(op.source, op.a[0], op.a[1], op.a[2], op.a[3]);
            break;
        case PassOp::Kind::Clip:
            clipDrawingNow(op.a[0], op.a[1], op.a[2], op.a[3], static_cast<OutsideClip>(op.flag));
            break;
        case PassOp::Kind::Mipmapping:
            mipmapping_ = op.flag;
            break;
        case PassOp::Kind::Smoothing:
            smoothing_ = op.flag;
            break;
    }
}

// The copy replaces the clear and the calls it was drawn by.
void GlCanvas::restoreCopy(const PassCache::Entry& entry) {
    pendingClear_.reset();
    setScissor(scissor_);
    copyTexels(entry.texture, entry.width, entry.height, {0, 0, entry.width, entry.height},
               {0, 0, entry.width, entry.height});
    target_->solid = entry.solid;
    if (contains(scissor_, target_->drawn)) {
        target_->drawn = entry.drawn;
        target_->showOnly(entry.visible);
    } else {
        target_->drawn = unite(target_->drawn, entry.drawn);
        target_->show(entry.visible);
    }
}

void GlCanvas::keepCopy(const PassOps& ops, int width, int height) {
    flushClear();
    PassCache::Entry* slot = passCache_.slotFor(ops, width, height);
    if (!slot) return;
    glDisable(GL_SCISSOR_TEST);
    scissorOn_ = false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, currentFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, slot->framebuffer);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, currentFramebuffer_);
    slot->drawn = target_->drawn;
    slot->visible = target_->visible;
    slot->solid = target_->solid;
}

std::vector<Argb> GlCanvas::readTarget(int target, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    drawPassSoFar();
    flushClear();
    std::vector<Argb> pixels(static_cast<std::size_t>(width) * height, 0);
    auto it = surfaces_.find(target);
    if (it == surfaces_.end() || !it->second.framebuffer) return pixels;
    const Surface& surface = it->second;
    const int readWidth = std::min(width, surface.width);
    const int readHeight = std::min(height, surface.height);

    glBindFramebuffer(GL_READ_FRAMEBUFFER, surface.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, width);
    // Bytes R, G, B, A per texel, rows from the top (memory row 0 is the top).
    glReadPixels(0, 0, readWidth, readHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, currentFramebuffer_);

    for (Argb& p : pixels) {
        uint8_t b[4];
        std::memcpy(b, &p, 4);
        p = (Argb{b[3]} << 24) | (Argb{b[0]} << 16) | (Argb{b[1]} << 8) | b[2];
    }
    return pixels;
}

void GlCanvas::writePixels(int target, int width, int height, const std::vector<Argb>& pixels) {
    auto it = surfaces_.find(target);
    if (it == surfaces_.end() || !it->second.framebuffer || width <= 0 || height <= 0 ||
        pixels.size() < static_cast<std::size_t>(width) * height) {
        return;
    }
    drawPassSoFar();
    Surface& surface = it->second;
    if (&surface == target_) flushClear();
    surface.contentKnown = false;
    const int w = std::min(width, surface.width), h = std::min(height, surface.height);
    changed(surface, {0, 0, w, h});
    surface.drawn = unite(surface.drawn, {0, 0, w, h});
    surface.show({0, 0, w, h});
    surface.solid = without(surface.solid, {0, 0, w, h});
    // Bytes R, G, B, A per texel, rows from the top, as readTarget reads them.
    std::vector<uint8_t> bytes(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Argb p = pixels[static_cast<std::size_t>(y) * width + x];
            uint8_t* b = &bytes[(static_cast<std::size_t>(y) * w + x) * 4];
            b[0] = static_cast<uint8_t>(p >> 16);
            b[1] = static_cast<uint8_t>(p >> 8);
            b[2] = static_cast<uint8_t>(p);
            b[3] = static_cast<uint8_t>(p >> 24);
        }
    }
    glBindTexture(GL_TEXTURE_2D, surface.tiles.front().texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    surface.mipsStale = true;
}

int GlCanvas::addStreamImage(int width, int height) {
    if (width < 1 || height < 1 || width > maxTextureSize_ || height > maxTextureSize_) return -1;
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 nullptr);
    if (!texture || glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &texture);
        return -1;
    }
    Surface surface;
    surface.width = width;
    surface.height = height;
    surface.mipmapped = false;
    surface.tiles.push_back({texture, {0, 0, width, height}});
    const int id = nextId_++;
    surface.id = id;
    surfaces_.emplace(id, std::move(surface));
    return id;
}

void GlCanvas::putStreamPixels(int id, const uint32_t* pixels) {
    auto it = surfaces_.find(id);
    if (it == surfaces_.end() || it->second.framebuffer || it->second.tiles.size() != 1) return;
    drawPassSoFar();
    Surface& surface = it->second;
    changed(surface, {0, 0, surface.width, surface.height});
    glBindTexture(GL_TEXTURE_2D, surface.tiles.front().texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // 0xAARRGGBB words are BGRA in the reversed packed order, on any byte order.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, surface.width, surface.height, GL_BGRA,
                    GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
}

void GlCanvas::copyStreamImage(int id, float left, float top, float width, float height) {
    PassOp op;
    op.kind = PassOp::Kind::Stream;
    op.source = id;
    if (const Surface* stream = surfaceById(id)) op.version = stream->version;
    op.a[0] = left, op.a[1] = top, op.a[2] = width, op.a[3] = height;
    if (!record(op)) copyStreamImageNow(id, left, top, width, height);
}

void GlCanvas::copyStreamImageNow(int id, float left, float top, float width, float height) {
    auto it = surfaces_.find(id);
    if (!drawable_ || it == surfaces_.end() || it->second.framebuffer ||
        it->second.tiles.size() != 1) {
        return;
    }
    const Surface& surface = it->second;
    flushClear();
    setScissor(clip_);
    if (target_) {
        const PixelRect copied =
            intersect(clip_, coveringRect(left, top, left + width, top + height));
        target_->drawn = unite(target_->drawn, copied);
        target_->show(copied);
        target_->solid = without(target_->solid, copied);
    }
    if (!copyFramebuffer_) glGenFramebuffers(1, &copyFramebuffer_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, copyFramebuffer_);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           surface.tiles.front().texture, 0);
    const int x0 = static_cast<int>(std::lround(left));
    const int x1 = static_cast<int>(std::lround(left + width));
    int y0 = static_cast<int>(std::lround(top));
    int y1 = static_cast<int>(std::lround(top + height));
    if (currentFramebuffer_ == 0) {
        // The window's rows run from the bottom: the picture's top row goes to the top.
        y0 = viewHeight_ - y0;
        y1 = viewHeight_ - y1;
    }
    const bool sameSize = x1 - x0 == surface.width && std::abs(y1 - y0) == surface.height;
    glBlitFramebuffer(0, 0, surface.width, surface.height, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, currentFramebuffer_);
    if (currentFramebuffer_) {
        auto target = std::find_if(surfaces_.begin(), surfaces_.end(), [this](const auto& s) {
            return s.second.framebuffer == currentFramebuffer_;
        });
        if (target != surfaces_.end()) target->second.mipsStale = true;
    }
}

// --- drawing

void GlCanvas::applyBlend(BlendEffect blend) {
    if (currentBlend_ == static_cast<int>(blend)) return;
    const BlendFactors f = blendFactors(blend);
    glBlendFuncSeparate(f.srcColour, f.dstColour, f.srcAlpha, f.dstAlpha);
    currentBlend_ = static_cast<int>(blend);
}

void GlCanvas::draw(unsigned int primitive, const Vertex* vertices, int count, ShadeMode mode,
                    BlendEffect blend, unsigned int texture, unsigned int sampler,
                    const TexelClamp& texelClamp, bool opaque,
                    const std::optional<PixelRect>& within) {
    if (pendingClear_) {
        if (replacesClear(vertices, count, primitive, opaque, blend)) {
            noteClear(*pendingClear_, pendingClearRegion_);
            pendingClear_.reset();
        } else {
            flushClear();
        }
    }
    float left = vertices[0].x, right = left, top = vertices[0].y, bottom = top;
    for (int i = 1; i < count; ++i) {
        left = std::min(left, vertices[i].x);
        right = std::max(right, vertices[i].x);
        top = std::min(top, vertices[i].y);
        bottom = std::max(bottom, vertices[i].y);
    }
    const PixelRect touched = coveringRect(left, top, right, bottom);
    PixelRect area = intersect(clip_, touched);
    // Cut to what the source can change, but never dropped for it (see readLimit).
    if (within && !intersect(area, *within).empty()) area = intersect(area, *within);
    if (target_) {
        // Pixels with alpha 0 keep it under the eraser; transparent black stays so when
        // multiplied.
        if (blend == BlendEffect::Eraser) area = intersect(area, target_->visible);
        if (blend == BlendEffect::Multiply || blend == BlendEffect::InvMultiply)
            area = intersect(area, target_->drawn);
    }
    if (area.empty()) return;
    // The scissor stays at the clip unless this draw is cut further.
    setScissor(contains(area, intersect(clip_, touched)) ? clip_ : area);
    if (target_ && addsToTarget(blend)) {
        target_->drawn = unite(target_->drawn, area);
        target_->show(area);
    }
    // Every blend but the eraser keeps alpha 255 where the target has it.
    if (target_ && blend == BlendEffect::Eraser) target_->solid = without(target_->solid, area);
    if (target_ && opaque && blend == BlendEffect::Normal && primitive == GL_TRIANGLE_FAN &&
        count == 4) {
        const Quad corners = {
            Vec2{vertices[0].x, vertices[0].y}, Vec2{vertices[1].x, vertices[1].y},
            Vec2{vertices[2].x, vertices[2].y}, Vec2{vertices[3].x, vertices[3].y}};
        if (const auto inner = innerPixels(corners))
            target_->solid = larger(target_->solid, intersect(*inner, area));
    }
    applyBlend(blend);
    if (currentMode_ != static_cast<int>(mode)) {
        glUseProgram(programs_[static_cast<std::size_t>(mode)].program);
        currentMode_ = static_cast<int>(mode);
    }
    if (mode == ShadeMode::Texture && currentClamp_ != texelClamp) {
        glUniform4f(programs_[static_cast<std::size_t>(ShadeMode::Texture)].texelClamp,
                    texelClamp[0], texelClamp[1], texelClamp[2], texelClamp[3]);
        currentClamp_ = texelClamp;
    }
    if (texture) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glBindSampler(0, sampler);
    }
    if (vertexCursor_ + count > kStreamVertices) {
        glBufferData(GL_ARRAY_BUFFER, kStreamVertices * sizeof(Vertex), nullptr, GL_STREAM_DRAW);
        vertexCursor_ = 0;
    }
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(vertexCursor_ * sizeof(Vertex)),
                    static_cast<GLsizeiptr>(count * sizeof(Vertex)), vertices);
    glDrawArrays(primitive, vertexCursor_, count);
    vertexCursor_ += count;
}

unsigned int GlCanvas::samplerFor(Surface& surface, const Quad& texels, const Quad& dest) {
    bool mip = false;
    if (mipmapping_) {
        if (!surface.framebuffer) {
            mip = surface.mipmapped;
        } else if (quadArea(dest) < quadArea(texels)) {
            // Render targets build their mip-maps only when drawn shrunk after a change.
            if (surface.mipsStale) {
                glBindTexture(GL_TEXTURE_2D, surface.tiles[0].texture);
                glGenerateMipmap(GL_TEXTURE_2D);
                surface.mipsStale = false;
            }
            mip = true;
        }
    }
    return samplers_[(mip ? 2 : 0) + (smoothing_ ? 1 : 0)];
}

void GlCanvas::drawSurface(Surface& surface, const Quad& texels, const Quad& dest,
                           const CornerColours& colours, BlendEffect blend) {
    if (pass_) {
        PassOp op;
        op.kind = PassOp::Kind::Surface;
        op.blend = static_cast<uint8_t>(blend);
        op.source = surface.id;
        op.version = surface.version;
        for (int i = 0; i < 4; ++i) {
            op.a[2 * i] = texels[i].x, op.a[2 * i + 1] = texels[i].y;
            op.b[2 * i] = dest[i].x, op.b[2 * i + 1] = dest[i].y;
            op.colour[i] = colours[i];
        }
        record(op);
        return;
    }
    drawSurfaceNow(surface, texels, dest, colours, blend);
}

void GlCanvas::drawSurfaceNow(Surface& surface, const Quad& texels, const Quad& dest,
                              const CornerColours& colours, BlendEffect blend) {
    if (!drawable_ || surface.tiles.empty()) return;
    // A target cannot be read while it is drawn into.
    if (surface.framebuffer && surface.framebuffer == currentFramebuffer_) return;
    if (copyOpaque(surface, texels, dest, colours, blend)) return;
    const std::optional<PixelRect> within = readLimit(surface, texels, dest, blend);
    const unsigned int sampler = samplerFor(surface, texels, dest);

    if (surface.tiles.size() == 1) {
        const Tile& tile = surface.tiles[0];
        const float w = static_cast<float>(tile.rect.width);
        const float h = static_cast<float>(tile.rect.height);
        bool opaque = surface.opaque;
        for (int i = 0; i < 4; ++i) {
            scratch_[i] = {dest[i].x, dest[i].y, texels[i].x / w, texels[i].y / h,
                           rgbaBytes(colours[i])};
            opaque = opaque && colours[i] >> 24 == 0xFF;
        }
        const TexelClamp clamp =
            surface.framebuffer ? selectionClamp(texels, w, h) : TexelClamp{0, 0, 1, 1};
        // A target whose visible texels lie in parts apart is drawn part by part, each cut to
        // where it lands; the pieces do not overlap, so every pixel is drawn once.
        if (within && surface.visibleParts.size() > 1) {
            std::vector<PixelRect> pieces;
            for (const PixelRect& part : surface.visibleParts) {
                if (const auto piece = readLimit(surface, texels, dest, blend, part))
                    pieces.push_back(*piece);
            }
            mergeRects(pieces, kVisibleParts);
            const PixelRect reach = intersect(clip_, coveringQuad(dest));
            std::erase_if(pieces, [&](const PixelRect& p) { return intersect(p, reach).empty(); });
            if (!pieces.empty()) {
                for (const PixelRect& piece : pieces)
                    draw(GL_TRIANGLE_FAN, scratch_.data(), 4, ShadeMode::Texture, blend,
                         tile.texture, sampler, clamp, opaque, piece);
                return;
            }
        }
        draw(GL_TRIANGLE_FAN, scratch_.data(), 4, ShadeMode::Texture, blend, tile.texture, sampler,
             clamp, opaque, within);
        return;
    }

    // A split picture: the texel rectangle from corner 0 to corner 2 (either way round, so
    // mirrored selections work) is cut along the tile edges, and each piece is placed by its
    // share (s across, t down, 0..1 from corner 0) of the destination quad and corner colours.
    const float x0 = texels[0].x, x1 = texels[2].x, y0 = texels[0].y, y1 = texels[2].y;
    if (x0 == x1 || y0 == y1) return;
    const float left = std::min(x0, x1), right = std::max(x0, x1);
    const float top = std::min(y0, y1), bottom = std::max(y0, y1);
    for (const Tile& tile : surface.tiles) {
        const TileRect& r = tile.rect;
        const float ix0 = std::max(left, static_cast<float>(r.x));
        const float ix1 = std::min(right, static_cast<float>(r.x + r.width));
        const float iy0 = std::max(top, static_cast<float>(r.y));
        const float iy1 = std::min(bottom, static_cast<float>(r.y + r.height));
        if (ix0 >= ix1 || iy0 >= iy1) continue;
        const float sa = (ix0 - x0) / (x1 - x0), sb = (ix1 - x0) / (x1 - x0);
        const float ta = (iy0 - y0) / (y1 - y0), tb = (iy1 - y0) / (y1 - y0);
        const float s[4] = {sa, sb, sb, sa};
        const float t[4] = {ta, ta, tb, tb};
        for (int i = 0; i < 4; ++i) {
            const Vec2 at = bilinear(dest, s[i], t[i]);
            const float tx = x0 + s[i] * (x1 - x0), ty = y0 + t[i] * (y1 - y0);
            scratch_[i] = {at.x, at.y, (tx - static_cast<float>(r.x)) / static_cast<float>(r.width),
                           (ty - static_cast<float>(r.y)) / static_cast<float>(r.height),
                           bilinear(colours, s[i], t[i])};
        }
        draw(GL_TRIANGLE_FAN, scratch_.data(), 4, ShadeMode::Texture, blend, tile.texture, sampler);
    }
}

bool GlCanvas::copyOpaque(const Surface& source, const Quad& texels, const Quad& dest,
                          const CornerColours& colours, BlendEffect blend) {
    if (!source.framebuffer || blend != BlendEffect::Normal || colours != allCorners(0xFFFFFFFF))
        return false;
    const std::optional<UnscaledCopy> copy = unscaledCopy(texels, dest);
    if (!copy) return false;
    // Whole pixels, each far inside int.
    const auto pixels = [](const std::array<float, 4>& r) -> std::optional<PixelRect> {
        for (float v : r) {
            if (v != std::floor(v) || std::abs(v) >= kFarPixel) return std::nullopt;
        }
        return PixelRect{static_cast<int>(r[0]), static_cast<int>(r[1]), static_cast<int>(r[2]),
                         static_cast<int>(r[3])};
    };
    const std::optional<PixelRect> from = pixels(copy->texels);
    const std::optional<PixelRect> to = pixels(copy->dest);
    if (!from || !to || !contains(source.solid, *from)) return false;

    const PixelRect area = intersect(clip_, *to);
    if (area.empty()) return true;
    if (pendingClear_) {
        if (contains(area, pendingClearRegion_)) {
            noteClear(*pendingClear_, pendingClearRegion_);
            pendingClear_.reset();
        } else {
            flushClear();
        }
    }
    setScissor(area);
    copyTexels(source.tiles.front().texture, source.width, source.height, *from, *to);
    if (target_) {
        target_->drawn = unite(target_->drawn, area);
        target_->show(area);
        target_->solid = larger(target_->solid, area);
    }
    return true;
}

void GlCanvas::copyTexels(unsigned int texture, int width, int height, const PixelRect& from,
                          const PixelRect& to) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float x0 = static_cast<float>(to.x0), y0 = static_cast<float>(to.y0);
    const float x1 = static_cast<float>(to.x1), y1 = static_cast<float>(to.y1);
    const float u0 = static_cast<float>(from.x0) / w, v0 = static_cast<float>(from.y0) / h;
    const float u1 = static_cast<float>(from.x1) / w, v1 = static_cast<float>(from.y1) / h;
    const std::array<uint8_t, 4> white = {255, 255, 255, 255};
    scratch_ = {Vertex{x0, y0, u0, v0, white}, Vertex{x1, y0, u1, v0, white},
                Vertex{x1, y1, u1, v1, white}, Vertex{x0, y1, u0, v1, white}};
    if (currentMode_ != static_cast<int>(ShadeMode::Texture)) {
        glUseProgram(programs_[static_cast<std::size_t>(ShadeMode::Texture)].program);
        currentMode_ = static_cast<int>(ShadeMode::Texture);
    }
    const TexelClamp whole = {0, 0, 1, 1};
    if (currentClamp_ != whole) {
        glUniform4f(programs_[static_cast<std::size_t>(ShadeMode::Texture)].texelClamp, 0, 0, 1, 1);
        currentClamp_ = whole;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindSampler(0, samplers_[0]);  // nearest: every pixel centre takes its own texel
    glDisable(GL_BLEND);
    if (vertexCursor_ + 4 > kStreamVertices) {
        glBufferData(GL_ARRAY_BUFFER, kStreamVertices * sizeof(Vertex), nullptr, GL_STREAM_DRAW);
        vertexCursor_ = 0;
    }
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(vertexCursor_ * sizeof(Vertex)),
                    static_cast<GLsizeiptr>(4 * sizeof(Vertex)), scratch_.data());
    glDrawArrays(GL_TRIANGLE_FAN, vertexCursor_, 4);
    vertexCursor_ += 4;
    glEnable(GL_BLEND);
}

std::optional<PixelRect> GlCanvas::readLimit(const Surface& source, const Quad& texels,
                                             const Quad& dest, BlendEffect blend) const {
    return readLimit(source, texels, dest, blend, source.visible);
}

std::optional<PixelRect> GlCanvas::readLimit(const Surface& source, const Quad& texels,
                                             const Quad& dest, BlendEffect blend,
                                             const PixelRect& v) const {
    // A blank source is still drawn whole: dropping such draws made llvmpipe's threaded
    // rasteriser now and then lose a later pass into another target (a scene target read back
    // with the frame before's pixels), which never happened with LP_NUM_THREADS=0.
    if (!source.framebuffer || !keepsUnderTransparent(blend) || source.visible.empty())
        return std::nullopt;
    const auto t = rectCorners(texels);
    const auto d = rectCorners(dest);
    if (!t || !d) return std::nullopt;
    const auto [ta, tb, tc, td] = *t;
    const auto [da, db, dc, dd] = *d;
    const float sx = (dc - da) / (tc - ta), sy = (dd - db) / (td - tb);  // pixels per texel
    // Filtering reads a texel's neighbours, and a shrunk copy its mip-maps' wider ones.
    const float shrink = std::max(1 / std::abs(sx), 1 / std::abs(sy));
    const float margin = 2 + 4 * std::ceil(shrink);
    const float x0 = da + (static_cast<float>(v.x0) - margin - ta) * sx;
    const float x1 = da + (static_cast<float>(v.x1) + margin - ta) * sx;
    const float y0 = db + (static_cast<float>(v.y0) - margin - tb) * sy;
    const float y1 = db + (static_cast<float>(v.y1) + margin - tb) * sy;
    return coveringRect(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
}

void GlCanvas::texMap(int texture, const Quad& texels, const Quad& dest,
                      const CornerColours& colours, BlendEffect blend) {
    auto it = surfaces_.find(texture);
    if (it == surfaces_.end()) return;
    drawSurface(it->second, texels, dest, colours, blend);
}

void GlCanvas::fillRect(float left, float top, float width, float height, Argb colour,
                        BlendEffect blend) {
    fillQuad(rectQuad(left, top, width, height), allCorners(colour), blend);
}

void GlCanvas::fillQuad(const Quad& corners, const CornerColours& colours, BlendEffect blend) {
    PassOp op;
    op.kind = PassOp::Kind::Fill;
    op.blend = static_cast<uint8_t>(blend);
    for (int i = 0; i < 4; ++i) {
        op.b[2 * i] = corners[i].x, op.b[2 * i + 1] = corners[i].y;
        op.colour[i] = colours[i];
    }
    if (!record(op)) fillQuadNow(corners, colours, blend);
}

void GlCanvas::fillQuadNow(const Quad& corners, const CornerColours& colours, BlendEffect blend) {
    if (!drawable_) return;
    bool opaque = true;
    for (int i = 0; i < 4; ++i) {
        scratch_[i] = {corners[i].x, corners[i].y, 0, 0, rgbaBytes(colours[i])};
        opaque = opaque && colours[i] >> 24 == 0xFF;
    }
    draw(GL_TRIANGLE_FAN, scratch_.data(), 4, ShadeMode::Colour, blend, 0, 0, {0, 0, 1, 1}, opaque);
}

void GlCanvas::line(Vec2 from, Vec2 to, Argb fromColour, Argb toColour, bool smooth) {
    PassOp op;
    op.kind = PassOp::Kind::Line;
    op.a[0] = from.x, op.a[1] = from.y, op.a[2] = to.x, op.a[3] = to.y;
    op.colour[0] = fromColour, op.colour[1] = toColour;
    op.flag = smooth;
    if (!record(op)) lineNow(from, to, fromColour, toColour, smooth);
}

void GlCanvas::lineNow(Vec2 from, Vec2 to, Argb fromColour, Argb toColour, bool smooth) {
    if (!drawable_) return;
    // Line ends name pixels; the line runs through their centres.
    const Vec2 a{from.x + 0.5f, from.y + 0.5f}, b{to.x + 0.5f, to.y + 0.5f};
    const auto ca = rgbaBytes(fromColour), cb = rgbaBytes(toColour);
    if (!smooth) {
        scratch_[0] = {a.x, a.y, 0, 0, ca};
        scratch_[1] = {b.x, b.y, 0, 0, cb};
        draw(GL_LINES, scratch_.data(), 2, ShadeMode::Colour, BlendEffect::Normal);
        return;
    }
    // A quad one pixel to either side of the line, half a pixel past each end; the shader
    // fades the colour with the distance from the centre (carried in v), so a line one pixel
    // wide covers its pixels by how near their centres lie.
    float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::hypot(dx, dy);
    if (length > 1e-4f) {
        dx /= length;
        dy /= length;
    } else {
        dx = 1;
        dy = 0;
    }
    const float nx = -dy, ny = dx;
    const Vec2 s{a.x - dx / 2, a.y - dy / 2}, e{b.x + dx / 2, b.y + dy / 2};
    scratch_[0] = {s.x + nx, s.y + ny, 0, 1, ca};
    scratch_[1] = {e.x + nx, e.y + ny, 0, 1, cb};
    scratch_[2] = {e.x - nx, e.y - ny, 0, -1, cb};
    scratch_[3] = {s.x - nx, s.y - ny, 0, -1, ca};
    draw(GL_TRIANGLE_FAN, scratch_.data(), 4, ShadeMode::SmoothLine, BlendEffect::Normal);
}

void GlCanvas::putPixel(Vec2 at, Argb colour) {
    fillRect(std::floor(at.x), std::floor(at.y), 1, 1, colour, BlendEffect::Normal);
}

// --- system font

bool GlCanvas::loadSystemFont(const std::filesystem::path& xml,
                              const std::filesystem::path& picture) {
    BmFont font;
    std::string error;
    if (!font.load(xml, error)) return false;
    Surface surface;
    if (!loadSurface(picture, false, surface)) return false;
    drawPassSoFar();
    const uint64_t version = fontPicture_.version + 1;
    freeSurface(fontPicture_);
    fontPicture_ = std::move(surface);
    fontPicture_.id = kFontPicture;
    fontPicture_.version = version;
    font_ = std::move(font);
    fontLoaded_ = true;
    return true;
}

float GlCanvas::systemTextWidth(const std::string& text) const {
    return fontLoaded_ ? font_.width(text) : 0;
}

float GlCanvas::systemTextHeight(const std::string& text) const {
    return fontLoaded_ ? font_.height(text) : 0;
}

void GlCanvas::systemTextOut(const std::string& text, float x, float y, Argb colour) {
    if (!fontLoaded_ || !drawable_) return;
    const CornerColours colours = allCorners(colour);
    font_.layout(text, x, y, [&](const BmGlyph& g, float left, float top) {
        if (g.width <= 0 || g.height <= 0) return;
        drawSurface(fontPicture_,
                    rectQuad(static_cast<float>(g.x), static_cast<float>(g.y),
                             static_cast<float>(g.width), static_cast<float>(g.height)),
                    rectQuad(left, top, static_cast<float>(g.width), static_cast<float>(g.height)),
                    colours, BlendEffect::Normal);
    });
}

}  // namespace qm
