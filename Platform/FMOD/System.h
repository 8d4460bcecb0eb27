#pragma once
// The audio kit's system: its settings before init, its output (a playback device of SDL's audio driver,
// SDL's "dummy" driver for no sound, or the capture output that the caller pulls), its sounds and its mixer.
#include "Platform/FMOD/Channel.h"
#include "Platform/FMOD/ChannelGroup.h"
#include "Platform/FMOD/CreateSoundInfo.h"
#include "Platform/FMOD/DSP.h"
#include "Platform/FMOD/FileSource.h"
#include "Platform/FMOD/FmodNumbers.h"
#include "Platform/FMOD/Memory.h"
#include "Platform/FMOD/Mixer.h"
#include "Platform/FMOD/Reverb.h"
#include "Platform/FMOD/Sound.h"
#include "Platform/FMOD/SpeakerLayout.h"

#include <SDL_audio.h>

#include <cstdint>
#include <vector>

// What a system callback receives; FMOD::System derives from it.
struct FMOD_SYSTEM
{
};

enum FMOD_SYSTEM_CALLBACKTYPE : int
{
    FMOD_SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED = 0,
};

using FMOD_SYSTEM_CALLBACK = FMOD_RESULT (*)(FMOD_SYSTEM* system, FMOD_SYSTEM_CALLBACKTYPE type, void* data1,
                                             void* data2);

namespace FMOD
{
class SoundLoader;

class System : public FMOD_SYSTEM, public KitObject
{
public:
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    // File access of every sound opened later: all four hooks, or none for the C library's files. Reads are
    // synchronous and unaligned: a block alignment other than -1 or 0 is not offered.
    FMOD_RESULT setFileSystem(FMOD_FILE_OPENCALLBACK open, FMOD_FILE_CLOSECALLBACK close,
                              FMOD_FILE_READCALLBACK read, FMOD_FILE_SEEKCALLBACK seek, int blockAlign);

    // Drivers of the selected output: the playback devices SDL's audio driver lists, or the one of the
    // no-sound and capture outputs.
    FMOD_RESULT getNumDrivers(int* count);
    FMOD_RESULT getDriver(int* driver);
    FMOD_RESULT setDriver(int driver);
    // No capability bits; the device's rate (0 when SDL does not say) and speaker mode by its channels.
    FMOD_RESULT getDriverCaps(int driver, FMOD_CAPS* caps, int* outputRate, FMOD_SPEAKERMODE* speakerMode);
    FMOD_RESULT setOutput(FMOD_OUTPUTTYPE output);
    FMOD_RESULT getOutput(FMOD_OUTPUTTYPE* output);
    // Mono or stereo; other modes are not offered.
    FMOD_RESULT setSpeakerMode(FMOD_SPEAKERMODE mode);
    FMOD_RESULT getSpeakerMode(FMOD_SPEAKERMODE* mode);
    // Frames of one mixed block (16 to 16384) and a count of blocks (1 to 16, kept: SDL's device holds one).
    FMOD_RESULT setDSPBufferSize(unsigned int bufferLength, int bufferCount);
    FMOD_RESULT getDSPBufferSize(unsigned int* bufferLength, int* bufferCount);
    // A rate of 8000 to 192000 Hz, float mixing, output channels 0 (those of the speaker mode), 1 to 8 input
    // channels.
    FMOD_RESULT setSoftwareFormat(int sampleRate, FMOD_SOUND_FORMAT format, int outputChannels,
                                  int maxInputChannels, FMOD_DSP_RESAMPLER resampler);
    FMOD_RESULT getSoftwareFormat(int* sampleRate, FMOD_SOUND_FORMAT* format, int* outputChannels,
                                  int* maxInputChannels, FMOD_DSP_RESAMPLER* resampler, int* bits);
    FMOD_RESULT setSoftwareChannels(int channels);
    // Opens the output with 1 to 4095 virtual voices. Eight bytes of platform data are kept, unused; the
    // flags change nothing. FMOD_ERR_OUTPUT_FAILED when the device cannot open.
    FMOD_RESULT init(int maxChannels, FMOD_INITFLAGS flags, void* extraDriverData);
    // The read-ahead of streams opened later, in raw bytes.
    FMOD_RESULT setStreamBufferSize(unsigned int size, FMOD_TIMEUNIT unit);
    // Delivers the end callbacks of channels that ended since the last update.
    FMOD_RESULT update();
    // Closes the output and releases every sound; the settings stay for the next init.
    FMOD_RESULT close();
    FMOD_RESULT release();

