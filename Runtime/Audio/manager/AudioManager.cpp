/*
 * Starts, configures, restarts and closes the sound kit, and owns what hangs on it: the channel
 * groups, the master unit, the sound manager, the effect registry and the script buffers.
 * AwakeFromLoad drives it: it starts the kit through InitFMOD and InitNormal, or restarts it
 * through ReloadFMODSounds when the stored kit settings differ from the active ones, then applies
 * volume and 3D settings. CloseFMOD takes down users of the kit before the kit itself but keeps
 * the system object, so InitFMOD can start it again. A null master group marks the kit as not
 * running.
 */
#include "Runtime/Audio/manager/AudioManager.h"
#include "Platform/FMOD/Debug.h"
#include "Platform/FMOD/ErrorText.h"
#include "Runtime/Audio/clips/AudioClip.h"
#include "Runtime/Audio/clips/WebStreamFile.h"
#include "Runtime/Audio/filters/AudioCustomFilter.h"
#include "Runtime/Audio/filters/AudioScriptBuffers.h"
#include "Runtime/Audio/listener/AudioListener.h"
#include "Runtime/Audio/manager/AudioClock.h"
#include "Runtime/Audio/manager/FMODHooks.h"
#include "Runtime/Audio/mixer/AudioMixer.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/Audio/sources/AudioSource.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/foundation/commandline/PlayerCommandLine.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/player/settings/PlayerSettings.h"
#include "Runtime/player/startup/NativePluginRegistry.h"
#include "Runtime/serialization/persistent/PersistentManager.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{
// The output OXLEN_AUDIO_OUTPUT names ("device", "nosound", "capture"), else the chosen one; another value is
// reported and ignored.
FMOD_OUTPUTTYPE ChooseKitOutput(FMOD_OUTPUTTYPE chosen)
{
    const char* named = std::getenv("OXLEN_AUDIO_OUTPUT");
    // Unset and empty are treated alike, so clearing the variable to nothing gives the chosen
    // output without a warning.
    if (named == nullptr || named[0] == '\0')
        return chosen;
    if (std::strcmp(named, "device") == 0)
        return FMOD_OUTPUTTYPE_DEVICE;
    if (std::strcmp(named, "nosound") == 0)
        return FMOD_OUTPUTTYPE_NOSOUND;
    if (std::strcmp(named, "capture") == 0)
        return FMOD_OUTPUTTYPE_CAPTURE;
    WarningString(
        Format("OXLEN_AUDIO_OUTPUT \"%s\" is none of device, nosound and capture: ignored.", named).c_str());
    return chosen;
}

// Meta flag of the settings shown in the simple editor view.
constexpr TransferMetaFlags kSimpleEditorFlag = 0x800;
// Where the reports of failing kit calls say they come from.
constexpr const char* kSourcePath = "Runtime/Audio/manager/AudioManager.cpp";
// Counted in raw bytes of the file as stored, not in decoded samples.
constexpr unsigned int kStreamBufferBytes = 64000;
// AudioScriptBuffers reads this count back from the kit and sizes its filter array by it, so a
// higher value enlarges that array too.
constexpr int kMaximumInputChannels = 8;
// The audio-session categories the platform data carries (kept by the kit, unused on this platform).
constexpr uint32_t kSessionPlayAndRecord = 4;
constexpr uint32_t kSessionMixWithOthers = 2;
constexpr uint32_t kSessionSoloAmbient = 1;
// RerouteReverbDSP finds the unit by this exact text, so it must equal the name the kit reports.
constexpr const char* kReverbUnitName = "SFX Reverb";
constexpr size_t kEffectRegistryCapacity = 1024;
// The sounds of run-time clips: a web stream's decode buffer, and the queue sound's endless 16-bit mono data.
constexpr unsigned int kWebStreamDecodeBuffer = 16384;
// At 22050 Hz, 4096 samples are about 0.19 seconds of sound for each refill.
constexpr unsigned int kQueueDecodeBuffer = 4096;
constexpr int kQueueFrequency = 22050;
constexpr FMOD_MODE kWebStreamCommonMode =
    FMOD_MODE_IGNORE_TAGS | FMOD_MODE_SOFTWARE | FMOD_MODE_3D | FMOD_LOOP_NORMAL;
constexpr FMOD_MODE kQueueMode = FMOD_MODE_IGNORE_TAGS | FMOD_MODE_OPEN_USER | FMOD_MODE_STREAM |
                                 FMOD_MODE_SOFTWARE | FMOD_MODE_3D | FMOD_LOOP_NORMAL;

// Every live object of the class.
dynamic_array<Object*> LiveObjectsOf(int32_t classID)
{
    dynamic_array<Object*> objects(kMemTempAlloc);
    FindObjectsOfClass(classID, objects, false);
    return objects;
}

dynamic_array<Object*> LiveAudioClips()
{
    return LiveObjectsOf(ClassID::AudioClip);
}

// Reports a failing kit call that start-up survives; answers whether it succeeded.
bool CheckCall(FMOD_RESULT result, int line, const char* call)
{
    // Unlike CheckStep, this leaves the manager's last error untouched and is meant for calls
    // whose failure does not end the work.
    if (result == FMOD_OK)
        return true;
    ErrorString(Format("%s(%d) : Error executing %s (%s)", kSourcePath, line, call, FMOD_ErrorString(result))
                    .c_str());
    return false;
}

