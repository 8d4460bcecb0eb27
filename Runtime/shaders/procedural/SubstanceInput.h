#pragma once
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/SerializeTraits.h"
#include "Runtime/textures/Texture2D.h"

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

// A set of unsigned values, stored as a "set": a count and its values in ascending order; a read inserts
// them, so duplicates merge.
template <> struct SerializeTraits<std::set<uint32_t>>
{
    static constexpr bool kIsBasicType = false;
    static const char* GetTypeString() { return "set"; }
    template <typename TransferFunction>
    static void Transfer(std::set<uint32_t>& data, TransferFunction& transfer)
    {
        std::vector<uint32_t> values(data.begin(), data.end());
        transfer.TransferSTLStyleArray(values);
        if constexpr (TransferFunction::IsReading())
            data = std::set<uint32_t>(values.begin(), values.end());
    }
};

// Bits of SubstanceInput::flags.
enum SubstanceInputFlags : uint32_t
{
    kInputNoHint = 0x1,
    kInputChanged = 0x2,
    kInputHint = 0x4,
    kInputNeedsApply = 0x8,
    kInputClamp = 0x10,
};

// Input kinds (SubstanceInput::type) with a meaning of their own; every other kind is numeric.
constexpr int32_t kInputTypeEnumeration = 7;
constexpr int32_t kInputTypeTexture = 8;

// Value types of the kit (SubstanceInput::internalType).
constexpr int32_t kInternalTypeImage = 5;

// The value of an input: four scalars (integers kept as floats) and a texture reference.
struct SubstanceValue
{
    float scalar[4] = {0, 0, 0, 0};
    PPtr<Texture2D> texture;

    static const char* GetTypeString() { return "SubstanceValue"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(scalar[0], "scalar[0]");
        transfer.Transfer(scalar[1], "scalar[1]");
        transfer.Transfer(scalar[2], "scalar[2]");
        transfer.Transfer(scalar[3], "scalar[3]");
        transfer.Transfer(texture, "texture");
    }
};

struct SubstanceEnumItem
{
    int32_t value = 0;
    EngineString text;

    static const char* GetTypeString() { return "SubstanceEnumItem"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(value, "value");
        transfer.Transfer(text, "text");
    }
};

// One parameter of a procedural material: its description, its current value and its change flags. A read
// clears hint and sets needsApply.
struct SubstanceInput
{
    EngineString name;
    EngineString label;
    EngineString group;
    EngineString visibleIf;
    int32_t type = 1;
    SubstanceValue value;
    int32_t internalType = 0;
    uint32_t internalIndex = 0;
    uint32_t internalIdentifier = 0;
    std::vector<EngineString> componentLabels;
    float minimum = std::numeric_limits<float>::lowest();
    float maximum = std::numeric_limits<float>::max();
    float step = 0;
    uint32_t flags = kInputNeedsApply;
    std::set<uint32_t> alteredTexturesUID;
    std::vector<SubstanceEnumItem> enumValues;
    // The input's id in the linked package; runtime only.
    uint32_t linkedIdentifier = 0;

    static const char* GetTypeString() { return "SubstanceInput"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "name");
        transfer.Transfer(label, "label");
        transfer.Transfer(group, "group");
        transfer.Transfer(visibleIf, "visibleIf");
        transfer.Transfer(type, "type");
        transfer.Transfer(value, "value");
        transfer.Transfer(internalType, "internalType");
        transfer.Transfer(internalIndex, "internalIndex");
        transfer.Transfer(internalIdentifier, "internalIdentifier");
        transfer.Transfer(componentLabels, "componentLabels");
        transfer.Transfer(minimum, "minimum");
        transfer.Transfer(maximum, "maximum");
        transfer.Transfer(step, "step");
        transfer.Transfer(flags, "flags");
        transfer.Transfer(alteredTexturesUID, "alteredTexturesUID");
        transfer.Transfer(enumValues, "enumValues");
        if constexpr (TransferFunction::IsReading())
            flags = (flags & ~uint32_t(kInputHint)) | kInputNeedsApply;
    }
};

// The number of components of a value type: 1-4 for the float and integer types, 0 for images, the
// unsupported types and unknown ones.
int32_t GetInputComponentCount(int32_t internalType);
bool IsIntegerInputType(int32_t internalType);
// "$outputsize" and "$randomseed": fixed into the linked package under fixedSizeAndSeed.
bool IsFixedSizeOrSeedInput(const SubstanceInput& input);
// The four scalars as 32-bit integers truncated toward zero; a scalar outside their range gives 0.
void TruncateInputValue(const SubstanceValue& value, int32_t integers[4]);
// The value as an input of that description takes it: an enumeration's first scalar truncated to an item
// (the first item when it names none); else clamped to [minimum, maximum] with clamp, integer types rounded
// by adding 0.5 and truncating toward zero.
SubstanceValue CheckInputValue(const SubstanceInput& input, const SubstanceValue& value);
