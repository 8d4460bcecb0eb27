#pragma once
// The software mixer: interleaved float frames of the output's channels, made a block of the DSP buffer
// length at a time (a request of any length is served from the blocks). Each block sums the playing voices,
// each resampled with linear interpolation from a 32.32 fixed-point position, under the gains of its channel
// and its groups. The DSP clock counts the frames mixed. One lock guards the voices and groups, taken on the
// thread that mixes (SDL's for a device, the caller's for the capture output) and by every channel and group
// call.
#include "Platform/FMOD/Channel.h"
#include "Platform/FMOD/ChannelGroup.h"
#include "Platform/FMOD/DSP.h"
#include "Platform/FMOD/Memory.h"
#include "Platform/FMOD/Placement3D.h"
#include "Platform/FMOD/SpeakerLayout.h"
#include "Platform/FMOD/StreamingThread.h"
#include "Platform/FMOD/Voice.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace FMOD
{
class Sound;
class System;

class Mixer : public KitObject
{
public:
    Mixer() = default;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;
    ~Mixer();

    struct Format
    {
        // The speaker mode's layout gives the output's channels.
        FMOD_SPEAKERMODE speakerMode = FMOD_SPEAKERMODE_STEREO;
        int channels = 2;
        unsigned int blockFrames = 1024;
        int rate = 48000;
        int virtualVoices = 1;
        int softwareChannels = 64;
    };
    // Makes the voices, their handles and the master group, and starts the streaming thread.
    // FMOD_ERR_OUT_OF_MEMORY when they cannot be had.
    FMOD_RESULT Configure(const Format& format);
    // Frees the voices, the handles and every group, and ends the streaming thread.
    void Clear();
    int Channels() const { return m_Format.channels; }

    // Fills frames frames of out.
    void Render(float* out, size_t frames);
    // Frames mixed so far.
    uint64_t Clock() const { return m_Clock.load(std::memory_order_relaxed); }

    // A play of a stream or compressed sample holds ringBytes bytes of decoded frames ahead.
    FMOD_RESULT Play(Sound& sound, bool paused, size_t ringBytes, Channel** channel);
    // Plays a unit as a channel's source: each block it processes silence into the channel's frames.
    FMOD_RESULT PlayUnit(DSP& dsp, bool paused, Channel** channel);
    // Ends the plays of a sound about to be freed (their end callbacks still come).
    void StopPlaysOf(Sound& sound);
    // Frees the rings of the sound's ended plays; called without the mixer's lock, before the sound is freed.
    void RetireFeedsOf(const Sound& sound);
    // Fills a sought play's ring on the caller's thread, answering the fill's failure; called without the
    // mixer's lock.
    FMOD_RESULT RefillAfterSeek(const StreamFeed* feed);
    // Delivers the end callbacks of the plays that ended, on the caller's thread.
    void DeliverEndCallbacks();
    ChannelGroup* Master() { return m_Master; }

    // The 3D world: listener 0, the settings and the rolloff callback (called while mixing).
    using RolloffCallback = float (*)(FMOD_CHANNEL* channel, float distance);
    void SetListener(const Listener& listener);
    Listener GetListener();
    void SetSettings3D(const Settings3D& settings);
    void SetRolloffCallback(RolloffCallback callback);
    FMOD_RESULT CreateGroup(ChannelGroup** group);
    // A unit of a description (its create callback called) or a built-in one.
    FMOD_RESULT CreateDSP(const FMOD_DSP_DESCRIPTION& description, DSP** dsp);
    FMOD_RESULT CreateDSPByType(FMOD_DSP_TYPE type, DSP** dsp);
    void SetOwner(System* owner) { m_Owner = owner; }
    System* Owner() const { return m_Owner; }

    // The unit network, with the lock held (DSPNetwork.cpp).
    FMOD_RESULT Connect(DSP& input, DSP& output, DSPConnection** connection);
    void Disconnect(DSPConnection& connection);
    void DisconnectAll(DSP& dsp, bool inputs, bool outputs);
    // Takes a unit out, joining its inputs to its outputs.
    void RemoveUnit(DSP& dsp);
    FMOD_RESULT AddToGroup(ChannelGroup& group, DSP& dsp, DSPConnection** connection);
    // Moves a group's head to be an input of another group's chain.
    FMOD_RESULT AttachGroup(ChannelGroup& group, ChannelGroup& parent);
    void FreeDSP(DSP& dsp);
    // True when from is output reaches to (so connecting to as an input of from makes a loop).
    static bool Feeds(const DSP& from, const DSP& to);

    // For channels and groups, with the lock held.
    std::recursive_mutex& Lock() { return m_Lock; }
    // The voice a handle names, or null for a stale handle.
    Voice* VoiceOf(const Channel& channel);
    Channel* HandleOf(size_t voice);
    size_t VoiceCount() const { return m_VoiceCount; }
    Voice& VoiceAt(size_t index) { return m_Voices[index]; }
    int Rate() const { return m_Format.rate; }
    // Ends a play: its end callback is queued, or the voice is free at once without one.
    void EndVoice(Voice& voice);
    // Moves the voice to a frame (its feed's ring emptied, to be refilled by RefillAfterSeek);
    // FMOD_ERR_INVALID_PARAMETER past the sound's end.
    FMOD_RESULT SeekVoice(Voice& voice, uint64_t frame);
    FMOD_RESULT ReleaseGroup(ChannelGroup& group);

private:
    void FreeVoice(Voice& voice);
    // Hands the voice's feed to the streaming thread to free.
    void LetFeedGo(Voice& voice);
    Voice* FreeVoiceSlot();
    // A voice's settings as a new play starts (its source is set after).
    void StartVoice(Voice& voice, bool paused);
    // A unit of the kit, its buffers made for a block.
    DSP* MakeUnit(int kind);
    // A unit of a built-in type (the caller holds the lock).
    FMOD_RESULT MakeBuiltIn(FMOD_DSP_TYPE type, DSP*& dsp);
    FMOD_RESULT MakeHead(ChannelGroup& group);
    // The lowest unit of a group's chain, where its channels and child groups are summed.
    DSP* Bottom(ChannelGroup& group);
    // Processes a unit for the current block (once per block) and gives its output.
    const float* Evaluate(DSP& dsp);
    // Mixes the next block into block (one block of the output's frames).
    void MixBlock(float* block);
    void MixVoice(Voice& voice, float* block, bool audible);
    // Renders frames frames of the voice into out (added), from its position; false when the sound ran out.
    bool RenderVoice(Voice& voice, float* out, size_t frames, const float (*gains)[kMaximumOutputChannels],
                     int64_t step);
    // Renders the voice's frames from frame from of the block as RenderVoice does, with its reverb
    // properties' direct level, sending its room level's share to the output's reverb.
    bool RenderPlay(Voice& voice, float* out, size_t from, size_t frames,
                    const float (*gains)[kMaximumOutputChannels], int64_t step);
    // The frame at index of a feed's voice (its window taken on from the ring as needed), or null past the
    // sound's end or while the ring is empty (the voice then starved).
    const float* ReaderFrame(Voice& voice, uint64_t index);

    std::recursive_mutex m_Lock;
    Format m_Format;
    const SpeakerLayout* m_Layout = nullptr;
    StreamingThread m_Streams;
    KitBuffer<float> m_Block{FMOD_MEMORY_DSP_BUFFER};
    // Frames of the current block not yet handed out.
    size_t m_BlockLeft = 0;
    std::atomic<uint64_t> m_Clock{0};

    Voice* m_Voices = nullptr;
    size_t m_VoiceCount = 0;
    Channel* m_Handles = nullptr;
    ChannelGroup* m_Master = nullptr;
    std::vector<ChannelGroup*, KitAllocator<ChannelGroup*>> m_Groups;
    // Voices whose end callback waits for the next update, and those being delivered.
    struct EndedVoice
    {
        Channel* handle;
        FMOD_CHANNEL_CALLBACK callback;
        size_t voice;
        uint32_t generation;
    };
    std::vector<EndedVoice, KitAllocator<EndedVoice>> m_EndedVoices;
    std::vector<EndedVoice, KitAllocator<EndedVoice>> m_Delivering;
    std::vector<size_t, KitAllocator<size_t>> m_MixOrder;
    System* m_Owner = nullptr;
    DSP* m_OutputUnit = nullptr;
    // A block of silence: what silent units give.
    KitBuffer<float> m_Silence{FMOD_MEMORY_DSP_BUFFER};
    DSP* m_Reverb = nullptr;
    // What the channels send the reverb this block (their reverb properties' room levels), and whether any
    // did; a channel that sends is rendered once into the scratch block, then added to both.
    KitBuffer<float> m_ReverbSend{FMOD_MEMORY_DSP_BUFFER};
    bool m_ReverbSent = false;
    KitBuffer<float> m_VoiceScratch{FMOD_MEMORY_DSP_BUFFER};
    std::vector<DSP*, KitAllocator<DSP*>> m_Units;
    uint64_t m_BlockNumber = 0;
    Listener m_Listener;
    Settings3D m_Settings3D;
    RolloffCallback m_Rolloff = nullptr;
};
} // namespace FMOD