// The master DSP's process: advances the shared DSP clock by each block and passes its input on unchanged.
int32_t MasterDSPProcess(AudioEffectState* state, float* in, float* out, uint32_t length, int32_t inChannels,
                         int32_t)
{
    // InitFMOD hands the address of the shared clock to CreateDSP, and it comes back here as the
    // effect data.
    uint64_t& dspClock = static_cast<AudioClock*>(state->effectData)->dspClock;
    // The length counts frames, not floats: a stereo block of 1024 frames adds 1024. The addition
    // is atomic because other threads read the clock while blocks are mixed.
    std::atomic_ref<uint64_t>(dspClock).fetch_add(length, std::memory_order_relaxed);
    // 1024 frames of 2 channels are 8192 bytes. memmove also allows the two buffers to overlap.
    std::memmove(out, in, sizeof(float) * length * static_cast<size_t>(inChannels));
    return 0;
}

AudioEffectDefinition MasterDSPDefinition()
{
    // Zeroed first, so the callbacks and fields not set below are null, and the name copied below
    // keeps its terminator.
    AudioEffectDefinition definition{};
    definition.structSize = sizeof(AudioEffectDefinition);
    definition.parameterStructSize = sizeof(AudioEffectParameterDefinition);
    std::strncpy(definition.name, "MasterDSP", sizeof(definition.name) - 1);
    definition.process = &MasterDSPProcess;
    return definition;
}

// The definitions a plug-in offers.
size_t PluginDefinitions(const NativePluginRecord& plugin, AudioEffectDefinition**& definitions)
{
    definitions = nullptr;
    if (plugin.audioEffectDefinitions == nullptr)
        return 0;
    const int32_t count = plugin.audioEffectDefinitions(&definitions);
    // A plug-in that reports a count but sets no array, or a count of 0 or less, offers nothing.
    return definitions != nullptr && count > 0 ? static_cast<size_t>(count) : 0;
}

// The eight bytes of platform data init takes: the audio-session category, then two flag bytes.
void FillDriverData(uint8_t (&data)[8])
{
    const PlayerSettings* settings = FindPlayerSettings();
    const bool recording = settings != nullptr && settings->GetPrepareIOSForRecording();
    const bool overrideMusic = settings != nullptr && settings->GetOverrideIPodMusic();
    // Recording wins when both settings are on. Without player settings both read as off, which
    // gives category 1 with the byte at index 5 set to 1.
    const uint32_t category = recording       ? kSessionPlayAndRecord
                              : overrideMusic ? kSessionMixWithOthers
                                              : kSessionSoloAmbient;
    // Copied in the machine's byte order. With only the music override on, a little-endian machine
    // gets 2 in the first byte and 0 in the other seven.
    std::memcpy(data, &category, sizeof(category));
    data[4] = 0;
    data[5] = overrideMusic ? 0 : 1;
    data[6] = 0;
    data[7] = 0;
}
} // namespace

AudioManager::AudioManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

void AudioManager::Reset()
{
    Super::Reset();
    m_Volume = 1.0f;
    m_RolloffScale = 1.0f;
    m_DopplerFactor = 1.0f;
    // Only the wanted settings are reset. m_Active still describes the running kit, and the
    // difference between the two is what makes AwakeFromLoad restart it.
    m_Configured = KitSettings{};
    m_Configured.virtualVoiceCount = 512;
    m_SpatializerPlugin.clear();
    m_DisableAudio = false;
}

void AudioManager::CheckConsistency()
{
    Super::CheckConsistency();
    // A stored value that is no number (NaN) passes a clamp unchanged; it reads as the default instead.
    const auto clampStored = [](float value, float low, float high, float fallback)
    { return std::isnan(value) ? fallback : std::clamp(value, low, high); };
    // A stored volume of 1.7 becomes 1, and one of -0.5 becomes 0.
    m_Volume = clampStored(m_Volume, 0.0f, 1.0f, 1.0f);
    m_RolloffScale = clampStored(m_RolloffScale, 0.0f, 10.0f, 1.0f);
    m_DopplerFactor = clampStored(m_DopplerFactor, 0.0f, 10.0f, 1.0f);
    m_Configured.speakerMode = std::clamp(m_Configured.speakerMode, 1, 7);
    // 0 stays allowed for the rate and the buffer size, since InitNormal reads it as a wish to
    // keep the kit's own value.
    m_Configured.sampleRate = std::clamp(m_Configured.sampleRate, 0, 96000);
    m_Configured.dspBufferSize = std::clamp(m_Configured.dspBufferSize, 0, 8192);
    m_Configured.virtualVoiceCount = std::clamp(m_Configured.virtualVoiceCount, 1, 4095);
    m_Configured.realVoiceCount = std::clamp(m_Configured.realVoiceCount, 1, 255);
}

template <typename TransferFunction> void AudioManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The strings are the names of the stored fields, and their mixed spelling belongs to the
    // stored form. Renaming one to match its member would change that form, as would moving a
    // line.
    transfer.Transfer(m_Volume, "m_Volume", kSimpleEditorFlag);
    transfer.Transfer(m_RolloffScale, "Rolloff Scale");
    transfer.Transfer(m_DopplerFactor, "Doppler Factor");
    transfer.Transfer(m_Configured.speakerMode, "Default Speaker Mode");
    transfer.Transfer(m_Configured.sampleRate, "m_SampleRate");
    transfer.Transfer(m_Configured.dspBufferSize, "m_DSPBufferSize");
    transfer.Transfer(m_Configured.virtualVoiceCount, "m_VirtualVoiceCount");
    transfer.Transfer(m_Configured.realVoiceCount, "m_RealVoiceCount");
    transfer.Transfer(m_SpatializerPlugin, "m_SpatializerPlugin");
    transfer.Transfer(m_DisableAudio, "m_DisableAudio");
    transfer.Align();
}

