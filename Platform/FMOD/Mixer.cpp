#include "Platform/FMOD/Mixer.h"

#include "Platform/FMOD/Sound.h"
#include "Platform/FMOD/StreamFeed.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace FMOD
{
namespace
{
constexpr int kMaximumSourceChannels = 8;
constexpr int64_t kOne = int64_t{1} << kFractionBits;
constexpr float kFractionScale = 1.0f / 4294967296.0f;
// Frames a feed's window takes from its ring at a time.
constexpr size_t kWindowFrames = 1024;

using Gains = float[kMaximumSourceChannels][kMaximumOutputChannels];

// The gains from each of a voice's channels to the output's: docs/audio.md gives the law. Above stereo the
// front pair takes what stereo's two sides take, and a sound's channels past its first two go to the
// speakers of their own places (to the front pair at half, past the output's last).
void ComputeGains(int sourceChannels, float pan, float volume, int outputChannels, Gains& gains)
{
    // Only the gains of the sound's channels to the output's are read.
    for (int channel = 0; channel < sourceChannels; ++channel)
        std::fill(gains[channel], gains[channel] + outputChannels, 0.0f);
    if (outputChannels == 1)
    {
        for (int channel = 0; channel < sourceChannels; ++channel)
            gains[channel][0] = volume / static_cast<float>(sourceChannels);
        return;
    }
    pan = std::clamp(pan, -1.0f, 1.0f);
    const float left = volume * std::min(1.0f, 1.0f - pan);
    const float right = volume * std::min(1.0f, 1.0f + pan);
    if (sourceChannels == 1)
    {
        gains[0][0] = left;
        gains[0][1] = right;
        return;
    }
    gains[0][0] = left;
    gains[1][1] = right;
    for (int channel = 2; channel < sourceChannels; ++channel)
    {
        if (outputChannels > 2 && channel < outputChannels)
        {
            gains[channel][channel] = volume;
            continue;
        }
        gains[channel][0] = 0.5f * left;
        gains[channel][1] = 0.5f * right;
    }
}

// A 3D voice's gains over a layout of more than two speakers: its direction pans it between the speakers
// around it (its spread shares it evenly among them all), blended by its 3D pan level with its 2D mix. A
// sound of several channels is heard as their average from that direction.
void Compute3DGains(int sourceChannels, float pan, float volume, const SpeakerLayout& layout,
                    const Placement& placement, Gains& gains)
{
    ComputeGains(sourceChannels, pan, volume * (1.0f - placement.level), layout.channels, gains);
    float directed[kMaximumOutputChannels] = {};
    DirectionalGains(layout, placement.degrees, directed);
    int speakers = 0;
    for (int speaker = 0; speaker < layout.channels; ++speaker)
        speakers += layout.directional[speaker] ? 1 : 0;
    const float even = speakers > 0 ? 1.0f / std::sqrt(static_cast<float>(speakers)) : 0.0f;
    const float share = volume * placement.level / static_cast<float>(sourceChannels);
    for (int speaker = 0; speaker < layout.channels; ++speaker)
    {
        if (!layout.directional[speaker])
            continue;
        const float gain = directed[speaker] * (1.0f - placement.spread) + even * placement.spread;
        for (int channel = 0; channel < sourceChannels; ++channel)
            gains[channel][speaker] += share * gain;
    }
}

inline float ToFloat(float sample)
{
    return sample;
}

// As a 16-bit sample decodes (PcmConversion.h).
inline float ToFloat(int16_t sample)
{
    return static_cast<float>(sample) * (1.0f / 32768.0f);
}

// Adds frames frames of a voice's channels, unchanged but for their gains, to the output's.
template <class Sample>
void AddFrames(const Sample* __restrict from, int channels, size_t frames,
               const float (*gains)[kMaximumOutputChannels], float* __restrict out, int outputs)
{
    // Runs of a fixed length, which the compiler turns into vector code, then the frames left.
    constexpr size_t kRun = 16;
    if (channels == 2 && outputs == 2)
    {
        const float left = gains[0][0];
        const float right = gains[1][1];
        size_t frame = 0;
        for (; frame + kRun <= frames; frame += kRun)
            for (size_t step = 0; step < kRun; ++step)
            {
                out[2 * (frame + step)] += ToFloat(from[2 * (frame + step)]) * left;
                out[2 * (frame + step) + 1] += ToFloat(from[2 * (frame + step) + 1]) * right;
            }
        for (; frame < frames; ++frame)
        {
            out[2 * frame] += ToFloat(from[2 * frame]) * left;
            out[2 * frame + 1] += ToFloat(from[2 * frame + 1]) * right;
        }
        return;
    }
    if (channels == 1 && outputs == 2)
    {
        const float left = gains[0][0];
        const float right = gains[0][1];
        size_t frame = 0;
        for (; frame + kRun <= frames; frame += kRun)
            for (size_t step = 0; step < kRun; ++step)
            {
                out[2 * (frame + step)] += ToFloat(from[frame + step]) * left;
                out[2 * (frame + step) + 1] += ToFloat(from[frame + step]) * right;
            }
        for (; frame < frames; ++frame)
        {
            out[2 * frame] += ToFloat(from[frame]) * left;
            out[2 * frame + 1] += ToFloat(from[frame]) * right;
        }
        return;
    }
    for (size_t frame = 0; frame < frames; ++frame)
        for (int channel = 0; channel < channels; ++channel)
        {
            const float value = ToFloat(from[frame * channels + channel]);
            for (int output = 0; output < outputs; ++output)
                out[frame * outputs + output] += value * gains[channel][output];
        }
}

// Adds frames frames resampled from a sample, from a 32.32 position by a forward step, blending each frame
// with the next by the position's fraction (as RenderVoice does, operation for operation); every frame read
// lies within the sample.
template <class Sample>
void AddInterpolatedFrames(const Sample* __restrict from, int channels, int64_t position, int64_t step,
                           size_t frames, const float (*gains)[kMaximumOutputChannels], float* __restrict out,
                           int outputs)
{
    constexpr int64_t kMask = (int64_t{1} << kFractionBits) - 1;
    constexpr float kScale = 1.0f / 4294967296.0f;
    if (channels == 1 && outputs == 2)
    {
        const float left = gains[0][0];
        const float right = gains[0][1];
        for (size_t frame = 0; frame < frames; ++frame)
        {
            const int64_t index = position >> kFractionBits;
            const float towards = static_cast<float>(position & kMask) * kScale;
            const float current = ToFloat(from[index]);
            const float value = current + (ToFloat(from[index + 1]) - current) * towards;
            out[2 * frame] += value * left;
            out[2 * frame + 1] += value * right;
            position += step;
        }
        return;
    }
    for (size_t frame = 0; frame < frames; ++frame)
    {
        const int64_t index = position >> kFractionBits;
        const float towards = static_cast<float>(position & kMask) * kScale;
        for (int channel = 0; channel < channels; ++channel)
        {
            const float current = ToFloat(from[index * channels + channel]);
            const float value =
                current + (ToFloat(from[(index + 1) * channels + channel]) - current) * towards;
            for (int output = 0; output < outputs; ++output)
                out[frame * outputs + output] += value * gains[channel][output];
        }
        position += step;
    }
}

// A frame of 16-bit samples as floats.
void FrameToFloat(const int16_t* frame, int channels, float* values)
{
    for (int channel = 0; channel < channels; ++channel)
        values[channel] = ToFloat(frame[channel]);
}
} // namespace

Mixer::~Mixer()
{
    Clear();
}

FMOD_RESULT Mixer::Configure(const Format& format)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_Format = format;
    m_Layout = LayoutOfMode(format.speakerMode);
    if (!m_Layout || m_Layout->channels != format.channels)
        return FMOD_ERR_INVALID_PARAMETER;
    m_BlockLeft = 0;
    m_Clock = 0;
    const size_t samples = static_cast<size_t>(format.channels) * format.blockFrames;
    if (!m_Block.Reserve(samples) || !m_Silence.Reserve(samples) || !m_ReverbSend.Reserve(samples) ||
        !m_VoiceScratch.Reserve(samples))
        return FMOD_ERR_OUT_OF_MEMORY;
    std::fill(m_Silence.Data(), m_Silence.Data() + samples, 0.0f);
    const auto voices = static_cast<size_t>(format.virtualVoices);
    m_Voices = static_cast<Voice*>(KitAllocate(voices * sizeof(Voice), FMOD_MEMORY_OTHER));
    m_Handles =
        static_cast<Channel*>(KitAllocate(voices * kHandleGenerations * sizeof(Channel), FMOD_MEMORY_OTHER));
    m_Master = new (std::nothrow) ChannelGroup(*this);
    if (!m_Voices || !m_Handles || !m_Master)
    {
        KitFree(m_Voices, FMOD_MEMORY_OTHER);
        KitFree(m_Handles, FMOD_MEMORY_OTHER);
        delete m_Master;
        m_Voices = nullptr;
        m_Handles = nullptr;
        m_Master = nullptr;
        return FMOD_ERR_OUT_OF_MEMORY;
    }
    for (size_t index = 0; index < voices; ++index)
        new (&m_Voices[index]) Voice();
    for (size_t index = 0; index < voices * kHandleGenerations; ++index)
        new (&m_Handles[index]) Channel();
    for (size_t index = 0; index < voices * kHandleGenerations; ++index)
        m_Handles[index].m_Mixer = this;
    m_VoiceCount = voices;
    // The output takes the master's head and the reverb unit.
    m_OutputUnit = MakeUnit(static_cast<int>(DSP::Kind::Output));
    if (!m_OutputUnit || MakeBuiltIn(FMOD_DSP_TYPE_SFXREVERB, m_Reverb) != FMOD_OK ||
        MakeHead(*m_Master) != FMOD_OK)
        return FMOD_ERR_OUT_OF_MEMORY;
    std::strncpy(m_OutputUnit->m_Description.name, "Output", sizeof m_OutputUnit->m_Description.name - 1);
    // The output's reverb returns only what the channels send it: its dry level is off.
    m_Reverb->m_BuiltIn->SetParameter(FMOD_DSP_SFXREVERB_DRYLEVEL, -10000.0f);
    if (Connect(*m_Master->m_Head, *m_OutputUnit, nullptr) != FMOD_OK ||
        Connect(*m_Reverb, *m_OutputUnit, nullptr) != FMOD_OK)
        return FMOD_ERR_OUT_OF_MEMORY;
    try
    {
        m_EndedVoices.reserve(voices);
        m_Delivering.reserve(voices);
        m_MixOrder.reserve(voices);
    }
    catch (const std::bad_alloc&)
    {
        return FMOD_ERR_OUT_OF_MEMORY;
    }
    return m_Streams.Start() ? FMOD_OK : FMOD_ERR_INTERNAL;
}

