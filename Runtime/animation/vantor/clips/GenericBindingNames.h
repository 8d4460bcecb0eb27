#pragma once
#include <cstdint>

// The fixed order of the 155 generic channels whose curve each clip names: the motion transform (0 to 6), the
// root transform (7 to 13), four limb goals of seven channels (14 to 41), the 52 muscles (42 to 93), 20
// finger values per hand (94 to 113 left, 114 to 133 right) and three translation values for each of seven
// bones (134 to 154). The table holds the channels' names and their hashes sorted for lookup.
namespace vantor
{
constexpr uint32_t kGenericBindingCount = 155;
constexpr uint32_t kGenericBindingNameSize = 128;

constexpr uint32_t kMotionChannel = 0;
constexpr uint32_t kRootChannel = 7;
constexpr uint32_t kFirstGoalChannel = 14;
constexpr uint32_t kChannelsPerTransform = 7;
constexpr uint32_t kFirstMuscleChannel = 42;
constexpr uint32_t kFirstLeftFingerChannel = 94;
constexpr uint32_t kFirstRightFingerChannel = 114;
constexpr uint32_t kFirstTDoFChannel = 134;

// A channel's place in the names and the CRC-32 of its name.
struct GenericBindingIndexEntry
{
    uint32_t m_Position;
    uint32_t m_Hash;
};

struct GenericBindingNameTable
{
    // NUL-terminated names, cut to 127 characters.
    char m_Names[kGenericBindingCount][kGenericBindingNameSize];
    // In ascending order of the hash as an unsigned number.
    GenericBindingIndexEntry m_Sorted[kGenericBindingCount];
};

// The process's table: every name empty until it is built.
const GenericBindingNameTable& GetGenericBindingNames();
// Fills the names in channel order, hashes them and sorts the index by hash.
void BuildGenericBindingNames();
} // namespace vantor
