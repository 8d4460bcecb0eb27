/*
 * Moves values to or from a bit stream, either whole or as differences from a previous state. In
 * delta mode each call takes its reference from the previous state at a running position and
 * appends the resulting value to the new state, laid out so that it can serve as the previous
 * state next time. Nothing in the stream or the states names a field, so writer and reader must
 * serialize the same values in the same order. One failed read clears the no-error flag, and later
 * successes do not set it again.
 */
#include "Runtime/networking/StatePacker.h"

#include <cmath>
#include <cstring>

// A null previous state counts as empty whatever size is passed, so every reference value then
// reads as zero.
StatePacker::StatePacker(RakNet::BitStream& stream, std::vector<uint8_t>* newState,
                         const uint8_t* previousState, size_t previousSize, bool isReading)
    : m_Stream(stream), m_IsReading(isReading), m_PreviousState(previousState),
      m_PreviousSize(previousState != nullptr ? previousSize : 0), m_NewState(newState)
{
}

StatePacker::StatePacker(RakNet::BitStream& stream, bool isReading) : m_Stream(stream), m_IsReading(isReading)
{
}

void StatePacker::ReadPrevious(void* value, size_t size)
{
    // The position is compared first because it can already be past the end, where the subtraction
    // would wrap around. With 6 bytes and position 4, a 4-byte value exceeds the 2 left and
    // becomes zero.
    if (m_ReadPosition <= m_PreviousSize && size <= m_PreviousSize - m_ReadPosition)
        std::memcpy(value, m_PreviousState + m_ReadPosition, size);
    else
        std::memset(value, 0, size);
    // Advances even when nothing was there, so one missing value makes the following ones missing
    // too instead of reading them from the wrong place.
    m_ReadPosition += size;
}

std::vector<uint8_t> StatePacker::ReadPreviousBlock()
{
    uint32_t length = 0;
    ReadPrevious(&length, sizeof(length));
    // A length prefix that promises more than the state still holds yields an empty block.
    if (m_ReadPosition > m_PreviousSize || length > m_PreviousSize - m_ReadPosition)
    {
        m_ReadPosition += length;
        return {};
    }
    std::vector<uint8_t> block(m_PreviousState + m_ReadPosition, m_PreviousState + m_ReadPosition + length);
    m_ReadPosition += length;
    return block;
}

// Stores the value's bytes as they lie in memory; size and order must match what ReadPrevious
// takes back out.
void StatePacker::Append(const void* value, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(value);
    m_NewState->insert(m_NewState->end(), bytes, bytes + size);
}

void StatePacker::AppendBlock(const char* bytes, size_t length)
{
    // The length goes first so that ReadPreviousBlock can find the end: a 5-byte block occupies 9
    // bytes.
    const uint32_t blockLength = static_cast<uint32_t>(length);
    Append(&blockLength, sizeof(blockLength));
    Append(bytes, length);
}

bool StatePacker::ReadChangedBit(bool& changed)
{
    if (m_Stream.Read(changed))
        return true;
    m_NoError = false;
    return false;
}

// Ints and bytes: equal to the previous value or sent whole.
template <class Value> void StatePacker::SerializeExact(Value& value)
{
    // Without delta there is no change bit, and anything written counts as a change.
    if (!Delta())
    {
        if (m_IsReading)
            m_NoError = m_Stream.Read(value) && m_NoError;
        else
        {
            m_Stream.Write(value);
            m_HasChanged = true;
        }
        return;
    }
    Value previous;
    ReadPrevious(&previous, sizeof(previous));
    if (m_IsReading)
    {
        bool changed = false;
        value = previous;
        // The value follows only when the change bit is 1. If either read fails, the previous
        // value is kept.
        if (ReadChangedBit(changed) && changed && !m_Stream.Read(value))
        {
            m_NoError = false;
            value = previous;
        }
    }
    else if (value == previous)
        m_Stream.Write0();
    else
    {
        m_Stream.Write1();
        m_Stream.Write(value);
        m_HasChanged = true;
    }
    // Appended after a failed read as well, so that the new state keeps its layout for the fields
    // that follow.
    Append(&value, sizeof(value));
}

void StatePacker::Serialize(uint8_t& value)
{
    SerializeExact(value);
}

void StatePacker::Serialize(int32_t& value)
{
    SerializeExact(value);
}

void StatePacker::Serialize(bool& value)
{
    if (!Delta())
    {
        SerializeExact(value);
        return;
    }
    // A bool needs no change bit, since that would cost as much as the value itself. The state
    // keeps it as one byte, 0 or 1.
    uint8_t previous = 0;
    ReadPrevious(&previous, sizeof(previous));
    if (m_IsReading)
    {
        if (!m_Stream.Read(value))
        {
            m_NoError = false;
            value = previous != 0;
        }
    }
    else
    {
        m_Stream.Write(value);
        if (value != (previous != 0))
            m_HasChanged = true;
    }
    const uint8_t stored = value ? 1 : 0;
    Append(&stored, sizeof(stored));
}

