#pragma once
#include <cstddef>
#include <cstdint>

class FileStream;

// Reads the file table at the start of the body bytes [begin, begin + count) into the stream's table
// (through AddFile, under its file-table mutex): a big-endian file count, then per file a NUL-terminated
// name (normalised), a start offset and a size. False with "Invalid Oxlen Web File (Can't read Directory)."
// set on the stream when a field passes the end.
bool ReadWebStreamFileTable(FileStream& stream, const uint8_t* begin, size_t count);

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
// components; entries must be in ascending order, not overlap, start behind the table and end within the
// body's expected size. A file count whose entries cannot fit in the expected size fails at once instead of
// waiting for more bytes.
WebStreamFileTableResult ReadCheckedWebStreamFileTable(FileStream& stream, const uint8_t* begin, size_t count,
                                                       int64_t expectedBodySize);
