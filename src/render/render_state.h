#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string_view>
#include <unordered_map>

#include "render/canvas.h"
#include "render/image_store.h"

namespace qm {

struct Rframe;

// The store indices that drawing found for frame images (image 1 or 2 of an object or look
// frame). A found index is used again only while its record still holds the image's key; a
// freed or reused record, or one found for another prefix, is looked up again. Never loads.
class FrameImageCache {
  public:
    int resolve(const ImageStore& store, const Rframe& frame, int image, std::string_view prefix,
                std::string_view name);
    // The index last found for the image, or -1.
    int cached(const Rframe& frame, int image) const;
    void clear() { indices_.clear(); }

  private:
    std::unordered_map<const Rframe*, std::array<int, 2>> indices_;
};

// What drawing keeps for itself from one frame to the next. Owned by whoever draws the frames.
struct RenderState {
    // Which member of each target pair the frame writes (see thisFrame); swapped after a frame.
    int frameParity = 0;
    // Set once the loading screen has drawn the game's loading picture.
    bool loadingImageDrawn = false;
    // The motion-blur ring: the slot the next capture writes (1..5), the wobble corners each
    // slot was captured with, and how many capture requests of the screen effects were served.
    int motionBlurSlot = 1;
    std::array<std::array<Vec2, 4>, 6> motionBlurCorners{};
    int64_t motionCapturesTaken = 0;
    int64_t motionBlurStartsSeen = 0;  // a new start of the effect sends the ring to slot 1
    // The monitor effect's bands jump every 25 drawn frames: this counts them, 1..50.
    int monitorFrame = 1;
    // The warpspeed copies' jitter, seeded once from a copy of the engine's generator so that
    // a seeded run draws the same frames while the game's own numbers stay untouched.
    std::optional<std::mt19937> effectRandom;
    FrameImageCache frameImages;
    FrameImageCache particleImages;  // the frames of particles, under "par"

    // Developer overlays: whether entries remain beyond the information page last drawn (the
    // page key reads it), and the frames drawn per second, counted over whole seconds.
    bool InfoMorePages = false;
    int32_t frameRate = 0;
    int32_t framesCounted = 0;
    std::optional<int64_t> frameCountStartMs;
    // The film's picture on the canvas: its stream image (-1 none), that image's size, and
    // which picture of which film start it holds.
    struct FilmPicture {
        int image = -1;
        int width = 0, height = 0;
        uint64_t start = 0;
        int64_t number = 0;
    } film;
};

// What drawing writes to while it reads the engine: the canvas it draws into, its own state, and
// the picture store that a picture drawn for the first time may be loaded into.
struct Drawing {
    Canvas& canvas;
    RenderState& state;
    ImageLoader images;
};

// The canvas and picture store of `engine` with `state`.
Drawing drawingOf(Engine& engine, RenderState& state);

}  // namespace qm
