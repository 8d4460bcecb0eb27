#pragma once
#include "Platform/RakNet/BitStream.h"
#include "Runtime/foundation/math/Quaternion.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/networking/NetworkViewID.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Writes or reads one state through the same calls in both directions. Given a new-state array it
// delta-compresses against the previous state: each value is preceded by a "changed" bit and travels only
// when it differs from the value of the previous state (a float only when it moved by more than its
// precision from the value last sent, which stays the reference, so small drifts add up); a bool always
// travels. Both ends keep the state as packed (int and float 4 bytes in host order, byte and bool 1 byte, a
// view ID its three 32-bit fields, a byte block its 32-bit length and its bytes) to compare the next one
// with. A value of the previous state beyond its end counts as 0 (the zero view ID, an empty block).
class StatePacker
{
public:
    // Delta packer; newState none turns delta compression off.
    StatePacker(RakNet::BitStream& stream, std::vector<uint8_t>* newState, const uint8_t* previousState,
                size_t previousSize, bool isReading);
    // Plain packer: every value travels as it is, with no changed bits.
    StatePacker(RakNet::BitStream& stream, bool isReading);

    bool IsReading() const { return m_IsReading; }
    bool IsWriting() const { return !m_IsReading; }

    void Serialize(bool& value);
    void Serialize(uint8_t& value);
    void Serialize(int32_t& value);
    void Serialize(float& value, float precision);
    void Serialize(Vector3f& value, float precision);
    void Serialize(Quaternionf& value, float precision);
    void Serialize(NetworkViewID& value);
    // A block of bytes. Writing sends length bytes. Reading fills at most length bytes (the buffer's size on
    // the way in, the block's length on the way out): a plain read and a delta read without a previous block
    // read length bytes; a changed block of a delta read is as long as the previous block, so the sender
    // keeps block lengths fixed. A block longer than the buffer is an error.
    void Serialize(char* bytes, int& length);

    // Writing: some value differed from the previous state (any value, without delta).
    bool HasChanged() const { return m_HasChanged; }
    // Reading: every value found its bits. Writing: every view ID had a wire form.
    bool NoError() const { return m_NoError; }

private:
    bool Delta() const { return m_NewState != nullptr; }
    void ReadPrevious(void* value, size_t size);
    std::vector<uint8_t> ReadPreviousBlock();
    void Append(const void* value, size_t size);
    void AppendBlock(const char* bytes, size_t length);
    // The changed bit of a delta read; false (and the error noted) when the stream has none left.
    bool ReadChangedBit(bool& changed);
    template <class Value> void SerializeExact(Value& value);

    RakNet::BitStream& m_Stream;
    bool m_IsReading;
    const uint8_t* m_PreviousState = nullptr;
    size_t m_PreviousSize = 0;
    size_t m_ReadPosition = 0;
    std::vector<uint8_t>* m_NewState = nullptr;
    bool m_HasChanged = false;
    bool m_NoError = true;
};