OXLEN_DEFINE_TRANSFER_WITH(AudioManager, Transfer, GlobalGameManager::Transfer)

bool AudioManager::CheckStep(FMOD_RESULT result, const char* message)
{
    // For start-up steps that must succeed. A failure is logged and also kept as the manager's
    // last error, and the caller is expected to give up on false.
    if (result == FMOD_OK)
        return true;
    m_LastErrorText = FMOD_ErrorString(result);
    m_LastErrorCode = result;
    ErrorString(Format("%s%s", message, m_LastErrorText.c_str()).c_str());
    return false;
}

// Starts the kit in a fixed order: system object, settings and init, callbacks, clock, master
// unit, groups, reverb, sound manager. A failed step returns false and leaves what was made so far
// in place; CloseFMOD is what clears it before another attempt.
bool AudioManager::InitFMOD()
{
    if (m_DisableAudio)
        return false;

    const EngineString debugLevel = GetValueForCommandLineArgument("fmoddebuglevel");
    FMOD::Debug_SetLevel(static_cast<FMOD_DEBUGLEVEL>(std::atoi(debugLevel.c_str())));

    // CloseFMOD closes the system but does not release it, so a restart finds it here and skips
    // the hooks, which are installed once for each system object.
    if (m_FMODSystem == nullptr)
    {
        // The kit accepts its memory functions only before it has made anything, so this comes
        // before System_Create.
        FMOD::Memory_Initialize(nullptr, 0, &FMODAllocate, &FMODReallocate, &FMODFree, FMOD_MEMORY_ALL);
        if (!CheckStep(FMOD::System_Create(&m_FMODSystem), "FMOD failed to initialize ... "))
            return false;
        CheckCall(
            m_FMODSystem->setFileSystem(&FMODFileOpen, &FMODFileClose, &FMODFileRead, &FMODFileSeek, -1),
            __LINE__, "m_FMODSystem->setFileSystem(...)");
    }

    if (!InitNormal())
        return false;
    if (!CheckStep(m_FMODSystem->setStreamBufferSize(kStreamBufferBytes, FMOD_TIMEUNIT_RAW_BYTES),
                   "FMOD failed to initialize ... "))
        return false;
    if (!CheckStep(m_FMODSystem->setCallback(&AudioManager::DeviceChangeCallback),
                   "FMOD failed to setup system callbacks ... "))
        return false;
    if (!CheckStep(m_FMODSystem->set3DRolloffCallback(&AudioManager::RolloffCallback),
                   "FMOD failed to setup channel callbacks ... "))
        return false;
    if (!CheckStep(m_FMODSystem->getMasterChannelGroup(&m_ChannelGroup_FMODMaster),
                   "FMOD failed to setup channel groups ... "))
        return false;

    AudioClock& clock = GetAudioClock();
    int sampleRate = 0;
    m_FMODSystem->getSoftwareFormat(&sampleRate, nullptr, nullptr, nullptr, nullptr, nullptr);
    unsigned int clockHigh = 0;
    unsigned int clockLow = 0;
    m_FMODSystem->getDSPClock(&clockHigh, &clockLow);
    WriteClockField(clock.sampleRate, static_cast<uint32_t>(sampleRate));
    WriteClockField(clock.dspBufferSize, static_cast<uint32_t>(m_Configured.dspBufferSize));
    // The kit gives its clock as two 32-bit halves: high 1 and low 5 make 4294967301. The value is
    // stored before the master unit joins the network, because a plain store afterwards could wipe
    // out a block that unit had just added.
    WriteClockField(clock.dspClock, (static_cast<uint64_t>(clockHigh) << 32) | clockLow);

    // The entry outlives restarts and is deleted in CleanupBeforeDestroy; only the unit made from
    // it belongs to one run of the kit.
    if (m_MasterDSPEntry == nullptr)
        m_MasterDSPEntry =
            OXLEN_NEW(AudioEffectEntry, kMemAudio, AudioEffectWrapper::Create(MasterDSPDefinition()));
    m_MasterDSP = m_MasterDSPEntry->CreateDSP(*m_FMODSystem, &clock, nullptr, nullptr);
    // Start-up goes on without the unit, but then nothing here advances the shared clock after its
    // first value.
    if (m_MasterDSP != nullptr)
        CheckCall(m_ChannelGroup_FMODMaster->addDSP(m_MasterDSP, nullptr), __LINE__,
                  "m_ChannelGroup_FMODMaster->addDSP(m_MasterDSP, NULL)");

    const char* groupsMessage = "FMOD failed to setup channel groups ... ";
    // Builds two chains under the master group: FX_IgnoreVol holds FX_UseVol, and NoFX_IgnoreVol
    // holds NoFX_UseVol. The master volume is set on the two inner groups alone, so sounds placed
    // directly in an outer group do not follow it. Listener filters sit on FX_IgnoreVol and
    // therefore process the sounds of both FX groups, while the NoFX chain bypasses them.
    if (!CheckStep(m_FMODSystem->createChannelGroup("FX_IgnoreVol", &m_ChannelGroup_FX_IgnoreVolume),
                   groupsMessage) ||
        !CheckStep(m_FMODSystem->createChannelGroup("FX_UseVol", &m_ChannelGroup_FX_UseVolume),
                   groupsMessage) ||
        !CheckStep(m_FMODSystem->createChannelGroup("NoFX_IgnoreVol", &m_ChannelGroup_NoFX_IgnoreVolume),
                   groupsMessage) ||
        !CheckStep(m_FMODSystem->createChannelGroup("NoFX_UseVol", &m_ChannelGroup_NoFX_UseVolume),
                   groupsMessage) ||
        !CheckStep(m_ChannelGroup_FMODMaster->addGroup(m_ChannelGroup_FX_IgnoreVolume), groupsMessage) ||
        !CheckStep(m_ChannelGroup_FX_IgnoreVolume->addGroup(m_ChannelGroup_FX_UseVolume), groupsMessage) ||
        !CheckStep(m_ChannelGroup_FMODMaster->addGroup(m_ChannelGroup_NoFX_IgnoreVolume), groupsMessage) ||
        !CheckStep(m_ChannelGroup_NoFX_IgnoreVolume->addGroup(m_ChannelGroup_NoFX_UseVolume), groupsMessage))
        return false;

    RerouteReverbDSP();
    m_Active = m_Configured;
    // Made last and on the running system, which CloseFMOD mirrors by deleting it before it closes
    // that system.
    m_SoundManager = OXLEN_NEW(SoundManager, kMemAudio, *m_FMODSystem);
    return true;
}

