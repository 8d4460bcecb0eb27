/*
 * Turns a clip's stored settings or run-time source into an FMOD sound and hands out channels on
 * it. LoadSound drops the current handle and asks CreateFMODSound for a new one, which picks a web
 * stream, a byte queue, script callbacks or the resource range read through the sound manager.
 * LoadAudioData and UnloadAudioData switch resource clips that do not preload on and off through
 * m_LoadedOnDemand, which CreateStreamedSound checks before it opens anything. Queue and script
 * sounds are filled later from FMOD callbacks, so the queued bytes sit behind one mutex shared by
 * the clips.
 */
#include "Runtime/Audio/clips/AudioClip.h"
#include "Platform/FMOD/ErrorText.h"
#include "Runtime/Audio/filters/AudioScriptBuffers.h"
#include "Runtime/Audio/manager/AudioManager.h"
#include "Runtime/Audio/sound/SoundLayerChecks.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/Audio/sound/SoundUserData.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/foundation/threads/Mutex.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"
#include "Runtime/serialization/web/WWW.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace
{
constexpr const char* kAudioClipSource = "Runtime/Audio/clips/AudioClip.cpp";
// Compression formats opened as hardware sounds, and the one whose data starts with 2112 priming frames.
constexpr int32_t kHardwareFormats[] = {4, 5, 8};
constexpr int32_t kPrimedFormat = 7;
constexpr unsigned int kPrimingFrames = 2112;
constexpr FMOD_MODE kClipBaseMode = FMOD_MODE_SOFTWARE | FMOD_MODE_3D | FMOD_LOOP_NORMAL;
constexpr FMOD_MODE kClipHardwareMode = FMOD_MODE_HARDWARE | FMOD_MODE_3D | FMOD_LOOP_NORMAL;
constexpr size_t kWebStreamQueueReserve = 65536;

// Guards the queued data of every clip (written on the main thread, read on the kit's).
Mutex& QueuedAudioMutex()
{
    // A function-local static is built on the first call, so the mutex exists whenever the first
    // clip needs it, whatever the order of static initialisation.
    static Mutex mutex;
    return mutex;
}

// Holds the queue mutex for the length of a scope, so early returns release it too. Copying is
// deleted because a second destructor would unlock a mutex it never locked.
class QueuedAudioLock
{
public:
    QueuedAudioLock() { QueuedAudioMutex().Lock(); }
    ~QueuedAudioLock() { QueuedAudioMutex().Unlock(); }
    QueuedAudioLock(const QueuedAudioLock&) = delete;
    QueuedAudioLock& operator=(const QueuedAudioLock&) = delete;
};

bool IsTrackerType(FMOD_SOUND_TYPE type)
{
    return type == FMOD_SOUND_TYPE_IT || type == FMOD_SOUND_TYPE_MOD || type == FMOD_SOUND_TYPE_S3M ||
           type == FMOD_SOUND_TYPE_XM;
}

// The lower-cased text after the URL's last dot ("" without one).
EngineString LowerExtensionOf(const char* url)
{
    // strrchr finds the last dot, so "music/Theme.v2.MP3" gives "mp3". A null URL gives "" just
    // like one without a dot.
    const char* dot = url != nullptr ? std::strrchr(url, '.') : nullptr;
    EngineString extension = dot != nullptr ? dot + 1 : "";
    // std::tolower is undefined for negative values other than EOF, and plain char may be signed,
    // hence the cast to unsigned char first.
    for (char& character : extension)
        character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    return extension;
}

void ReportNonLegacy(const AudioClip* clip, const char* signature)
{
    ErrorStringObject(Format("Trying to call %s on non-legacy AudioClip!", signature).c_str(),
                      clip != nullptr ? clip->GetInstanceID() : 0);
}
} // namespace

AudioClip::~AudioClip()
{
    // Frees the run-time data alone. LegacyData has no destructor of its own that gives back the
    // web stream, so CleanupBeforeDestroy has to run first to drop that reference.
    OXLEN_DELETE(m_LegacyData, kMemAudio);
}

void AudioClip::CleanupBeforeDestroy()
{
    // The sound may have been made over the web stream, so it is let go before the clip gives up
    // its reference to the stream.
    m_Sound.Release();
    DetachWebStream();
    Super::CleanupBeforeDestroy();
}

