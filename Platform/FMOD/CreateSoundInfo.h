#pragma once
// The extra information of System::createSound and the callbacks it carries: user file callbacks that take
// the place of the system's file hooks for one sound, and the PCM callbacks that feed an open-user sound.
#include "Platform/FMOD/FmodNumbers.h"

// What a callback receives for a sound; FMOD::Sound derives from it, so a callback reaches the sound with a
// static_cast.
struct FMOD_SOUND
{
};

// File access: the system's hooks (System::setFileSystem) and a sound's own callbacks have this form. The
// name is the one given to createSound, passed on as it is. Open reports the file's size and a handle that
// the other three receive, with the user data open set.
using FMOD_FILE_OPENCALLBACK = FMOD_RESULT (*)(const char* name, int unicode, unsigned int* fileSize,
                                               void** handle, void** userData);
using FMOD_FILE_CLOSECALLBACK = FMOD_RESULT (*)(void* handle, void* userData);
// Reads up to size bytes; answers FMOD_ERR_FILE_END (with what it read) when the file ended first.
using FMOD_FILE_READCALLBACK = FMOD_RESULT (*)(void* handle, void* buffer, unsigned int size,
                                               unsigned int* bytesRead, void* userData);
// Moves to a position from the start of the file.
using FMOD_FILE_SEEKCALLBACK = FMOD_RESULT (*)(void* handle, unsigned int position, void* userData);

// Fills size bytes of an open-user sound's data in its format.
using FMOD_SOUND_PCMREADCALLBACK = FMOD_RESULT (*)(FMOD_SOUND* sound, void* data, unsigned int size);
// Tells an open-user sound that reading goes on from a position.
using FMOD_SOUND_PCMSETPOSCALLBACK = FMOD_RESULT (*)(FMOD_SOUND* sound, int subSound, unsigned int position,
                                                     FMOD_TIMEUNIT unit);

// The record's size; createSound refuses another value in cbsize.
inline constexpr int kCreateSoundInfoSize = 216;

// Zero every field a caller does not set.
struct FMOD_CREATESOUNDEXINFO
{
    int cbsize;
    // Bytes of the sound from fileoffset (0: to the end of the file); for an open-user sound the bytes of
    // its data in its format, 0xFFFFFFFF for endless.
    unsigned int length;
    unsigned int fileoffset;
    // Raw and open-user sounds: channels (1 to 8), rate and sample format.
    int numchannels;
    int defaultfrequency;
    FMOD_SOUND_FORMAT format;
    // Bytes a stream or an open-user sound decodes at a time (0: the kit's choice).
    unsigned int decodebuffersize;
    FMOD_SOUND_TYPE suggestedsoundtype;
    FMOD_FILE_OPENCALLBACK useropen;
    FMOD_FILE_CLOSECALLBACK userclose;
    FMOD_FILE_READCALLBACK userread;
    FMOD_FILE_SEEKCALLBACK userseek;
    FMOD_SOUND_PCMREADCALLBACK pcmreadcallback;
    FMOD_SOUND_PCMSETPOSCALLBACK pcmsetposcallback;
    // The sound's user data from its creation (Sound::getUserData).
    void* userdata;
    // Unused; keeps the record at the size callers pass.
    unsigned char reserved[128];
};
static_assert(sizeof(FMOD_CREATESOUNDEXINFO) == kCreateSoundInfoSize);
