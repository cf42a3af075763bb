#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gl_context.h"
#include "render/canvas.h"
#include "render/drawing_clip.h"
#include "render/gl/gl_font.h"
#include "render/gl/pass_cache.h"
#include "render/gl/pass_damage.h"
#include "render/gl/pass_record.h"
#include "render/gl/pixel_rect.h"
#include "render/gl/shaders.h"
#include "render/gl/texture_upload.h"

namespace qm {

// The canvas on OpenGL 3.3 core. Images are RGBA textures (split into a grid of tiles when a
// picture is larger than one texture may be), render targets are square RGBA8 textures with a
// framebuffer each, and every draw is a textured or coloured quad (or line) through one small
// shader program. Pixel coordinates run y-down on every target: texel row 0 of a render target
// is the top row of what was drawn into it, as it is for a loaded picture.
//
// All calls must come from the thread that created the canvas, with its context current (it is
// current on creation and stays so unless someone else switches it).
class GlCanvas final : public Canvas, public DrawingClip {
  public:
    // Draws through `context`, an OpenGL 3.3 core context that is current, and takes it over:
    // checks the version, sets the swap interval and builds the drawing state. Null with `error`
    // set when the context is missing or cannot be drawn with.
    static std::unique_ptr<GlCanvas> create(std::unique_ptr<GlContext> context, bool vsync,
                                            std::string& error);
    ~GlCanvas() override;
    GlCanvas(const GlCanvas&) = delete;
    GlCanvas& operator=(const GlCanvas&) = delete;

    // The largest edge of one image texture; pictures beyond it are split into tiles. Starts at
    // the device's maximum texture size and is never set above it; applies to later loads.
    void setTileLimit(int edge);
    int tileLimit() const { return tileLimit_; }

    int loadImage(const std::filesystem::path& file, bool mipmap) override;
    void removeImage(int id) override;
    ImageSize imageSize(int id) const override;

    int addRenderTargets(int count, int edge) override;
    void limitTargets(int target, int count, int width, int height) override;
    void beginTarget(int target, std::optional<Argb> clear) override;
    void clipDrawing(float left, float top, float width, float height,
                     OutsideClip outside) override;
    void endTarget() override;
    void beginWindow(Argb background) override;
    void present() override;
    std::vector<Argb> readTarget(int target, int width, int height) override;
    void writePixels(int target, int width, int height, const std::vector<Argb>& pixels) override;
    int addStreamImage(int width, int height) override;
    void putStreamPixels(int id, const uint32_t* pixels) override;
    void copyStreamImage(int id, float left, float top, float width, float height) override;

    void setMipmapping(bool on) override;
    void setSmoothing(bool on) override;

    void texMap(int texture, const Quad& texels, const Quad& dest, const CornerColours& colours,
                BlendEffect blend) override;
    void fillRect(float left, float top, float width, float height, Argb colour,
                  BlendEffect blend) override;
    void fillQuad(const Quad& corners, const CornerColours& colours, BlendEffect blend) override;
    void line(Vec2 from, Vec2 to, Argb fromColour, Argb toColour, bool smooth) override;
    void putPixel(Vec2 at, Argb colour) override;

    bool loadSystemFont(const std::filesystem::path& xml,
                        const std::filesystem::path& picture) override;
    float systemTextWidth(const std::string& text) const override;
    float systemTextHeight(const std::string& text) const override;
    void systemTextOut(const std::string& text, float x, float y, Argb colour) override;

    std::string technology() const override { return technology_; }

