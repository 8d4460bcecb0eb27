#pragma once
// A system on the capture output, initialised, and what the tests read of sounds.
#include "Platform/FMOD/SoundReader.h"
#include "Platform/FMOD/System.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class KitTestSystem : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(FMOD::System_Create(&system), FMOD_OK);
        ASSERT_EQ(system->setOutput(FMOD_OUTPUTTYPE_CAPTURE), FMOD_OK);
        ASSERT_EQ(system->init(64, FMOD_INIT_DEFAULT, nullptr), FMOD_OK);
    }
    void TearDown() override { system->release(); }

    // Extra information of the given suggested type, the rest zero.
    static FMOD_CREATESOUNDEXINFO Info(FMOD_SOUND_TYPE type = FMOD_SOUND_TYPE_UNKNOWN)
    {
        FMOD_CREATESOUNDEXINFO info{};
        info.cbsize = kCreateSoundInfoSize;
        info.suggestedsoundtype = type;
        return info;
    }

    FMOD::System* system = nullptr;
};

// Every frame of a ready sound, read through a reader in pieces of an odd size.
inline std::vector<float> ReadAllFrames(FMOD::Sound& sound, FMOD_RESULT* failure = nullptr)
{
    std::vector<float> frames;
    FMOD::SoundReader* reader = nullptr;
    const FMOD_RESULT opened = FMOD::SoundReader::Open(sound, reader);
    if (failure)
        *failure = opened;
    if (opened != FMOD_OK)
        return frames;
    std::vector<float> piece(static_cast<size_t>(777) * reader->Channels());
    for (;;)
    {
        size_t delivered = 0;
        const FMOD_RESULT result = reader->Read(piece.data(), 777, delivered);
        if (result != FMOD_OK && failure)
            *failure = result;
        frames.insert(frames.end(), piece.begin(), piece.begin() + delivered * reader->Channels());
        if (delivered < 777)
            break;
    }
    delete reader;
    return frames;
}
