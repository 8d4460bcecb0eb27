/*
 * Converts linked data to bytes for the linker and back for the handle. The total size in the
 * header is filled in last when writing and checked first when reading, so data that was cut short
 * fails before its records are looked at. The writer checks nothing; the reader is where types,
 * format codes and source channels are held to their ranges.
 */
#include "Platform/Substance/LinkedDataFormat.h"

#include "Platform/Substance/AssemblyFormat.h"
#include "Platform/Substance/KitBytes.h"
#include "Platform/Substance/SubstanceKit.h"

#include <bit>

namespace SubstanceKit
{
namespace
{
// Seven words: id, type, flags and four values, 28 bytes in all.
constexpr size_t kInputRecordSize = 4 * 7;
// Four words, then four channels of four words each: 16 + 64 = 80 bytes.
constexpr size_t kOutputRecordSize = 4 * 4 + 4 * 16;

bool ReadOutput(KitByteReader& reader, LinkedOutput& output)
{
    if (!reader.ReadU32(output.id) || !reader.ReadU32(output.formatCode) ||
        !reader.ReadU32(output.mipCount) || !reader.ReadU32(output.levelsEnabled))
        return false;
    for (LinkedChannel& channel : output.channels)
    {
        uint32_t low = 0;
        uint32_t high = 0;
        if (!reader.ReadU32(channel.sourceKey) || !reader.ReadU32(channel.sourceChannel) ||
            !reader.ReadU32(low) || !reader.ReadU32(high) || channel.sourceChannel > 3)
            return false;
        // The levels travel as their bits, so they come back exactly as written.
        channel.lowLevel = std::bit_cast<float>(low);
        channel.highLevel = std::bit_cast<float>(high);
    }
    return IsKnownFormatCode(output.formatCode);
}
} // namespace

bool IsKnownFormatCode(uint32_t formatCode)
{
    return formatCode == kSubstanceFormatRGBA8 || formatCode == kSubstanceFormatBC1 ||
           formatCode == kSubstanceFormatPVRTC4 || formatCode == kSubstanceFormatETC1 ||
           formatCode == kSubstanceFormatBC3;
}

std::vector<uint8_t> WriteLinkedData(const LinkedData& data)
{
    std::vector<uint8_t> bytes;
    WriteKitMagic(bytes, "OXSL");
    WriteKitU32(bytes, kLinkedDataVersion);
    // Holds the place of the total size, which is not known until the records are written.
    WriteKitU32(bytes, 0);
    WriteKitU32(bytes, uint32_t(data.inputs.size()));
    for (const LinkedInput& input : data.inputs)
    {
        WriteKitU32(bytes, input.id);
        WriteKitU32(bytes, input.type);
        WriteKitU32(bytes, input.flags);
        for (uint32_t word : input.value)
            WriteKitU32(bytes, word);
    }
    WriteKitU32(bytes, uint32_t(data.outputs.size()));
    for (const LinkedOutput& output : data.outputs)
    {
        WriteKitU32(bytes, output.id);
        WriteKitU32(bytes, output.formatCode);
        WriteKitU32(bytes, output.mipCount);
        WriteKitU32(bytes, output.levelsEnabled);
        for (const LinkedChannel& channel : output.channels)
        {
            WriteKitU32(bytes, channel.sourceKey);
            WriteKitU32(bytes, channel.sourceChannel);
            WriteKitU32(bytes, std::bit_cast<uint32_t>(channel.lowLevel));
            WriteKitU32(bytes, std::bit_cast<uint32_t>(channel.highLevel));
        }
    }
    // The size sits at bytes 8 to 11, behind magic and version, lowest byte first: 300 is stored
    // as 44, 1, 0, 0. It includes the header, so data with no inputs and no outputs gives 20.
    const uint32_t total = uint32_t(bytes.size());
    for (int i = 0; i < 4; ++i)
        bytes[8 + i] = uint8_t(total >> (8 * i));
    return bytes;
}

// Takes no length, so the caller has to make sure that 12 bytes can be read. On failure size keeps
// its value.
bool ReadLinkedDataSize(const uint8_t* bytes, size_t& size)
{
    KitByteReader reader(bytes, kLinkedDataHeaderSize);
    uint32_t version = 0;
    uint32_t total = 0;
    if (!reader.ReadMagic("OXSL") || !reader.ReadU32(version) || !reader.ReadU32(total) ||
        version != kLinkedDataVersion || total < kLinkedDataHeaderSize)
        return false;
    size = total;
    return true;
}

bool ReadLinkedData(const uint8_t* bytes, size_t size, LinkedData& data)
{
    data = {};
    size_t total = 0;
    // The order matters: the length is checked before ReadLinkedDataSize reads the header.
    if (size < kLinkedDataHeaderSize || !ReadLinkedDataSize(bytes, total) || total != size)
        return false;
    // Starts behind the header, so the first word read is the input count.
    KitByteReader reader(bytes + kLinkedDataHeaderSize, size - kLinkedDataHeaderSize);
    uint32_t inputCount = 0;
    if (!reader.ReadCount(inputCount, kInputRecordSize))
        return false;
    // The count is already bounded: 280 bytes left allow at most 10 inputs.
    data.inputs.resize(inputCount);
    for (LinkedInput& input : data.inputs)
    {
        if (!reader.ReadU32(input.id) || !reader.ReadU32(input.type) || !reader.ReadU32(input.flags))
            return false;
        for (uint32_t& word : input.value)
            if (!reader.ReadU32(word))
                return false;
        if (!IsKnownInputType(input.type))
            return false;
    }
    uint32_t outputCount = 0;
    if (!reader.ReadCount(outputCount, kOutputRecordSize))
        return false;
    data.outputs.resize(outputCount);
    for (LinkedOutput& output : data.outputs)
        if (!ReadOutput(reader, output))
            return false;
    return reader.AtEnd();
}
} // namespace SubstanceKit