void Mixer::Clear()
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    // The thread ends first and frees every feed: the voices' feeds are gone with it.
    m_Streams.Stop();
    for (size_t index = 0; index < m_VoiceCount; ++index)
        m_Voices[index].~Voice();
    KitFree(m_Voices, FMOD_MEMORY_OTHER);
    KitFree(m_Handles, FMOD_MEMORY_OTHER);
    m_Voices = nullptr;
    m_Handles = nullptr;
    m_VoiceCount = 0;
    while (!m_Units.empty())
        FreeDSP(*m_Units.back());
    m_OutputUnit = nullptr;
    m_Reverb = nullptr;
    for (ChannelGroup* group : m_Groups)
        delete group;
    m_Groups.clear();
    delete m_Master;
    m_Master = nullptr;
    m_Delivering.clear();
    m_EndedVoices.clear();
}

Voice* Mixer::VoiceOf(const Channel& channel)
{
    if (!m_Handles || &channel < m_Handles || &channel >= m_Handles + m_VoiceCount * kHandleGenerations)
        return nullptr;
    const auto index = static_cast<size_t>(&channel - m_Handles);
    Voice& voice = m_Voices[index / kHandleGenerations];
    if (voice.state == Voice::State::Free ||
        voice.generation % kHandleGenerations != index % kHandleGenerations)
        return nullptr;
    return &voice;
}

