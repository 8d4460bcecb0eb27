/*
 * Holds the settings, output and sounds of one playback system, checks the arguments of each call
 * and passes the mixing work on to the mixer. Format, driver and output settings are accepted only
 * before init, which configures the mixer with them, opens the chosen output and then lets the
 * device run. Each output is a table row of functions, and the other methods ask the row of the
 * chosen type instead of switching on it. A device pulls the mix through SDL's callback, while the
 * capture output renders when the caller asks. close takes the output down before it frees what
 * the mix draws on.
 */
#include "Platform/FMOD/System.h"

#include "Platform/FMOD/AudioDriver.h"
#include "Platform/FMOD/Debug.h"
#include "Platform/FMOD/SoundLoader.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace FMOD
{
namespace
{
constexpr int kMinimumRate = 8000;
constexpr int kMaximumRate = 192000;
constexpr int kMaximumVoices = 4095;
constexpr int kMaximumInputChannels = 8;
constexpr unsigned int kMinimumBlock = 16;
constexpr unsigned int kMaximumBlock = 16384;
constexpr int kMaximumBlockCount = 16;

// The mode of a device's channel count; a driver that states none (SDL's disk and dummy drivers) takes any
// count, so the kit's largest layout.
FMOD_SPEAKERMODE SpeakerModeOfChannels(int channels)
{
    switch (channels)
    {
    case 0:
        return FMOD_SPEAKERMODE_SURROUND_7_1;
    case 1:
        return FMOD_SPEAKERMODE_MONO;
    case 4:
        return FMOD_SPEAKERMODE_QUAD;
    case 5:
        return FMOD_SPEAKERMODE_SURROUND;
    case 6:
        return FMOD_SPEAKERMODE_SURROUND_5_1;
    case 8:
        return FMOD_SPEAKERMODE_SURROUND_7_1;
    // Counts without a case of their own, such as 3 or 7, are treated as stereo, like 2.
    default:
        return FMOD_SPEAKERMODE_STEREO;
    }
}
} // namespace

// The caller ends the system's life through release. When the allocation fails, *system is left
// null.
FMOD_RESULT System_Create(System** system)
{
    if (!system)
        return FMOD_ERR_INVALID_PARAMETER;
    *system = new (std::nothrow) System();
    return *system ? FMOD_OK : FMOD_ERR_OUT_OF_MEMORY;
}

// The device is closed before the hold on the SDL driver it runs on is given up. close leaves the
// device list's hold in place, so it is dropped here, if the no-sound output has not dropped it
// before.
System::~System()
{
    close();
    if (m_HoldsDeviceDriver)
        ReleaseAudioDriver();
}

FMOD_RESULT System::setFileSystem(FMOD_FILE_OPENCALLBACK open, FMOD_FILE_CLOSECALLBACK close,
                                  FMOD_FILE_READCALLBACK read, FMOD_FILE_SEEKCALLBACK seek, int blockAlign)
{
    const FileHooks hooks{open, close, read, seek};
    // Four nulls are accepted and take the hooks away again; a set that Set() turns down is
    // refused as soon as one hook in it is given.
    if (!hooks.Set() && (open || close || read || seek))
        return FMOD_ERR_INVALID_PARAMETER;
    if (blockAlign != -1 && blockAlign != 0)
        return FMOD_ERR_NOT_OFFERED;
    // createSound reads the hooks into its request, so a change reaches only the sounds created
    // after it.
    m_FileHooks = hooks;
    return FMOD_OK;
}

// Acquires at most once and remembers it in the flag, so that one acquire is matched by one
// release. A failed acquire leaves the flag false, and the next call tries again.
bool System::HoldDeviceDriver()
{
    if (!m_HoldsDeviceDriver)
        m_HoldsDeviceDriver = AcquireAudioDriver(nullptr);
    return m_HoldsDeviceDriver;
}

// Zero when the driver cannot be had. SDL answers -1 when it cannot state a list, and that becomes
// zero too, so callers can compare driver indices with the count directly.
int System::DeviceCount()
{
    if (!HoldDeviceDriver())
        return 0;
    return std::max(SDL_GetNumAudioDevices(0), 0);
}

// Answers the row of the type, or null for a type without one, which setOutput relies on to refuse
// it. The table is static, so the returned pointer stays valid for the program's life.
const System::OutputRow* System::FindOutput(FMOD_OUTPUTTYPE type)
{
    // The outputs without a device list offer one driver, at the system's rate, in stereo.
    static constexpr auto kOneDriver = [](System&) { return 1; };
    static constexpr auto kOneDriverCaps = [](System& system, int driver, int& rate, FMOD_SPEAKERMODE& mode)
    {
        // Neither SDL's dummy driver nor the caller pulling the mix holds to a channel count.
        rate = system.m_SampleRate;
        mode = SpeakerModeOfChannels(0);
        return driver == 0 ? FMOD_OK : FMOD_ERR_INVALID_PARAMETER;
    };
    // Static, so that the no-sound row's lambda can call it without a capture. Device 0 stands for
    // none, which makes a second close do nothing. The callback no longer runs once
    // SDL_CloseAudioDevice has returned, so the mixer can be cleared after it.
    static constexpr auto kCloseDevice = [](System& system)
    {
        if (system.m_Device == 0)
            return;
        SDL_CloseAudioDevice(system.m_Device);
        system.m_Device = 0;
    };
    // One row per output: adding an output is adding its row.
    static const OutputRow kOutputs[] = {
        // SDL's playback device of the chosen driver (SDL's default without one), which pulls the mix.
        {
            FMOD_OUTPUTTYPE_DEVICE,
            [](System& system)
            {
                if (!system.HoldDeviceDriver())
                    return FMOD_ERR_OUTPUT_FAILED;
                return system.OpenDevice(system.m_Driver >= 0 ? SDL_GetAudioDeviceName(system.m_Driver, 0)
                                                              : nullptr);
            },
            kCloseDevice,
            nullptr,
            [](System& system) { return system.DeviceCount(); },
            [](System& system, int driver, int& rate, FMOD_SPEAKERMODE& mode)
            {
                // DeviceCount also acquires the driver and has SDL refresh its list, which the
                // index passed to SDL_GetAudioDeviceSpec below refers to.
                if (driver < 0 || driver >= system.DeviceCount())
                    return FMOD_ERR_INVALID_PARAMETER;
                SDL_AudioSpec spec{};
                rate = 0;
                mode = FMOD_SPEAKERMODE_STEREO;
                // A device whose format SDL cannot state is still answered with FMOD_OK, with rate
                // 0 and stereo, so a caller has to expect a rate of 0.
                if (SDL_GetAudioDeviceSpec(driver, 0, &spec) == 0)
                {
                    rate = spec.freq;
                    mode = SpeakerModeOfChannels(spec.channels);
                }
                return FMOD_OK;
            },
            true,
        },
        // No sound: SDL's "dummy" driver, in place of the device list's, pulls the mix and drops it.
        {
            FMOD_OUTPUTTYPE_NOSOUND,
            [](System& system)
            {
                // The flag is cleared together with the release; otherwise the destructor would
                // release a second time and HoldDeviceDriver would believe it still held the
                // driver.
                if (system.m_HoldsDeviceDriver)
                {
                    ReleaseAudioDriver();
                    system.m_HoldsDeviceDriver = false;
                }
                if (!AcquireAudioDriver("dummy"))
                    return FMOD_ERR_OUTPUT_FAILED;
                system.m_HoldsOutputDriver = true;
                const FMOD_RESULT result = system.OpenDevice(nullptr);
                // The driver is given back here because init, when an open fails, clears the mixer
                // but does not call the row's close.
                if (result != FMOD_OK)
                {
                    ReleaseAudioDriver();
                    system.m_HoldsOutputDriver = false;
                }
                return result;
            },
            [](System& system)
            {
                // The device goes before the driver it was opened on. The flag keeps this harmless
                // when the output was never opened, as System::close calls it in that case too.
                kCloseDevice(system);
                if (!system.m_HoldsOutputDriver)
                    return;
                ReleaseAudioDriver();
                system.m_HoldsOutputDriver = false;
            },
            nullptr,
            kOneDriver,
            kOneDriverCaps,
            false,
        },
        // Capture: nothing plays; the caller pulls each block of the mix (pullOutput).
        {
            FMOD_OUTPUTTYPE_CAPTURE,
            [](System&) { return FMOD_OK; },
            [](System&) {},
            [](System& system, float* buffer, unsigned int frames)
            {
                // Renders on the calling thread. This output opens no device, so m_Device stays 0
                // and init has nothing to unpause.
                system.m_Mixer.Render(buffer, frames);
                return FMOD_OK;
            },
            kOneDriver,
            kOneDriverCaps,
            false,
        },
    };
    for (const OutputRow& row : kOutputs)
        if (row.type == type)
            return &row;
    return nullptr;
}

const System::OutputRow& System::Output() const
{
    // setOutput accepts only outputs of the table.
    return *FindOutput(m_Output);
}

// The count is that of the chosen output: the length of SDL's list for the device output, 1 for
// the no-sound and capture outputs.
FMOD_RESULT System::getNumDrivers(int* count)
{
    if (!count)
        return FMOD_ERR_INVALID_PARAMETER;
    *count = Output().driverCount(*this);
    return FMOD_OK;
}

// A driver left at -1, the default, is reported as 0, so the answer does not tell the default from
// the first driver.
FMOD_RESULT System::getDriver(int* driver)
{
    if (!driver)
        return FMOD_ERR_INVALID_PARAMETER;
    *driver = std::max(m_Driver, 0);
    return FMOD_OK;
}

FMOD_RESULT System::setDriver(int driver)
{
    if (m_Initialised)
        return FMOD_ERR_ALREADY_INITIALISED;
    // -1 asks for the default. With three devices -1 to 2 are accepted; with none, only -1 is.
    if (driver < -1 || driver >= Output().driverCount(*this))
        return FMOD_ERR_INVALID_PARAMETER;
    m_Driver = driver;
    return FMOD_OK;
}

FMOD_RESULT System::getDriverCaps(int driver, FMOD_CAPS* caps, int* outputRate, FMOD_SPEAKERMODE* speakerMode)
{
    // The row may write rate and mode even when it refuses the driver, so they go into locals
    // first and the caller's variables stay untouched on failure.
    int rate = 0;
    FMOD_SPEAKERMODE mode = FMOD_SPEAKERMODE_STEREO;
    const FMOD_RESULT offered = Output().driverCaps(*this, driver, rate, mode);
    if (offered != FMOD_OK)
        return offered;
    if (caps)
        *caps = FMOD_CAPS_NONE;
    if (outputRate)
        *outputRate = rate;
    if (speakerMode)
        *speakerMode = mode;
    return FMOD_OK;
}

FMOD_RESULT System::setOutput(FMOD_OUTPUTTYPE output)
{
    if (m_Initialised)
        return FMOD_ERR_ALREADY_INITIALISED;
    if (FindOutput(output) == nullptr)
        return FMOD_ERR_INVALID_PARAMETER;
    // A driver index has a meaning only within one output's list, so a change of output goes back
    // to the default. Setting the same output again keeps the driver.
    if (output != m_Output)
        m_Driver = -1;
    m_Output = output;
    return FMOD_OK;
}

FMOD_RESULT System::getOutput(FMOD_OUTPUTTYPE* output)
{
    if (!output)
        return FMOD_ERR_INVALID_PARAMETER;
    *output = m_Output;
    return FMOD_OK;
}

FMOD_RESULT System::setSpeakerMode(FMOD_SPEAKERMODE mode)
{
    if (m_Initialised)
        return FMOD_ERR_ALREADY_INITIALISED;
    // A mode without a layout is refused here, when it is set, and the previous mode stays.
    if (!LayoutOfMode(mode))
        return FMOD_ERR_NOT_OFFERED;
    m_SpeakerMode = mode;
    return FMOD_OK;
}

FMOD_RESULT System::getSpeakerMode(FMOD_SPEAKERMODE* mode)
{
    if (!mode)
        return FMOD_ERR_INVALID_PARAMETER;
    *mode = m_SpeakerMode;
    return FMOD_OK;
}

FMOD_RESULT System::setDSPBufferSize(unsigned int bufferLength, int bufferCount)
{
    if (m_Initialised)
        return FMOD_ERR_ALREADY_INITIALISED;
    // Both values are checked before either is stored, so a refused call leaves the old pair
    // whole.
    if (bufferLength < kMinimumBlock || bufferLength > kMaximumBlock || bufferCount < 1 ||
        bufferCount > kMaximumBlockCount)
        return FMOD_ERR_INVALID_PARAMETER;
    m_DSPBufferLength = bufferLength;
    m_DSPBufferCount = bufferCount;
    return FMOD_OK;
}

FMOD_RESULT System::getDSPBufferSize(unsigned int* bufferLength, int* bufferCount)
{
    if (bufferLength)
        *bufferLength = m_DSPBufferLength;
    if (bufferCount)
        *bufferCount = m_DSPBufferCount;
    return FMOD_OK;
}

FMOD_RESULT System::setSoftwareFormat(int sampleRate, FMOD_SOUND_FORMAT format, int outputChannels,
                                      int maxInputChannels, FMOD_DSP_RESAMPLER resampler)
{
    if (m_Initialised)
        return FMOD_ERR_ALREADY_INITIALISED;
    // Range errors are answered before formats that are not offered: a rate of 4000 gives
    // FMOD_ERR_INVALID_PARAMETER whatever the format, while 48000 with a format other than float
    // gives FMOD_ERR_NOT_OFFERED.
    if (sampleRate < kMinimumRate || sampleRate > kMaximumRate || maxInputChannels < 1 ||
        maxInputChannels > kMaximumInputChannels ||
        (resampler != FMOD_DSP_RESAMPLER_NONE && resampler != FMOD_DSP_RESAMPLER_LINEAR))
        return FMOD_ERR_INVALID_PARAMETER;
    // The channel count cannot be chosen here, so it has to be 0; getSoftwareFormat answers the
    // count actually used.
    if (format != FMOD_SOUND_FORMAT_FLOAT || outputChannels != 0)
        return FMOD_ERR_NOT_OFFERED;
    m_SampleRate = sampleRate;
    m_MaxInputChannels = maxInputChannels;
    m_Resampler = resampler;
    return FMOD_OK;
}

FMOD_RESULT System::getSoftwareFormat(int* sampleRate, FMOD_SOUND_FORMAT* format, int* outputChannels,
                                      int* maxInputChannels, FMOD_DSP_RESAMPLER* resampler, int* bits)
{
    if (sampleRate)
        *sampleRate = m_SampleRate;
    // Format and bits are constants because setSoftwareFormat accepts float alone, which has 32
    // bits a sample.
    if (format)
        *format = FMOD_SOUND_FORMAT_FLOAT;
    if (outputChannels)
        *outputChannels = OutputChannels();
    if (maxInputChannels)
        *maxInputChannels = m_MaxInputChannels;
    if (resampler)
        *resampler = m_Resampler;
    if (bits)
        *bits = 32;
    return FMOD_OK;
}

FMOD_RESULT System::setSoftwareChannels(int channels)
{
    if (m_Initialised)
        return FMOD_ERR_ALREADY_INITIALISED;
    // Zero is accepted here, unlike in init, which needs at least one virtual voice.
    if (channels < 0 || channels > kMaximumVoices)
        return FMOD_ERR_INVALID_PARAMETER;
    m_SoftwareChannels = channels;
    return FMOD_OK;
}

// The size is in bytes, not frames. It may change after init as well: createSound and playSound
// read it at each call, so sounds and plays begun earlier keep what they were given.
FMOD_RESULT System::setStreamBufferSize(unsigned int size, FMOD_TIMEUNIT unit)
{
    if (unit != FMOD_TIMEUNIT_RAW_BYTES)
        return FMOD_ERR_NOT_OFFERED;
    if (size == 0)
        return FMOD_ERR_INVALID_PARAMETER;
    m_StreamBufferBytes = size;
    return FMOD_OK;
}

// Leaves the system uninitialised on any failure, so that the settings can be changed and init
// called again. The mixer is configured before the output opens, because the device's callback
// renders from it.
FMOD_RESULT System::init(int maxChannels, FMOD_INITFLAGS, void* extraDriverData)
{
    if (m_Initialised)
        return FMOD_ERR_ALREADY_INITIALISED;
    if (maxChannels < 1 || maxChannels > kMaximumVoices)
        return FMOD_ERR_INVALID_PARAMETER;
    // Copies the full size of the member whatever was passed, so extraDriverData must point to at
    // least that many bytes.
    if (extraDriverData)
        std::memcpy(m_ExtraDriverData, extraDriverData, sizeof m_ExtraDriverData);
    Mixer::Format format;
    format.speakerMode = m_SpeakerMode;
    format.channels = OutputChannels();
    format.blockFrames = m_DSPBufferLength;
    format.rate = m_SampleRate;
    format.virtualVoices = maxChannels;
    format.softwareChannels = m_SoftwareChannels;
    const FMOD_RESULT configured = m_Mixer.Configure(format);
    if (configured != FMOD_OK)
    {
        m_Mixer.Clear();
        return configured;
    }
    const FMOD_RESULT opened = Output().open(*this);
    if (opened != FMOD_OK)
    {
        m_Mixer.Clear();
        return opened;
    }
    m_VirtualVoices = maxChannels;
    m_Initialised = true;
    // SDL opens a device paused. It is let run as the last step, so the first callback finds the
    // mixer configured. The capture output has no device and skips this.
    if (m_Device != 0)
        SDL_PauseAudioDevice(m_Device, 0);
    return FMOD_OK;
}

// Opens SDL's device with the system's format and leaves it paused for init to start. A null name
// asks SDL for its default device. The callback is given the mixer, not the system.
FMOD_RESULT System::OpenDevice(const char* deviceName)
{
    SDL_AudioSpec wanted{};
    wanted.freq = m_SampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = static_cast<Uint8>(OutputChannels());
    // SDL's sample count has 16 bits, so the value is held within them before the cast;
    // setDSPBufferSize already stops at kMaximumBlock, which fits.
    wanted.samples = static_cast<Uint16>(std::min<unsigned int>(m_DSPBufferLength, 0xFFFF));
    wanted.callback = &System::DeviceCallback;
    wanted.userdata = &m_Mixer;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts the kit's format to what the device takes.
    m_Device = SDL_OpenAudioDevice(deviceName, 0, &wanted, &obtained, 0);
    // SDL answers 0 for failure and never uses it as a device's number, so the member then reads
    // as no device for init and kCloseDevice.
    if (m_Device == 0)
    {
        KitLog("the output device did not open: %s", SDL_GetError());
        return FMOD_ERR_OUTPUT_FAILED;
    }
    return FMOD_OK;
}

// SDL calls this on its audio thread with a length in bytes. For stereo floats 8192 bytes are 8192
// / (4 * 2) = 1024 frames. The buffer arrives uninitialised, so Render has to write every frame of
// it.
void System::DeviceCallback(void* mixer, Uint8* stream, int length)
{
    auto* output = static_cast<Mixer*>(mixer);
    const size_t frames =
        static_cast<size_t>(length) / (sizeof(float) * static_cast<size_t>(output->Channels()));
    output->Render(reinterpret_cast<float*>(stream), frames);
}

// Has to be called regularly: end callbacks are delivered and the device list is looked at only
// from here. The list callback therefore runs on the thread that calls update.
FMOD_RESULT System::update()
{
    if (!m_Initialised)
        return FMOD_ERR_NOT_INITIALISED;
    m_Mixer.DeliverEndCallbacks();
    if (m_Callback && Output().watchesDeviceList)
    {
        const int devices = DeviceCount();
        // A stored count of -1 means none was taken yet, so the first look only records. Going
        // from -1 to 2 calls nothing, 2 to 3 calls the callback, and 3 to 3 calls nothing.
        const bool changed = m_DeviceCount >= 0 && devices != m_DeviceCount;
        // Stored before the callback is called, so a callback that calls setCallback has its reset
        // to -1 kept rather than overwritten.
        m_DeviceCount = devices;
        if (changed)
            m_Callback(this, FMOD_SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED, nullptr, nullptr);
    }
    return FMOD_OK;
}

FMOD_RESULT System::setCallback(FMOD_SYSTEM_CALLBACK callback)
{
    m_Callback = callback;
    // Forgets the old count, so a new callback is not told of changes from before it was set. With
    // a null callback, update does not count devices at all.
    m_DeviceCount = -1;
    return FMOD_OK;
}

// The system owns the reverb and frees it in ReleaseReverb or close. *reverb is nulled before the
// remaining checks, so a failed call leaves null behind.
FMOD_RESULT System::createReverb(Reverb** reverb)
{
    if (!reverb)
        return FMOD_ERR_INVALID_PARAMETER;
    *reverb = nullptr;
    if (!m_Initialised)
        return FMOD_ERR_NOT_INITIALISED;
    Reverb* created = new (std::nothrow) Reverb(*this);
    if (!created)
        return FMOD_ERR_OUT_OF_MEMORY;
    try
    {
        m_Reverbs.push_back(created);
    }
    catch (const std::bad_alloc&)
    {
        delete created;
        return FMOD_ERR_OUT_OF_MEMORY;
    }
    *reverb = created;
    return FMOD_OK;
}

FMOD_RESULT System::ReleaseReverb(Reverb& reverb)
{
    // Looked up by address before anything is freed, so a reverb that is not this system's is
    // answered with FMOD_ERR_INVALID_HANDLE and left alone.
    auto found = std::find(m_Reverbs.begin(), m_Reverbs.end(), &reverb);
    if (found == m_Reverbs.end())
        return FMOD_ERR_INVALID_HANDLE;
    m_Reverbs.erase(found);
    delete &reverb;
    return FMOD_OK;
}

// Frees every sound and reverb handed out, so their pointers are dead afterwards. The settings are
// kept and init may follow. It also works on a system that was never initialised, as the
// destructor calls it regardless.
FMOD_RESULT System::close()
{
    // The output goes first, so that no device callback renders while the parts below are taken
    // down.
    Output().close(*this);
    // The loader was given references to the queued sounds, so it goes before they are deleted.
    // With the pointer null, the next non-blocking createSound makes a new one.
    delete m_Loader;
    m_Loader = nullptr;
    // Cleared ahead of the sounds, since its plays draw on them.
    m_Mixer.Clear();
    for (Reverb* reverb : m_Reverbs)
        delete reverb;
    m_Reverbs.clear();
    for (Sound* sound : m_Sounds)
        delete sound;
    m_Sounds.clear();
    m_Initialised = false;
    return FMOD_OK;
}

FMOD_RESULT System::release()
{
    // Deletes the object itself, so it must have come from new, as System_Create makes it, and
    // nothing may touch it after this call.
    delete this;
    return FMOD_OK;
}

FMOD_RESULT System::createSound(const char* name, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* info, Sound** sound)
{
    if (!sound)
        return FMOD_ERR_INVALID_PARAMETER;
    *sound = nullptr;
    if (!m_Initialised)
        return FMOD_ERR_NOT_INITIALISED;
    // The size field has to match exactly when info is given. A null name is accepted only with
    // FMOD_MODE_OPEN_USER.
    if ((info && info->cbsize != kCreateSoundInfoSize) || (!name && !(mode & FMOD_MODE_OPEN_USER)))
        return FMOD_ERR_INVALID_PARAMETER;
    SoundRequest request;
    request.name = name;
    request.mode = mode;
    request.hasInfo = info != nullptr;
    if (info)
        request.info = *info;
    request.systemHooks = m_FileHooks;
    request.streamBufferBytes = m_StreamBufferBytes;

    Sound* created = new (std::nothrow) Sound(*this, nullptr, mode);
    if (!created)
        return FMOD_ERR_OUT_OF_MEMORY;
    if (info)
        created->m_UserData = info->userdata;
    try
    {
        // Listed before it is opened, so that running out of memory shows before any loading
        // starts. The failure paths below undo this with pop_back, which needs the new sound to be
        // still the last in the list.
        m_Sounds.push_back(created);
    }
    catch (const std::bad_alloc&)
    {
        delete created;
        return FMOD_ERR_OUT_OF_MEMORY;
    }
    // The caller gets the sound as soon as it is queued, so FMOD_OK says nothing about the open
    // itself; playSound asks OpenResult for that. The loader is made at the first such sound.
    if (mode & FMOD_MODE_NONBLOCKING)
    {
        if (!m_Loader)
            m_Loader = new (std::nothrow) SoundLoader();
        const FMOD_RESULT queued = m_Loader ? m_Loader->Enqueue(*created, request) : FMOD_ERR_OUT_OF_MEMORY;
        if (queued != FMOD_OK)
        {
            m_Sounds.pop_back();
            delete created;
            return queued;
        }
        *sound = created;
        return FMOD_OK;
    }
    // Opened on the caller's thread. The sound is handed out only after success, and on failure
    // *sound stays null.
    const FMOD_RESULT result = created->Open(request);
    if (result != FMOD_OK)
    {
        m_Sounds.pop_back();
        delete created;
        return result;
    }
    created->Publish(FMOD_OK);
    *sound = created;
    return FMOD_OK;
}

// Takes the sound away from everything that may still use it before deleting it: first the loader,
// then the plays, then their feeds. Each step covers the subsounds too, as they can have plays of
// their own.
FMOD_RESULT System::ReleaseSound(Sound& sound)
{
    auto found = std::find(m_Sounds.begin(), m_Sounds.end(), &sound);
    if (found == m_Sounds.end())
        return FMOD_ERR_INVALID_HANDLE;
    if (m_Loader)
        m_Loader->Withdraw(sound);
    m_Mixer.StopPlaysOf(sound);
    for (size_t index = 0; index < sound.m_SubSounds.Size(); ++index)
        m_Mixer.StopPlaysOf(*sound.m_SubSounds.Data()[index]);
    // The streaming thread may still hold the ended plays' rings: they go before the sound does.
    m_Mixer.RetireFeedsOf(sound);
    // Has to follow the stops above: the streaming thread frees only feeds that were already let
    // go, and a feed keeps a reference to its sound.
    for (size_t index = 0; index < sound.m_SubSounds.Size(); ++index)
        m_Mixer.RetireFeedsOf(*sound.m_SubSounds.Data()[index]);
    m_Sounds.erase(found);
    delete &sound;
    return FMOD_OK;
}

FMOD_RESULT System::playSound(FMOD_CHANNELINDEX index, Sound* sound, bool paused, Channel** channel)
{
    if (!channel)
        return FMOD_ERR_INVALID_PARAMETER;
    *channel = nullptr;
    if (!m_Initialised)
        return FMOD_ERR_NOT_INITIALISED;
    // The caller cannot pick a channel: any index other than FMOD_CHANNEL_FREE is refused.
    if (!sound || index != FMOD_CHANNEL_FREE)
        return FMOD_ERR_INVALID_PARAMETER;
    // A sound whose open has not succeeded is not played; its open result is answered instead,
    // which matters for sounds created non-blocking.
    const FMOD_RESULT ready = sound->OpenResult();
    if (ready != FMOD_OK)
        return ready;
    return m_Mixer.Play(*sound, paused, m_StreamBufferBytes, channel);
}

FMOD_RESULT System::playDSP(FMOD_CHANNELINDEX index, DSP* dsp, bool paused, Channel** channel)
{
    if (!channel)
        return FMOD_ERR_INVALID_PARAMETER;
    *channel = nullptr;
    if (!m_Initialised)
        return FMOD_ERR_NOT_INITIALISED;
    if (!dsp || index != FMOD_CHANNEL_FREE)
        return FMOD_ERR_INVALID_PARAMETER;
    return m_Mixer.PlayUnit(*dsp, paused, channel);
}

FMOD_RESULT System::getMasterChannelGroup(ChannelGroup** group)
{
    if (!group)
        return FMOD_ERR_INVALID_PARAMETER;
    // Unlike the create calls, this leaves *group as it was when the system is not initialised.
    if (!m_Initialised)
        return FMOD_ERR_NOT_INITIALISED;
    *group = m_Mixer.Master();
    return FMOD_OK;
}

// The name is ignored. *group is nulled early, so a failure before the mixer is reached leaves
// null.
FMOD_RESULT System::createChannelGroup(const char*, ChannelGroup** group)
{
    if (!group)
        return FMOD_ERR_INVALID_PARAMETER;
    *group = nullptr;
    if (!m_Initialised)
        return FMOD_ERR_NOT_INITIALISED;
    return m_Mixer.CreateGroup(group);
}

FMOD_RESULT System::set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale)
{
    // Written as a negated test so that NaN is refused as well: NaN >= 0 is false, and the
    // negation makes it an error. Infinity passes the comparisons and is caught by isfinite. The
    // distance factor must be above zero; the other two may be zero.
    if (!(dopplerScale >= 0.0f && distanceFactor > 0.0f && rolloffScale >= 0.0f) ||
        !std::isfinite(dopplerScale) || !std::isfinite(distanceFactor) || !std::isfinite(rolloffScale))
        return FMOD_ERR_INVALID_PARAMETER;
    m_Mixer.SetSettings3D(Settings3D{dopplerScale, distanceFactor, rolloffScale});
    return FMOD_OK;
}

