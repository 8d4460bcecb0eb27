#pragma once
// What the sound fuzz targets share: a system on the capture output whose file hooks serve the one file of
// the input, and the opening of that file as a sample, a compressed sample and a stream, each mixed for four
// blocks and decoded to the end. Every open answers a result; an open that succeeds gives a sound that reads
// to its end or answers a failure of its data.
#include "Platform/FMOD/SoundReader.h"
#include "Platform/FMOD/System.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace SoundFuzzing
{
// The file the hooks serve.
inline std::vector<uint8_t> s_File;

struct Position
{
    size_t at = 0;
};

inline FMOD_RESULT Open(const char*, int, unsigned int* size, void** handle, void**)
{
    *size = static_cast<unsigned int>(s_File.size());
    *handle = new Position();
    return FMOD_OK;
}

inline FMOD_RESULT Close(void* handle, void*)
{
    delete static_cast<Position*>(handle);
    return FMOD_OK;
}

inline FMOD_RESULT Read(void* handle, void* buffer, unsigned int size, unsigned int* bytesRead, void*)
{
    auto* position = static_cast<Position*>(handle);
    const size_t count = std::min<size_t>(size, s_File.size() - std::min(position->at, s_File.size()));
    std::memcpy(buffer, s_File.data() + position->at, count);
    position->at += count;
    *bytesRead = static_cast<unsigned int>(count);
    return count < size ? FMOD_ERR_FILE_END : FMOD_OK;
}

inline FMOD_RESULT Seek(void* handle, unsigned int position, void*)
{
    if (position > s_File.size())
        return FMOD_ERR_FILE_SEEK;
    static_cast<Position*>(handle)->at = position;
    return FMOD_OK;
}

inline void Put32(std::vector<uint8_t>& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Plays the sound looping at an odd rate forwards (and backwards, for a sample) and mixes four blocks of
// each.
inline void MixFourBlocks(FMOD::System& system, FMOD::Sound& sound)
{
    const bool sample = sound.DecodedFrames() || sound.Pcm16Frames();
    for (float frequency : {33333.0f, -77777.0f})
    {
        if (frequency < 0.0f && !sample)
            continue;
        FMOD::Channel* channel = nullptr;
        if (system.playSound(FMOD_CHANNEL_FREE, &sound, true, &channel) != FMOD_OK)
            return;
        channel->setMode(FMOD_LOOP_NORMAL);
        channel->setFrequency(frequency);
        channel->setPan(0.25f);
        channel->setPaused(false);
        float block[2 * 256];
        for (int pull = 0; pull < 4; ++pull)
            system.pullOutput(block, 256);
        channel->stop();
        system.update();
    }
}

// Reads the sound and its sub-sounds to their ends.
inline void DecodeToTheEnd(FMOD::System& system, FMOD::Sound& sound)
{
    MixFourBlocks(system, sound);
    int subSounds = 0;
    if (sound.getNumSubSounds(&subSounds) != FMOD_OK)
        std::abort();
    for (int index = 0; index < subSounds; ++index)
    {
        FMOD::Sound* sub = nullptr;
        if (sound.getSubSound(index, &sub) != FMOD_OK || !sub)
            std::abort();
        DecodeToTheEnd(system, *sub);
    }
    FMOD::SoundReader* reader = nullptr;
    // Only what is decoded at open is sure to read; a compressed sample or a stream may still meet damage.
    FMOD_MODE mode = 0;
    sound.getMode(&mode);
    const bool decodedAtOpen = !(mode & (FMOD_MODE_COMPRESSED_SAMPLE | FMOD_MODE_STREAM));
    const FMOD_RESULT opened = FMOD::SoundReader::Open(sound, reader);
    if (opened != FMOD_OK)
    {
        if (decodedAtOpen || (opened != FMOD_ERR_UNSUPPORTED_FORMAT && opened != FMOD_ERR_FILE_READ))
            std::abort();
        return;
    }
    std::vector<float> block(static_cast<size_t>(1024) * std::max(reader->Channels(), 1));
    for (;;)
    {
        size_t delivered = 0;
        if (reader->Read(block.data(), 1024, delivered) != FMOD_OK || delivered < 1024)
            break;
    }
    delete reader;
}

inline void OpenEveryWay(FMOD::System& system, FMOD_CREATESOUNDEXINFO* info, FMOD_MODE extraMode)
{
    for (FMOD_MODE kind : {FMOD_MODE_SAMPLE, FMOD_MODE_COMPRESSED_SAMPLE, FMOD_MODE_STREAM})
    {
        FMOD::Sound* sound = nullptr;
        const FMOD_RESULT result = system.createSound("fuzz:input", kind | extraMode, info, &sound);
        if ((result == FMOD_OK) != (sound != nullptr))
            std::abort();
        if (!sound)
            continue;
        DecodeToTheEnd(system, *sound);
        sound->release();
    }
}
// The system of every input, made at the first.
inline FMOD::System& FuzzSystem()
{
    static FMOD::System* system = []
    {
        FMOD::System* made = nullptr;
        FMOD::System_Create(&made);
        made->setOutput(FMOD_OUTPUTTYPE_CAPTURE);
        made->setFileSystem(&Open, &Close, &Read, &Seek, -1);
        made->setStreamBufferSize(1024, FMOD_TIMEUNIT_RAW_BYTES);
        made->setDSPBufferSize(256, 4);
        made->init(32, FMOD_INIT_DEFAULT, nullptr);
        return made;
    }();
    return *system;
}

// Extra information suggesting the type, the rest zero.
inline FMOD_CREATESOUNDEXINFO Suggesting(FMOD_SOUND_TYPE type)
{
    FMOD_CREATESOUNDEXINFO info{};
    info.cbsize = kCreateSoundInfoSize;
    info.suggestedsoundtype = type;
    return info;
}
} // namespace SoundFuzzing