Channel* Mixer::HandleOf(size_t voice)
{
    return &m_Handles[voice * kHandleGenerations + m_Voices[voice].generation % kHandleGenerations];
}

Voice* Mixer::FreeVoiceSlot()
{
    for (size_t index = 0; index < m_VoiceCount; ++index)
        if (m_Voices[index].state == Voice::State::Free)
            return &m_Voices[index];
    return nullptr;
}

void Mixer::StartVoice(Voice& voice, bool paused)
{
    ++voice.generation;
    voice.state = Voice::State::Playing;
    voice.group = m_Master;
    voice.volume = 1.0f;
    voice.pan = 0.0f;
    voice.mute = false;
    voice.paused = paused;
    voice.priority = 128;
    voice.place = voice.velocity = FMOD_VECTOR{0.0f, 0.0f, 0.0f};
    voice.minDistance = 1.0f;
    voice.maxDistance = 10000.0f;
    voice.panLevel = 1.0f;
    voice.spread = 0.0f;
    voice.dopplerLevel = 1.0f;
    voice.distanceGain = 1.0f;
    voice.coneInside = voice.coneOutside = 360.0f;
    voice.coneOutsideVolume = 1.0f;
    voice.coneOrientation = FMOD_VECTOR{0.0f, 0.0f, 1.0f};
    voice.reverb = FMOD_REVERB_CHANNELPROPERTIES{};
    voice.position = 0;
    std::fill(std::begin(voice.delays), std::end(voice.delays), 0);
    voice.callback = nullptr;
    voice.userData = nullptr;
    voice.windowStart = 0;
    voice.windowFrames = 0;
    voice.feedEnded = false;
    voice.starved = false;
}

