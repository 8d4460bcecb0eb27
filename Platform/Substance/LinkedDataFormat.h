#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The linked data format of the kit (README.md): "OXSL", version 1, the total size, then the inputs
// {id, type, flags, four value words} and the outputs {id, format code, mip count, levels flag, four channels
// {source key, source channel, low level, high level}}. A channel's source key is the assembly id of the base
// output it reads, so the texels do not depend on how the linker renumbered ids.
namespace SubstanceKit
{
constexpr uint32_t kLinkedDataVersion = 1;
constexpr size_t kLinkedDataHeaderSize = 12;
constexpr uint32_t kLinkedInputFixed = 0x1;
constexpr uint32_t kLinkedInputOutputSize = 0x2;

struct LinkedInput
{
    uint32_t id = 0;
    uint32_t type = 0;
    uint32_t flags = 0;
    std::array<uint32_t, 4> value = {};
};

struct LinkedChannel
{
    uint32_t sourceKey = 0;
    uint32_t sourceChannel = 0;
    float lowLevel = 0;
    float highLevel = 1;
};

struct LinkedOutput
{
    uint32_t id = 0;
    uint32_t formatCode = 0;
    uint32_t mipCount = 1;
    uint32_t levelsEnabled = 0;
    std::array<LinkedChannel, 4> channels = {};
};

struct LinkedData
{
    std::vector<LinkedInput> inputs;
    std::vector<LinkedOutput> outputs;
};

std::vector<uint8_t> WriteLinkedData(const LinkedData& data);
// False for malformed data: wrong magic or version, a total size other than the size given, a count beyond
// the bytes left, an unknown input type or format code, a source channel above 3, or bytes left over.
bool ReadLinkedData(const uint8_t* bytes, size_t size, LinkedData& data);
// The total size that the header of linked data gives; false when the header is not one.
bool ReadLinkedDataSize(const uint8_t* bytes, size_t& size);

bool IsKnownFormatCode(uint32_t formatCode);
} // namespace SubstanceKit
