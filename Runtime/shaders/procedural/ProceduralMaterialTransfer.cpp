#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"
#include "Runtime/shaders/procedural/ProceduralMaterial.h"

#include <type_traits>

// The guided read of a root of version 2 or less finds one "m_MaximumSize" for both sizes, and a missing
// "m_GenerateMipmaps" reads as true; every other kind has the two sizes.
template <typename TransferFunction> void ProceduralMaterial::TransferSizes(TransferFunction& transfer)
{
    if constexpr (std::is_same_v<TransferFunction, TypeTreeReadTransfer>)
    {
        if (transfer.IsVersionSmallerOrEqual(2))
        {
            int32_t maximumSize = m_Width;
            transfer.Transfer(maximumSize, "m_MaximumSize");
            m_Width = maximumSize;
            m_Height = maximumSize;
        }
        else
        {
            transfer.Transfer(m_Width, "m_Width");
            transfer.Transfer(m_Height, "m_Height");
        }
        m_GenerateMipmaps = true;
    }
    else
    {
        transfer.Transfer(m_Width, "m_Width");
        transfer.Transfer(m_Height, "m_Height");
    }
    transfer.Transfer(m_GenerateMipmaps, "m_GenerateMipmaps");
    transfer.Align();
}

template <typename TransferFunction> void ProceduralMaterial::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TransferSizes(transfer);
    transfer.Transfer(m_Textures, "m_Textures");
    transfer.Transfer(m_Data.m_Flags, "m_Flags");
    // Old files kept the loading behaviour in bit 0; reads move it into the behaviour's default. No kind
    // keeps cacheInvalid in memory past the flags (a write has written it first).
    if constexpr (TransferFunction::IsReading())
    {
        m_Data.m_LoadingBehavior = int32_t(m_Data.m_Flags & kSubstanceLegacyLoadingBehavior);
        m_Data.m_Flags &= ~uint32_t(kSubstanceLegacyLoadingBehavior);
    }
    m_Data.m_Flags &= ~uint32_t(kSubstanceCacheInvalid);
    transfer.Transfer(m_Data.m_LoadingBehavior, "m_LoadingBehavior");
    transfer.Transfer(m_SubstancePackage, "m_SubstancePackage");
    transfer.Transfer(m_Data.m_Inputs, "m_Inputs");
    transfer.Transfer(m_Data.m_PrototypeName, "m_PrototypeName");
    transfer.Align();
    if (m_Data.m_PrototypeName.empty())
        m_Data.m_PrototypeName = GetName();
    transfer.Transfer(m_AnimationUpdateRate, "m_AnimationUpdateRate");
    transfer.Transfer(m_Data.m_Hash, "m_Hash");
}

OXLEN_DEFINE_TRANSFER(ProceduralMaterial)