void AudioClip::DetachWebStream()
{
    if (m_LegacyData == nullptr || m_LegacyData->webStream == nullptr)
        return;
    // The back pointer to the clip is cleared while the clip's own reference still keeps the
    // stream alive; after Release the stream may be gone. Nulling the pointer afterwards makes a
    // repeated call do nothing.
    m_LegacyData->webStream->SetAudioClip(nullptr);
    m_LegacyData->webStream->Release();
    m_LegacyData->webStream = nullptr;
}

void AudioClip::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if ((mode & 0x20) != 0)
        return;
    LoadSound();
}

// The order of these calls is the stored layout, so moving, adding or dropping one changes how
// existing data is read. m_LegacyData is left out: a run-time clip's source is not stored with it.
template <typename TransferFunction> void AudioClip::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_LoadType, "m_LoadType");
    transfer.Transfer(m_Channels, "m_Channels");
    transfer.Transfer(m_Frequency, "m_Frequency");
    transfer.Transfer(m_BitsPerSample, "m_BitsPerSample");
    transfer.Transfer(m_Length, "m_Length");
    transfer.Transfer(m_IsTrackerFormat, "m_IsTrackerFormat");
    // Pads after the lone bool so that the integer that follows starts aligned; the three bools
    // further down are padded together in the same way.
    transfer.Align();
    transfer.Transfer(m_SubsoundIndex, "m_SubsoundIndex");
    transfer.Transfer(m_PreloadAudioData, "m_PreloadAudioData");
    transfer.Transfer(m_LoadInBackground, "m_LoadInBackground");
    transfer.Transfer(m_Legacy3D, "m_Legacy3D");
    transfer.Align();
    transfer.Transfer(m_Resource, "m_Resource");
    transfer.Transfer(m_CompressionFormat, "m_CompressionFormat");
    transfer.Align();
}

OXLEN_DEFINE_TRANSFER(AudioClip)

int32_t AudioClip::EffectiveLoadType() const
{
    // With one or two channels, a streaming clip of 0.3 s becomes compressed in memory, while one
    // of exactly 0.5 s keeps streaming. With three or more, a clip compressed in memory streams
    // unless its compression format is 0. The stored m_LoadType is never changed here.
    if (m_Channels < 3)
    {
        if (m_LoadType == kStreaming && m_Length < 0.5f)
            return kCompressedInMemory;
    }
    else if (m_LoadType == kCompressedInMemory && m_CompressionFormat != 0)
        return kStreaming;
    return m_LoadType;
}

void AudioClip::CreateStreamedSound()
{
    // A clip that neither preloads nor was requested through LoadAudioData stops here, as does one
    // without a resource path. Returning early leaves m_Sound as it was, so callers judge success
    // by the handle.
    if (!IsAudioEnabled() || !(m_PreloadAudioData || m_LoadedOnDemand) || m_Resource.m_Source.empty())
        return;
    SoundManager* manager = GetSoundManager();
    if (manager == nullptr)
        return;

    const bool hardware = std::find(std::begin(kHardwareFormats), std::end(kHardwareFormats),
                                    m_CompressionFormat) != std::end(kHardwareFormats);
    FMOD_MODE mode = hardware ? kClipHardwareMode : kClipBaseMode;
    uint32_t flags = 0;
    if (m_IsTrackerFormat)
    {
        // Tracker clips never get the non-blocking flag, since that is set in the other branch.
        // Asking for background loading therefore just logs the error, and the open goes on and
        // blocks.
        mode |= FMOD_MODE_ACCURATE_TIME;
        flags = m_LoadType == kCompressedInMemory ? kSoundOnePerPlay : 0;
        if (m_LoadInBackground)
            ErrorStringObject(
                "At present background loading of tracked music files is not supported and will "
                "therefore block the system. Consider changing the load type of the AudioClip such "
                "that it is loaded when the scene is initialized.",
                GetInstanceID());
    }
    else if (m_LoadInBackground)
        mode |= FMOD_MODE_NONBLOCKING;

    // Works on the effective type, not the stored one, so a short stereo clip set to stream opens
    // as a compressed sample. Streaming replaces whatever flags the tracker branch chose; the
    // other two cases keep them.
    switch (EffectiveLoadType())
    {
    case kStreaming:
        mode |= FMOD_MODE_STREAM;
        flags = kSoundOnePerPlay;
        break;
    case kCompressedInMemory:
        mode |= FMOD_MODE_COMPRESSED_SAMPLE;
        break;
    case kDecompressOnLoad:
        mode |= FMOD_MODE_SAMPLE;
        break;
    default:
        return;
    }
    m_Sound = manager->GetHandle(m_Resource, m_SubsoundIndex, mode, flags, this);
}