// Chooses output, speaker mode, block length, sample rate and voice counts, then calls init. The
// order matters, since the kit takes these settings only while it is not initialised.
bool AudioManager::InitNormal()
{
    const FMOD_OUTPUTTYPE output = ChooseKitOutput(m_KitOutput);
    if (output != FMOD_OUTPUTTYPE_DEVICE &&
        !CheckStep(m_FMODSystem->setOutput(output), "FMOD failed to initialize ... "))
        return false;
    int driverCount = 0;
    if (!CheckStep(m_FMODSystem->getNumDrivers(&driverCount), "FMOD failed to get number of drivers ... "))
        return false;
    // A machine without a sound device still gets a working kit, one that mixes to no output, so
    // sounds can play and finish unheard.
    if (driverCount == 0 || m_DisableAudio)
    {
        if (!CheckStep(m_FMODSystem->setOutput(FMOD_OUTPUTTYPE_NOSOUND),
                       "FMOD failed to initialize nosound device ... "))
            return false;
    }

    int driver = 0;
    FMOD_SPEAKERMODE driverSpeakerMode = FMOD_SPEAKERMODE_STEREO;
    if (!CheckStep(m_FMODSystem->getDriver(&driver), "FMOD failed to get driver capabilities ... ") ||
        !CheckStep(m_FMODSystem->getDriverCaps(driver, &m_DriverCaps, nullptr, &driverSpeakerMode),
                   "FMOD failed to get driver capabilities ... "))
        return false;
    m_DriverSpeakerMode = driverSpeakerMode;

    m_Active = m_Configured;
    // The speaker mode is lowered to what the driver reports: 6 on a driver reporting 2 becomes 2,
    // while 2 on a driver reporting 6 stays 2. The matrix stereo mode is exempt from this. Only
    // the local copy changes, so m_Configured still equals m_Active and the lowering does not
    // cause a restart at the next load.
    int32_t speakerMode = m_Configured.speakerMode;
    if (speakerMode != FMOD_SPEAKERMODE_MATRIX_STEREO && m_DriverSpeakerMode < speakerMode)
        speakerMode = m_DriverSpeakerMode;

    HasCommandLineArgument("fmodprofiler");

    uint8_t driverData[8];
    FillDriverData(driverData);

    if (m_FMODSystem->setSpeakerMode(static_cast<FMOD_SPEAKERMODE>(speakerMode)) != FMOD_OK)
    {
        WarningString("FMOD could not set speaker mode to the one specified in the project settings. Falling "
                      "back to stereo.");
        if (!CheckStep(m_FMODSystem->setSpeakerMode(FMOD_SPEAKERMODE_STEREO),
                       "FMOD failed to set speaker mode ... "))
            return false;
    }

    if (m_Configured.dspBufferSize != 0)
    {
        unsigned int bufferLength = 0;
        int bufferCount = 0;
        // The buffer count is read only to be handed back, so that just the block length changes.
        if (!CheckStep(m_FMODSystem->getDSPBufferSize(&bufferLength, &bufferCount),
                       "FMOD failed to get DSP Buffer size ... ") ||
            !CheckStep(m_FMODSystem->setDSPBufferSize(static_cast<unsigned int>(m_Configured.dspBufferSize),
                                                      bufferCount),
                       "FMOD failed to set DSP Buffer size ... "))
            return false;
    }

    int currentRate = 0;
    FMOD_SOUND_FORMAT format = FMOD_SOUND_FORMAT_NONE;
    FMOD_DSP_RESAMPLER resampler = FMOD_DSP_RESAMPLER_LINEAR;
    if (!CheckStep(
            m_FMODSystem->getSoftwareFormat(&currentRate, &format, nullptr, nullptr, &resampler, nullptr),
            "FMOD failed to get driver capabilities ... "))
        return false;
    // The current rate serves twice: as the choice when 0 is configured, and as the second try
    // when the kit refuses the configured one. With 96000 configured and refused on a kit at
    // 48000, start-up goes on at 48000.
    const int requestedRate = m_Configured.sampleRate != 0 ? m_Configured.sampleRate : currentRate;
    FMOD_RESULT result =
        m_FMODSystem->setSoftwareFormat(requestedRate, format, 0, kMaximumInputChannels, resampler);
    if (result == FMOD_ERR_INVALID_PARAMETER)
        result = m_FMODSystem->setSoftwareFormat(currentRate, format, 0, kMaximumInputChannels, resampler);
    if (!CheckStep(result, "FMOD failed to get driver capabilities ... "))
        return false;

    // Limits how many voices are mixed at once. The larger virtual count given to init limits how
    // many can be playing, with those over the real count tracked but not heard.
    if (!CheckStep(m_FMODSystem->setSoftwareChannels(m_Configured.realVoiceCount),
                   "FMOD failed to set software channel count ... "))
        return false;

    if (m_FMODSystem->init(m_Configured.virtualVoiceCount, FMOD_INIT_DEFAULT, driverData) != FMOD_OK)
    {
        ErrorString("FMOD failed to initialize the output device, attempting to initialize the null output.");
        // The result is not looked at here, because the second init decides whether start-up can
        // go on.
        m_FMODSystem->setOutput(FMOD_OUTPUTTYPE_NOSOUND);
        if (!CheckStep(m_FMODSystem->init(m_Configured.virtualVoiceCount, FMOD_INIT_DEFAULT, driverData),
                       "FMOD failed to initialize ... "))
            return false;
    }
    return true;
}

