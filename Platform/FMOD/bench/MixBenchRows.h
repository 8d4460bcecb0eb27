#pragma once
// The mixing benchmark's rows beside its first two (MixBench.cpp): streams decoded on the kit's streaming
// thread, and its reverb unit.
#include "Runtime/testsupport/TemporaryFolder.h"

// 32 Ogg Vorbis streams mixed through the capture output (their decoding on the streaming thread counted by
// the process's processor time) beside the same decoding by libvorbisfile and a plain mixing loop in one
// thread.
void CompareStreamedOgg(TemporaryFolder& folder);
// One "SFX Reverb" unit over a channel's stereo block beside the same reverb written as a plain loop.
void CompareReverb(TemporaryFolder& folder);
