#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The assembly format of the kit (README.md): "OXSA", version 1, then the prototypes, each with its name, its
// inputs {id, type, name, four default words} and its outputs {id, name}. Ids are unique within an assembly.
namespace SubstanceKit
{
constexpr uint32_t kAssemblyVersion = 1;

struct AssemblyInput
{
    uint32_t id = 0;
    uint32_t type = 0;
    std::string name;
    // Floats as their bits, integers as int32 bits.
    std::array<uint32_t, 4> value = {};
};

struct AssemblyOutput
{
    uint32_t id = 0;
    std::string name;
};

struct AssemblyPrototype
{
    std::string name;
    std::vector<AssemblyInput> inputs;
    std::vector<AssemblyOutput> outputs;
};

struct Assembly
{
    std::vector<AssemblyPrototype> prototypes;
};

// False for a malformed assembly: wrong magic or version, a count or length beyond the bytes left, an unknown
// input type, a repeated id, or bytes after the last prototype.
bool ReadAssembly(const uint8_t* bytes, size_t size, Assembly& assembly);
std::vector<uint8_t> WriteAssembly(const Assembly& assembly);

bool IsKnownInputType(uint32_t type);
// The number of values of an input type: 1-4 for numbers, 0 for images.
uint32_t InputComponentCount(uint32_t type);
bool IsIntegerInputType(uint32_t type);
} // namespace SubstanceKit