FMOD_RESULT Mixer::Play(Sound& sound, bool paused, size_t ringBytes, Channel** channel)
{
    FMOD_MODE mode = 0;
    sound.getMode(&mode);
    const bool loop = (mode & FMOD_LOOP_NORMAL) != 0;
    const float* samples = sound.DecodedFrames();
    const int16_t* samples16 = sound.Pcm16Frames();
    // A stream's or compressed sample's ring is filled before the mixer's lock is taken: its file may be
    // slow.
    StreamFeed* feed = nullptr;
    if (!samples && !samples16)
    {
        const FMOD_RESULT opened =
            m_Streams.Open(sound, ringBytes, loop, sound.LoopStart(), sound.LoopEnd(), feed);
        if (opened != FMOD_OK)
            return opened;
    }
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    Voice* voice = FreeVoiceSlot();
    if (!voice)
    {
        if (feed)
            feed->Abandon();
        return FMOD_ERR_OUT_OF_CHANNELS;
    }
    StartVoice(*voice, paused);
    voice->sound = &sound;
    voice->samples = samples;
    voice->samples16 = samples16;
    voice->feed = feed;
    voice->source = nullptr;
    voice->channels = std::max(sound.Channels(), 1);
    voice->rate = sound.Rate();
    voice->length = sound.Length();
    voice->frequency = static_cast<float>(sound.Rate());
    voice->loop = loop;
    voice->is3D = (mode & FMOD_MODE_3D) != 0;
    voice->loopStart = sound.LoopStart();
    voice->loopEnd = sound.LoopEnd();
    *channel = HandleOf(static_cast<size_t>(voice - m_Voices));
    return FMOD_OK;
}

FMOD_RESULT Mixer::PlayUnit(DSP& dsp, bool paused, Channel** channel)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (dsp.m_Kind == DSP::Kind::Head || dsp.m_Kind == DSP::Kind::Output)
        return FMOD_ERR_INVALID_PARAMETER;
    Voice* voice = FreeVoiceSlot();
    if (!voice)
        return FMOD_ERR_OUT_OF_CHANNELS;
    StartVoice(*voice, paused);
    voice->sound = nullptr;
    voice->samples = nullptr;
    voice->samples16 = nullptr;
    voice->feed = nullptr;
    voice->source = &dsp;
    voice->channels = m_Format.channels;
    voice->rate = m_Format.rate;
    voice->length = kEndlessFrames;
    voice->frequency = static_cast<float>(m_Format.rate);
    voice->loop = false;
    voice->is3D = false;
    voice->loopStart = 0;
    voice->loopEnd = 0;
    *channel = HandleOf(static_cast<size_t>(voice - m_Voices));
    return FMOD_OK;
}

void Mixer::LetFeedGo(Voice& voice)
{
    if (voice.feed)
        voice.feed->Abandon();
    voice.feed = nullptr;
}

void Mixer::FreeVoice(Voice& voice)
{
    LetFeedGo(voice);
    voice.source = nullptr;
    voice.samples = nullptr;
    voice.samples16 = nullptr;
    voice.sound = nullptr;
    voice.state = Voice::State::Free;
}

void Mixer::EndVoice(Voice& voice)
{
    if (voice.state != Voice::State::Playing)
        return;
    // The sound's data is let go at once; the handle lives on for the callback.
    LetFeedGo(voice);
    voice.samples = nullptr;
    voice.samples16 = nullptr;
    voice.sound = nullptr;
    if (!voice.callback)
    {
        FreeVoice(voice);
        return;
    }
    voice.state = Voice::State::Ended;
    // Room for every voice was reserved: each is in the list at most once.
    const auto index = static_cast<size_t>(&voice - m_Voices);
    m_EndedVoices.push_back(EndedVoice{HandleOf(index), voice.callback, index, voice.generation});
}

void Mixer::StopPlaysOf(Sound& sound)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    for (size_t index = 0; index < m_VoiceCount; ++index)
        if (m_Voices[index].state == Voice::State::Playing && m_Voices[index].sound == &sound)
            EndVoice(m_Voices[index]);
}

void Mixer::DeliverEndCallbacks()
{
    {
        // The list of voices to deliver is taken whole; the voices stay ended (and their handles valid) until
        // their callbacks have returned.
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        m_Delivering.swap(m_EndedVoices);
        m_EndedVoices.clear();
    }
    for (const EndedVoice& ended : m_Delivering)
        ended.callback(ended.handle, FMOD_CHANNEL_CALLBACKTYPE_END, nullptr, nullptr);
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    for (const EndedVoice& ended : m_Delivering)
    {
        Voice& voice = m_Voices[ended.voice];
        if (voice.state == Voice::State::Ended && voice.generation == ended.generation)
            FreeVoice(voice);
    }
    m_Delivering.clear();
}

