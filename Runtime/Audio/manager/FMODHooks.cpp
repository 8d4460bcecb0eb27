/*
 * Adapts the engine's allocator and file access to the callback shapes FMOD expects. Open creates
 * a FileAccessor and hands it out as the handle, read and seek work through that handle, and close
 * destroys it, with failures turned into FMOD result codes.
 */
#include "Runtime/Audio/manager/FMODHooks.h"
#include "Runtime/foundation/files/FileAccessor.h"
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/memory/MemoryManager.h"

namespace
{
constexpr size_t kFMODAlignment = 16;
} // namespace

MemoryLabel GetLabelOfFMODMemoryType(FMOD_MEMORY_TYPE type)
{
    // Upper bits are dropped so that they cannot spoil the match: 0x10004 is treated as 4, sample
    // data.
    switch (type & 0xFFFFu)
    {
    case FMOD_MEMORY_STREAM_FILE:
    case FMOD_MEMORY_STREAM_DECODE:
        return kMemFMODStream;
    case FMOD_MEMORY_SAMPLE_DATA:
        return kMemFMODSample;
    case FMOD_MEMORY_DSP_BUFFER:
        return kMemFMODExtraDSP;
    default:
        return kMemFMOD;
    }
}

void* FMODAllocate(unsigned int size, FMOD_MEMORY_TYPE type)
{
    return OXLEN_MALLOC_ALIGNED(GetLabelOfFMODMemoryType(type), size, kFMODAlignment);
}

void* FMODReallocate(void* pointer, unsigned int size, FMOD_MEMORY_TYPE type)
{
    return OXLEN_REALLOC_ALIGNED(GetLabelOfFMODMemoryType(type), pointer, size, kFMODAlignment);
}

// The label comes from the type passed here and not from the block, so it matches the allocation
// only when the kit names the same type.
void FMODFree(void* pointer, FMOD_MEMORY_TYPE type)
{
    OXLEN_FREE(GetLabelOfFMODMemoryType(type), pointer);
}

FMOD_RESULT FMODFileOpen(const char* name, int, unsigned int* fileSize, void** handle, void**)
{
    FileAccessor* file = OXLEN_NEW(FileAccessor, kMemAudio);
    if (file == nullptr)
        return FMOD_ERR_OUT_OF_MEMORY;
    FilePathEntry entry;
    entry.Bind(MakeAbsolutePath(EngineString(name != nullptr ? name : "")).c_str());
    if (!file->Open(entry, kFileOpenRead))
    {
        // The kit receives no handle on failure and so has nothing to close later; the accessor
        // must go here.
        OXLEN_DELETE(file, kMemAudio);
        return FMOD_ERR_FILE_NOT_FOUND;
    }
    if (fileSize != nullptr)
        *fileSize = static_cast<unsigned int>(file->Size());
    *handle = file;
    return FMOD_OK;
}

FMOD_RESULT FMODFileClose(void* handle, void*)
{
    if (handle == nullptr)
        return FMOD_ERR_FILE_READ;
    auto* file = static_cast<FileAccessor*>(handle);
    const bool closed = file->Close();
    // Deleted even when closing failed, so the handle is dead whichever code is returned.
    OXLEN_DELETE(file, kMemAudio);
    return closed ? FMOD_OK : FMOD_ERR_FILE_READ;
}

FMOD_RESULT FMODFileRead(void* handle, void* buffer, unsigned int size, unsigned int* bytesRead, void*)
{
    if (handle == nullptr)
        return FMOD_ERR_INTERNAL;
    uint64_t count = 0;
    if (!static_cast<FileAccessor*>(handle)->Read(size, buffer, count))
        return FMOD_ERR_FILE_READ;
    if (bytesRead != nullptr)
        *bytesRead = static_cast<unsigned int>(count);
    // Asking for 4096 bytes with 1000 left reports 1000 and the end of the file; a read that stops
    // exactly at the end is still OK.
    return count < size ? FMOD_ERR_FILE_END : FMOD_OK;
}

FMOD_RESULT FMODFileSeek(void* handle, unsigned int position, void*)
{
    if (handle == nullptr)
        return FMOD_ERR_INTERNAL;
    return static_cast<FileAccessor*>(handle)->Seek(position, kFileSeekBegin) ? FMOD_OK : FMOD_ERR_FILE_READ;
}
