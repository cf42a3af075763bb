#include "video/ffmpeg_input.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

namespace qm::ffmpeg {

namespace {

// Read errors in a row after which a damaged file counts as ended.
constexpr int kMaxReadErrors = 64;

}  // namespace

std::string errorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

Input openInput(const std::filesystem::path& file, AVMediaType type) {
    // What a damaged film makes FFmpeg say stays off the terminal; the console line of a film
    // that cannot be played says why.
    av_log_set_level(AV_LOG_FATAL);
    Input in;
    AVFormatContext* raw = nullptr;
    int r = avformat_open_input(&raw, file.string().c_str(), nullptr, nullptr);
    if (r < 0) {
        in.error = errorText(r);
        return in;
    }
    in.format.reset(raw);
    in.format->flags |= AVFMT_FLAG_DISCARD_CORRUPT;
    r = avformat_find_stream_info(in.format.get(), nullptr);
    if (in.format->duration > 0 && in.format->duration != AV_NOPTS_VALUE)
        in.seconds = static_cast<double>(in.format->duration) / AV_TIME_BASE;
    if (r < 0) {
        in.error = errorText(r);
        return in;
    }
    const AVCodec* decoder = nullptr;
    r = av_find_best_stream(in.format.get(), type, -1, -1, &decoder, 0);
    if (r < 0) {
        in.error = r == AVERROR_DECODER_NOT_FOUND
                       ? "no decoder for its codec"
                       : std::string("no ") + av_get_media_type_string(type) + " stream";
        return in;
    }
    in.stream = r;
    AVStream* stream = in.format->streams[r];
    if (in.seconds <= 0 && stream->duration > 0 && stream->duration != AV_NOPTS_VALUE)
        in.seconds = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    // Only the chosen stream is read.
    for (unsigned i = 0; i < in.format->nb_streams; ++i)
        if (static_cast<int>(i) != r) in.format->streams[i]->discard = AVDISCARD_ALL;

    CodecPtr codec(avcodec_alloc_context3(decoder));
    if (!codec) {
        in.error = "out of memory";
        return in;
    }
    r = avcodec_parameters_to_context(codec.get(), stream->codecpar);
    if (r >= 0) {
        codec->thread_count = 1;  // each film decodes on one thread of its own
        codec->pkt_timebase = stream->time_base;
        r = avcodec_open2(codec.get(), decoder, nullptr);
    }
    if (r < 0) {
        in.error = errorText(r);
        return in;
    }
    in.codec = std::move(codec);
    return in;
}

bool nextFrame(Input& input, AVPacket* packet, AVFrame* frame, bool& draining) {
    int readErrors = 0;
    for (;;) {
        const int r = avcodec_receive_frame(input.codec.get(), frame);
        if (r == 0) return true;
        if (r != AVERROR(EAGAIN)) return false;  // the end, or a decoder that gave up
        if (draining) return false;
        const int read = av_read_frame(input.format.get(), packet);
        if (read < 0) {
            if (read != AVERROR_EOF && read != AVERROR(EAGAIN) && ++readErrors < kMaxReadErrors &&
                !(input.format->pb && input.format->pb->eof_reached)) {
                continue;
            }
            draining = true;
            avcodec_send_packet(input.codec.get(), nullptr);
            continue;
        }
        readErrors = 0;
        if (packet->stream_index == input.stream) {
            // A packet the decoder refuses (damaged data) is dropped; the next one may decode.
            avcodec_send_packet(input.codec.get(), packet);
        }
        av_packet_unref(packet);
    }
}

}  // namespace qm::ffmpeg
