#pragma once

// The FFmpeg side shared by a film's pictures and its sound: an opened file with one decoder.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <filesystem>
#include <memory>
#include <string>

namespace qm::ffmpeg {

struct FormatCloser {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecFreer {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFreer {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};

using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecFreer>;
using FramePtr = std::unique_ptr<AVFrame, FrameFreer>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFreer>;

// The text of an FFmpeg error code.
std::string errorText(int code);

// An opened file and the decoder of its best stream of one type.
struct Input {
    FormatPtr format;
    CodecPtr codec;
    int stream = -1;
    double seconds = 0.0;  // the file's length; 0 when unknown
    std::string error;     // why the stream cannot be decoded; empty when it can

    bool decodable() const { return codec != nullptr; }
};

// Opens `file` and the decoder of its best `type` stream, on one thread. `seconds` is set
// whenever the file's header could be read, even when the stream cannot be decoded.
Input openInput(const std::filesystem::path& file, AVMediaType type);

// Reads packets of the input's stream into its decoder until a frame comes out: true with the
// frame in `frame`, false at the end of the stream or on an error it cannot read past.
// Packets the decoder refuses are skipped.
bool nextFrame(Input& input, AVPacket* packet, AVFrame* frame, bool& draining);

}  // namespace qm::ffmpeg
