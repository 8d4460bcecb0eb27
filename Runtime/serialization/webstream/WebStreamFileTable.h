#pragma once
#include <cstddef>
#include <cstdint>

class FileStream;

// Reads the file table at the start of the body bytes [begin, begin + count) into the stream's table
// (through AddFile, under its file-table mutex): a big-endian file count, then per file a NUL-terminated
// name (normalised), a start offset and a size. False with "Invalid Oxlen Web File (Can't read Directory)."
// set on the stream when a field passes the end.
bool ReadWebStreamFileTable(FileStream& stream, const uint8_t* begin, size_t count);

// The most files a downloaded table may list. Each file of an in-memory stream takes at least one 8 KiB
// block of the memory file system, and a compressed download of a few kilobytes can list a hundred thousand
// files of one byte; the count bounds that memory (about 35 MB at most) far above what bundles hold.
constexpr uint32_t kMaximumWebStreamFileCount = 4096;

enum class WebStreamFileTableResult
{
    kRead,
    // More body bytes are needed.
    kIncomplete,
    // The table can never be right: the error is set on the stream.
    kInvalid,
};

// The read of the body processing: as ReadWebStreamFileTable, and the names and offsets come from downloaded
// data, so they are checked once the table reads: a name must be relative and free of empty and ".."
// components, must not be "__info" or "__lock" (the cache's own files) and must not repeat another (compared
// without regard to ASCII case); entries must be in ascending order, not overlap, start behind the table and
// end within the body's expected size. A file count above kMaximumWebStreamFileCount, or whose entries cannot
// fit in the expected size, fails at once instead of waiting for more bytes.
WebStreamFileTableResult ReadCheckedWebStreamFileTable(FileStream& stream, const uint8_t* begin, size_t count,
                                                       int64_t expectedBodySize);