void AudioClip::ApplyLoopPoints(SampleClip* clip, FMOD::Sound* sound)
{
    const auto* audioClip = DynamicCast<AudioClip>(clip);
    if (audioClip == nullptr || sound == nullptr || audioClip->m_CompressionFormat != kPrimedFormat)
        return;
    // The loop skips the priming frames at the front, and the end moves by the same amount so the
    // full length still plays. A clip of 2 s at 44100 Hz has 88200 frames and loops from 2112 to
    // 90312.
    const auto end = static_cast<unsigned int>(
        audioClip->m_Length * static_cast<float>(audioClip->m_Frequency) + kPrimingFrames);
    ReportKitCall(sound->setLoopPoints(kPrimingFrames, FMOD_TIMEUNIT_PCM, end, FMOD_TIMEUNIT_PCM),
                  kAudioClipSource, __LINE__,
                  "sound->setLoopPoints(2112, FMOD_TIMEUNIT_PCM, end, FMOD_TIMEUNIT_PCM)",
                  audioClip->GetInstanceID());
}

bool AudioClip::LoadSound()
{
    if (!IsAudioEnabled())
        return false;
    // Released before opening, so when nothing can be opened the clip ends up with an empty handle
    // and not the previous sound. CreateStreamedSound writes m_Sound directly, and the result
    // below depends on it being empty beforehand.
    m_Sound.Release();
    SoundHandle opened = CreateFMODSound();
    m_Sound = opened;
    const bool loaded = !m_Sound.IsNull();
    if (loaded && m_LegacyData != nullptr)
        m_LegacyData->state = 0;
    return loaded;
}

SoundHandle AudioClip::CreateFMODSound()
{
    SoundManager* manager = GetSoundManager();
    // Clips without run-time data take the resource path. The sources below are tried in a fixed
    // order: web stream, then queue, then script callbacks, then the resource again when none of
    // them is set.
    if (m_LegacyData == nullptr || manager == nullptr)
    {
        CreateStreamedSound();
        return m_Sound;
    }
    AudioManager& audio = GetAudioManager();
    if (m_LegacyData->webStream != nullptr)
    {
        // Without streaming, the whole download must be finished first. Until then the handle is
        // empty and LoadSound returns false, so LoadSound has to run again once the data has
        // arrived.
        if (!m_LegacyData->streamWhileDownloading && !m_LegacyData->webStream->IsDownloadDone())
            return SoundHandle();
        FMOD::Sound* sound = audio.CreateFMODSoundFromWWW(
            m_LegacyData->webStream, m_LegacyData->audioType, m_LegacyData->sampleFormat, m_Frequency,
            m_Channels, m_LegacyData->streamWhileDownloading, m_LegacyData->compressed);
        return manager->GetHandleFromFMODSound(sound, 0, this);
    }
    if (m_LegacyData->queueSource != nullptr)
        return manager->GetHandleFromFMODSound(audio.CreateFMODSoundFromQueue(*this), 0, this);
    if (m_LegacyData->scriptCallbacks)
        return CreateScriptSound();
    CreateStreamedSound();
    return m_Sound;
}

AudioClip::LegacyData& AudioClip::GetOrCreateLegacyData()
{
    // Creating the data does not by itself change where the sound comes from: until a source is
    // set, CreateFMODSound still falls through to the resource. Once made, it stays until the
    // destructor.
    if (m_LegacyData == nullptr)
        m_LegacyData = OXLEN_NEW(LegacyData, kMemAudio);
    return *m_LegacyData;
}

