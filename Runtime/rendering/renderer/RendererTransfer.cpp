/*
 * Lists a renderer's stored fields once, after those of its base class, and every transfer kind
 * runs through that same list. The order of the calls and the Align steps form the stored layout,
 * so moving one of them shifts what follows it in a binary stream.
 */
#include "Runtime/rendering/renderer/Renderer.h"

#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

// The stored form keeps only whether the light probes are interpolated (usage 1); every kind, the
// reference remap included, leaves the usage at 1 or 0.
template <typename TransferFunction> void Renderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled", kHiddenMetaFlags);
    // A bool leaves the stream between boundaries, so an Align follows before larger fields.
    transfer.Align();
    transfer.Transfer(m_CastShadows, "m_CastShadows");
    transfer.Transfer(m_ReceiveShadows, "m_ReceiveShadows");
    transfer.Align();
    transfer.Transfer(m_LightmapIndex, "m_LightmapIndex", kLightmapMetaFlags);
    transfer.Transfer(m_LightmapIndexDynamic, "m_LightmapIndexDynamic", kLightmapMetaFlags);
    transfer.Transfer(m_LightmapTilingOffset, "m_LightmapTilingOffset", kLightmapMetaFlags);
    transfer.Transfer(m_LightmapTilingOffsetDynamic, "m_LightmapTilingOffsetDynamic", kLightmapMetaFlags);
    transfer.Transfer(m_Materials, "m_Materials");
    transfer.Transfer(m_SubsetIndices, "m_SubsetIndices", kHiddenMetaFlags);
    transfer.Transfer(m_StaticBatchRoot, "m_StaticBatchRoot", kHiddenMetaFlags);
    // The stored value is a bool while the member is a number, so a local stands between them. A
    // usage of 2 is written as false and then comes back into the member as 0, even when saving.
    bool useLightProbes = m_LightProbeUsage == 1;
    transfer.Transfer(useLightProbes, "m_UseLightProbes");
    m_LightProbeUsage = useLightProbes ? 1 : 0;
    transfer.Align();
    transfer.Transfer(m_ReflectionProbeUsage, "m_ReflectionProbeUsage");
    transfer.Transfer(m_ProbeAnchor, "m_ProbeAnchor");
    transfer.Align();
    transfer.Transfer(m_SortingLayerID, "m_SortingLayerID", kHiddenMetaFlags);
    transfer.Transfer(m_SortingOrder, "m_SortingOrder", kHiddenMetaFlags);
    transfer.Align();
}

OXLEN_DEFINE_TRANSFER(Renderer)