void Mixer::SetListener(const Listener& listener)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_Listener = listener;
}

Listener Mixer::GetListener()
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    return m_Listener;
}

void Mixer::SetSettings3D(const Settings3D& settings)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_Settings3D = settings;
}

void Mixer::SetRolloffCallback(RolloffCallback callback)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_Rolloff = callback;
}

FMOD_RESULT Mixer::CreateGroup(ChannelGroup** group)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    ChannelGroup* created = new (std::nothrow) ChannelGroup(*this);
    if (!created)
        return FMOD_ERR_OUT_OF_MEMORY;
    try
    {
        m_Groups.push_back(created);
        m_Master->m_Children.push_back(created);
    }
    catch (const std::bad_alloc&)
    {
        if (!m_Groups.empty() && m_Groups.back() == created)
            m_Groups.pop_back();
        delete created;
        return FMOD_ERR_OUT_OF_MEMORY;
    }
    created->m_Parent = m_Master;
    if (MakeHead(*created) != FMOD_OK || AttachGroup(*created, *m_Master) != FMOD_OK)
    {
        ReleaseGroup(*created);
        return FMOD_ERR_OUT_OF_MEMORY;
    }
    *group = created;
    return FMOD_OK;
}

FMOD_RESULT Mixer::ReleaseGroup(ChannelGroup& group)
{
    try
    {
        m_Master->m_Children.reserve(m_Master->m_Children.size() + group.m_Children.size());
    }
    catch (const std::bad_alloc&)
    {
        return FMOD_ERR_OUT_OF_MEMORY;
    }
    for (ChannelGroup* child : group.m_Children)
    {
        child->m_Parent = m_Master;
        m_Master->m_Children.push_back(child);
        if (child->m_Head)
            AttachGroup(*child, *m_Master);
    }
    group.m_Children.clear();
    // The group's own units stay, taken out of its chain; its head goes with it.
    while (!group.m_Units.empty())
        RemoveUnit(*group.m_Units.back());
    if (group.m_Head)
        FreeDSP(*group.m_Head);
    group.Detach();
    for (size_t index = 0; index < m_VoiceCount; ++index)
        if (m_Voices[index].group == &group)
            m_Voices[index].group = m_Master;
    m_Groups.erase(std::find(m_Groups.begin(), m_Groups.end(), &group));
    delete &group;
    return FMOD_OK;
}

FMOD_RESULT Mixer::SeekVoice(Voice& voice, uint64_t frame)
{
    if (voice.length != kEndlessFrames && frame >= std::max<uint64_t>(voice.length, 1))
        return FMOD_ERR_INVALID_PARAMETER;
    if (frame > static_cast<uint64_t>(INT32_MAX))
        return FMOD_ERR_INVALID_PARAMETER;
    if (voice.feed)
    {
        voice.feed->RestartAt(frame);
        voice.windowStart = frame;
        voice.windowFrames = 0;
        voice.feedEnded = false;
    }
    voice.position = static_cast<int64_t>(frame) << kFractionBits;
    return FMOD_OK;
}

FMOD_RESULT Mixer::RefillAfterSeek(const StreamFeed* feed)
{
    return feed ? m_Streams.Refill(feed) : FMOD_OK;
}

void Mixer::RetireFeedsOf(const Sound& sound)
{
    m_Streams.Retire(sound);
}

void Mixer::Render(float* out, size_t frames)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    const size_t channels = static_cast<size_t>(m_Format.channels);
    while (frames > 0)
    {
        // Whole blocks asked for are mixed straight into the caller's buffer.
        if (m_BlockLeft == 0 && frames >= m_Format.blockFrames)
        {
            MixBlock(out);
            out += m_Format.blockFrames * channels;
            frames -= m_Format.blockFrames;
            continue;
        }
        if (m_BlockLeft == 0)
        {
            MixBlock(m_Block.Data());
            m_BlockLeft = m_Format.blockFrames;
        }
        const size_t piece = std::min(frames, m_BlockLeft);
        const float* from = m_Block.Data() + (m_Format.blockFrames - m_BlockLeft) * channels;
        std::memcpy(out, from, piece * channels * sizeof(float));
        out += piece * channels;
        frames -= piece;
        m_BlockLeft -= piece;
    }
}

