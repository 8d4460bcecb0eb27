/*
 * Synthesises 16-bit mono WAV sounds in memory, packs them into one clip container, and makes the
 * clip and source objects that play them. MakeChimeWav and MakeToneWav both start from
 * MonoWavHeader and append one sample per frame; MakeClipContainer puts a table of offsets and
 * sizes before the files. WriteChimeResource saves the bytes, while a clip holds only the
 * resource's file name and an entry index. Entry order, index and frame count must therefore agree
 * between container and clip, and the container's size must be known before MakeChimeClip is
 * called.
 */
#include "tools/datafolder/AudioScene.h"

#include "Runtime/Audio/clips/AudioClip.h"
#include "Runtime/Audio/sources/AudioSource.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
constexpr double kChimePi = 3.14159265358979323846;
// The first tone (E6) for the first half, the second (C6) for the rest, each fading out.
constexpr double kChimeFirstTone = 1318.51;
constexpr double kChimeSecondTone = 1046.5;
constexpr double kChimeLevel = 0.4 * 32767.0;
// Time for the level to fall to 1/e. Each tone lasts 0.3 s, so it has dropped to exp(-2.5), about
// 8 %, when it ends.
constexpr double kChimeFadeSeconds = 0.12;
// Where the entry begins in a container of one: 8 bytes of magic and count plus one 8-byte table
// row.
constexpr uint32_t kChimeEntryOffset = 16;

// Shifting puts the low byte first whatever the host's byte order: 57636 (0xE124) becomes 24 E1 00
// 00.
void AppendChimeU32(std::vector<uint8_t>& bytes, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(value >> shift));
}

void AppendChimeU16(std::vector<uint8_t>& bytes, uint16_t value)
{
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void AppendChimeText(std::vector<uint8_t>& bytes, const char* text)
{
    for (; *text != '\0'; ++text)
        bytes.push_back(static_cast<uint8_t>(*text));
}

// The RIFF header of a 16-bit mono file of the frames at kChimeRate.
std::vector<uint8_t> MonoWavHeader(int32_t frames)
{
    const uint32_t dataBytes = static_cast<uint32_t>(frames) * 2;
    std::vector<uint8_t> wav;
    AppendChimeText(wav, "RIFF");
    // The RIFF size leaves out the 8 bytes up to its own end: 28800 frames make 57600 data bytes,
    // so 57636 here and a file of 57644.
    AppendChimeU32(wav, 36 + dataBytes);
    AppendChimeText(wav, "WAVEfmt ");
    // The 16-byte format chunk: PCM, one channel, frames per second, bytes per second, bytes per
    // frame, bits per sample. MakeContainerClip states the same channels, rate and depth, so
    // change them together.
    AppendChimeU32(wav, 16);
    AppendChimeU16(wav, 1);
    AppendChimeU16(wav, 1);
    AppendChimeU32(wav, static_cast<uint32_t>(kChimeRate));
    AppendChimeU32(wav, static_cast<uint32_t>(kChimeRate) * 2);
    AppendChimeU16(wav, 2);
    AppendChimeU16(wav, 16);
    AppendChimeText(wav, "data");
    AppendChimeU32(wav, dataBytes);
    return wav;
}

std::vector<uint8_t> MakeChimeWav()
{
    std::vector<uint8_t> wav = MonoWavHeader(kChimeFrames);
    const int32_t half = kChimeFrames / 2;
    for (int32_t frame = 0; frame < kChimeFrames; ++frame)
    {
        const bool first = frame < half;
        // Time restarts at the half, so the second tone begins at phase zero with its fade back at
        // full level.
        const double t = static_cast<double>(first ? frame : frame - half) / kChimeRate;
        const double tone = first ? kChimeFirstTone : kChimeSecondTone;
        const double value =
            kChimeLevel * std::exp(-t / kChimeFadeSeconds) * std::sin(2.0 * kChimePi * tone * t);
        // Rounded to a signed sample first; the unsigned cast then keeps its two's complement
        // bits, so -1 is written as FF FF.
        AppendChimeU16(wav, static_cast<uint16_t>(static_cast<int16_t>(std::lround(value))));
    }
    return wav;
}
} // namespace