FMOD_SOUND_TYPE AudioClip::GetFormatFromExtension(const char* extension)
{
    struct Known
    {
        const char* extension;
        FMOD_SOUND_TYPE type;
    };
    static constexpr Known kKnown[] = {
        {"ogg", FMOD_SOUND_TYPE_OGG}, {"mp2", FMOD_SOUND_TYPE_MPEG}, {"mp3", FMOD_SOUND_TYPE_MPEG},
        {"wav", FMOD_SOUND_TYPE_WAV}, {"it", FMOD_SOUND_TYPE_IT},    {"xm", FMOD_SOUND_TYPE_XM},
        {"s3m", FMOD_SOUND_TYPE_S3M}, {"mod", FMOD_SOUND_TYPE_MOD},
    };
    // The comparison is exact, so "MP3" finds nothing unless the caller lower-cased it. A null
    // extension matches no entry and gives the unknown type.
    for (const Known& known : kKnown)
        if (extension != nullptr && std::strcmp(extension, known.extension) == 0)
            return known.type;
    return FMOD_SOUND_TYPE_UNKNOWN;
}

bool AudioClip::IsFormatSupported(const char* extension)
{
    // The dot is put in front so that LowerExtensionOf can do the lower-casing: "WAV" becomes
    // ".WAV" and then "wav". Null becomes "." and then "", which is reported as unsupported. Ogg
    // is in the table yet counts as unsupported, in line with the refusal in InitStream.
    const EngineString lower = LowerExtensionOf(Format(".%s", extension != nullptr ? extension : "").c_str());
    const FMOD_SOUND_TYPE type = GetFormatFromExtension(lower.c_str());
    return type != FMOD_SOUND_TYPE_UNKNOWN && type != FMOD_SOUND_TYPE_OGG;
}

// Returns true once the source is accepted, which does not mean that a sound exists: a download
// that must finish first gives true with an empty handle. The checks on a web stream all come
// before the old stream is detached, so a refused call leaves the previous source in place.
bool AudioClip::InitStream(WWW* webStream, void* queueSource, bool stream, bool compressed,
                           FMOD_SOUND_TYPE audioType)
{
    LegacyData& legacy = GetOrCreateLegacyData();
    if (webStream != nullptr)
    {
        const char* url = webStream->GetUrl();
        const EngineString extension = LowerExtensionOf(url);
        // The URL is consulted only when the caller names no type; an explicit type wins over the
        // extension.
        if (audioType == FMOD_SOUND_TYPE_UNKNOWN)
            audioType = GetFormatFromExtension(extension.c_str());
        if (audioType == FMOD_SOUND_TYPE_UNKNOWN)
        {
            ErrorStringObject(
                Format("Unable to determine the audio type from the URL (%s) . Please specify the type.", url)
                    .c_str(),
                GetInstanceID());
            return false;
        }
        if (stream && IsTrackerType(audioType))
        {
            ErrorStringObject(
                "Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime but must be fully "
                "downloaded before they can play.",
                GetInstanceID());
            return false;
        }
        // Applies whether or not streaming was asked for, and also when the caller passed the ogg
        // type explicitly.
        if (audioType == FMOD_SOUND_TYPE_OGG)
        {
            ErrorStringObject(
                Format("Streaming of '%s' on this platform is not supported", extension.c_str()).c_str(),
                GetInstanceID());
            return false;
        }
        // The clip holds one web stream at a time, so the old one is given back first. The Retain
        // below is paired with the Release in DetachWebStream.
        DetachWebStream();
        webStream->Retain();
        webStream->SetAudioClip(this);
        legacy.webStream = webStream;
        legacy.audioType = audioType;
        legacy.streamWhileDownloading = stream;
        legacy.compressed = compressed;
        {
            // The inner scope ends the lock before LoadSound, so a read callback that runs while
            // the sound is being opened does not wait on this thread.
            const QueuedAudioLock lock;
            legacy.queuedAudioData.reserve(kWebStreamQueueReserve);
        }
        LoadSound();
    }
    else if (queueSource != nullptr)
    {
        legacy.queueSource = queueSource;
        LoadSound();
    }
    return true;
}

