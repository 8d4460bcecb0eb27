#pragma once
// The mixing benchmark's rows beside its first two (MixBench.cpp): streams decoded on the kit's streaming
// thread, and its reverb unit; and the system every row mixes on.
#include "Platform/FMOD/System.h"

#include "Runtime/testsupport/TemporaryFolder.h"

// A system on the capture output mixing float blocks of the length at the rate, with the voices.
inline FMOD::System* CaptureSystem(unsigned int block, int rate, int voices)
{
    FMOD::System* system = nullptr;
    FMOD::System_Create(&system);
    system->setOutput(FMOD_OUTPUTTYPE_CAPTURE);
    system->setDSPBufferSize(block, 4);
    system->setSoftwareFormat(rate, FMOD_SOUND_FORMAT_FLOAT, 0, 8, FMOD_DSP_RESAMPLER_LINEAR);
    system->init(voices, FMOD_INIT_DEFAULT, nullptr);
    return system;
}

// 32 Ogg Vorbis streams mixed through the capture output (their decoding on the streaming thread counted by
// the process's processor time) beside the same decoding by libvorbisfile and a plain mixing loop in one
// thread.
void CompareStreamedOgg(TemporaryFolder& folder);
// One "SFX Reverb" unit over a channel's stereo block beside the same reverb written as a plain loop.
void CompareReverb(TemporaryFolder& folder);
