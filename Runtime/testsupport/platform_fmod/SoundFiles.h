#pragma once
// Sound files made in memory for the audio kit's tests and benchmarks: RIFF WAVE files of any depth, Ogg
// Vorbis streams encoded with libvorbisenc, a FastTracker 2 module, the built-clip container, and tones to
// fill them.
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

inline void PutText(Bytes& bytes, const char* text, size_t size)
{
    const size_t length = std::strlen(text);
    for (size_t i = 0; i < size; ++i)
        bytes.push_back(i < length ? static_cast<uint8_t>(text[i]) : 0);
}

// A FastTracker 2 module of one channel: one instrument whose one sample is a looped 8-bit square wave of
// 32 frames, and one pattern of 16 rows at speed 6 and 125 BPM (1.92 seconds) that plays the notes given
// (note numbers, 49 is C-4; 0 rests) on its first rows.
inline Bytes MakeXm(const std::vector<uint8_t>& notes)
{
    Bytes file;
    PutText(file, "Extended Module: ", 17);
    PutText(file, "kit test", 20);
    file.push_back(0x1A);
    PutText(file, "oxlen", 20);
    Put16(file, 0x0104);
    Put32(file, 276);
    Put16(file, 1); // orders
    Put16(file, 0); // restart position
    Put16(file, 1); // channels
    Put16(file, 1); // patterns
    Put16(file, 1); // instruments
    Put16(file, 1); // linear frequencies
    Put16(file, 6); // speed
    Put16(file, 125);
    file.resize(file.size() + 256, 0); // the order table: pattern 0
    constexpr int kRows = 16;
    Bytes rows;
    for (int row = 0; row < kRows; ++row)
    {
        const uint8_t note = row < static_cast<int>(notes.size()) ? notes[row] : 0;
        if (note == 0)
        {
            rows.push_back(0x80); // packed: nothing on the row
            continue;
        }
        rows.push_back(0x80 | 0x01 | 0x02); // packed: note and instrument follow
        rows.push_back(note);
        rows.push_back(1);
    }
    Put32(file, 9);
    file.push_back(0);
    Put16(file, kRows);
    Put16(file, static_cast<uint32_t>(rows.size()));
    file.insert(file.end(), rows.begin(), rows.end());
    // The instrument: 263 bytes of header with its one sample's header after.
    constexpr uint32_t kSampleFrames = 32;
    Put32(file, 263);
    PutText(file, "square", 22);
    file.push_back(0);
    Put16(file, 1);
    Put32(file, 40);
    file.resize(file.size() + 96 + 48 + 48, 0); // note map (all to the sample) and envelopes
    file.resize(file.size() + 14, 0);           // envelope counts, points and types, vibrato
    Put16(file, 0);                             // fade-out
    file.resize(file.size() + 22, 0);           // reserved
    Put32(file, kSampleFrames);
    Put32(file, 0);             // loop start
    Put32(file, kSampleFrames); // loop length
    file.push_back(48);         // volume
    file.push_back(0);          // fine tune
    file.push_back(1);          // forward loop, 8-bit
    file.push_back(128);        // pan
    file.push_back(0);          // relative note
    file.push_back(0);
    PutText(file, "square", 22);
    // Sample data as differences from the sample before.
    int8_t previous = 0;
    for (uint32_t frame = 0; frame < kSampleFrames; ++frame)
    {
        const int8_t value = frame < kSampleFrames / 2 ? 100 : -100;
        file.push_back(static_cast<uint8_t>(static_cast<int8_t>(value - previous)));
        previous = value;
    }
    return file;
}

inline Bytes ReadFile(const std::string& path)
{
    Bytes bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        std::abort();
    uint8_t block[4096];
    size_t count = 0;
    while ((count = std::fread(block, 1, sizeof block, file)) > 0)
        bytes.insert(bytes.end(), block, block + count);
    std::fclose(file);
    return bytes;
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
