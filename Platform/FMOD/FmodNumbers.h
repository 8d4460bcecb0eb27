#pragma once
// The numbers of the audio kit: results, mode bits, time units, sound types, outputs, open states, sample
// formats, memory types and speaker modes. Callers compare and pass these values as they are; the numbers the
// engine relies on are fixed, the others (open states, formats, outputs other than no sound, results the
// engine never names) are the kit's own.

// The result every call answers; 0 is success. FMOD_ErrorString gives a text for each.
enum FMOD_RESULT : int
{
    FMOD_OK = 0,
    FMOD_ERR_OUT_OF_CHANNELS = 10,     // every virtual voice is taken
    FMOD_ERR_FILE_READ = 19,           // a read or a close of the file failed
    FMOD_ERR_FILE_SEEK = 20,           // a seek of the file failed
    FMOD_ERR_FILE_END = 22,            // a read reached the end of the file
    FMOD_ERR_FILE_NOT_FOUND = 23,      // the file could not be opened
    FMOD_ERR_UNSUPPORTED_FORMAT = 25,  // the bytes are no sound the kit reads, or not of the suggested type
    FMOD_ERR_INTERNAL = 33,            // a call reached the kit in a state it cannot be in
    FMOD_ERR_INVALID_HANDLE = 36,      // a handle that names no live object
    FMOD_ERR_INVALID_PARAMETER = 37,   // a value outside what the call takes
    FMOD_ERR_OUT_OF_MEMORY = 43,       // an allocation failed
    FMOD_ERR_NOT_READY = 54,           // a non-blocking sound that has not finished opening
    FMOD_ERR_OUTPUT_FAILED = 60,       // the output device could not be opened
    FMOD_ERR_ALREADY_INITIALISED = 61, // a setting that only a system before init takes
    FMOD_ERR_NOT_INITIALISED = 62,     // a call that needs an initialised system
    FMOD_ERR_NOT_OFFERED = 80,         // a kind of object or a setting the kit does not offer
};

// Mode bits of a sound (createSound, setMode).
using FMOD_MODE = unsigned int;
inline constexpr FMOD_MODE FMOD_MODE_DEFAULT = 0x0;
inline constexpr FMOD_MODE FMOD_LOOP_OFF = 0x1;
inline constexpr FMOD_MODE FMOD_LOOP_NORMAL = 0x2;
inline constexpr FMOD_MODE FMOD_MODE_3D = 0x10;
inline constexpr FMOD_MODE FMOD_MODE_HARDWARE = 0x20;
inline constexpr FMOD_MODE FMOD_MODE_SOFTWARE = 0x40;
inline constexpr FMOD_MODE FMOD_MODE_STREAM = 0x80;
inline constexpr FMOD_MODE FMOD_MODE_SAMPLE = 0x100;
inline constexpr FMOD_MODE FMOD_MODE_COMPRESSED_SAMPLE = 0x200;
inline constexpr FMOD_MODE FMOD_MODE_OPEN_USER = 0x400;
inline constexpr FMOD_MODE FMOD_MODE_RAW = 0x1000;
inline constexpr FMOD_MODE FMOD_MODE_ACCURATE_TIME = 0x4000;
inline constexpr FMOD_MODE FMOD_MODE_MPEG_SEARCH = 0x8000;
inline constexpr FMOD_MODE FMOD_MODE_NONBLOCKING = 0x10000;
inline constexpr FMOD_MODE FMOD_MODE_IGNORE_TAGS = 0x2000000;

// Units of a time or a size.
enum FMOD_TIMEUNIT : unsigned int
{
    FMOD_TIMEUNIT_MS = 1,
    FMOD_TIMEUNIT_PCM = 2,
    FMOD_TIMEUNIT_RAW_BYTES = 8,
};

// Sound types, as suggested types of the extra information.
enum FMOD_SOUND_TYPE : int
{
    FMOD_SOUND_TYPE_UNKNOWN = 0,
    FMOD_SOUND_TYPE_IT = 10,
    FMOD_SOUND_TYPE_MOD = 12,
    FMOD_SOUND_TYPE_MPEG = 13,
    FMOD_SOUND_TYPE_OGG = 14,
    FMOD_SOUND_TYPE_RAW = 16,
    FMOD_SOUND_TYPE_S3M = 17,
    FMOD_SOUND_TYPE_WAV = 20,
    FMOD_SOUND_TYPE_XM = 21,
    // The built-clip container (docs/audio.md).
    FMOD_SOUND_TYPE_CONTAINER = 8,
};

