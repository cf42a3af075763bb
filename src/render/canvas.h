#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// The summed size of an image: the widths and heights of the textures the canvas split it into.
struct ImageSize {
    int width = 0;
    int height = 0;
};

// A colour as 0xAARRGGBB; the alpha byte is the opacity.
using Argb = uint32_t;

struct Vec2 {
    float x = 0;
    float y = 0;
    bool operator==(const Vec2&) const = default;
};

// Four corners in the order top-left, top-right, bottom-right, bottom-left.
using Quad = std::array<Vec2, 4>;
using CornerColours = std::array<Argb, 4>;

// The axis-aligned quad of a rectangle.
inline Quad rectQuad(float left, float top, float width, float height) {
    return {Vec2{left, top}, Vec2{left + width, top}, Vec2{left + width, top + height},
            Vec2{left, top + height}};
}
inline CornerColours allCorners(Argb colour) {
    return {colour, colour, colour, colour};
}

// How a draw combines with what the target holds.
enum class BlendEffect {
    Normal,       // alpha blending
    Shadow,       // darkens the destination by the source's alpha
    Add,          // additive
    Multiply,     // destination x source
    InvMultiply,  // destination x (1 - source)
    SrcColorAdd,  // destination + source x source colour
    Eraser,       // reduces the destination's alpha by the source's alpha
};

// The 2D drawing surface of the game: an image list, square render targets and the window.
// Images and render targets share one space of texture ids; -1 is "none" and draws nothing.
// Positions are floating-point pixels of the current target (texels equal game pixels).
// The real canvas draws with the GPU; the headless canvas reads picture sizes, keeps no pixels
// and can record the draws for tests.
class Canvas {
  public:
    virtual ~Canvas() = default;

    // --- image list
    // Loads a picture file into the image list: its id, or -1 when it cannot be loaded.
    virtual int loadImage(const std::filesystem::path& file, bool mipmap) = 0;
    virtual void removeImage(int id) = 0;
    virtual ImageSize imageSize(int id) const = 0;

    // --- render targets
    // Creates `count` consecutive square targets of `edge` texels (ARGB, transparent black);
    // the id of the first, or -1.
    virtual int addRenderTargets(int count, int edge) = 0;
    // From now on, clearing and drawing into `count` targets from `target` on stay within their
    // top-left `width` x `height` texels (what the game area needs); the rest keeps what it
    // holds. A canvas may ignore this.
    virtual void limitTargets(int target, int count, int width, int height) {
        (void)target, (void)count, (void)width, (void)height;
    }
    // Makes the target current until endTarget(), cleared to `clear` when given.
    virtual void beginTarget(int target, std::optional<Argb> clear) = 0;
    virtual void endTarget() = 0;
    // Draws into the window's back buffer (cleared to `background`) until present(), which
    // shows it.
    virtual void beginWindow(Argb background) = 0;
    virtual void present() = 0;
    // The top-left `width` x `height` texels of a target, rows from the top, as 0xAARRGGBB.
    virtual std::vector<Argb> readTarget(int target, int width, int height) = 0;

    // Writes `width` x `height` pixels (rows from the top, 0xAARRGGBB) into the top-left of a
    // target. The fallback draws them one by one.
    virtual void writePixels(int target, int width, int height, const std::vector<Argb>& pixels) {
        beginTarget(target, std::nullopt);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                putPixel({static_cast<float>(x), static_cast<float>(y)},
                         pixels[static_cast<std::size_t>(y) * width + x]);
        endTarget();
    }
    // A picture that is replaced whole, often (a film's frames): `width` x `height` texels,
    // not mip-mapped, drawn with texMap and removed with removeImage. Its id, or -1.
    virtual int addStreamImage(int width, int height) = 0;
    // Replaces all of a stream picture's texels with `pixels` (0xAARRGGBB, rows from the top,
    // as many as the picture has).
    virtual void putStreamPixels(int id, const uint32_t* pixels) = 0;
    // Copies all of a stream picture onto the rectangle (pixels of the current target),
    // replacing what is there (no blending), scaled smoothly when the sizes differ. The
    // fallback draws it with texMap.
    virtual void copyStreamImage(int id, float left, float top, float width, float height) {
        const ImageSize size = imageSize(id);
        setSmoothing(true);
        texMap(id, rectQuad(0, 0, static_cast<float>(size.width), static_cast<float>(size.height)),
               rectQuad(left, top, width, height), allCorners(0xFFFFFFFF), BlendEffect::Normal);
    }

    // False for a canvas that keeps no pixels, so generated pictures can be skipped.
    virtual bool keepsPixels() const { return true; }

    // --- drawing state
    virtual void setMipmapping(bool on) = 0;
    virtual void setSmoothing(bool on) = 0;  // linear filtering, else nearest

    // --- drawing
    // Draws the texels `texels` of a texture (image or target) onto `dest`; the corner colours
    // multiply the texels.
    virtual void texMap(int texture, const Quad& texels, const Quad& dest,
                        const CornerColours& colours, BlendEffect blend) = 0;
    virtual void fillRect(float left, float top, float width, float height, Argb colour,
                          BlendEffect blend) = 0;
    virtual void fillQuad(const Quad& corners, const CornerColours& colours, BlendEffect blend) = 0;
    // A line with a colour at each end; anti-aliased when `smooth`.
    virtual void line(Vec2 from, Vec2 to, Argb fromColour, Argb toColour, bool smooth) = 0;
    virtual void putPixel(Vec2 at, Argb colour) = 0;

    // --- system font (an AngelCode BMFont XML description and its picture)
    // False when either file cannot be read.
    virtual bool loadSystemFont(const std::filesystem::path& xml,
                                const std::filesystem::path& picture) = 0;
    virtual float systemTextWidth(const std::string& text) const = 0;
    virtual float systemTextHeight(const std::string& text) const = 0;
    virtual void systemTextOut(const std::string& text, float x, float y, Argb colour) = 0;

    // --- device
    // A description of the graphics device for error messages.
    virtual std::string technology() const = 0;
};

}  // namespace qm