void StatePacker::Serialize(float& value, float precision)
{
    if (!Delta())
    {
        SerializeExact(value);
        return;
    }
    float previous;
    ReadPrevious(&previous, sizeof(previous));
    if (m_IsReading)
    {
        bool changed = false;
        value = previous;
        float read = 0.0f;
        if (ReadChangedBit(changed) && changed)
        {
            // Read into a separate variable, so a failed read leaves the previous value in place.
            if (m_Stream.Read(read))
                value = read;
            else
                m_NoError = false;
        }
    }
    else if (std::fabs(value - previous) <= precision)
    {
        // The last sent value stays the reference.
        m_Stream.Write0();
        // Storing the current value instead would let slow drift go unnoticed. With precision 0.01
        // and 1.0 last sent, 1.005 is held back; 1.015 is then compared with 1.0, not 1.005, and
        // is sent.
        Append(&previous, sizeof(previous));
        return;
    }
    else
    {
        m_Stream.Write1();
        m_Stream.Write(value);
        m_HasChanged = true;
    }
    Append(&value, sizeof(value));
}

// Each component has its own change bit in delta mode, so moving along one axis sends one float
// and three bits.
void StatePacker::Serialize(Vector3f& value, float precision)
{
    Serialize(value.x, precision);
    Serialize(value.y, precision);
    Serialize(value.z, precision);
}

void StatePacker::Serialize(Quaternionf& value, float precision)
{
    Serialize(value.x, precision);
    Serialize(value.y, precision);
    Serialize(value.z, precision);
    Serialize(value.w, precision);
}

void StatePacker::Serialize(NetworkViewID& value)
{
    if (!Delta())
    {
        if (m_IsReading)
            m_NoError = value.Read(m_Stream) && m_NoError;
        else
        {
            m_NoError = value.Write(m_Stream) && m_NoError;
            m_HasChanged = true;
        }
        return;
    }
    // The three fields are taken in the order in which they are appended at the end of this
    // method; the two lists must change together.
    NetworkViewID previous;
    ReadPrevious(&previous.levelPrefix, sizeof(previous.levelPrefix));
    ReadPrevious(&previous.id, sizeof(previous.id));
    ReadPrevious(&previous.isSceneID, sizeof(previous.isSceneID));
    if (m_IsReading)
    {
        bool changed = false;
        // Reading into a copy lets a partly read ID be thrown away in favour of the previous one.
        NetworkViewID read = previous;
        if (ReadChangedBit(changed) && changed && !read.Read(m_Stream))
        {
            m_NoError = false;
            read = previous;
        }
        value = read;
    }
    else if (value == previous)
        m_Stream.Write0();
    else
    {
        m_Stream.Write1();
        m_NoError = value.Write(m_Stream) && m_NoError;
        m_HasChanged = true;
    }
    Append(&value.levelPrefix, sizeof(value.levelPrefix));
    Append(&value.id, sizeof(value.id));
    Append(&value.isSceneID, sizeof(value.isSceneID));
}

void StatePacker::Serialize(char* bytes, int& length)
{
    // On entry the length is the size of the caller's buffer, and a negative one counts as 0. In
    // delta mode, reading replaces it with the number of bytes stored.
    const size_t capacity = length > 0 ? static_cast<size_t>(length) : 0;
    if (!Delta())
    {
        if (m_IsReading)
            m_NoError = m_Stream.Read(bytes, capacity) && m_NoError;
        else
        {
            m_Stream.Write(bytes, capacity);
            m_HasChanged = true;
        }
        return;
    }
    // Worked out before ReadPreviousBlock moves the position. It separates an empty previous block
    // from none at all, which both come back as an empty vector.
    const bool hadPrevious =
        m_ReadPosition <= m_PreviousSize && m_PreviousSize - m_ReadPosition >= sizeof(uint32_t);
    const std::vector<uint8_t> previous = ReadPreviousBlock();
    if (!m_IsReading)
    {
        // An empty block equals an empty previous one; testing for 0 first keeps null pointers out
        // of memcmp.
        const bool same = hadPrevious && previous.size() == capacity &&
                          (capacity == 0 || std::memcmp(previous.data(), bytes, capacity) == 0);
        if (same)
            m_Stream.Write0();
        else
        {
            m_Stream.Write1();
            m_Stream.Write(bytes, capacity);
            m_HasChanged = true;
        }
        AppendBlock(bytes, capacity);
        return;
    }
    bool changed = false;
    const bool bitRead = ReadChangedBit(changed);
    if (bitRead && changed)
    {
        const size_t blockLength = hadPrevious ? previous.size() : capacity;
        if (blockLength <= capacity && m_Stream.Read(bytes, blockLength))
        {
            length = static_cast<int>(blockLength);
            AppendBlock(bytes, blockLength);
            return;
        }
        m_NoError = false;
    }
    // Reached when the block is unchanged or could not be read. The previous block is kept if it
    // fits; 10 previous bytes for a buffer of 8 give length 0 and an error, never a cut block.
    const size_t kept = previous.size() <= capacity ? previous.size() : 0;
    if (previous.size() > capacity)
        m_NoError = false;
    if (kept > 0)
        std::memcpy(bytes, previous.data(), kept);
    length = static_cast<int>(kept);
    AppendBlock(bytes, kept);
}