void Mixer::MixBlock(float* block)
{
    // Each unit is processed once a block, by whichever asks first: a channel playing it or the network.
    ++m_BlockNumber;
    m_ReverbSent = false;
    const size_t samples = static_cast<size_t>(m_Format.channels) * m_Format.blockFrames;
    // A group's mix is cleared when its first channel of the block is mixed.
    m_Master->m_VoicesMixed = false;
    for (ChannelGroup* group : m_Groups)
        group->m_VoicesMixed = false;
    // The software channels of the lowest priority numbers are heard; the rest advance silently.
    m_MixOrder.clear();
    for (size_t index = 0; index < m_VoiceCount; ++index)
        if (m_Voices[index].state == Voice::State::Playing)
            m_MixOrder.push_back(index);
    std::stable_sort(m_MixOrder.begin(), m_MixOrder.end(),
                     [this](size_t a, size_t b) { return m_Voices[a].priority < m_Voices[b].priority; });
    for (size_t rank = 0; rank < m_MixOrder.size(); ++rank)
    {
        Voice& voice = m_Voices[m_MixOrder[rank]];
        ChannelGroup& group = *voice.group;
        if (!group.m_VoicesMixed)
        {
            std::fill(group.m_VoiceMix.Data(), group.m_VoiceMix.Data() + samples, 0.0f);
            group.m_VoicesMixed = true;
        }
        MixVoice(voice, group.m_VoiceMix.Data(), rank < static_cast<size_t>(m_Format.softwareChannels));
    }
    // The channels' mixes go up through their groups' units to the output.
    std::memcpy(block, Evaluate(*m_OutputUnit), samples * sizeof(float));
    m_Clock.fetch_add(m_Format.blockFrames, std::memory_order_relaxed);
}

void Mixer::MixVoice(Voice& voice, float* block, bool audible)
{
    const uint64_t clock = m_Clock.load(std::memory_order_relaxed);
    const uint64_t blockEnd = clock + m_Format.blockFrames;
    size_t from = 0;
    size_t to = m_Format.blockFrames;
    const uint64_t start = voice.delays[FMOD_DELAYTYPE_DSPCLOCK_START];
    if (start >= blockEnd)
        return;
    if (start > clock)
        from = static_cast<size_t>(start - clock);
    const uint64_t end = voice.delays[FMOD_DELAYTYPE_DSPCLOCK_END];
    const bool endsHere = end != 0 && end < blockEnd;
    if (endsHere)
        to = end > clock ? std::max(from, static_cast<size_t>(end - clock)) : from;
    const uint64_t pause = voice.delays[FMOD_DELAYTYPE_DSPCLOCK_PAUSE];
    const bool pausesHere = pause != 0 && pause < blockEnd;
    if (pausesHere)
        to = std::min(to, pause > clock ? std::max(from, static_cast<size_t>(pause - clock)) : from);

    float volume = voice.mute ? 0.0f : voice.volume;
    float pitch = 1.0f;
    // Groups scale the volume at their heads; their pitch scales the frequency here.
    for (const ChannelGroup* group = voice.group; group; group = group->m_Parent)
        pitch *= group->m_Pitch;
    float frequency = voice.frequency * pitch;
    float pan = voice.pan;
    Placement placement;
    if (voice.is3D)
    {
        const float distance = DistanceToListener(voice, m_Listener);
        const float attenuation = m_Rolloff
                                      ? m_Rolloff(HandleOf(static_cast<size_t>(&voice - m_Voices)), distance)
                                      : InverseRolloff(voice, distance, m_Settings3D);
        placement = Place(voice, m_Listener, m_Settings3D, attenuation);
        volume *= placement.gain;
        frequency *= placement.frequency;
        pan = placement.pan;
    }
    Gains gains;
    if (voice.is3D && m_Format.channels > 2)
        Compute3DGains(voice.channels, voice.pan, audible ? volume : 0.0f, *m_Layout, placement, gains);
    else
        ComputeGains(voice.channels, pan, audible ? volume : 0.0f, m_Format.channels, gains);
    const double step = static_cast<double>(frequency) / m_Format.rate;
    const auto fixedStep = static_cast<int64_t>(std::llround(step * static_cast<double>(kOne)));

    bool playing = true;
    if (voice.feed)
        voice.feed->SetLoop(voice.loop, voice.loopStart, voice.loopEnd);
    if (!voice.paused && to > from)
    {
        if (voice.source)
        {
            // A played unit makes the block from silence; its frames go out as they are, at the gains.
            const float* made = Evaluate(*voice.source);
            AddFrames(made + from * m_Format.channels, m_Format.channels, to - from, gains,
                      block + from * m_Format.channels, m_Format.channels);
            voice.position += static_cast<int64_t>(to - from) << kFractionBits;
        }
        else
            playing = RenderPlay(voice, block + from * m_Format.channels, from, to - from, gains, fixedStep);
    }
    if (pausesHere)
    {
        voice.paused = true;
        voice.delays[FMOD_DELAYTYPE_DSPCLOCK_PAUSE] = 0;
    }
    if (!playing || endsHere)
        EndVoice(voice);
}