void AudioManager::RerouteReverbDSP()
{
    if (m_FMODSystem == nullptr || m_ChannelGroup_FMODMaster == nullptr)
        return;
    // Brings the kit's network up to date before it is walked.
    m_FMODSystem->update();
    FMOD::DSP* dspMaster = nullptr;
    CheckCall(m_ChannelGroup_FMODMaster->getDSPHead(&dspMaster), __LINE__,
              "m_ChannelGroup_FMODMaster->getDSPHead(&dspMaster)");
    if (dspMaster == nullptr)
        return;
    // The walk needs two places: the unit the master head feeds, where the reverb is looked for,
    // and a unit two steps below the head, where it will be connected. If either cannot be found,
    // the network is left as it was.
    FMOD::DSP* dspMasterParent = nullptr;
    CheckCall(dspMaster->getOutput(0, &dspMasterParent, nullptr), __LINE__,
              "dspMaster->getOutput(0, &dspMasterParent, NULL)");
    if (dspMasterParent == nullptr)
        return;
    FMOD::DSP* dspTarget = nullptr;
    CheckCall(dspMaster->getInput(0, &dspTarget, nullptr), __LINE__,
              "dspMaster->getInput(0, &dspTarget, NULL)");
    if (dspTarget == nullptr)
        return;
    FMOD::DSP* below = nullptr;
    CheckCall(dspTarget->getInput(0, &below, nullptr), __LINE__, "dspTarget->getInput(0, &dspTarget, NULL)");
    dspTarget = below;
    if (dspTarget == nullptr)
        return;
    int numInputs = 0;
    CheckCall(dspMasterParent->getNumInputs(&numInputs), __LINE__,
              "dspMasterParent->getNumInputs(&numInputs)");
    for (int n = 0; n < numInputs; ++n)
    {
        FMOD::DSP* dspToBeRerouted = nullptr;
        CheckCall(dspMasterParent->getInput(n, &dspToBeRerouted, nullptr), __LINE__,
                  "dspMasterParent->getInput(n, &dspToBeRerouted, NULL)");
        if (dspToBeRerouted == nullptr)
            return;
        char namebuf[32] = {};
        CheckCall(dspToBeRerouted->getInfo(namebuf, nullptr, nullptr, nullptr, nullptr), __LINE__,
                  "dspToBeRerouted->getInfo(namebuf, NULL, NULL, NULL, NULL)");
        if (std::strcmp(namebuf, kReverbUnitName) != 0)
            continue;
        // The flags cut the outputs and keep the inputs, so whatever feeds the reverb stays
        // connected.
        CheckCall(dspToBeRerouted->disconnectAll(false, true), __LINE__,
                  "dspToBeRerouted->disconnectAll(false, true)");
        // As an input of a unit below the master head, the reverb now passes through the head with
        // the rest of the sound, and so through whatever processes the master group.
        CheckCall(dspTarget->addInput(dspToBeRerouted, nullptr), __LINE__,
                  "dspTarget->addInput(dspToBeRerouted, NULL)");
        // Cutting the reverb loose changed the parent's list of inputs, so the loop's index and
        // count no longer fit it.
        return;
    }
}

void AudioManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // The script arrays follow the script domain: made again when its tables are rebuilt.
    if (!m_ScriptBuffersCallbackRegistered)
        m_ScriptBuffersCallbackRegistered = GetGlobalCallbacks().Register(
            kScriptDomainReloadCallbacks, &AudioManager::ReallocateScriptBuffers);
    if (m_DisableAudio)
        return;
    // Without a running system; a start-up that stopped part-way may have left the system initialised and
    // some groups made, so that attempt is closed before the next.
    if (m_ChannelGroup_FMODMaster == nullptr)
    {
        CloseFMOD();
        InitFMOD();
        m_ListenerPause = false;
        if (m_ChannelGroup_FMODMaster == nullptr)
            return;
    }
    // Covers only the settings that need a new init. Changing the configured sample rate from 0 to
    // 48000 restarts the kit, while a new volume is simply applied below. Right after a successful
    // InitFMOD the two are equal, so there is no second start.
    if (!(m_Configured == m_Active))
    {
        ReloadFMODSounds();
        if (m_ChannelGroup_FMODMaster == nullptr)
            return;
    }
    m_AppliedVolume = m_Volume;
    // The same volume goes to both UseVol groups, so sounds with and without listener effects stay
    // in balance.
    CheckCall(m_ChannelGroup_FX_UseVolume->setVolume(m_Volume), __LINE__,
              "m_ChannelGroup_FX_UseVolume->setVolume(m_Volume)");
    CheckCall(m_ChannelGroup_NoFX_UseVolume->setVolume(m_Volume), __LINE__,
              "m_ChannelGroup_NoFX_UseVolume->setVolume(m_Volume)");
    CheckCall(m_FMODSystem->set3DSettings(m_DopplerFactor, 1.0f, m_RolloffScale), __LINE__,
              "m_FMODSystem->set3DSettings(m_DopplerFactor, 1.0f, m_RolloffScale)");
}

