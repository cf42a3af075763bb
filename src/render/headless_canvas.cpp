/*
 * Stands in for a real canvas by keeping picture sizes under integer ids and turning draw calls
 * into entries of a list. The drawing methods pack their arguments into one common call shape and
 * pass it to a single recorder, which stamps it with the current target. That target is state set
 * by beginning and ending a target or a window, so the order of those calls decides where a draw
 * is booked.
 */
#include "render/headless_canvas.h"

#include "platform/picture_file.h"

namespace qm {

namespace {

constexpr float kGlyphWidth = 8;
constexpr float kGlyphHeight = 16;

}  // namespace

int HeadlessCanvas::loadImage(const std::filesystem::path& file, bool) {
    const std::optional<PictureSize> size = readPictureSize(file);
    if (!size) return -1;
    // The counter moves on after the size was read, so a failed load uses up no id. Removed ids
    // are not handed out again.
    int id = nextId_++;
    images_[id] = {size->width, size->height};
    return id;
}

void HeadlessCanvas::removeImage(int id) {
    images_.erase(id);
}

ImageSize HeadlessCanvas::imageSize(int id) const {
    auto it = images_.find(id);
    return it == images_.end() ? ImageSize{} : it->second;
}

int HeadlessCanvas::addStreamImage(int width, int height) {
    if (width < 1 || height < 1) return -1;
    // The id is used here and advanced in the return, so the caller receives the id just stored.
    images_[nextId_] = {width, height};
    return nextId_++;
}

int HeadlessCanvas::addRenderTargets(int count, int edge) {
    if (count < 1) return -1;
    // Targets share the id counter with pictures and get consecutive ids: with the counter at 5
    // and a count of 3 they are 5, 6 and 7, and 5 is returned.
    const int first = nextId_;
    for (int i = 0; i < count; ++i)
        images_[nextId_++] = {edge, edge};
    return first;
}

void HeadlessCanvas::record(CanvasCall call) {
    if (!recording) return;
    // The target is filled in here, so callers leave it unset. It is tracked even while recording
    // is off, which keeps it right when recording starts between two draws.
    call.target = target_;
    calls.push_back(std::move(call));
}

void HeadlessCanvas::beginTarget(int target, std::optional<Argb> clear) {
    // The target is switched before the clear is recorded, so the clear is booked on the new
    // target.
    target_ = target;
    if (clear) record({.kind = CanvasCall::Kind::Clear, .colours = allCorners(*clear)});
}

void HeadlessCanvas::endTarget() {
    target_ = -1;
}

void HeadlessCanvas::beginWindow(Argb background) {
    target_ = -1;
    record({.kind = CanvasCall::Kind::Clear, .colours = allCorners(background)});
}

void HeadlessCanvas::present() {
    ++presented;
}

std::vector<Argb> HeadlessCanvas::readTarget(int, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    // The cast comes before the product, so large sizes are not multiplied as int. The result is
    // fully transparent black.
    return std::vector<Argb>(static_cast<std::size_t>(width) * height, 0);
}

void HeadlessCanvas::texMap(int texture, const Quad& texels, const Quad& dest,
                            const CornerColours& colours, BlendEffect blend) {
    record({.kind = CanvasCall::Kind::TexMap,
            .texture = texture,
            .texels = texels,
            .dest = dest,
            .colours = colours,
            .blend = blend});
}

void HeadlessCanvas::fillRect(float left, float top, float width, float height, Argb colour,
                              BlendEffect blend) {
    record({.kind = CanvasCall::Kind::FillRect,
            .dest = rectQuad(left, top, width, height),
            .colours = allCorners(colour),
            .blend = blend});
}

void HeadlessCanvas::fillQuad(const Quad& corners, const CornerColours& colours,
                              BlendEffect blend) {
    record(
        {.kind = CanvasCall::Kind::FillQuad, .dest = corners, .colours = colours, .blend = blend});
}

void HeadlessCanvas::line(Vec2 from, Vec2 to, Argb fromColour, Argb toColour, bool) {
    // A line is stored as a flat quad: corners 0 and 3 hold the start, 1 and 2 the end, with the
    // colours in the same order.
    record({.kind = CanvasCall::Kind::Line,
            .dest = {from, to, to, from},
            .colours = {fromColour, toColour, toColour, fromColour}});
}

void HeadlessCanvas::putPixel(Vec2 at, Argb colour) {
    record(
        {.kind = CanvasCall::Kind::Pixel, .dest = {at, at, at, at}, .colours = allCorners(colour)});
}

bool HeadlessCanvas::loadSystemFont(const std::filesystem::path& xml,
                                    const std::filesystem::path& picture) {
    std::error_code ec;
    return std::filesystem::is_regular_file(xml, ec) &&
           std::filesystem::is_regular_file(picture, ec);
}

float HeadlessCanvas::systemTextWidth(const std::string& text) const {
    // The width counts the bytes of the string, so "abc" measures 24.
    return kGlyphWidth * static_cast<float>(text.size());
}

float HeadlessCanvas::systemTextHeight(const std::string& text) const {
    return text.empty() ? 0 : kGlyphHeight;
}

void HeadlessCanvas::systemTextOut(const std::string& text, float x, float y, Argb colour) {
    record({.kind = CanvasCall::Kind::Text,
            .dest = rectQuad(x, y, systemTextWidth(text), systemTextHeight(text)),
            .colours = allCorners(colour),
            .text = text});
}

}  // namespace qm