bool AudioClip::GetQueuedAudioData(void** buffer, unsigned int length)
{
    if (!IsAudioEnabled())
        return false;
    if (m_LegacyData == nullptr)
    {
        ReportNonLegacy(this, "bool AudioClip::GetQueuedAudioData(void **, unsigned int)");
        return false;
    }
    // One lock covers the size check, the copy and the erase. An append between them could move
    // the storage while it is being copied.
    const QueuedAudioLock lock;
    dynamic_array<uint8_t>& queue = m_LegacyData->queuedAudioData;
    // All or nothing: with 6000 bytes queued, a request for 4096 succeeds and leaves 1904, and the
    // next request for 4096 fails and leaves those 1904 for later.
    if (queue.size() < length)
        return false;
    std::memcpy(*buffer, queue.data(), length);
    queue.erase(queue.begin(), queue.begin() + length);
    return true;
}

void AudioClip::QueueAudioData(const void* data, size_t length)
{
    LegacyData& legacy = GetOrCreateLegacyData();
    // Taken before the insert because growing the array may reallocate it while the kit's thread
    // is reading.
    const QueuedAudioLock lock;
    const auto* bytes = static_cast<const uint8_t*>(data);
    legacy.queuedAudioData.insert(legacy.queuedAudioData.end(), bytes, bytes + length);
}

FMOD_RESULT AudioClip::pcmread(FMOD_SOUND* sound, void* data, unsigned int length)
{
    void* userData = nullptr;
    if (sound != nullptr)
        static_cast<FMOD::Sound*>(sound)->getUserData(&userData);
    // The queue sound's user data is read as the clip itself, unlike script sounds, whose user
    // data is a tagged instance record that ScriptClipOf unpacks.
    auto* clip = static_cast<AudioClip*>(userData);
    if (clip == nullptr)
        return FMOD_ERR_FILE_NOT_FOUND;
    if (clip->m_LegacyData == nullptr)
    {
        ReportNonLegacy(clip, "static FMOD_RESULT AudioClip::pcmread(FMOD_SOUND *, void *, unsigned int)");
        return FMOD_ERR_NOT_READY;
    }
    // Too few queued bytes are reported as not ready and the buffer is left untouched; nothing is
    // consumed, so a later read can still get them.
    return clip->GetQueuedAudioData(&data, length) ? FMOD_OK : FMOD_ERR_NOT_READY;
}

bool AudioClip::LoadAudioData()
{
    if (!IsAudioEnabled())
        return true;
    if (m_PreloadAudioData || m_LoadedOnDemand)
        return false;
    // Has to be set before the call below, because CreateStreamedSound refuses a clip that does
    // not preload while this flag is false. The result true means the request was taken, not that
    // the sound opened.
    m_LoadedOnDemand = true;
    CreateStreamedSound();
    if (SoundManager* manager = GetSoundManager())
        manager->RegisterModifiedClip(*this);
    return true;
}

bool AudioClip::UnloadAudioData()
{
    if (!IsAudioEnabled())
        return true;
    if (m_PreloadAudioData)
    {
        ErrorStringObject(
            "Currently only clips that are not pre-loaded can be unloaded via UnloadAudioData().",
            GetInstanceID());
        return false;
    }
    if (!m_LoadedOnDemand)
        return false;
    // Loaded and failed are the two finished states. In other states the warning is logged, but
    // the unload still goes ahead.
    const SoundLoadState state = m_Sound.GetLoadState();
    if (state != kSoundLoaded && state != kSoundFailed)
        WarningStringObject(
            "Dynamically unloading a sound that hasn't finished loading yet. If you see this message a "
            "lot, some scripts may be doing too many dynamic load/unload operations which will "
            "negatively affect performance.",
            GetInstanceID());
    // With the flag cleared, CreateStreamedSound will not open the clip again until LoadAudioData
    // sets it.
    m_LoadedOnDemand = false;
    if (SoundManager* manager = GetSoundManager())
        manager->UnloadDynamicClip(*this);
    return true;
}

