/*
 * Turns shader property names into 32-bit ids and back. A lookup goes through a map ordered by the
 * names' bytes; a new name is copied to the heap, tested against the device's built-in tables and,
 * when it is not built-in, numbered by a running counter. Requests made before start-up wait in a
 * fixed array until InitializeFastPropertyNames replays them. Whether the registry pointer is set
 * decides which of the two paths Init takes.
 */
#include "Runtime/shaders/properties/FastPropertyName.h"

#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/hash/CRC32.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/BuiltinShaderValues.h"

#include <cstring>
#include <map>

namespace
{
struct ByteWiseLess
{
    // Compares the characters, not the pointers, so that a caller's string finds the heap copy
    // with the same text.
    bool operator()(const char* left, const char* right) const { return std::strcmp(left, right) < 0; }
};

// The name map owns its keys, heap copies that the name list shares.
struct PropertyNameRegistry
{
    std::map<const char*, int32_t, ByteWiseLess> ids;
    dynamic_array<const char*> names{kMemDynamicArray};
};

// Names interned before the registry exists: static initialisers of engine modules.
struct PendingName
{
    FastPropertyName* id;
    const char* name;
};
constexpr int32_t kPendingCapacity = 512;
PendingName s_Pending[kPendingCapacity];
int32_t s_PendingCount = 0;

PropertyNameRegistry* s_Registry = nullptr;
int32_t s_NextOrdinaryId = 0;

constexpr const char* kNoName = "<noninit>";

// Puts the tag in front of the table index: texture 3 gives 0xC0000003. The first table that knows
// the name wins.
int32_t TaggedBuiltinId(const char* name)
{
    int32_t index = 0;
    if (LookupBuiltinVectorName(name, index))
        return static_cast<int32_t>(FastPropertyName::kBuiltinVectorTag | static_cast<uint32_t>(index));
    if (LookupBuiltinFrameMatrixName(name, index))
        return static_cast<int32_t>(FastPropertyName::kBuiltinMatrixTag | static_cast<uint32_t>(index));
    if (LookupBuiltinTextureName(name, index))
        return static_cast<int32_t>(FastPropertyName::kBuiltinTextureTag | static_cast<uint32_t>(index));
    return -1;
}

int32_t Intern(const char* name)
{
    auto found = s_Registry->ids.find(name);
    if (found != s_Registry->ids.end())
        return found->second;
    // Copied because the map keeps the pointer, while the caller's string may be a temporary, as
    // in PropertySheet::AddDerivedVector.
    const size_t size = std::strlen(name) + 1;
    char* copy = static_cast<char*>(OXLEN_MALLOC_ALIGNED(kMemShader, size, 16));
    std::memcpy(copy, name, size);
    int32_t id = TaggedBuiltinId(copy);
    if (id == -1)
    {
        // The counter outlives a restart of the registry, so that an id is never given twice; the list keeps
        // entry k for id k, with no name for the ids given before the restart.
        id = s_NextOrdinaryId++;
        // In a first run the list already has id entries and this changes nothing. After a restart
        // with the counter at 40, the empty list grows to 40 nulls and the new name lands at entry
        // 40.
        s_Registry->names.resize(static_cast<size_t>(id), nullptr);
        s_Registry->names.push_back(copy);
    }
    s_Registry->ids.emplace(copy, id);
    return id;
}
} // namespace

void FastPropertyName::Init(const char* name)
{
    if (name == nullptr)
    {
        index = -1;
        return;
    }
    if (s_Registry != nullptr)
    {
        index = Intern(name);
        return;
    }
    if (s_PendingCount == kPendingCapacity)
    {
        AssertString("Too many shader property names interned before start-up");
        return;
    }
    s_Pending[s_PendingCount++] = {this, name};
}

void FastPropertyName::InitByNameHash(uint32_t hash)
{
    index = -1;
    if (s_Registry == nullptr)
        return;
    for (const auto& [name, id] : s_Registry->ids)
        if (ComputeFastPropertyNameHash(name) == hash)
            index = id;
}

const char* FastPropertyName::GetName() const
{
    if (index == -1)
        return kNoName;
    const int32_t builtinIndex = BuiltinIndex();
    switch (static_cast<uint32_t>(index) & kTagMask)
    {
    case kBuiltinVectorTag:
        return GetBuiltinVectorName(builtinIndex);
    case kBuiltinMatrixTag:
        return GetBuiltinFrameMatrixName(builtinIndex);
    case kBuiltinTextureTag:
        return GetBuiltinTextureName(builtinIndex);
    default:
        if (s_Registry == nullptr || static_cast<size_t>(index) >= s_Registry->names.size() ||
            s_Registry->names[static_cast<size_t>(index)] == nullptr)
            return kNoName;
        return s_Registry->names[static_cast<size_t>(index)];
    }
}

int32_t GetFastPropertyID(const char* name)
{
    // The id is a local: queued for the start, it would be written through after it is gone.
    if (s_Registry == nullptr)
    {
        AssertString("Shader property ids are asked for before the shaders have started");
        return -1;
    }
    FastPropertyName id;
    id.Init(name);
    return id.index;
}

uint32_t ComputeFastPropertyNameHash(const char* name)
{
    return CRC32Done(CRC32Update(CRC32Begin(), name, std::strlen(name))) & 0x0FFFFFFFu;
}

void InitializeFastPropertyNames()
{
    // Comes before the replay, because Intern asks these tables whether a name is built-in.
    BuildBuiltinValueNameTables();
    s_Registry = OXLEN_NEW(PropertyNameRegistry, kMemShader);
    // The queue is emptied so that a later restart does not replay these names. With the registry
    // in place, Init interns at once and adds nothing to the array being walked.
    const int32_t pendingCount = s_PendingCount;
    s_PendingCount = 0;
    for (int32_t i = 0; i < pendingCount; ++i)
        s_Pending[i].id->Init(s_Pending[i].name);
}

void CleanupFastPropertyNames()
{
    if (s_Registry == nullptr)
        return;
    // The list shares these pointers, so they are freed through the map alone. Destroying the map
    // afterwards does not compare keys.
    for (const auto& entry : s_Registry->ids)
        OXLEN_FREE(kMemShader, const_cast<char*>(entry.first));
    OXLEN_DELETE(s_Registry, kMemShader);
    s_Registry = nullptr;
    FreeBuiltinValueNameTables();
}
