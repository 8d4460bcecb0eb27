// Writes arbitrary bytes as a procedural output cache file and reads it back in an upload format picked by
// the first byte; a file that is not valid must be refused, and one that is read must hold the data size its
// header describes.
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/shaders/procedural/SubstanceCacheFiles.h"
#include "Runtime/shaders/procedural/SubstanceMemory.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
const int32_t kUploadFormats[] = {kTexFormatPVRTC_RGBA4, kTexFormatRGBA32, kTexFormatPVRTC_RGB4,
                                  kTexFormatARGB32};

const EngineString& CachePath()
{
    static const EngineString path = []
    {
        CreateFileSystem();
        return EngineString(
            ("/tmp/oxlen_fuzz_procedural_cache-" + std::to_string(getpid()) + ".cache").c_str());
    }();
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const EngineString& path = CachePath();
    const int32_t format = kUploadFormats[data[0] % 4];
    if (!WriteFileBytes(data + 1, size - 1, path))
        return 0;
    SubstanceOutputResult result;
    if (ReadSubstanceCacheFile(path, format, result))
    {
        if (SubstanceCacheDataSize(result.width, result.height, result.mipCount, format) + 12 != size - 1)
            std::abort();
        FreeSubstanceBuffer(result.pixels);
    }
    DeletePath(path);
    return 0;
}
