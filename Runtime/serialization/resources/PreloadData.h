#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/strings/PooledString.h"
#include "Runtime/objects/NamedObject.h"

#include <cstdint>
#include <vector>

// What a scene load reads before the scene's own objects: the assets the scene uses from other files and the
// asset bundles they come from. The build stores one in each scene's shared-assets file, at path ID 1.
class PreloadData : public NamedObject
{
    OXLEN_CLASS(PreloadData, NamedObject)

public:
    PreloadData(MemoryLabel label, ObjectCreationMode mode);

    bool IgnoreInUnusedAssetScan() const override { return true; }

    dynamic_array<int32_t>& GetAssets() { return m_Assets; }
    std::vector<PooledString>& GetDependencies() { return m_Dependencies; }

    OXLEN_DECLARE_TRANSFER

private:
    dynamic_array<int32_t> m_Assets; // instance IDs, stored as object references
    std::vector<PooledString> m_Dependencies;
};

void RegisterPreloadDataClass();