// Sample formats of raw and user-fed sounds and of the software mixer.
enum FMOD_SOUND_FORMAT : int
{
    FMOD_SOUND_FORMAT_NONE = 0,
    FMOD_SOUND_FORMAT_PCM8 = 1,
    FMOD_SOUND_FORMAT_PCM16 = 2,
    FMOD_SOUND_FORMAT_PCM24 = 3,
    FMOD_SOUND_FORMAT_PCM32 = 4,
    FMOD_SOUND_FORMAT_FLOAT = 5,
};

// Where a sound stands in its opening.
enum FMOD_OPENSTATE : int
{
    FMOD_OPENSTATE_READY = 0,
    FMOD_OPENSTATE_LOADING = 1,
    FMOD_OPENSTATE_ERROR = 2,
};

// Outputs of a system (setOutput).
enum FMOD_OUTPUTTYPE : int
{
    // A playback device of SDL's audio driver.
    FMOD_OUTPUTTYPE_DEVICE = 0,
    // Mixed in real time and discarded (SDL's "dummy" driver).
    FMOD_OUTPUTTYPE_NOSOUND = 2,
    // No thread of its own: the caller pulls mixed frames (System::pullOutput).
    FMOD_OUTPUTTYPE_CAPTURE = 3,
};

// Speaker modes. Only mono and stereo are mixed; the others describe devices.
enum FMOD_SPEAKERMODE : int
{
    FMOD_SPEAKERMODE_RAW = 0,
    FMOD_SPEAKERMODE_MONO = 1,
    FMOD_SPEAKERMODE_STEREO = 2,
    FMOD_SPEAKERMODE_QUAD = 3,
    FMOD_SPEAKERMODE_SURROUND = 4,
    FMOD_SPEAKERMODE_SURROUND_5_1 = 5,
    FMOD_SPEAKERMODE_SURROUND_7_1 = 6,
    FMOD_SPEAKERMODE_MATRIX_STEREO = 7,
};

// Resampling of the software mixer; the mixer interpolates linearly whatever is asked.
enum FMOD_DSP_RESAMPLER : int
{
    FMOD_DSP_RESAMPLER_NONE = 0,
    FMOD_DSP_RESAMPLER_LINEAR = 1,
};

// Memory types of the allocation hooks (Memory_Initialize); 0 is everything else.
using FMOD_MEMORY_TYPE = unsigned int;
inline constexpr FMOD_MEMORY_TYPE FMOD_MEMORY_OTHER = 0x0;
inline constexpr FMOD_MEMORY_TYPE FMOD_MEMORY_STREAM_FILE = 0x1;
inline constexpr FMOD_MEMORY_TYPE FMOD_MEMORY_STREAM_DECODE = 0x2;
inline constexpr FMOD_MEMORY_TYPE FMOD_MEMORY_SAMPLE_DATA = 0x4;
inline constexpr FMOD_MEMORY_TYPE FMOD_MEMORY_DSP_BUFFER = 0x8;
inline constexpr FMOD_MEMORY_TYPE FMOD_MEMORY_ALL = 0xFFFFFFFF;

// Flags of System::init; none changes what the kit does.
using FMOD_INITFLAGS = unsigned int;
inline constexpr FMOD_INITFLAGS FMOD_INIT_DEFAULT = 0x0;

// Capability bits of a driver: the kit mixes everything in software and reports none.
using FMOD_CAPS = unsigned int;
inline constexpr FMOD_CAPS FMOD_CAPS_NONE = 0x0;

// Debug levels: any bit set writes the kit's diagnostics to the standard error stream.
using FMOD_DEBUGLEVEL = unsigned int;
inline constexpr FMOD_DEBUGLEVEL FMOD_DEBUG_LEVEL_NONE = 0x0;

// Delays of a channel on the DSP clock (Channel::setDelay).
enum FMOD_DELAYTYPE : int
{
    FMOD_DELAYTYPE_DSPCLOCK_START = 1,
    FMOD_DELAYTYPE_DSPCLOCK_END = 2,
    FMOD_DELAYTYPE_DSPCLOCK_PAUSE = 3,
};

// What a channel callback reports.
enum FMOD_CHANNEL_CALLBACKTYPE : int
{
    FMOD_CHANNEL_CALLBACKTYPE_END = 0,
};

// The channel index of System::playSound: any free channel.
using FMOD_CHANNELINDEX = int;
inline constexpr FMOD_CHANNELINDEX FMOD_CHANNEL_FREE = -1;
