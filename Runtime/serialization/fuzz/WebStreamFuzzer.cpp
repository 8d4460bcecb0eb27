// Streams a web bundle stream from the input into "mem:", as the decoder's thread does: the header parsed,
// the stream of its kind made, the body processed in pieces, then the length check and the finish. The first
// two bytes size the pieces; the third chooses whether the rest is the whole stream or a body that is wrapped
// in a valid header of either kind (compressed when bit 1 is set). Whatever the bytes, nothing may be written
// outside the stream's folder, and the folder goes with the stream.
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/files/MemoryFileSystem.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/serialization/webstream/FileStream.h"
#include "Runtime/serialization/webstream/WebStreamHeader.h"
#include "Runtime/testsupport/FuzzSupport.h"
#include "tools/webstream/WebStreamWriter.h"

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
struct Engine
{
    Engine()
    {
        InstallQuietConsole();
        CreateFileSystem();
        GetFileSystem()->GetMemoryFileSystem();
    }
};

void StreamBody(FileStream& stream, const uint8_t* body, size_t size, size_t pieceSize)
{
    for (size_t start = 0; start < size && !stream.HasError(); start += pieceSize)
        stream.Process(body + start, std::min(pieceSize, size - start));
    if (stream.HasError())
        return;
    if (stream.GetProcessedSize() != stream.GetTotalSize())
    {
        stream.Cancel();
        return;
    }
    stream.Finish();
    ScopedMutexLock lock(stream.GetFileTableMutex());
    for (const FileStreamEntry& entry : stream.GetFileTable())
    {
        if (!entry.path.empty())
            FuzzCheck(entry.path.compare(0, stream.GetCacheFolder().size() + 1,
                                         stream.GetCacheFolder() + "/") == 0);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Engine engine;
    if (size < 3)
        return 0;
    const size_t pieceSize = 1 + (data[0] | (size_t(data[1]) << 8));
    const uint8_t mode = data[2];
    std::vector<uint8_t> bytes(data + 3, data + size);
    if ((mode & 1) != 0)
    {
        WebStreamWriteOptions options;
        options.compressed = (mode & 2) != 0;
        options.dictionarySize = 1u << 16;
        options.compressionLevel = 0;
        options.matchFinderHashBytes = 2;
        bytes = WriteWebStreamWithBody(bytes, options);
    }

    WebStreamHeader header;
    if (ParseWebStreamHeader(header, bytes.data(), bytes.data() + bytes.size()) != kWebStreamHeaderParsed)
        return 0;
    FuzzCheck(header.headerSize <= bytes.size());
    Hash128 noVersion{};
    FileStream* stream = CreateFileStream(header, "", noVersion);
    StreamBody(*stream, bytes.data() + header.headerSize, bytes.size() - header.headerSize, pieceSize);
    EngineString folder = stream->GetCacheFolder();
    OXLEN_DELETE(stream, kMemFile);
    FuzzCheck(folder.empty() || !FolderExists(folder));
    // Nothing is left in memory once the stream is gone.
    FuzzCheck(GetFileSystem()->GetMemoryFileSystem().IsEmpty());
    return 0;
}