FMOD_RESULT System::set3DListenerAttributes(int listener, const FMOD_VECTOR* position,
                                            const FMOD_VECTOR* velocity, const FMOD_VECTOR* forward,
                                            const FMOD_VECTOR* up)
{
    if (listener != 0)
        return FMOD_ERR_INVALID_PARAMETER;
    // All the vectors are checked before any is applied, so a bad up vector does not leave a new
    // position behind.
    for (const FMOD_VECTOR* vector : {position, velocity, forward, up})
        if (vector && !(std::isfinite(vector->x) && std::isfinite(vector->y) && std::isfinite(vector->z)))
            return FMOD_ERR_INVALID_PARAMETER;
    // Starts from the current listener, so a null argument keeps its old value, and the result is
    // set in one call.
    Listener attributes = m_Mixer.GetListener();
    if (position)
        attributes.position = *position;
    if (velocity)
        attributes.velocity = *velocity;
    if (forward)
        attributes.forward = *forward;
    if (up)
        attributes.up = *up;
    m_Mixer.SetListener(attributes);
    return FMOD_OK;
}

FMOD_RESULT System::get3DListenerAttributes(int listener, FMOD_VECTOR* position, FMOD_VECTOR* velocity,
                                            FMOD_VECTOR* forward, FMOD_VECTOR* up)
{
    if (listener != 0)
        return FMOD_ERR_INVALID_PARAMETER;
    const Listener attributes = m_Mixer.GetListener();
    if (position)
        *position = attributes.position;
    if (velocity)
        *velocity = attributes.velocity;
    if (forward)
        *forward = attributes.forward;
    if (up)
        *up = attributes.up;
    return FMOD_OK;
}