    // name is a file name for the file hooks (ignored by open-user sounds); info, when given, has cbsize 216.
    FMOD_RESULT createSound(const char* name, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* info, Sound** sound);
    // Plays a ready sound on a free virtual voice (index FMOD_CHANNEL_FREE) in the master group.
    // FMOD_ERR_NOT_READY while the sound opens, FMOD_ERR_OUT_OF_CHANNELS when every voice is taken.
    FMOD_RESULT playSound(FMOD_CHANNELINDEX index, Sound* sound, bool paused, Channel** channel);
    // Plays a unit (taken out of the network first) on a free virtual voice: its read callback makes the
    // channel's frames at the output's rate and channels.
    FMOD_RESULT playDSP(FMOD_CHANNELINDEX index, DSP* dsp, bool paused, Channel** channel);
    FMOD_RESULT getMasterChannelGroup(ChannelGroup** group);
    // A group under the master; the name is not kept.
    FMOD_RESULT createChannelGroup(const char* name, ChannelGroup** group);
    // Doppler scale, world units per metre, and the scale of the inverse rolloff.
    FMOD_RESULT set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale);
    // Listener 0 only; a null vector keeps its value. Forward and up need not be of unit length.
    FMOD_RESULT set3DListenerAttributes(int listener, const FMOD_VECTOR* position,
                                        const FMOD_VECTOR* velocity, const FMOD_VECTOR* forward,
                                        const FMOD_VECTOR* up);
    // Listener 0's attributes; a null pointer skips its vector.
    FMOD_RESULT get3DListenerAttributes(int listener, FMOD_VECTOR* position, FMOD_VECTOR* velocity,
                                        FMOD_VECTOR* forward, FMOD_VECTOR* up);
    // Gives each 3D channel's attenuation from its distance, on the mixing thread; null for the inverse law.
    FMOD_RESULT set3DRolloffCallback(float (*callback)(FMOD_CHANNEL* channel, float distance));
    // A unit from a description: its create callback runs now, its read callback on the mixing thread.
    FMOD_RESULT createDSP(const FMOD_DSP_DESCRIPTION* description, DSP** dsp);
    // The built-in low-pass (FMOD_DSP_TYPE_LOWPASS); other types are not offered.
    FMOD_RESULT createDSPByType(FMOD_DSP_TYPE type, DSP** dsp);
    // A reverb whose settings are kept (no reverb is synthesised); released by its release or by close.
    FMOD_RESULT createReverb(Reverb** reverb);
    // Called from update, on its caller, when SDL's list of playback devices has changed since the last
    // update (FMOD_SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED).
    FMOD_RESULT setCallback(FMOD_SYSTEM_CALLBACK callback);
    // Frames mixed since init, as high and low 32 bits.
    FMOD_RESULT getDSPClock(unsigned int* high, unsigned int* low);
    // The capture output: mixes frames frames into buffer (frames × the output's channels floats).
    FMOD_RESULT pullOutput(float* buffer, unsigned int frames);

    // The kit's side.
    FMOD_RESULT ReleaseSound(Sound& sound);
    FMOD_RESULT ReleaseReverb(Reverb& reverb);
    int OutputChannels() const { return LayoutOfMode(m_SpeakerMode)->channels; }

private:
    friend FMOD_RESULT System_Create(System** system);
    System() { m_Mixer.SetOwner(this); }
    ~System();

    // One output of the kit, a row of the table of outputs (System.cpp): its open and close around the
    // initialised system, its write (null when an SDL device pulls the mix itself) and its capabilities.
    struct OutputRow
    {
        FMOD_OUTPUTTYPE type;
        // With the mixer configured; a failure leaves nothing open.
        FMOD_RESULT (*open)(System& system);
        // Closes what the open opened; nothing when nothing is open.
        void (*close)(System& system);
        // Mixes frames into the caller's buffer.
        FMOD_RESULT (*write)(System& system, float* buffer, unsigned int frames);
        // The drivers offered, and one driver's rate and speaker mode (FMOD_ERR_INVALID_PARAMETER for a
        // driver not offered).
        int (*driverCount)(System& system);
        FMOD_RESULT (*driverCaps)(System& system, int driver, int& rate, FMOD_SPEAKERMODE& mode);
        // Whether update reports changes of SDL's list of playback devices.
        bool watchesDeviceList;
    };
    static const OutputRow* FindOutput(FMOD_OUTPUTTYPE type);
    const OutputRow& Output() const;

    // Starts SDL's own choice of driver for the device list, once.
    bool HoldDeviceDriver();
    int DeviceCount();
    FMOD_RESULT OpenDevice(const char* driverName);
    static void DeviceCallback(void* mixer, Uint8* stream, int length);

    FileHooks m_FileHooks;
    FMOD_OUTPUTTYPE m_Output = FMOD_OUTPUTTYPE_DEVICE;
    int m_Driver = -1;
    FMOD_SPEAKERMODE m_SpeakerMode = FMOD_SPEAKERMODE_STEREO;
    unsigned int m_DSPBufferLength = 1024;
    int m_DSPBufferCount = 4;
    int m_SampleRate = 48000;
    int m_MaxInputChannels = 8;
    FMOD_DSP_RESAMPLER m_Resampler = FMOD_DSP_RESAMPLER_LINEAR;
    int m_SoftwareChannels = 64;
    int m_VirtualVoices = 0;
    uint8_t m_ExtraDriverData[8] = {};
    size_t m_StreamBufferBytes = 16384;

    bool m_Initialised = false;
    bool m_HoldsDeviceDriver = false;
    bool m_HoldsOutputDriver = false;
    SDL_AudioDeviceID m_Device = 0;
    Mixer m_Mixer;
    SoundLoader* m_Loader = nullptr;
    std::vector<Sound*, KitAllocator<Sound*>> m_Sounds;
    std::vector<Reverb*, KitAllocator<Reverb*>> m_Reverbs;
    FMOD_SYSTEM_CALLBACK m_Callback = nullptr;
    // The device count of the last update (-1 before the first).
    int m_DeviceCount = -1;
};

FMOD_RESULT System_Create(System** system);
} // namespace FMOD