void AudioManager::ReleaseChannelGroups()
{
    // Addresses of the members are listed, so the loop can release each group and also clear the
    // member that pointed to it. Start-up may have stopped early, hence the null test.
    FMOD::ChannelGroup** groups[] = {&m_ChannelGroup_FX_IgnoreVolume, &m_ChannelGroup_NoFX_IgnoreVolume,
                                     &m_ChannelGroup_FX_UseVolume, &m_ChannelGroup_NoFX_UseVolume};
    for (FMOD::ChannelGroup** group : groups)
    {
        if (*group != nullptr)
            CheckCall((*group)->release(), __LINE__, "group->release()");
        *group = nullptr;
    }
    if (m_MasterDSP != nullptr)
        CheckCall(m_MasterDSP->release(), __LINE__, "m_MasterDSP->release()");
    m_MasterDSP = nullptr;
    // The master group is the kit's own and is only forgotten, not released. The null tells
    // AwakeFromLoad and RerouteReverbDSP that nothing is running.
    m_ChannelGroup_FMODMaster = nullptr;
}

void AudioManager::CloseFMOD()
{
    // Takes the kit down from the outside in: filters and sources, mixers, groups, clip sounds,
    // sound manager, then the kit. Each of these holds objects of the kit, which would be left
    // dangling if the kit closed first.
    if (m_FMODSystem == nullptr)
        return;
    // The bypass states are read while the units still exist, since the steps below release them.
    // ReloadFMODSounds puts the states back on the new units. A unit whose user data is not its
    // record is passed over.
    AudioCustomFilter::ForEach(
        [](AudioCustomFilter& filter)
        {
            FMOD::DSP* dsp = filter.GetDSP();
            if (dsp == nullptr)
                return;
            void* userData = nullptr;
            if (CheckCall(dsp->getUserData(&userData), __LINE__,
                          "result = dsp->getUserData((void**)&customFilter)") &&
                userData == &filter)
                CheckCall(dsp->getBypass(filter.SavedBypassStateAddress()), __LINE__,
                          "result = dsp->getBypass(&customFilter->m_SavedBypassState)");
        });
    for (Object* source : LiveObjectsOf(ClassID::AudioSource))
        static_cast<AudioSource*>(source)->Cleanup();
    // The kit's close frees every unit: a filter no source released lets go of its unit now and makes it
    // again on its next use.
    AudioCustomFilter::ForEach([](AudioCustomFilter& filter) { filter.Release(); });
    for (IntrusiveListNode<AudioMixer>* node = m_Mixers.Begin(); node != m_Mixers.End();
         node = node->GetNext())
        node->GetOwner()->ReleaseRuntime();
    ReleaseChannelGroups();
    for (Object* clip : LiveAudioClips())
        static_cast<AudioClip*>(clip)->GetSoundHandle().Release();
    OXLEN_DELETE(m_SoundManager, kMemAudio);
    m_SoundManager = nullptr;
    // Closes without releasing: m_FMODSystem stays valid for the next InitFMOD, and only
    // CleanupBeforeDestroy gives it up.
    CheckCall(m_FMODSystem->close(), __LINE__, "m_FMODSystem->close()");
}

void AudioManager::ReloadFMODSounds()
{
    // Restarts the kit under the current settings and rebuilds what the close dropped: clip data
    // first, then listener filters, then sources, which need the clips, and at the end the bypass
    // states of the script filters. Without a system there is nothing to restart.
    if (m_FMODSystem == nullptr)
        return;
    CloseFMOD();
    InitFMOD();
    PersistentManager* persistent = GetPersistentManager();
    for (Object* clip : LiveAudioClips())
    {
        static_cast<AudioClip*>(clip)->m_ModifiedClipsNode.Unlink();
        // Clips made at run time have no file to be read from again.
        if (persistent != nullptr && clip->IsPersistent())
            persistent->ReloadFromDisk(*clip);
    }
    for (IntrusiveListNode<AudioListener>* node = m_Listeners.Begin(); node != m_Listeners.End();
         node = node->GetNext())
        node->GetOwner()->ApplyFilters();
    for (Object* source : LiveObjectsOf(ClassID::AudioSource))
        static_cast<AudioSource*>(source)->AwakeFromLoad(kAwakePlain);
    AudioCustomFilter::ForEach(
        [](AudioCustomFilter& filter)
        {
            // The close released the unit, so this normally makes a new one, which starts out
            // bypassed. Without the calls below, a filter that was running before the restart
            // would stay silent in the chain.
            FMOD::DSP* dsp = filter.GetOrCreateDSP();
            if (dsp == nullptr)
                return;
            void* userData = nullptr;
            const bool readable = CheckCall(dsp->getUserData(&userData), __LINE__,
                                            "result = dsp->getUserData((void**)&customFilter)") &&
                                  userData == &filter;
            if (readable)
                CheckCall(dsp->setBypass(filter.GetSavedBypassState()), __LINE__,
                          "dsp->setBypass(customFilter->m_SavedBypassState)");
            else
                CheckCall(dsp->setBypass(!filter.GetBehaviour()->GetEnabled()), __LINE__,
                          "dsp->setBypass(!behaviour->GetEnabled())");
        });
    // Set before the call, so that the notification finds the change pending.
    m_ConfigurationChangePending = true;
    InvokeOnAudioConfigurationChanged();
}