FMOD_RESULT System::set3DRolloffCallback(float (*callback)(FMOD_CHANNEL* channel, float distance))
{
    m_Mixer.SetRolloffCallback(callback);
    return FMOD_OK;
}

FMOD_RESULT System::createDSP(const FMOD_DSP_DESCRIPTION* description, DSP** dsp)
{
    // Both pointers are checked before *dsp is nulled, so a null description leaves the caller's
    // pointer as it was.
    if (!description || !dsp)
        return FMOD_ERR_INVALID_PARAMETER;
    *dsp = nullptr;
    if (!m_Initialised)
        return FMOD_ERR_NOT_INITIALISED;
    return m_Mixer.CreateDSP(*description, dsp);
}

FMOD_RESULT System::createDSPByType(FMOD_DSP_TYPE type, DSP** dsp)
{
    if (!dsp)
        return FMOD_ERR_INVALID_PARAMETER;
    *dsp = nullptr;
    if (!m_Initialised)
        return FMOD_ERR_NOT_INITIALISED;
    return m_Mixer.CreateDSPByType(type, dsp);
}

FMOD_RESULT System::getDSPClock(unsigned int* high, unsigned int* low)
{
    if (!m_Initialised)
        return FMOD_ERR_NOT_INITIALISED;
    // Read once, so that both halves belong to the same moment. A clock of 5000000000 gives high 1
    // and low 705032704, and high * 2^32 + low restores it.
    const uint64_t clock = m_Mixer.Clock();
    if (high)
        *high = static_cast<unsigned int>(clock >> 32);
    if (low)
        *low = static_cast<unsigned int>(clock & 0xFFFFFFFF);
    return FMOD_OK;
}

// Serves only outputs whose row has a write function; those pulled by a device answer
// FMOD_ERR_INVALID_PARAMETER. The buffer needs room for frames times the output's channels, so 512
// stereo frames take 1024 floats. It may be null only when frames is 0.
FMOD_RESULT System::pullOutput(float* buffer, unsigned int frames)
{
    if (!m_Initialised)
        return FMOD_ERR_NOT_INITIALISED;
    const OutputRow& output = Output();
    if (output.write == nullptr || (!buffer && frames > 0))
        return FMOD_ERR_INVALID_PARAMETER;
    return output.write(*this, buffer, frames);
}
} // namespace FMOD
