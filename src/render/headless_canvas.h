#pragma once

#include <map>
#include <string>
#include <vector>

#include "render/canvas.h"

namespace qm {

// One recorded draw of the headless canvas.
struct CanvasCall {
    enum class Kind { TexMap, FillRect, FillQuad, Line, Pixel, Text, Clear };
    Kind kind = Kind::TexMap;
    int target = -1;  // the current target, -1 for the window
    int texture = -1;
    Quad texels{};
    Quad dest{};
    CornerColours colours{};
    BlendEffect blend = BlendEffect::Normal;
    std::string text{};  // Text
};

// A canvas without a display: loading a picture reads its size and keeps no pixels. Draws are
// recorded while `recording` is on, so tests can see what a pass drew.
class HeadlessCanvas : public Canvas {
  public:
    int loadImage(const std::filesystem::path& file, bool mipmap) override;
    void removeImage(int id) override;
    ImageSize imageSize(int id) const override;

    int addRenderTargets(int count, int edge) override;
    void beginTarget(int target, std::optional<Argb> clear) override;
    void endTarget() override;
    void beginWindow(Argb background) override;
    void present() override;
    std::vector<Argb> readTarget(int target, int width, int height) override;
    void writePixels(int, int, int, const std::vector<Argb>&) override {}
    int addStreamImage(int width, int height) override;
    void putStreamPixels(int, const uint32_t*) override {}
    bool keepsPixels() const override { return false; }

    void setMipmapping(bool) override {}
    void setSmoothing(bool on) override { smoothing = on; }

    void texMap(int texture, const Quad& texels, const Quad& dest, const CornerColours& colours,
                BlendEffect blend) override;
    void fillRect(float left, float top, float width, float height, Argb colour,
                  BlendEffect blend) override;
    void fillQuad(const Quad& corners, const CornerColours& colours, BlendEffect blend) override;
    void line(Vec2 from, Vec2 to, Argb fromColour, Argb toColour, bool smooth) override;
    void putPixel(Vec2 at, Argb colour) override;

    bool loadSystemFont(const std::filesystem::path& xml,
                        const std::filesystem::path& picture) override;
    // Every character is 8 by 16 pixels.
    float systemTextWidth(const std::string& text) const override;
    float systemTextHeight(const std::string& text) const override;
    void systemTextOut(const std::string& text, float x, float y, Argb colour) override;

    std::string technology() const override { return "headless"; }

    bool recording = false;
    std::vector<CanvasCall> calls;
    bool smoothing = true;
    int presented = 0;  // frames shown

  private:
    void record(CanvasCall call);

    std::map<int, ImageSize> images_;
    int nextId_ = 0;
    int target_ = -1;
};

}  // namespace qm