FMOD::Sound* AudioManager::KeepSoundResult(FMOD_RESULT result, FMOD::Sound* sound)
{
    // Failures are kept as the last error but not logged, unlike in CheckStep. A success leaves an
    // earlier error in place, so the error is meaningful only after a null result.
    if (result == FMOD_OK)
        return sound;
    m_LastErrorText = FMOD_ErrorString(result);
    m_LastErrorCode = result;
    return nullptr;
}

FMOD::Sound* AudioManager::CreateFMODSoundFromWWW(WWW* webStream, FMOD_SOUND_TYPE audioType,
                                                  FMOD_SOUND_FORMAT format, int32_t frequency,
                                                  int32_t channels, bool stream, bool compressed)
{
    if (m_FMODSystem == nullptr || webStream == nullptr)
        return nullptr;
    FMOD_CREATESOUNDEXINFO info{};
    info.cbsize = kCreateSoundInfoSize;
    info.decodebuffersize = kWebStreamDecodeBuffer;
    // Only a hint about the encoding; the format, rate and channel count below matter most for raw
    // data, which has no header to state them.
    info.suggestedsoundtype = audioType;
    info.format = format;
    info.defaultfrequency = frequency;
    info.numchannels = channels;
    info.userdata = webStream;
    info.useropen = &WebStreamFileOpen;
    info.userclose = &WebStreamFileClose;
    info.userread = &WebStreamFileRead;
    info.userseek = &WebStreamFileSeek;
    // Streaming wins over compressed: with both flags set the sound is opened as a stream. With
    // neither, it is decoded into memory as a whole.
    FMOD_MODE mode = kWebStreamCommonMode | (stream       ? FMOD_MODE_STREAM
                                             : compressed ? FMOD_MODE_COMPRESSED_SAMPLE
                                                          : FMOD_MODE_SAMPLE);
    // For MPEG the ignore-tags flag is cleared and the search flag set, so the kit reads the tags
    // and looks further into the data for the first frame.
    if (audioType == FMOD_SOUND_TYPE_MPEG)
        mode = (mode & ~FMOD_MODE_IGNORE_TAGS) | FMOD_MODE_MPEG_SEARCH;
    if (audioType == FMOD_SOUND_TYPE_RAW)
        mode |= FMOD_MODE_RAW;
    FMOD::Sound* sound = nullptr;
    // The stream itself is the name its file callbacks open.
    const FMOD_RESULT result =
        m_FMODSystem->createSound(reinterpret_cast<const char*>(webStream), mode, &info, &sound);
    if (KeepSoundResult(result, sound) == nullptr)
        return nullptr;
    // The sound is created with normal looping and then switched off, so it plays once until
    // something sets a loop mode. The queue sound below does the same.
    sound->setMode(FMOD_LOOP_OFF);
    return sound;
}

FMOD::Sound* AudioManager::CreateFMODSoundFromQueue(AudioClip& clip)
{
    if (m_FMODSystem == nullptr)
        return nullptr;
    FMOD_CREATESOUNDEXINFO info{};
    info.cbsize = kCreateSoundInfoSize;
    // The greatest length the field can hold. At 2 bytes a sample and 22050 samples a second, that
    // is about 27 hours of sound.
    info.length = 0xFFFFFFFFu;
    info.decodebuffersize = kQueueDecodeBuffer;
    info.format = FMOD_SOUND_FORMAT_PCM16;
    info.defaultfrequency = kQueueFrequency;
    info.numchannels = 1;
    // The kit asks this callback for samples whenever its decode buffer runs low, and finds the
    // clip through the user data set below.
    info.pcmreadcallback = &AudioClip::pcmread;
    info.userdata = &clip;
    FMOD::Sound* sound = nullptr;
    const FMOD_RESULT result = m_FMODSystem->createSound(clip.GetName(), kQueueMode, &info, &sound);
    if (KeepSoundResult(result, sound) == nullptr)
        return nullptr;
    sound->setMode(FMOD_LOOP_OFF);
    return sound;
}

void AudioManager::CleanupBeforeDestroy()
{
    // Listeners and sources are not owned here, so they are only taken off the lists. Each Unlink
    // shortens the list, which ends the loop.
    while (!m_Listeners.IsEmpty())
        m_Listeners.Front().Unlink();
    while (!m_Sources.IsEmpty())
        m_Sources.Front().Unlink();
    while (!m_ScheduledSources.IsEmpty())
        m_ScheduledSources.Front().Unlink();
    if (m_FMODSystem != nullptr)
    {
        // Must come before release and while the mixers are still listed, because CloseFMOD
        // reaches their runtimes through that list.
        CloseFMOD();
        CheckCall(m_FMODSystem->release(), __LINE__, "m_FMODSystem->release()");
        m_FMODSystem = nullptr;
    }
    // The close above released the mixers' runtimes, which the mixers' list leads to.
    while (!m_Mixers.IsEmpty())
        m_Mixers.Front().Unlink();
    // Unregistered before the buffers are deleted; a later domain reload would otherwise make them
    // anew through GetScriptBuffers.
    if (m_ScriptBuffersCallbackRegistered)
        GetGlobalCallbacks().Unregister(kScriptDomainReloadCallbacks, &AudioManager::ReallocateScriptBuffers);
    m_ScriptBuffersCallbackRegistered = false;
    OXLEN_DELETE(m_ScriptBuffers, kMemAudio);
    m_ScriptBuffers = nullptr;
    // The entries go after the kit, whose units were made from them.
    for (AudioEffectEntry* entry : m_EffectRegistry)
        OXLEN_DELETE(entry, kMemAudio);
    m_EffectRegistry.clear();
    OXLEN_DELETE(m_MasterDSPEntry, kMemAudio);
    m_MasterDSPEntry = nullptr;
    Super::CleanupBeforeDestroy();
}