// Offsets count from the container's first byte. Entries of 100 and 50 bytes get offsets 24 and
// 124, in 174 bytes altogether. Offsets and sizes are 32-bit, which limits the container to less
// than 4 GiB.
std::vector<uint8_t> MakeClipContainer(const std::vector<std::vector<uint8_t>>& entries)
{
    std::vector<uint8_t> container;
    AppendChimeText(container, "OXCL");
    AppendChimeU32(container, static_cast<uint32_t>(entries.size()));
    // The table: 8 bytes of magic and count, then 8 per entry; the entries follow it in order.
    uint32_t offset = kChimeEntryOffset + 8 * static_cast<uint32_t>(entries.size() - 1);
    for (const std::vector<uint8_t>& entry : entries)
    {
        AppendChimeU32(container, offset);
        AppendChimeU32(container, static_cast<uint32_t>(entry.size()));
        offset += static_cast<uint32_t>(entry.size());
    }
    for (const std::vector<uint8_t>& entry : entries)
        container.insert(container.end(), entry.begin(), entry.end());
    return container;
}

std::vector<uint8_t> MakeChimeContainer()
{
    return MakeClipContainer({MakeChimeWav()});
}

std::vector<uint8_t> MakeToneWav(double frequency, int32_t frames, double level)
{
    std::vector<uint8_t> wav = MonoWavHeader(frames);
    const int32_t fadeFrames = kChimeRate / 100;
    for (int32_t frame = 0; frame < frames; ++frame)
    {
        // Distance to the nearer end, so one ramp of 480 frames serves both fades and the first
        // and last samples are zero, which avoids clicks. A tone shorter than about 960 frames
        // never reaches its full level.
        const int32_t edge = std::min(frame, frames - 1 - frame);
        const double fade = edge < fadeFrames ? static_cast<double>(edge) / fadeFrames : 1.0;
        const double t = static_cast<double>(frame) / kChimeRate;
        // The level must stay within 0 to 1, or the sample no longer fits 16 bits.
        const double value = level * 32767.0 * fade * std::sin(2.0 * kChimePi * frequency * t);
        AppendChimeU16(wav, static_cast<uint16_t>(static_cast<int16_t>(std::lround(value))));
    }
    return wav;
}

bool WriteChimeResource(const char* path, const std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path, "wb");
    bool written = file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing flushes buffered bytes, so a full disk may show only here; a failed close counts as
    // a failed write.
    if (file != nullptr && std::fclose(file) != 0)
        written = false;
    if (!written)
        ErrorString(Format("The chime's resource file %s could not be written", path).c_str());
    return written;
}

AudioClip* MakeContainerClip(const char* name, int32_t entry, int32_t frames)
{
    auto* clip =
        static_cast<AudioClip*>(ProduceObject(ClassID::AudioClip, 0, kMemBaseObject, kCreateObjectDefault));
    if (clip == nullptr)
        return nullptr;
    clip->Reset();
    clip->SetName(name);
    // Only the file name is set here; the caller fills in the entry's place once the container's
    // layout is known.
    StreamedResource resource;
    resource.m_Source = kChimeResourceFileName;
    clip->SetResource(resource);
    clip->SetSubsoundIndex(entry);
    clip->SetLoadType(AudioClip::kDecompressOnLoad);
    clip->SetChannels(1);
    clip->SetFrequency(kChimeRate);
    clip->SetBitsPerSample(16);
    // Must match the frames in the WAV: 28800 at 48000 per second is 0.6 s.
    clip->SetLength(static_cast<float>(frames) / static_cast<float>(kChimeRate));
    clip->SetPreloadAudioData(true);
    return clip;
}

AudioClip* MakeChimeClip(uint64_t resourceSize)
{
    AudioClip* clip = MakeContainerClip("Chime", 0, kChimeFrames);
    if (clip == nullptr)
        return nullptr;
    // Changes a copy and sets it back, so the file name given by MakeContainerClip is kept.
    StreamedResource resource = clip->GetResource();
    resource.m_Size = resourceSize;
    clip->SetResource(resource);
    return clip;
}

GameObject& MakeChimeSource(AudioClip& clip)
{
    GameObject& gameObject = CreateGameObject("Chime", "Transform", "AudioSource", nullptr);
    if (auto* source = static_cast<AudioSource*>(gameObject.FindComponentExact(ClassID::AudioSource)))
    {
        source->SetAudioClip(&clip);
        source->SetPlayOnAwake(true);
        source->SetLoop(false);
    }
    return gameObject;
}

void AddMainCameraListener(GameObject& mainCamera)
{
    AddComponentsByName(mainCamera, "AudioListener", nullptr);
}