SoundChannel AudioClip::CreateChannel(bool paused, uint64_t startTime)
{
    if (!IsAudioEnabled())
        return SoundChannel();
    // Only the resource path is tried here. A clip fed by a web stream, a queue or script
    // callbacks needs an earlier LoadSound to have a sound.
    if (m_Sound.IsNull())
        CreateStreamedSound();
    SoundChannel channel = m_Sound.CreateChannel(paused);
    // The kit takes the 64-bit clock as two 32-bit halves, high one first: a start time of
    // 4294967808 is passed as 1 and 512.
    if (channel.IsValid() && startTime != 0)
        ReportKitCall(channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_START,
                                        static_cast<unsigned int>(startTime >> 32),
                                        static_cast<unsigned int>(startTime & 0xFFFFFFFFu)),
                      kAudioClipSource, __LINE__,
                      "channel->setDelay (FMOD_DELAYTYPE_DSPCLOCK_START, Oxlen_HiWord(startTime), "
                      "Oxlen_LoWord(startTime))",
                      GetInstanceID());
    return channel;
}

void RegisterAudioClipClass()
{
    RegisterClassOf<AudioClip>();
}

namespace
{
constexpr const char* kScriptClipSource = "Runtime/Audio/clips/AudioClip.cpp";
// Open-user sounds of clips made by script code: a stream (0x4D2) or a sample (0x552), software, 3D, looping.
constexpr FMOD_MODE kScriptStreamMode =
    FMOD_MODE_OPEN_USER | FMOD_MODE_STREAM | FMOD_MODE_SOFTWARE | FMOD_MODE_3D | FMOD_LOOP_NORMAL;
constexpr FMOD_MODE kScriptSampleMode =
    FMOD_MODE_OPEN_USER | FMOD_MODE_SAMPLE | FMOD_MODE_SOFTWARE | FMOD_MODE_3D | FMOD_LOOP_NORMAL;

// The clip of the kit sound's instance record, or null when the user data is no such record.
AudioClip* ScriptClipOf(FMOD_SOUND* sound)
{
    void* userData = nullptr;
    if (sound == nullptr || static_cast<FMOD::Sound*>(sound)->getUserData(&userData) != FMOD_OK)
        return nullptr;
    // The tag check makes the cast valid: user data that is not a sound instance record comes back
    // as null. A record without a clip gives null as well.
    auto* instance =
        static_cast<SoundHandle::Instance*>(SoundUserDataObject(userData, SoundInstanceUserDataTag()));
    return instance != nullptr ? static_cast<AudioClip*>(instance->m_Clip) : nullptr;
}

// Runs the method of the clip's script object with the argument the filler adds, attached to the script
// runtime on a thread other than the main one; a script exception is logged with the clip.
template <typename AddArgument>
bool InvokeScriptClipMethod(AudioClip& clip, const char* method, AddArgument addArgument)
{
    // Attaches only a thread that is not yet known to the script runtime, and remembers having
    // done so. A thread that was already attached is thus left attached at the end.
    const bool attach = !Thread::CurrentThreadIsMainThread() && ScriptingThreadCurrent() == nullptr;
    if (attach && AttachCurrentThreadCounted(ScriptingGetDomain()) == nullptr)
        return false;
    ScriptingObject* wrapper = clip.GetCachedScriptObject();
    bool invoked = false;
    // A clip without a script object skips the call but does not return here, so the detach below
    // is still reached.
    if (wrapper != nullptr)
    {
        ScriptingInvocation invocation(ScriptingObjectGetClass(wrapper), method);
        invocation.target = wrapper;
        invocation.logObjectID = clip.GetInstanceID();
        addArgument(invocation.Arguments());
        ScriptingObject* exception = nullptr;
        if (invocation.Check())
        {
            invocation.Invoke(&exception);
            // True only when the method passed the check and ran without an exception; the read
            // callback relies on this before it copies samples.
            invoked = exception == nullptr;
        }
    }
    if (attach)
        DetachCurrentThreadCounted();
    return invoked;
}
} // namespace

