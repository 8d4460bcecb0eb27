#pragma once
// The audio kit's memory and file access routed into the engine: its memory under the audio memory labels,
// its files through the engine's file system (every mounted location). Handed to FMOD::Memory_Initialize
// and FMOD::System::setFileSystem before the kit's system is made.
#include "Platform/FMOD/CreateSoundInfo.h"
#include "Platform/FMOD/Memory.h"
#include "Runtime/foundation/memory/MemoryLabels.h"

// The label of a kit memory type (its low 16 bits): 1 or 2 FMODStream, 4 FMODSample, 8 FMODExtraDSP, any
// other FMOD.
MemoryLabel GetLabelOfFMODMemoryType(FMOD_MEMORY_TYPE type);

// Labelled allocation with 16-byte alignment.
void* FMODAllocate(unsigned int size, FMOD_MEMORY_TYPE type);
void* FMODReallocate(void* pointer, unsigned int size, FMOD_MEMORY_TYPE type);
void FMODFree(void* pointer, FMOD_MEMORY_TYPE type);

// A handle is an engine FileAccessor (label Audio) that the kit owns until it closes it. Open answers 23
// when the file does not open (no accessor left behind), 43 without memory; close 19 for a null handle or a
// failed close; read 33 for a null handle, 19 for a failed read, 22 for a short read (its count reported);
// seek (from the start) 33 for a null handle, 19 when it fails.
FMOD_RESULT FMODFileOpen(const char* name, int unicode, unsigned int* fileSize, void** handle,
                         void** userData);
FMOD_RESULT FMODFileClose(void* handle, void* userData);
FMOD_RESULT FMODFileRead(void* handle, void* buffer, unsigned int size, unsigned int* bytesRead,
                         void* userData);
FMOD_RESULT FMODFileSeek(void* handle, unsigned int position, void* userData);
