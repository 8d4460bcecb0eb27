/*
 * Holds a package's assembly bytes together with linked data saved per prototype name, and finds
 * packages by instance ID through a replaceable lookup function. Saved data is copied into buffers
 * that the package owns until its destructor frees them. Until a lookup is registered, every
 * search answers null.
 */
#include "Runtime/shaders/procedural/SubstancePackageData.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <cstring>

namespace
{
constexpr size_t kLinkedDataAlignment = 32;
SubstancePackageLookup s_PackageLookup = nullptr;
} // namespace

SubstancePackageData::SubstancePackageData(std::vector<uint8_t> assembly)
    : ThreadSharedObject(kMemSubstance), m_Assembly(std::move(assembly))
{
}

SubstancePackageData::~SubstancePackageData()
{
    for (auto& [name, bytes] : m_SavedLinkedData)
        OXLEN_FREE(kMemSubstance, bytes);
}

bool SubstancePackageData::HasLinkedData(const std::string& prototypeName) const
{
    return m_SavedLinkedData.count(prototypeName) != 0;
}

uint8_t* SubstancePackageData::GetLinkedData(const std::string& prototypeName) const
{
    const auto found = m_SavedLinkedData.find(prototypeName);
    return found != m_SavedLinkedData.end() ? found->second : nullptr;
}

bool SubstancePackageData::StoreLinkedData(const std::string& prototypeName, const uint8_t* bytes,
                                           size_t size)
{
    // The first data saved under a name stays. Replacing it would leak the old buffer or
    // invalidate pointers already given out by GetLinkedData.
    if (HasLinkedData(prototypeName))
    {
        WarningString("Trying to save linked substance data to a package that already has it");
        return false;
    }
    // The package keeps its own 32-byte aligned copy, so the caller may release its bytes after
    // the call.
    auto* copy = static_cast<uint8_t*>(OXLEN_MALLOC_ALIGNED(kMemSubstance, size, kLinkedDataAlignment));
    if (copy == nullptr)
    {
        WarningString("Could not allocate memory for a Substance package linked data");
        return false;
    }
    std::memcpy(copy, bytes, size);
    // The entry is added only once the copy is filled, so a failed allocation leaves no null entry
    // for HasLinkedData to count.
    m_SavedLinkedData[prototypeName] = copy;
    return true;
}

void SetSubstancePackageLookup(SubstancePackageLookup lookup)
{
    s_PackageLookup = lookup;
}

SubstancePackageData* FindSubstancePackageData(int32_t packageInstanceID)
{
    // ID 0 means no package and never reaches the lookup.
    if (s_PackageLookup == nullptr || packageInstanceID == 0)
        return nullptr;
    return s_PackageLookup(packageInstanceID);
}
