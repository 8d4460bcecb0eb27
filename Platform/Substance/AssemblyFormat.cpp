/*
 * Turns assembly bytes into prototypes and back, and tells how many values an input type holds.
 * ReadAssembly checks the header, then hands one reader and two id sets from prototype to
 * prototype, so position and ids seen carry over. WriteAssembly puts the same fields in the same
 * order but checks none of them: an assembly with a repeated id can be written, yet will not read
 * back.
 */
#include "Platform/Substance/AssemblyFormat.h"

#include "Platform/Substance/KitBytes.h"
#include "Platform/Substance/SubstanceKit.h"

#include <set>

namespace SubstanceKit
{
namespace
{
// The smallest records: an input is id, type, an empty name and four words; an output id and an empty name; a
// prototype an empty name and two counts.
constexpr size_t kMinimumInputSize = 4 + 4 + 4 + 16;
constexpr size_t kMinimumOutputSize = 4 + 4;
constexpr size_t kMinimumPrototypeSize = 4 + 4 + 4;

// The id sets belong to the caller, so an id repeated in a later prototype fails too. Inputs and
// outputs have separate sets, so an input and an output may share an id.
bool ReadPrototype(KitByteReader& reader, AssemblyPrototype& prototype, std::set<uint32_t>& inputIds,
                   std::set<uint32_t>& outputIds)
{
    uint32_t inputCount = 0;
    if (!reader.ReadString(prototype.name) || !reader.ReadCount(inputCount, kMinimumInputSize))
        return false;
    // ReadCount has already held the count against the bytes left: with 280 left, more than 10
    // inputs of 28 bytes fail before any memory is asked for.
    prototype.inputs.resize(inputCount);
    for (AssemblyInput& input : prototype.inputs)
    {
        if (!reader.ReadU32(input.id) || !reader.ReadU32(input.type) || !reader.ReadString(input.name))
            return false;
        for (uint32_t& word : input.value)
            if (!reader.ReadU32(word))
                return false;
        // The second member of insert's result is false when the id was already in the set.
        if (!IsKnownInputType(input.type) || !inputIds.insert(input.id).second)
            return false;
    }
    uint32_t outputCount = 0;
    if (!reader.ReadCount(outputCount, kMinimumOutputSize))
        return false;
    prototype.outputs.resize(outputCount);
    for (AssemblyOutput& output : prototype.outputs)
        if (!reader.ReadU32(output.id) || !reader.ReadString(output.name) ||
            !outputIds.insert(output.id).second)
            return false;
    return true;
}
} // namespace

bool IsKnownInputType(uint32_t type)
{
    return type <= kSubstanceInputImage || (type >= 8 && type <= 10);
}

uint32_t InputComponentCount(uint32_t type)
{
    // Types 0 to 3 hold one to four values: type 2 gives 3.
    if (type <= 3)
        return type + 1;
    if (type == 4)
        return 1;
    // Types 8 to 10 hold two to four integers: 8 gives 2 and 10 gives 4.
    if (type >= 8 && type <= 10)
        return type - 6;
    // Images and unknown types both end here, so 0 does not tell them apart; IsKnownInputType
    // does.
    return 0;
}

bool IsIntegerInputType(uint32_t type)
{
    return type == 4 || (type >= 8 && type <= 10);
}

bool ReadAssembly(const uint8_t* bytes, size_t size, Assembly& assembly)
{
    // Drops what the caller's assembly held. After a failure it keeps whatever was read up to that
    // point, so its content counts only when the result is true.
    assembly = {};
    KitByteReader reader(bytes, size);
    uint32_t version = 0;
    uint32_t prototypeCount = 0;
    if (!reader.ReadMagic("OXSA") || !reader.ReadU32(version) || version != kAssemblyVersion ||
        !reader.ReadCount(prototypeCount, kMinimumPrototypeSize))
        return false;
    // Shared by all prototypes of this assembly and gone afterwards; clashes between assemblies
    // are settled by the linker.
    std::set<uint32_t> inputIds;
    std::set<uint32_t> outputIds;
    assembly.prototypes.resize(prototypeCount);
    for (AssemblyPrototype& prototype : assembly.prototypes)
        if (!ReadPrototype(reader, prototype, inputIds, outputIds))
            return false;
    return reader.AtEnd();
}

std::vector<uint8_t> WriteAssembly(const Assembly& assembly)
{
    std::vector<uint8_t> bytes;
    WriteKitMagic(bytes, "OXSA");
    WriteKitU32(bytes, kAssemblyVersion);
    WriteKitU32(bytes, uint32_t(assembly.prototypes.size()));
    for (const AssemblyPrototype& prototype : assembly.prototypes)
    {
        WriteKitString(bytes, prototype.name);
        WriteKitU32(bytes, uint32_t(prototype.inputs.size()));
        for (const AssemblyInput& input : prototype.inputs)
        {
            WriteKitU32(bytes, input.id);
            WriteKitU32(bytes, input.type);
            WriteKitString(bytes, input.name);
            for (uint32_t word : input.value)
                WriteKitU32(bytes, word);
        }
        WriteKitU32(bytes, uint32_t(prototype.outputs.size()));
        for (const AssemblyOutput& output : prototype.outputs)
        {
            WriteKitU32(bytes, output.id);
            WriteKitString(bytes, output.name);
        }
    }
    return bytes;
}
} // namespace SubstanceKit