bool Mixer::RenderPlay(Voice& voice, float* out, size_t from, size_t frames,
                       const float (*gains)[kMaximumOutputChannels], int64_t step)
{
    // The channel's reverb properties: its direct level scales what reaches its group, its room level what it
    // sends the output's reverb while that reverberates.
    const float direct = GainOfMillibels(static_cast<float>(voice.reverb.Direct));
    const float room = GainOfMillibels(static_cast<float>(voice.reverb.Room));
    const bool sends = room > 0.0f && m_Reverb && m_Reverb->m_Active && !m_Reverb->m_Bypass &&
                       m_Reverb->m_BuiltIn->Reverberates();
    if (!sends && direct == 1.0f)
        return RenderVoice(voice, out, frames, gains, step);
    const size_t outputs = static_cast<size_t>(m_Format.channels);
    const size_t samples = frames * outputs;
    float* scratch = m_VoiceScratch.Data();
    std::fill(scratch, scratch + samples, 0.0f);
    const bool playing = RenderVoice(voice, scratch, frames, gains, step);
    for (size_t sample = 0; sample < samples; ++sample)
        out[sample] += scratch[sample] * direct;
    if (sends)
    {
        float* send = m_ReverbSend.Data();
        if (!m_ReverbSent)
            std::fill(send, send + outputs * m_Format.blockFrames, 0.0f);
        m_ReverbSent = true;
        send += from * outputs;
        for (size_t sample = 0; sample < samples; ++sample)
            send[sample] += scratch[sample] * room;
    }
    return playing;
}

const float* Mixer::ReaderFrame(Voice& voice, uint64_t index)
{
    const size_t channels = static_cast<size_t>(voice.channels);
    if (index >= voice.windowStart && index < voice.windowStart + voice.windowFrames)
        return voice.window.Data() + (index - voice.windowStart) * channels;
    if (voice.feedEnded || !voice.feed)
        return nullptr;
    // Reads go forward: the window keeps its last frame and takes on from it (a frame ahead of the window,
    // or behind it after a loop's wrap, starts the window afresh).
    if (!voice.window.Reserve((kWindowFrames + 1) * channels))
        return nullptr;
    size_t kept = 0;
    if (voice.windowFrames > 0 && index == voice.windowStart + voice.windowFrames)
    {
        std::memmove(voice.window.Data(), voice.window.Data() + (voice.windowFrames - 1) * channels,
                     channels * sizeof(float));
        kept = 1;
        voice.windowStart = index - 1;
    }
    else
        voice.windowStart = index;
    StreamFeed::Outcome outcome = StreamFeed::Outcome::Frames;
    const size_t taken =
        voice.feed->Take(index, voice.window.Data() + kept * channels, kWindowFrames, outcome);
    voice.windowFrames = kept + taken;
    voice.starved = outcome == StreamFeed::Outcome::Starved;
    voice.feedEnded = outcome == StreamFeed::Outcome::Ended;
    voice.sound->SetStarving(voice.starved);
    if (index >= voice.windowStart + voice.windowFrames)
        return nullptr;
    return voice.window.Data() + (index - voice.windowStart) * channels;
}

