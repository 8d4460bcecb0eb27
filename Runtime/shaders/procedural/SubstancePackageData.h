#pragma once
#include "Runtime/foundation/threads/ThreadSharedObject.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// The shared, counted data of a procedural package: its assembly and, by prototype name, the linked data
// saved for it (kept as long as the package data lives). The linking run's pushed state lives here during one
// run.
class SubstancePackageData : public ThreadSharedObject
{
public:
    explicit SubstancePackageData(std::vector<uint8_t> assembly);
    ~SubstancePackageData() override;

    const uint8_t* GetAssembly() const { return m_Assembly.data(); }
    uint32_t GetAssemblySize() const { return uint32_t(m_Assembly.size()); }

    bool HasLinkedData(const std::string& prototypeName) const;
    // The saved bytes of the prototype, or null.
    uint8_t* GetLinkedData(const std::string& prototypeName) const;
    // Saves a copy of the bytes under the name: false with a warning when the name is already saved or the
    // copy cannot be had.
    bool StoreLinkedData(const std::string& prototypeName, const uint8_t* bytes, size_t size);

    bool pushed = false;
    std::set<std::string> pushedPrototypeNames;

private:
    std::vector<uint8_t> m_Assembly;
    std::map<std::string, uint8_t*> m_SavedLinkedData;
};

// The package asset class is not among this system's classes: the package data of a package reference comes
// from the lookup that the caller installs; without one, or when it finds none, the package is missing. The
// lookup hands out one new reference.
using SubstancePackageLookup = SubstancePackageData* (*)(int32_t packageInstanceID);
void SetSubstancePackageLookup(SubstancePackageLookup lookup);
SubstancePackageData* FindSubstancePackageData(int32_t packageInstanceID);