// Brings the registry in line with the loaded plug-ins by mark and sweep: built-in entries start
// out marked, plug-in entries are marked when their name is still offered, new names are added,
// and unmarked entries are deleted. The returned pointer leads into the registry's own storage, so
// a later call can make it outdated. With audio disabled the result is null and the count 0.
AudioEffectEntry** AudioManager::GetRegisteredEffects(size_t& count)
{
    count = 0;
    if (m_DisableAudio)
        return nullptr;
    if (m_EffectRegistry.capacity() < kEffectRegistryCapacity)
        m_EffectRegistry.reserve(kEffectRegistryCapacity);
    for (AudioEffectEntry* entry : m_EffectRegistry)
        entry->seen = entry->builtinType != FMOD_DSP_TYPE_UNKNOWN;

    const NativePluginRegistry& plugins = GetNativePluginRegistry();
    for (size_t plugin = 0; plugin < plugins.GetPluginCount(); ++plugin)
    {
        AudioEffectDefinition** definitions = nullptr;
        const size_t definitionCount = PluginDefinitions(*plugins.GetPlugin(plugin), definitions);
        for (size_t index = 0; index < definitionCount; ++index)
        {
            const AudioEffectDefinition* definition = definitions[index];
            if (definition == nullptr)
                continue;
            // Effects are told apart by name alone. If two plug-ins both offer "Echo", the first
            // makes the entry and the second only marks it. Entries without a wrapper have no
            // definition to compare and are skipped.
            const auto known =
                std::find_if(m_EffectRegistry.begin(), m_EffectRegistry.end(),
                             [definition](const AudioEffectEntry* entry)
                             {
                                 return entry->wrapper != nullptr &&
                                        std::strncmp(entry->wrapper->GetDefinition().name, definition->name,
                                                     sizeof(definition->name)) == 0;
                             });
            if (known != m_EffectRegistry.end())
                (*known)->seen = true;
            else
                m_EffectRegistry.push_back(
                    OXLEN_NEW(AudioEffectEntry, kMemAudio, AudioEffectWrapper::Create(*definition)));
        }
    }

    for (size_t index = 0; index < m_EffectRegistry.size();)
    {
        if (m_EffectRegistry[index]->seen)
        {
            ++index;
            continue;
        }
        OXLEN_DELETE(m_EffectRegistry[index], kMemAudio);
        // The last entry fills the gap and the index stays, so the moved entry is examined next.
        // With A, B and C where B is unmarked, C moves to the second place and is checked there.
        // The order of entries is therefore not kept.
        m_EffectRegistry[index] = m_EffectRegistry.back();
        m_EffectRegistry.pop_back();
    }
    count = m_EffectRegistry.size();
    return m_EffectRegistry.data();
}

dynamic_array<AudioEffectEntry*> AudioManager::GetSpatializers()
{
    dynamic_array<AudioEffectEntry*> spatializers(kMemTempAlloc);
    size_t count = 0;
    // Refreshes the registry first, so the list reflects the plug-ins loaded now. The entries
    // still belong to the registry; only the array of pointers is the caller's.
    AudioEffectEntry** entries = GetRegisteredEffects(count);
    for (size_t index = 0; index < count; ++index)
        if (entries[index]->IsSpatializer())
            spatializers.push_back(entries[index]);
    return spatializers;
}

AudioEffectEntry* AudioManager::FindSpatializer()
{
    // Matches the whole configured name; a name no spatializer bears gives null.
    for (AudioEffectEntry* entry : GetSpatializers())
        if (m_SpatializerPlugin == entry->wrapper->GetDefinition().name)
            return entry;
    return nullptr;
}

AudioManager& GetAudioManager()
{
    // For callers that know the manager exists; those that may run without one use
    // GetAudioManagerPtr and test for null.
    return static_cast<AudioManager&>(GetManagerFromTable(kAudioManagerSlot));
}

AudioManager* GetAudioManagerPtr()
{
    return static_cast<AudioManager*>(FindManagerInTable(kAudioManagerSlot));
}

void RegisterAudioManagerClass()
{
    RegisterClassOf<AudioManager>();
}

AudioScriptBuffers& AudioManager::GetScriptBuffers()
{
    // Made on first use and then empty: the script arrays appear only once Allocate or Reallocate
    // runs.
    if (m_ScriptBuffers == nullptr)
        m_ScriptBuffers = OXLEN_NEW(AudioScriptBuffers, kMemAudio);
    return *m_ScriptBuffers;
}

void AudioManager::ReallocateScriptBuffers()
{
    // Static so that it can serve as a global callback, which carries no object; the manager is
    // looked up and may be missing.
    if (AudioManager* audio = GetAudioManagerPtr())
        audio->GetScriptBuffers().Reallocate();
}
