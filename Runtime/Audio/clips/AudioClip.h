#pragma once
#include "Platform/FMOD/Sound.h"
#include "Runtime/Audio/clips/SampleClip.h"
#include "Runtime/Audio/sound/SoundChannel.h"
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/files/StreamedResource.h"

#include <cstdint>

class WWW;

// The concrete clip. A clip of the project describes audio data in a range of a resource file and becomes a
// kit sound through the sound manager: when it is loaded (preloading), on demand, or in the background.
// Clips made at run time ("legacy" clips) get their data from a downloading web stream or a queue of PCM
// bytes.
//
// Stored form after the base: "m_LoadType", "m_Channels", "m_Frequency", "m_BitsPerSample", "m_Length",
// "m_IsTrackerFormat" (aligned), "m_SubsoundIndex", "m_PreloadAudioData", "m_LoadInBackground", "m_Legacy3D"
// (aligned), "m_Resource", "m_CompressionFormat" (aligned).
class AudioClip : public SampleClip
{
    OXLEN_CLASS(AudioClip, SampleClip)

public:
    // Load types: decompressed into a sample, kept compressed in memory, streamed.
    static constexpr int32_t kDecompressOnLoad = 0;
    static constexpr int32_t kCompressedInMemory = 1;
    static constexpr int32_t kStreaming = 2;

    // What a run-time clip keeps; made on first need.
    struct LegacyData
    {
        FMOD_SOUND_TYPE audioType = FMOD_SOUND_TYPE_UNKNOWN;
        FMOD_SOUND_FORMAT sampleFormat = FMOD_SOUND_FORMAT_NONE;
        // Queued PCM bytes, guarded by the global queue lock.
        dynamic_array<uint8_t> queuedAudioData = dynamic_array<uint8_t>(kMemAudioData);
        bool streamWhileDownloading = false;
        bool compressed = false;
        WWW* webStream = nullptr;
        // Non-null: the clip plays from its queued data.
        void* queueSource = nullptr;
        // The clip's samples come from its script object's read and set-position callbacks (a clip made by
        // script code), as a stream when scriptStream is set.
        bool scriptCallbacks = false;
        bool scriptStream = false;
        // 3 until a sound was made for the clip, then 0.
        int32_t state = 3;
    };

    AudioClip(MemoryLabel label, ObjectCreationMode mode) : SampleClip(label, mode) {}
    ~AudioClip() override;

    // Drops the sound, detaches from the web stream and leaves the modified-clips list.
    void CleanupBeforeDestroy() override;
    // Opens the sound, unless the mode carries bit 0x20.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    OXLEN_DECLARE_TRANSFER

    // Opens a clip that does not preload; false when it preloads or is already loaded on demand.
    bool LoadAudioData();
    // Unloads a clip loaded on demand; a preloading clip refuses with an error.
    bool UnloadAudioData();
    // A channel on the clip's sound (opened first when missing); a start time other than 0 is the DSP clock
    // at which the channel starts.
    SoundChannel CreateChannel(bool paused, uint64_t startTime = 0);
    // Makes the clip a run-time clip playing from a web stream or from queued data.
    bool InitStream(WWW* webStream, void* queueSource, bool stream, bool compressed,
                    FMOD_SOUND_TYPE audioType);
    // Moves length queued bytes into buffer; false when fewer are queued.
    bool GetQueuedAudioData(void** buffer, unsigned int length);
    // Appends bytes to the queue a queue sound reads.
    void QueueAudioData(const void* data, size_t length);
    // Releases the handle and opens the sound again; true when the clip then holds a sound.
    bool LoadSound();

    // The run-time clip's data, made on first need.
    LegacyData& GetOrCreateLegacyData();

    // The kit's PCM read callback of the queue sound.
    static FMOD_RESULT pcmread(FMOD_SOUND* sound, void* data, unsigned int length);
    // The kit's callbacks of a clip made by script code: the script object's InvokePCMReadCallback fills a
    // float array of length / 4 samples, copied into the buffer; InvokePCMSetPositionCallback hears each
    // seek. Either may run on the mixing thread.
    static FMOD_RESULT ScriptPCMReadCallback(FMOD_SOUND* sound, void* data, unsigned int length);
    static FMOD_RESULT ScriptPCMSetPositionCallback(FMOD_SOUND* sound, int subSound, unsigned int position,
                                                    FMOD_TIMEUNIT unit);
    // The known extension's type, other than ogg.
    static bool IsFormatSupported(const char* extension);
    // The sound type named by a lower-cased extension; 0 for none.
    static FMOD_SOUND_TYPE GetFormatFromExtension(const char* extension);
    // Loop points of compression format 7: 2112 to the length in frames plus 2112.
    static void ApplyLoopPoints(SampleClip* clip, FMOD::Sound* sound);

    int32_t GetLoadType() const { return m_LoadType; }
    void SetLoadType(int32_t type) { m_LoadType = type; }
    int32_t GetChannels() const { return m_Channels; }
    void SetChannels(int32_t channels) { m_Channels = channels; }
    int32_t GetFrequency() const { return m_Frequency; }
    void SetFrequency(int32_t frequency) { m_Frequency = frequency; }
    int32_t GetBitsPerSample() const { return m_BitsPerSample; }
    void SetBitsPerSample(int32_t bits) { m_BitsPerSample = bits; }
    float GetLength() const { return m_Length; }
    void SetLength(float seconds) { m_Length = seconds; }
    bool IsTrackerFormat() const { return m_IsTrackerFormat; }
    void SetTrackerFormat(bool tracker) { m_IsTrackerFormat = tracker; }
    int32_t GetSubsoundIndex() const { return m_SubsoundIndex; }
    void SetSubsoundIndex(int32_t index) { m_SubsoundIndex = index; }
    bool GetPreloadAudioData() const { return m_PreloadAudioData; }
    void SetPreloadAudioData(bool preload) { m_PreloadAudioData = preload; }
    bool GetLoadInBackground() const { return m_LoadInBackground; }
    void SetLoadInBackground(bool background) { m_LoadInBackground = background; }
    bool GetLegacy3D() const { return m_Legacy3D; }
    const StreamedResource& GetResource() const { return m_Resource; }
    void SetResource(const StreamedResource& resource) { m_Resource = resource; }
    int32_t GetCompressionFormat() const { return m_CompressionFormat; }
    void SetCompressionFormat(int32_t format) { m_CompressionFormat = format; }
    const LegacyData* GetLegacyData() const { return m_LegacyData; }
    // Played by the audio manager's queue and web-stream sounds.
    LegacyData* GetLegacyData() { return m_LegacyData; }

private:
    // Opens the clip's resource through the sound manager with the mode its settings give.
    void CreateStreamedSound();
    SoundHandle CreateFMODSound();
    // An open-user sound over the script callbacks.
    SoundHandle CreateScriptSound();
    void DetachWebStream();
    // The effective load type: short stereo streams load compressed, compressed multichannel clips stream.
    int32_t EffectiveLoadType() const;

    int32_t m_LoadType = kDecompressOnLoad;
    int32_t m_Channels = 0;
    int32_t m_Frequency = 0;
    int32_t m_BitsPerSample = 0;
    float m_Length = 0.0f;
    bool m_IsTrackerFormat = false;
    int32_t m_SubsoundIndex = 0;
    bool m_PreloadAudioData = true;
    bool m_LoadInBackground = false;
    bool m_Legacy3D = false;
    StreamedResource m_Resource;
    int32_t m_CompressionFormat = 0;

    LegacyData* m_LegacyData = nullptr;
};

void RegisterAudioClipClass();
