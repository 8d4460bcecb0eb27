/*
 * Passes stored bytes straight to ProcessBody in bounded pieces, with no decoding step. The
 * processed size serves as each piece's body position, so calls must bring the bytes in order.
 */
#include "Runtime/serialization/webstream/UncompressedFileStream.h"

#include "Runtime/foundation/files/File.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"

#include <algorithm>

void UncompressedFileStream::Process(const uint8_t* bytes, size_t count)
{
    if (IsCancelled() || HasError())
        return;
    if (GetProcessedSize() > m_ExpectedSize)
    {
        ErrorString(Format("Processing more than expected, %d < %d", static_cast<int>(GetProcessedSize()),
                           static_cast<int>(m_ExpectedSize))
                        .c_str());
        return;
    }
    while (count > 0 && !HasError())
    {
        // A call with 600 KB becomes pieces of 256, 256 and 88 KB. The loop stops early if a piece
        // sets an error.
        size_t piece = std::min(count, kPieceSize);
        int64_t position = GetProcessedSize();
        ProcessBody(bytes, piece, static_cast<uint64_t>(position));
        // Advanced after ProcessBody returns, so other threads don't count a piece still being
        // written.
        m_ProcessedSize = position + static_cast<int64_t>(piece);
        bytes += piece;
        count -= piece;
    }
}

void UncompressedFileStream::Finish()
{
    if (IsCancelled() || HasError())
        return;
    if (CheckCRC())
        FinishCaching();
}

// The file is made empty and grows as its bytes arrive: its size comes from downloaded data, so nothing is
// reserved for it up front.
bool UncompressedFileStream::CreateCacheFile(const EngineString& path, uint64_t)
{
    GetFileSystem()->GetMemoryFileSystem();
    File file;
    // Closed again at once, because WriteContainedFiles opens the file itself for reading and
    // writing.
    return file.Open(path, kFileOpenWrite) && file.Close();
}
