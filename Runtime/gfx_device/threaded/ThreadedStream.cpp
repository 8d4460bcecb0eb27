/*
 * Carries arrays and data blocks through the command ring, with each read function mirroring a
 * write function. No tag in the stream says which form a block took: both sides work it out from
 * length, flag and memory kind, so a change to one side's choice, alignment or rounding must be
 * made on the other too.
 */
#include "Runtime/gfx_device/threaded/ThreadedStream.h"

bool StreamBlockTravelsInPieces(const ThreadedRingBuffer& ring, bool listMemory, size_t length)
{
    // The limit itself still goes in place: with a half capacity of 65,536, a block of 65,536
    // bytes is reserved whole and one of 65,537 goes in pieces.
    return !listMemory && length > static_cast<size_t>(ring.HalfCapacity());
}

void ThreadedStreamWriter::WriteArray(const void* data, size_t size, uint32_t alignment)
{
    uint8_t* target = ReserveArray(size, alignment);
    if (size > 0)
        std::memcpy(target, data, size);
}

uint8_t* ThreadedStreamWriter::ReserveArray(size_t size, uint32_t alignment)
{
    // Rounds up to whole 4-byte slots: size 5 reserves 8 bytes, and the last 3 are cleared below.
    const uint32_t reserved = StreamBlockSize(size);
    uint8_t* target = m_Ring.ReserveWrite(reserved, alignment);
    // The rounding bytes are zero, so that equal commands are equal bytes.
    std::memset(target + size, 0, reserved - size);
    return target;
}

void ThreadedStreamWriter::WriteData(const void* data, size_t length, bool byReference)
{
    if (byReference)
    {
        // Only the address enters the ring, so the memory must stay valid until the reader has
        // finished with it.
        WritePointer(data);
    }
    else if (StreamBlockTravelsInPieces(m_Ring, m_ListMemory, length))
    {
        WriteDataInPieces(data, length);
        return;
    }
    else
    {
        // What came before is published first, so that the reader can start on it while the block is copied.
        Publish();
        WriteArray(data, length);
    }
    Publish();
}

void ThreadedStreamWriter::WriteDataInPieces(const void* data, size_t length)
{
    m_Ring.WriteData(data, static_cast<uint32_t>(length), kStreamWordAlignment, kStreamPieceSize);
    Publish();
}

const uint8_t* ThreadedStreamReader::ReadArray(size_t size, uint32_t alignment)
{
    return m_Ring.ReserveRead(StreamBlockSize(size), alignment);
}

const uint8_t* ThreadedStreamReader::ReadData(size_t length, bool byReference)
{
    if (byReference)
    {
        const uint8_t* data = ReadPointer<const uint8_t>();
        Publish();
        return data;
    }
    if (StreamBlockTravelsInPieces(m_Ring, m_ListMemory, length))
        return ReadDataInPieces(length);
    // Gives back what was read so far before waiting for the block. The block itself is not given
    // back yet, so the returned pointer holds until the next publish.
    Publish();
    return ReadArray(length);
}

const uint8_t* ThreadedStreamReader::ReadDataInPieces(size_t length, bool keep)
{
    if (!keep)
    {
        // Unwanted bytes still have to be consumed, or the next read would start inside this
        // block.
        ReadDataInPiecesInto(nullptr, length);
        return nullptr;
    }
    // The scratch array is shared by these reads, so the result lasts only until the next kept
    // one.
    m_Scratch.resize(length);
    ReadDataInPiecesInto(m_Scratch.data(), length);
    return m_Scratch.data();
}

void ThreadedStreamReader::ReadDataInPiecesInto(void* destination, size_t length)
{
    m_Ring.ReadData(destination, static_cast<uint32_t>(length), kStreamWordAlignment, kStreamPieceSize);
}
