// A film's sound through FFmpeg, read by the mixer like a sound file: decoded on demand and
// converted to float frames at the film's own rate, one or two channels.

#include <algorithm>
#include <cstring>
#include <vector>

#include "audio/decoder.h"
#include "video/ffmpeg_input.h"
#include "video/film_decoder.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace qm {

namespace {

struct ResampleFreer {
    void operator()(SwrContext* c) const { swr_free(&c); }
};

// Works on demand, with no thread: read copies from pending_ and calls decodeMore when that runs
// out. pending_ holds interleaved samples while position_ counts whole frames, so each index into
// it is multiplied by channels_.
class FfmpegFilmSound final : public Decoder {
  public:
    FfmpegFilmSound(ffmpeg::Input input, std::unique_ptr<SwrContext, ResampleFreer> convert,
                    int channels)
        : input_(std::move(input)),
          convert_(std::move(convert)),
          rate_(input_.codec->sample_rate),
          channels_(channels),
          inChannels_(input_.codec->ch_layout.nb_channels),
          packet_(av_packet_alloc()),
          frame_(av_frame_alloc()) {}

    int sampleRate() const override { return rate_; }
    int channels() const override { return channels_; }
    double seconds() const override { return input_.seconds; }

    // Returns the frames written, which is fewer than asked for only when the sound has ended or
    // cannot be looped.
    size_t read(float* out, size_t frames) override {
        size_t done = 0;
        while (done < frames) {
            // In stereo, 2048 pending samples are 1024 frames.
            if (position_ < pending_.size() / channels_) {
                const size_t n = std::min(frames - done, pending_.size() / channels_ - position_);
                std::memcpy(out + done * channels_, &pending_[position_ * channels_],
                            n * channels_ * sizeof(float));
                position_ += n;
                done += n;
                continue;
            }
            if (!decodeMore()) {
                // restarts_ counts rewinds in a row that brought no sound. Two are tried, then the
                // read ends; any decoded piece sets the count back to 0.
                if (!looping_ || restarts_ > 1) break;
                ++restarts_;  // a film with no sound at all must not loop forever
                rewind();
                continue;
            }
            restarts_ = 0;
        }
        return done;
    }

    void rewind() override {
        // With stream -1 the time is in AV_TIME_BASE units, the same as the format's start_time.
        // The backward flag picks a point at or before it.
        av_seek_frame(input_.format.get(), -1,
                      input_.format->start_time == AV_NOPTS_VALUE ? 0 : input_.format->start_time,
                      AVSEEK_FLAG_BACKWARD);
        // After draining, the decoder reports only the end until it is flushed; the flush also
        // drops frames from before the seek.
        avcodec_flush_buffers(input_.codec.get());
        // Initialising again discards samples the converter still held, which would otherwise
        // sound at the new start.
        swr_init(convert_.get());
        draining_ = false;
        pending_.clear();
        position_ = 0;
    }

    void setLooping(bool looping) override { looping_ = looping; }

  private:
    // Decodes the next piece of sound into `pending_`; false at the end.
    bool decodeMore() {
        pending_.clear();
        position_ = 0;
        // When either allocation failed, the sound counts as ended.
        if (!packet_ || !frame_) return false;
        // One decoded frame may yield nothing, because it does not fit or the converter keeps its
        // samples, so this goes on until there is something to read.
        while (pending_.empty()) {
            if (!ffmpeg::nextFrame(input_, packet_.get(), frame_.get(), draining_)) return false;
            // A piece in another shape than the converter was made for is left out.
            const bool fits = frame_->format == input_.codec->sample_fmt &&
                              frame_->sample_rate == rate_ &&
                              frame_->ch_layout.nb_channels == inChannels_;
            // An upper bound that counts samples held in the converter. The buffer is sized for it
            // and then cut to what was made; a failed conversion leaves it empty and the next
            // frame is tried.
            const int room = fits ? swr_get_out_samples(convert_.get(), frame_->nb_samples) : 0;
            if (room > 0) {
                pending_.resize(static_cast<size_t>(room) * channels_);
                auto* into = reinterpret_cast<uint8_t*>(pending_.data());
                const int made = swr_convert(convert_.get(), &into, room,
                                             const_cast<const uint8_t**>(frame_->extended_data),
                                             frame_->nb_samples);
                pending_.resize(static_cast<size_t>(std::max(made, 0)) * channels_);
            }
            av_frame_unref(frame_.get());
        }
        return true;
    }

    // Must stay ahead of rate_ and inChannels_, which are initialised from its codec after the
    // move.
    ffmpeg::Input input_;
    std::unique_ptr<SwrContext, ResampleFreer> convert_;
    int rate_;
    int channels_;
    int inChannels_;
    ffmpeg::PacketPtr packet_;
    ffmpeg::FramePtr frame_;
    std::vector<float> pending_;  // decoded frames not yet read
    size_t position_ = 0;         // frames of `pending_` read
    bool draining_ = false;
    bool looping_ = false;
    int restarts_ = 0;
};

}  // namespace

// Opens the file separately from the pictures, so the two read positions are independent.
std::unique_ptr<Decoder> openFilmSound(const std::filesystem::path& file, std::string& error) {
    ffmpeg::Input input = ffmpeg::openInput(file, AVMEDIA_TYPE_AUDIO);
    if (!input.decodable()) {
        error = input.error;
        return nullptr;
    }
    AVCodecContext& codec = *input.codec;
    if (codec.sample_rate < 1 || codec.sample_rate > 384000 || codec.ch_layout.nb_channels < 1) {
        error = "its sound has no usable rate or channels";
        return nullptr;
    }
    // Mono stays mono; six channels, for example, become two.
    const int channels = codec.ch_layout.nb_channels == 1 ? 1 : 2;
    AVChannelLayout out{};
    av_channel_layout_default(&out, channels);
    AVChannelLayout in{};
    // An unspecified layout has only a channel count, so the usual layout for that count stands in
    // and the converter knows how to mix.
    if (codec.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&in, codec.ch_layout.nb_channels);
    else
        av_channel_layout_copy(&in, &codec.ch_layout);
    SwrContext* raw = nullptr;
    // Both rates are the same: only the sample format and the channels change.
    int r = swr_alloc_set_opts2(&raw, &out, AV_SAMPLE_FMT_FLT, codec.sample_rate, &in,
                                codec.sample_fmt, codec.sample_rate, 0, nullptr);
    // Owned before the result is checked, so the error return frees it too.
    std::unique_ptr<SwrContext, ResampleFreer> convert(raw);
    av_channel_layout_uninit(&in);
    av_channel_layout_uninit(&out);
    if (r >= 0) r = swr_init(convert.get());
    if (r < 0) {
        error = ffmpeg::errorText(r);
        return nullptr;
    }
    return std::make_unique<FfmpegFilmSound>(std::move(input), std::move(convert), channels);
}

}  // namespace qm
