// A film's pictures through FFmpeg: a worker thread decodes and converts them to 0xAARRGGBB
// into a short queue; the game thread takes the one whose time has come.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "video/ffmpeg_input.h"
#include "video/film_decoder.h"

extern "C" {
#include <libswscale/swscale.h>
}

namespace qm {

namespace {

// Pictures decoded ahead of the one shown.
constexpr size_t kQueued = 4;

struct ScaleFreer {
    void operator()(SwsContext* c) const { sws_freeContext(c); }
};

// The worker fills queue_ and frameAt empties it; shown pictures go to spare_, so their pixel
// buffers are used again. lock_ guards queue_, spare_, ended_ and stop_, and changed_ wakes either
// side. Once the worker runs, input_ and scale_ belong to it alone and are used without the lock.
class FfmpegFilm final : public FilmDecoder {
  public:
    FfmpegFilm(ffmpeg::Input input, FilmPacing pacing)
        : input_(std::move(input)),
          pacing_(pacing),
          width_(input_.codec->width),
          height_(input_.codec->height) {
        const AVStream* stream = input_.format->streams[input_.stream];
        timeBase_ = stream->time_base;
        startPts_ = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
        const AVRational rate =
            stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
        // 25 pictures a second give 40 ms, which is also the fallback. It times only pictures
        // without a timestamp.
        frameMs_ = rate.num > 0 && rate.den > 0 ? 1000.0 * rate.den / rate.num : 40.0;
        worker_ = std::thread([this] { decodeAll(); });
    }

    ~FfmpegFilm() override {
        {
            // Set under the lock, so the worker cannot miss it between testing its condition and
            // falling asleep. The join must come before the members it uses are destroyed.
            std::lock_guard guard(lock_);
            stop_ = true;
        }
        changed_.notify_all();
        worker_.join();
    }

    int width() const override { return width_; }
    int height() const override { return height_; }

    const FilmFrame* frameAt(int64_t ms) override {
        std::unique_lock lock(lock_);
        for (;;) {
            bool dropped = false;
            // The front goes only when the one behind it is due too: with pictures at 0, 40 and 80
            // and a time of 50, 0 is dropped and 40 stays.
            while (queue_.size() >= 2 && queue_[1]->ms <= ms) {
                spare_.push_back(std::move(queue_.front()));
                queue_.pop_front();
                dropped = true;
            }
            // The worker may be asleep on a full queue; without this wake-up before the wait
            // below, both threads could wait for each other.
            if (dropped) changed_.notify_all();
            // The frame in front is the one to show once a later one is known, or none follows.
            if (pacing_ == FilmPacing::Live || ended_ ||
                (!queue_.empty() && queue_.back()->ms > ms))
                break;
            changed_.wait(lock);
        }
        // The worker only appends to the queue, so the front picture stays untouched after the
        // lock is released, until a later call moves it to spare_.
        return queue_.empty() ? nullptr : queue_.front().get();
    }

  private:
    int64_t frameTime(const AVFrame& frame, int64_t number) const {
        const int64_t pts = frame.best_effort_timestamp;
        // Numbers start at 1, so at 40 ms a picture the third one is shown at 80.
        if (pts == AV_NOPTS_VALUE) return static_cast<int64_t>((number - 1) * frameMs_);
        return av_rescale_q(pts - startPts_, timeBase_, AVRational{1, 1000});
    }

    // Converts the decoded picture into a queue frame; false when it cannot be converted.
    bool convert(const AVFrame& picture, FilmFrame& out) {
        if (picture.width != width_ || picture.height != height_) return false;
        // FFmpeg reuses the old context or frees it and makes a new one, so ownership is given up
        // first; otherwise it could be freed twice.
        scale_.reset(sws_getCachedContext(
            scale_.release(), width_, height_, static_cast<AVPixelFormat>(picture.format), width_,
            height_, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!scale_) return false;
        out.width = width_;
        out.height = height_;
        out.pixels.resize(static_cast<size_t>(width_) * height_);
        uint8_t* planes[4] = {reinterpret_cast<uint8_t*>(out.pixels.data()), nullptr, nullptr,
                              nullptr};
        // Rows are packed, four bytes to a pixel with no padding.
        int strides[4] = {width_ * 4, 0, 0, 0};
        return sws_scale(scale_.get(), picture.data, picture.linesize, 0, height_, planes,
                         strides) == height_;
    }

    void decodeAll() {
        ffmpeg::PacketPtr packet(av_packet_alloc());
        ffmpeg::FramePtr picture(av_frame_alloc());
        bool draining = false;
        int64_t number = 0;
        int64_t lastMs = -1;
        while (packet && picture) {
            {
                std::unique_lock lock(lock_);
                changed_.wait(lock, [this] { return stop_ || queue_.size() < kQueued; });
                if (stop_) break;
            }
            // Decoding and converting run without the lock, so frameAt is not held up by them.
            if (!ffmpeg::nextFrame(input_, packet.get(), picture.get(), draining)) break;
            std::unique_ptr<FilmFrame> frame;
            {
                std::lock_guard guard(lock_);
                if (!spare_.empty()) {
                    frame = std::move(spare_.back());
                    spare_.pop_back();
                }
            }
            if (!frame) frame = std::make_unique<FilmFrame>();
            const bool ok = convert(*picture, *frame);
            // Taken before the unref, which clears the timestamp. The number is only raised after
            // a successful conversion, so a picture left out uses none up.
            const int64_t ms = frameTime(*picture, number + 1);
            av_frame_unref(picture.get());
            if (!ok) continue;
            frame->number = ++number;
            // Times only go forward, so the choice of a frame never goes back.
            frame->ms = std::max(ms, lastMs + 1);
            lastMs = frame->ms;
            std::lock_guard guard(lock_);
            queue_.push_back(std::move(frame));
            changed_.notify_all();
        }
        std::lock_guard guard(lock_);
        // Reached on every way out of the loop, since an Exact caller waiting for a later picture
        // would otherwise never return.
        ended_ = true;
        changed_.notify_all();
    }

    ffmpeg::Input input_;
    FilmPacing pacing_;
    int width_;
    int height_;
    AVRational timeBase_{1, 1000};
    int64_t startPts_ = 0;
    double frameMs_ = 40.0;
    std::unique_ptr<SwsContext, ScaleFreer> scale_;

    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<std::unique_ptr<FilmFrame>> queue_;
    std::vector<std::unique_ptr<FilmFrame>> spare_;
    bool ended_ = false;
    bool stop_ = false;
    std::thread worker_;  // last: starts once everything above exists
};

}  // namespace

// The length is filled in before any refusal, so a caller gets it even for a film whose pictures
// cannot be shown.
FilmOpening openFilm(const std::filesystem::path& file, FilmPacing pacing) {
    FilmOpening opening;
    ffmpeg::Input input = ffmpeg::openInput(file, AVMEDIA_TYPE_VIDEO);
    opening.seconds = input.seconds;
    if (!input.decodable()) {
        opening.error = input.error;
        return opening;
    }
    const int w = input.codec->width, h = input.codec->height;
    // Checked before the worker starts, as the size sets every picture's buffer: 4096 x 4096 takes
    // 64 MiB.
    if (w < 1 || h < 1 || w > kMaxFilmEdge || h > kMaxFilmEdge) {
        opening.error = "its pictures are " + std::to_string(w) + " x " + std::to_string(h) +
                        " pixels (at most " + std::to_string(kMaxFilmEdge) + " on a side)";
        return opening;
    }
    opening.film = std::make_unique<FfmpegFilm>(std::move(input), pacing);
    return opening;
}

}  // namespace qm
