/*
 * Keeps a reference to a sky material, stores it after the behaviour's own fields, and looks the
 * material up through the render queue service each time it is asked for.
 */
#include "Runtime/rendering/sky/Skybox.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/services/RenderQueueMaterialServices.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

Skybox::Skybox(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

Material* Skybox::GetMaterial() const
{
    RenderQueueMaterialServices* shaders = ServiceSlot<RenderQueueMaterialServices>::Get();
    // An ID of 0 skips the lookup. A missing service gives null as well, so callers must expect
    // null even when an ID is set.
    const int32_t materialID = m_CustomSkybox.GetInstanceID();
    return shaders != nullptr && materialID != 0 ? shaders->FindMaterial(materialID) : nullptr;
}

template <typename TransferFunction> void Skybox::Transfer(TransferFunction& transfer)
{
    // The base class goes first; swapping the two calls would change the stored order.
    Super::Transfer(transfer);
    transfer.Transfer(m_CustomSkybox, "m_CustomSkybox");
}

OXLEN_DEFINE_TRANSFER(Skybox)

void RegisterSkyboxClass()
{
    RegisterClassOf<Skybox>();
}