SoundHandle AudioClip::CreateScriptSound()
{
    SoundManager* manager = GetSoundManager();
    if (manager == nullptr)
        return SoundHandle();
    // Rounded, not truncated, because a float length often falls just below the intended frame:
    // 0.7 s at 44100 Hz computes to about 30869.9995 and must give 30870.
    const auto samples = static_cast<unsigned int>(std::lround(static_cast<double>(m_Length) * m_Frequency));
    FMOD_CREATESOUNDEXINFO info{};
    info.cbsize = kCreateSoundInfoSize;
    // Length in bytes over all channels: 2 channels of 30870 frames at 4 bytes make 246960. The 4
    // matches the float samples that ScriptPCMReadCallback copies.
    info.length = static_cast<unsigned int>(m_Channels) * samples * 4u;
    info.defaultfrequency = m_Frequency;
    info.numchannels = m_Channels;
    info.format = m_LegacyData->sampleFormat;
    info.suggestedsoundtype = m_LegacyData->audioType;
    info.pcmreadcallback = &AudioClip::ScriptPCMReadCallback;
    info.pcmsetposcallback = &AudioClip::ScriptPCMSetPositionCallback;
    const FMOD_MODE mode = m_LegacyData->scriptStream ? kScriptStreamMode : kScriptSampleMode;
    // The result only decides whether an error is logged. Whether the clip counts as loaded is
    // settled by LoadSound, which looks at the returned handle.
    const FMOD_RESULT result = manager->createSound(GetName(), mode, &info, m_Sound, 0, this);
    if (result != FMOD_OK)
        ErrorStringObject(Format("%s(%d) : Error executing %s (%s)", kScriptClipSource, __LINE__,
                                 "GetSoundManager()->createSound(GetName(), mode, &exinfo, m_Sound, 0, this)",
                                 FMOD_ErrorString(result))
                              .c_str(),
                          GetInstanceID());
    return m_Sound;
}

FMOD_RESULT AudioClip::ScriptPCMReadCallback(FMOD_SOUND* sound, void* data, unsigned int length)
{
    AudioClip* clip = ScriptClipOf(sound);
    if (clip == nullptr)
        return FMOD_ERR_FILE_END;
    if (clip->m_LegacyData == nullptr)
    {
        ReportNonLegacy(
            clip, "static FMOD_RESULT AudioClip::ScriptPCMReadCallback(FMOD_SOUND *, void *, unsigned int)");
        return FMOD_OK;
    }
    // The kit counts in bytes and the script in samples, so a request for 4096 bytes asks the
    // script for an array of 1024 floats, covering all channels together.
    const uint32_t count = length / sizeof(float);
    AudioScriptBuffers& buffers = GetAudioManager().GetScriptBuffers();
    // The array comes from the audio manager's shared buffers. The lock is held through the script
    // call and the copy, so that another clip's callback cannot overwrite the samples in between.
    ScopedMutexLock lock(buffers.GetPCMLock());
    ScriptingArray* samples = buffers.GetPCMArray(count);
    if (samples == nullptr)
        return FMOD_OK;
    // Copies only after a successful call. If the script method is missing or throws, the kit's
    // buffer keeps its contents and the callback still returns FMOD_OK.
    if (InvokeScriptClipMethod(*clip, "InvokePCMReadCallback",
                               [samples](ScriptingArguments& arguments) { arguments.AddArray(samples); }))
        std::memcpy(data, ScriptingArrayElementAddress(samples, 0, sizeof(float)), count * sizeof(float));
    return FMOD_OK;
}

FMOD_RESULT AudioClip::ScriptPCMSetPositionCallback(FMOD_SOUND* sound, int, unsigned int position,
                                                    FMOD_TIMEUNIT)
{
    AudioClip* clip = ScriptClipOf(sound);
    if (clip == nullptr)
        return FMOD_ERR_FILE_SEEK;
    if (clip->m_LegacyData == nullptr)
    {
        ReportNonLegacy(
            clip, "static FMOD_RESULT AudioClip::ScriptPCMSetPositionCallback(FMOD_SOUND *, int, unsigned "
                  "int, FMOD_TIMEUNIT)");
        return FMOD_OK;
    }
    // No shared array is involved, so the PCM lock is not taken. The script's outcome is ignored:
    // an exception in the method does not make the seek fail.
    InvokeScriptClipMethod(*clip, "InvokePCMSetPositionCallback",
                           [position](ScriptingArguments& arguments)
                           { arguments.AddInt(static_cast<int32_t>(position)); });
    return FMOD_OK;
}
