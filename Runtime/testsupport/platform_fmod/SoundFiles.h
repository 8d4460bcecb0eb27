#pragma once
// Sound files made in memory for the audio kit's tests and benchmarks: RIFF WAVE files of any depth, Ogg
// Vorbis streams encoded with libvorbisenc, the built-clip container, and tones to fill them.
#include "Platform/FMOD/BuiltClipContainer.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace SoundFiles
{
using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes& bytes, uint32_t value)
{
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

inline void Put32(Bytes& bytes, uint32_t value)
{
    Put16(bytes, value & 0xFFFF);
    Put16(bytes, value >> 16);
}

inline void PutTag(Bytes& bytes, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(tag[i]));
}

// A WAV file of the format tag (1 integer PCM, 3 float), holding the sample bytes as they are.
inline Bytes MakeWav(uint16_t formatTag, int channels, int rate, int bits, const Bytes& sampleBytes)
{
    Bytes file;
    PutTag(file, "RIFF");
    Put32(file, static_cast<uint32_t>(4 + 24 + 8 + sampleBytes.size()));
    PutTag(file, "WAVE");
    PutTag(file, "fmt ");
    Put32(file, 16);
    Put16(file, formatTag);
    Put16(file, static_cast<uint32_t>(channels));
    Put32(file, static_cast<uint32_t>(rate));
    Put32(file, static_cast<uint32_t>(rate * channels * bits / 8));
    Put16(file, static_cast<uint32_t>(channels * bits / 8));
    Put16(file, static_cast<uint32_t>(bits));
    PutTag(file, "data");
    Put32(file, static_cast<uint32_t>(sampleBytes.size()));
    file.insert(file.end(), sampleBytes.begin(), sampleBytes.end());
    return file;
}

// Integer samples of the depth, little-endian (8-bit ones offset by 128).
inline Bytes IntegerSampleBytes(const std::vector<int32_t>& samples, int bits)
{
    Bytes bytes;
    for (int32_t sample : samples)
    {
        const uint32_t value =
            bits == 8 ? static_cast<uint32_t>(sample + 128) : static_cast<uint32_t>(sample);
        for (int byte = 0; byte < bits / 8; ++byte)
            bytes.push_back(static_cast<uint8_t>(value >> (8 * byte)));
    }
    return bytes;
}

inline Bytes FloatSampleBytes(const std::vector<float>& samples)
{
    Bytes bytes(samples.size() * sizeof(float));
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

// A sine tone, interleaved over the channels (each channel a little louder than the one before).
inline std::vector<float> Tone(int channels, int frames, int rate, float hertz)
{
    std::vector<float> samples;
    samples.reserve(static_cast<size_t>(channels) * frames);
    for (int frame = 0; frame < frames; ++frame)
        for (int channel = 0; channel < channels; ++channel)
            samples.push_back(
                static_cast<float>((0.4 + 0.1 * channel) * std::sin(2.0 * M_PI * hertz * frame / rate)));
    return samples;
}

// Noise in -0.5 .. 0.5 from a fixed seed, interleaved: it spreads an Ogg stream over many pages.
inline std::vector<float> Noise(int channels, int frames)
{
    std::vector<float> samples;
    samples.reserve(static_cast<size_t>(channels) * frames);
    uint32_t state = 1;
    for (size_t i = 0; i < static_cast<size_t>(channels) * frames; ++i)
    {
        state = state * 1103515245u + 12345u;
        samples.push_back(static_cast<float>((state >> 16) & 0x7FFF) / 32768.0f - 0.5f);
    }
    return samples;
}

// The samples encoded as Ogg Vorbis at the quality (-0.1 to 1).
inline Bytes MakeOgg(const std::vector<float>& samples, int channels, int rate, float quality)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0)
        std::abort();
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    Bytes file;
    auto putPage = [&file](const ogg_page& page)
    {
        file.insert(file.end(), page.header, page.header + page.header_len);
        file.insert(file.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, commentPacket, codePacket;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codePacket);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codePacket);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0)
        putPage(page);
    const size_t frames = samples.size() / channels;
    const size_t step = 1024;
    for (size_t start = 0;; start += step)
    {
        const size_t count = start < frames ? std::min(step, frames - start) : 0;
        if (count > 0)
        {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (size_t i = 0; i < count; ++i)
                for (int channel = 0; channel < channels; ++channel)
                    buffer[channel][i] = samples[(start + i) * channels + channel];
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0)
            {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                    putPage(page);
            }
        }
        if (count == 0)
            break;
    }
    while (ogg_stream_flush(&stream, &page) != 0)
        putPage(page);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return file;
}

// The built-clip container of the entries, in their order.
inline Bytes MakeContainer(const std::vector<Bytes>& entries)
{
    Bytes file;
    PutTag(file, FMOD::kContainerMagic);
    Put32(file, static_cast<uint32_t>(entries.size()));
    uint32_t offset = static_cast<uint32_t>(8 + 8 * entries.size());
    for (const Bytes& entry : entries)
    {
        Put32(file, offset);
        Put32(file, static_cast<uint32_t>(entry.size()));
        offset += static_cast<uint32_t>(entry.size());
    }
    for (const Bytes& entry : entries)
        file.insert(file.end(), entry.begin(), entry.end());
    return file;
}

inline void WriteFile(const std::string& path, const Bytes& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}
} // namespace SoundFiles