  private:
    struct Tile {
        unsigned int texture = 0;
        TileRect rect;
    };
    // An image or a render target.
    struct Surface {
        std::vector<Tile> tiles;
        int width = 0;
        int height = 0;
        bool mipmapped = false;        // images: mip-maps were built on upload
        unsigned int framebuffer = 0;  // render targets
        bool mipsStale = true;         // render targets: drawn into since the last mip build
        int limitWidth = 0;            // render targets: cleared and drawn only within the
        int limitHeight = 0;           // top-left limitWidth x limitHeight (0: everywhere)
        // Render targets: outside `drawn` every texel is transparent black, outside `visible`
        // every texel has alpha 0. Draws that cannot change such texels, or read only such
        // texels where they would change nothing, are limited to these rectangles.
        PixelRect drawn;
        PixelRect visible;
        // Render targets: a few rectangles apart from each other that hold every texel of
        // `visible` with alpha above 0, so that drawing the target can skip what lies between.
        std::vector<PixelRect> visibleParts;
        PixelRect solid;      // render targets: inside it every texel has alpha 255
        bool opaque = false;  // images: every texel has alpha 255
        int id = -1;
        uint64_t version = 0;  // raised whenever the texels may have changed
        // Render targets: the pass that drew what the target holds, when nothing else wrote
        // into it since.
        PassOps content;
        std::vector<PixelRect> contentAreas;  // the pixels each of those ops may change
        bool contentKnown = false;
        DamageHistory history;

        // Pixels that may have become visible.
        void show(const PixelRect& rect) {
            if (rect.empty()) return;
            for (const PixelRect& part : visibleParts) {
                if (contains(part, rect)) return;  // most draws land where others did
            }
            visible = unite(visible, rect);
            visibleParts.push_back(rect);
            mergeRects(visibleParts, kVisibleParts);
        }
        void showOnly(const PixelRect& rect) {
            visible = {};
            visibleParts.clear();
            show(rect);
        }
    };
    static constexpr std::size_t kVisibleParts = 8;
    // A pass into a render target that clears it: its calls are kept and drawn at its end,
    // unless the target holds their result already or a stored copy of it can be taken.
    struct DeferredPass {
        int target = -1;
        PassOps ops;
    };
    struct Vertex {
        float x, y;  // pixels
        float u, v;  // normalised texture coordinates (the line shader's distance in v)
        std::array<uint8_t, 4> rgba;
    };

    GlCanvas() = default;
    bool init(std::string& error);
    bool loadSurface(const std::filesystem::path& file, bool mipmap, Surface& out) const;
    static void freeSurface(Surface& surface);

    void bindWindow();
    void bindFramebuffer(unsigned int framebuffer, int width, int height, bool yDown);
    void drawSurface(Surface& surface, const Quad& texels, const Quad& dest,
                     const CornerColours& colours, BlendEffect blend);
    void drawSurfaceNow(Surface& surface, const Quad& texels, const Quad& dest,
                        const CornerColours& colours, BlendEffect blend);
    // Draws an opaque part of a render target unscaled as a plain copy, which gives the same
    // pixels as the blended quad; false when the draw is not such a copy.
    bool copyOpaque(const Surface& source, const Quad& texels, const Quad& dest,
                    const CornerColours& colours, BlendEffect blend);
    // Writes the `from` texels of a texture of width x height unchanged onto the `to` pixels
    // of the current target (same size), within the scissor.
    void copyTexels(unsigned int texture, int width, int height, const PixelRect& from,
                    const PixelRect& to);
    void fillQuadNow(const Quad& corners, const CornerColours& colours, BlendEffect blend);
    void lineNow(Vec2 from, Vec2 to, Argb fromColour, Argb toColour, bool smooth);
    void copyStreamImageNow(int id, float left, float top, float width, float height);
    void clipDrawingNow(float left, float top, float width, float height, OutsideClip outside);
    void beginTargetNow(int target, std::optional<Argb> clear);

