#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/threads/ThreadedRingBuffer.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// The item rules of the threaded command stream, the same on both sides so that writer and reader stay in
// step: every 32-bit value (bools and bytes included) takes a 4-byte slot; an 8-byte item (a pointer, a
// 64-bit value or a record that begins with one) starts at the next multiple of 8; records copied whole are
// not realigned beyond that; an item never wraps (the ring moves both sides to offset 0 together).
//
// A data block travels in one of three forms, which the reader recognises from the same inputs as the
// writer: by reference (only its address, when the caller keeps the memory alive), in place (at most half
// the ring, or any size while a display list is recorded or played) or in pieces of kStreamPieceSize bytes
// through the ring's WriteData/ReadData (longer blocks, and always for the few kinds of data that say so).
constexpr uint32_t kStreamWordAlignment = 4;
constexpr uint32_t kStreamPointerAlignment = 8;
constexpr uint32_t kStreamPieceSize = 4096;

// The bytes a block of the length takes in place.
constexpr uint32_t StreamBlockSize(size_t length)
{
    return static_cast<uint32_t>((length + 3) & ~size_t{3});
}

// Whether a block of the length goes in pieces; never in a recording buffer or an attached display list.
bool StreamBlockTravelsInPieces(const ThreadedRingBuffer& ring, bool listMemory, size_t length);

class ThreadedStreamWriter
{
public:
    // `listMemory`: the ring is a display list's growable buffer, whose blocks always go in place.
    explicit ThreadedStreamWriter(ThreadedRingBuffer& ring, bool listMemory = false)
        : m_Ring(ring), m_ListMemory(listMemory)
    {
    }

    ThreadedRingBuffer& Ring() { return m_Ring; }
    void Publish() { m_Ring.PublishWrite(); }

    void WriteU32(uint32_t value) { WriteItem(value, kStreamWordAlignment); }
    void WriteS32(int32_t value) { WriteItem(value, kStreamWordAlignment); }
    void WriteF32(float value) { WriteItem(value, kStreamWordAlignment); }
    void WriteBool(bool value) { WriteU32(value ? 1u : 0u); }
    void WriteU64(uint64_t value) { WriteItem(value, kStreamPointerAlignment); }
    void WritePointer(const void* pointer) { WriteItem(pointer, kStreamPointerAlignment); }

    // A record copied whole, at a 4-byte boundary or, when it begins with an 8-byte item, an 8-byte one.
    template <typename Record>
    void WriteRecord(const Record& record, uint32_t alignment = kStreamWordAlignment)
    {
        WriteItem(record, alignment);
    }
    // Reserves room for a record the caller fills.
    template <typename Record> Record* ReserveRecord(uint32_t alignment = kStreamWordAlignment)
    {
        return reinterpret_cast<Record*>(m_Ring.ReserveWrite(sizeof(Record), alignment));
    }
    // An array reserved as one item of (size + 3) & ~3 bytes at a 4-byte boundary.
    void WriteArray(const void* data, size_t size, uint32_t alignment = kStreamWordAlignment);
    uint8_t* ReserveArray(size_t size, uint32_t alignment = kStreamWordAlignment);

    // A data block in the form its length and the flag choose; the writer publishes after it.
    void WriteData(const void* data, size_t length, bool byReference);
    // A data block that always goes in pieces.
    void WriteDataInPieces(const void* data, size_t length);

private:
    template <typename Item> void WriteItem(const Item& item, uint32_t alignment)
    {
        std::memcpy(m_Ring.ReserveWrite(sizeof(Item), alignment), &item, sizeof(Item));
    }

    ThreadedRingBuffer& m_Ring;
    bool m_ListMemory;
};

class ThreadedStreamReader
{
public:
    // `scratch`: the worker's array for blocks read in pieces; `listMemory`: the ring is a display list's
    // attached memory.
    ThreadedStreamReader(ThreadedRingBuffer& ring, dynamic_array<uint8_t>& scratch, bool listMemory = false)
        : m_Ring(ring), m_Scratch(scratch), m_ListMemory(listMemory)
    {
    }

    ThreadedRingBuffer& Ring() { return m_Ring; }
    void Publish() { m_Ring.PublishRead(); }

    uint32_t ReadU32() { return ReadItem<uint32_t>(kStreamWordAlignment); }
    int32_t ReadS32() { return ReadItem<int32_t>(kStreamWordAlignment); }
    float ReadF32() { return ReadItem<float>(kStreamWordAlignment); }
    bool ReadBool() { return ReadU32() != 0; }
    uint64_t ReadU64() { return ReadItem<uint64_t>(kStreamPointerAlignment); }
    template <typename Pointee> Pointee* ReadPointer() { return ReadItem<Pointee*>(kStreamPointerAlignment); }

    // The record in the ring; valid until the command has been carried out.
    template <typename Record> const Record& ReadRecord(uint32_t alignment = kStreamWordAlignment)
    {
        return *reinterpret_cast<const Record*>(m_Ring.ReserveRead(sizeof(Record), alignment));
    }
    const uint8_t* ReadArray(size_t size, uint32_t alignment = kStreamWordAlignment);

    // The block the writer's WriteData sent with the same length and flag.
    const uint8_t* ReadData(size_t length, bool byReference);
    // A block sent with WriteDataInPieces, copied into the scratch array (or dropped with `keep` false).
    const uint8_t* ReadDataInPieces(size_t length, bool keep = true);
    // Reads the pieces straight into the destination (dropped when it is null).
    void ReadDataInPiecesInto(void* destination, size_t length);

private:
    template <typename Item> Item ReadItem(uint32_t alignment)
    {
        Item item;
        std::memcpy(&item, m_Ring.ReserveRead(sizeof(Item), alignment), sizeof(Item));
        return item;
    }

    ThreadedRingBuffer& m_Ring;
    dynamic_array<uint8_t>& m_Scratch;
    bool m_ListMemory;
};