bool Mixer::RenderVoice(Voice& voice, float* out, size_t frames, const float (*gains)[kMaximumOutputChannels],
                        int64_t step)
{
    const int outputs = m_Format.channels;
    const int channels = voice.channels;
    const bool endless = voice.length == kEndlessFrames;
    if (voice.length == 0)
        return false;
    const int64_t first = voice.loop ? static_cast<int64_t>(voice.loopStart) : 0;
    const int64_t last =
        voice.loop ? static_cast<int64_t>(voice.loopEnd)
                   : (endless ? INT64_MAX >> kFractionBits : static_cast<int64_t>(voice.length) - 1);
    const int64_t loopFrames = last - first + 1;
    for (size_t frame = 0; frame < frames; ++frame)
    {
        int64_t index = voice.position >> kFractionBits;
        // A loop wraps where the play crosses it: past its end going forwards, before its start backwards.
        const bool beyondSound = index < 0 || (!endless && index >= static_cast<int64_t>(voice.length));
        const bool crossedLoop = step >= 0 ? index > last : index < first;
        if (beyondSound || crossedLoop)
        {
            if (!voice.loop || loopFrames <= 0 || (beyondSound && !crossedLoop))
                return false;
            const int64_t wrapped = first + ((index - first) % loopFrames + loopFrames) % loopFrames;
            const int64_t fraction = voice.position & (kOne - 1);
            // A feed went on from the loop's start already: its ring (or the window, once the frame after the
            // loop's end was fetched) leads with it.
            voice.position = (wrapped << kFractionBits) | fraction;
            index = wrapped;
        }
        // A sample played at its own rate from a whole frame: the frames are added as they are, up to the
        // loop's end or the sound's.
        if (voice.IsSample() && step == kOne && (voice.position & (kOne - 1)) == 0)
        {
            const size_t run = static_cast<size_t>(
                std::min<int64_t>(static_cast<int64_t>(frames - frame), last - index + 1));
            if (voice.samples)
                AddFrames(voice.samples + index * channels, channels, run, gains, out + frame * outputs,
                          outputs);
            else
                AddFrames(voice.samples16 + index * channels, channels, run, gains, out + frame * outputs,
                          outputs);
            voice.position += static_cast<int64_t>(run) << kFractionBits;
            frame += run - 1;
            continue;
        }
        // A feed's frames at their own rate from a whole frame: the window's frames are added as they are, up
        // to its end, the loop's end or the sound's.
        if (voice.feed && step == kOne && (voice.position & (kOne - 1)) == 0)
        {
            const float* current = ReaderFrame(voice, static_cast<uint64_t>(index));
            if (!current)
                return voice.starved;
            const uint64_t inWindow = voice.windowStart + voice.windowFrames - static_cast<uint64_t>(index);
            const size_t run = static_cast<size_t>(std::min<uint64_t>(
                {static_cast<uint64_t>(frames - frame), inWindow, static_cast<uint64_t>(last - index + 1)}));
            AddFrames(current, channels, run, gains, out + frame * outputs, outputs);
            voice.position += static_cast<int64_t>(run) << kFractionBits;
            frame += run - 1;
            continue;
        }
        // A sample read forwards at another rate: the frames whose next frame is within the sound or loop.
        if (voice.IsSample() && step > 0 && index < last)
        {
            const int64_t lastPosition = (last << kFractionBits) - 1;
            const size_t run = static_cast<size_t>(std::min<int64_t>(
                static_cast<int64_t>(frames - frame), (lastPosition - voice.position) / step + 1));
            if (voice.samples)
                AddInterpolatedFrames(voice.samples, channels, voice.position, step, run, gains,
                                      out + frame * outputs, outputs);
            else
                AddInterpolatedFrames(voice.samples16, channels, voice.position, step, run, gains,
                                      out + frame * outputs, outputs);
            voice.position += static_cast<int64_t>(run) * step;
            frame += run - 1;
            continue;
        }
        // The frame after, towards which the position's fraction leans: the loop's start after its end.
        const int64_t nextIndex = index < last ? index + 1 : (voice.loop ? first : index);
        const float* current;
        const float* next;
        float currentValues[kMaximumSourceChannels];
        float nextValues[kMaximumSourceChannels];
        if (voice.samples)
        {
            current = voice.samples + index * channels;
            next = voice.samples + nextIndex * channels;
        }
        else if (voice.samples16)
        {
            FrameToFloat(voice.samples16 + index * channels, channels, currentValues);
            FrameToFloat(voice.samples16 + nextIndex * channels, channels, nextValues);
            current = currentValues;
            next = nextValues;
        }
        else
        {
            // The current frame is copied out: fetching the next one may move the window on. The loop's start
            // after its end is looked at in the ring, which leads with it, without taking it. A starved feed
            // leaves the rest of the block silent and the play where it is.
            const float* at = ReaderFrame(voice, static_cast<uint64_t>(index));
            if (!at)
                return voice.starved;
            std::copy(at, at + channels, currentValues);
            current = currentValues;
            next = nullptr;
            if (nextIndex == index + 1)
            {
                next = ReaderFrame(voice, static_cast<uint64_t>(nextIndex));
                if (!next && voice.starved)
                    return true;
            }
            else if (nextIndex != index && voice.feed->Peek(static_cast<uint64_t>(nextIndex), nextValues))
                next = nextValues;
            if (!next)
                next = current;
        }
        const float towards = static_cast<float>(voice.position & (kOne - 1)) * kFractionScale;
        float* target = out + frame * outputs;
        for (int channel = 0; channel < channels; ++channel)
        {
            const float value = current[channel] + (next[channel] - current[channel]) * towards;
            for (int output = 0; output < outputs; ++output)
                target[output] += value * gains[channel][output];
        }
        voice.position += step;
    }
    return true;
}
} // namespace FMOD
