/*
 * Encodes a list of flat colours as a movie file, one frame for each colour. A colour fills an RGB
 * buffer, is converted to YUV 4:2:0 and goes to the encoder, and the packets that come out are
 * muxed at once. A failure is kept in `ok`, which holds back the setup steps after it, while the
 * clean-up at the end still runs.
 */
#pragma once
// Writes small movies for tests with FFmpeg's encoders: one flat colour a frame.
extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cstdint>
#include <string>
#include <vector>

struct TestColour
{
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

// An MPEG-4 video of width x height at the frame rate, in the container the path's extension names; false
// when FFmpeg refuses any step.
inline bool WriteTestMovie(const std::string& path, int width, int height, int framesPerSecond,
                           const std::vector<TestColour>& colours)
{
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, nullptr, path.c_str()) < 0)
        return false;
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    AVStream* stream = encoder ? avformat_new_stream(format, nullptr) : nullptr;
    AVCodecContext* codec = encoder ? avcodec_alloc_context3(encoder) : nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    SwsContext* scaler = sws_getContext(width, height, AV_PIX_FMT_RGB24, width, height, AV_PIX_FMT_YUV420P,
                                        SWS_BILINEAR, nullptr, nullptr, nullptr);
    bool ok =
        stream != nullptr && codec != nullptr && frame != nullptr && packet != nullptr && scaler != nullptr;
    if (ok)
    {
        codec->width = width;
        codec->height = height;
        codec->pix_fmt = AV_PIX_FMT_YUV420P;
        // One tick is one frame, so a frame's index serves as its pts: at 25 frames a second,
        // index 3 is shown at 3/25 = 0.12 seconds.
        codec->time_base = AVRational{1, framesPerSecond};
        codec->framerate = AVRational{framesPerSecond, 1};
        // Makes each frame a key frame, so a seek can land on it without decoding earlier ones.
        codec->gop_size = 1;
        // The finest quantiser keeps flat colours close to their values.
        codec->qmin = codec->qmax = 2;
        // Must be set before avcodec_open2: the encoder then puts its headers in the extradata,
        // which avcodec_parameters_from_context copies to the stream.
        if (format->oformat->flags & AVFMT_GLOBALHEADER)
            codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        ok = avcodec_open2(codec, encoder, nullptr) >= 0 &&
             avcodec_parameters_from_context(stream->codecpar, codec) >= 0;
        stream->time_base = codec->time_base;
    }
    ok = ok && avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0;
    ok = ok && avformat_write_header(format, nullptr) >= 0;
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = width;
    frame->height = height;
    ok = ok && av_frame_get_buffer(frame, 0) >= 0;

    auto drain = [&]
    {
        while (avcodec_receive_packet(codec, packet) >= 0)
        {
            // One frame long each, so the container's duration covers the last frame too.
            packet->duration = 1;
            // avformat_write_header may change the stream's time base, so times are converted
            // here: from 1/25 to 1/12800, pts 3 becomes 1536 and the duration 1 becomes 512.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (av_interleaved_write_frame(format, packet) < 0)
                ok = false;
        }
    };
    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    for (size_t index = 0; ok && index < colours.size(); ++index)
    {
        for (size_t pixel = 0; pixel < rgb.size(); pixel += 3)
        {
            rgb[pixel] = colours[index].red;
            rgb[pixel + 1] = colours[index].green;
            rgb[pixel + 2] = colours[index].blue;
        }
        const uint8_t* source[1] = {rgb.data()};
        const int stride[1] = {width * 3};
        // The encoder may still hold a reference to the buffer of the frame before; writing into
        // it without this call could change a picture not yet encoded.
        ok = av_frame_make_writable(frame) >= 0;
        sws_scale(scaler, source, stride, 0, height, frame->data, frame->linesize);
        frame->pts = int64_t(index);
        ok = ok && avcodec_send_frame(codec, frame) >= 0;
        drain();
    }
    if (ok)
    {
        // A null frame tells the encoder that no more will come, so drain gets the packets it
        // still holds; they must be written before the trailer.
        avcodec_send_frame(codec, nullptr);
        drain();
        ok = av_write_trailer(format) >= 0;
    }
    // avformat_free_context does not close the file, so that comes first. After a failure a partly
    // written file can remain at the path.
    if (format != nullptr && format->pb != nullptr)
        avio_closep(&format->pb);
    sws_freeContext(scaler);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    avformat_free_context(format);
    return ok;
}
