#include "Runtime/shaders/procedural/ProceduralMaterial.h"
#include "Runtime/shaders/procedural/SubstancePackageData.h"
#include "Runtime/shaders/procedural/SubstanceRequests.h"

#include <cstring>

// A non-texture input whose value type has no component count has no defined width: nothing is stored or
// flagged. A relink under fixedSizeAndSeed needs the package data: when the package cannot be found again,
// the flag is cleared and no link is queued.
void ProceduralMaterial::SetInputValue(SubstanceInput& input, const SubstanceValue& value)
{
    if (m_Data.HasFlag(kSubstanceBroken))
        return;
    const SubstanceValue checked = CheckInputValue(input, value);
    bool changed = false;
    if (input.type == kInputTypeTexture)
    {
        input.value.texture = checked.texture;
        changed = true;
    }
    else
    {
        const size_t bytes = sizeof(float) * size_t(GetInputComponentCount(input.internalType));
        if (bytes != 0 && std::memcmp(input.value.scalar, checked.scalar, bytes) != 0)
        {
            std::memcpy(input.value.scalar, checked.scalar, bytes);
            changed = true;
        }
    }
    if (changed)
    {
        input.flags |= kInputChanged;
        if (m_Data.m_LoadingBehavior == kSubstanceLoadCached ||
            m_Data.m_LoadingBehavior == kSubstanceLoadCachedOnRequest)
            m_Data.m_Flags |= kSubstanceCacheInvalid;
    }
    if (!m_Data.HasFlag(kSubstanceFixedSizeAndSeed) || !IsFixedSizeOrSeedInput(input))
        return;
    m_Data.m_Flags &= ~uint32_t(kSubstanceFixedSizeAndSeed);
    ReleaseLinkedData();
    SubstancePackageData* package = FindSubstancePackageData(GetPackageID());
    if (package == nullptr)
        return;
    m_Data.SetPackageData(package);
    package->Release();
    QueueSubstanceLink(*this);
}

void ProceduralMaterial::SetInputValueByName(const char* name, const SubstanceValue& value)
{
    for (SubstanceInput& input : m_Data.m_Inputs)
        if (input.name == name)
        {
            SetInputValue(input, value);
            return;
        }
}