    // Deferred passes: `record` keeps a call of the open pass (true) or tells that none is
    // open; `finishPass` draws the open pass; `drawPassSoFar` draws it and keeps the target
    // current for calls that cannot wait (they then draw at once).
    bool record(const PassOp& op);
    void finishPass();
    void drawPassSoFar();
    void runOp(const PassOp& op);
    void restoreCopy(const PassCache::Entry& entry);
    // Draws `ops` again only inside `rects`, over what the target holds from the pass before.
    void redrawDamaged(int target, const PassOps& ops, const std::vector<PixelRect>& areas,
                       const std::vector<PixelRect>& rects, const PassCache::Entry* start);
    std::vector<PixelRect> opAreas(const PassOps& ops) const;
    std::optional<std::vector<PixelRect>> sourceChange(const PassOp& before,
                                                       const PassOp& now) const;
    static void changed(Surface& surface, const PixelRect& rect);
    void keepCopy(const PassOps& ops, int width, int height);
    Surface* surfaceById(int id);
    unsigned int samplerFor(Surface& surface, const Quad& texels, const Quad& dest);
    // `texelClamp` limits the sampled texture coordinates (lowest x, y, highest x, y); the
    // whole texture when omitted.
    using TexelClamp = std::array<float, 4>;
    // `opaque`: every fragment comes out with alpha 1. `within`: pixels outside it are known
    // to stay as they are, so the draw may be cut to it.
    void draw(unsigned int primitive, const Vertex* vertices, int count, ShadeMode mode,
              BlendEffect blend, unsigned int texture = 0, unsigned int sampler = 0,
              const TexelClamp& texelClamp = {0, 0, 1, 1}, bool opaque = false,
              const std::optional<PixelRect>& within = std::nullopt);
    void applyBlend(BlendEffect blend);
    // The clear asked for by beginTarget is made only when something needs the target's texels:
    // a draw that replaces every pixel it would clear makes it unneeded.
    void flushClear();
    void noteClear(Argb colour, const PixelRect& region);
    bool replacesClear(const Vertex* vertices, int count, unsigned int primitive, bool opaque,
                       BlendEffect blend) const;
    void setScissor(const PixelRect& rect);
    // The part of `dest` that a draw of the `texels` of `source` can change, when the source's
    // texels outside its visible rectangle change nothing; nullopt when not known or when the
    // source is blank.
    std::optional<PixelRect> readLimit(const Surface& source, const Quad& texels, const Quad& dest,
                                       BlendEffect blend) const;
    // The same for the texels of `part` alone.
    std::optional<PixelRect> readLimit(const Surface& source, const Quad& texels, const Quad& dest,
                                       BlendEffect blend, const PixelRect& part) const;

    std::unique_ptr<GlContext> context_;
    QuadPrograms programs_;
    unsigned int vertexArray_ = 0;
    unsigned int vertexBuffer_ = 0;
    int vertexCursor_ = 0;                    // next free vertex of the streaming buffer
    std::array<unsigned int, 4> samplers_{};  // [mip-mapped * 2 + smooth]
    std::array<Vertex, 4> scratch_{};

    bool smoothing_ = true;
    bool mipmapping_ = false;
    int maxTextureSize_ = 0;
    int tileLimit_ = 0;

    std::unordered_map<int, Surface> surfaces_;
    int nextId_ = 0;
    unsigned int currentFramebuffer_ = 0;
    unsigned int copyFramebuffer_ = 0;  // reads a stream picture for copyStreamImage
    int viewWidth_ = 0;                 // viewport of the current framebuffer
    int viewHeight_ = 0;
    bool drawable_ = true;       // false after beginTarget() of something that is no render target
    Surface* target_ = nullptr;  // the current render target, null for the window
    PixelRect scissor_;          // the current target's limit (the window: all of it)
    PixelRect clip_;             // scissor_ cut to clipDrawing()
    PixelRect appliedScissor_;   // the GL scissor box while scissorOn_
    bool scissorOn_ = false;
    std::optional<Argb> pendingClear_;  // the clear beginTarget asked for, not made yet
    PixelRect pendingClearRegion_;
    int currentBlend_ = -1;
    int currentMode_ = -1;  // the ShadeMode whose program is in use
    TexelClamp currentClamp_{-1, -1, -1, -1};

    std::optional<DeferredPass> pass_;
    PassCache passCache_;

    BmFont font_;
    Surface fontPicture_;
    bool fontLoaded_ = false;

    std::string technology_;
};

}  // namespace qm
