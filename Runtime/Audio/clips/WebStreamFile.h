#pragma once
#include "Platform/FMOD/CreateSoundInfo.h"

// The kit's file callbacks of a sound read from a downloading web stream (the stream is the file's name and
// user data). Reads take what has been downloaded so far, under the stream's lock.
FMOD_RESULT WebStreamFileOpen(const char* name, int unicode, unsigned int* fileSize, void** handle,
                              void** userData);
FMOD_RESULT WebStreamFileClose(void* handle, void* userData);
FMOD_RESULT WebStreamFileRead(void* handle, void* buffer, unsigned int size, unsigned int* bytesRead,
                              void* userData);
FMOD_RESULT WebStreamFileSeek(void* handle, unsigned int position, void* userData);
