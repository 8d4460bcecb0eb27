/*
 * Ties a flare layer to the flare registry: the camera on the same game object is added when the
 * behaviour joins its manager and removed when it leaves. The layer keeps no camera pointer, so
 * both calls look the camera up afresh.
 */
#include "Runtime/rendering/flares/FlareLayer.h"

#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/flares/LensFlareRegistry.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

namespace
{
// Null without a game object or a camera on it; the search by exact class is what makes the static
// cast valid.
Camera* CameraOf(const FlareLayer& layer)
{
    GameObject* gameObject = layer.GetGameObject();
    return gameObject != nullptr ? static_cast<Camera*>(gameObject->FindComponentExact(ClassID::Camera))
                                 : nullptr;
}
} // namespace

FlareLayer::FlareLayer(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

void FlareLayer::AddToManager()
{
    if (Camera* camera = CameraOf(*this))
        LensFlareRegistry::Get().AddCamera(*camera);
}

void FlareLayer::RemoveFromManager()
{
    if (Camera* camera = CameraOf(*this))
        LensFlareRegistry::Get().RemoveCamera(*camera);
}

template <typename TransferFunction> void FlareLayer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

OXLEN_DEFINE_TRANSFER(FlareLayer)

void RegisterFlareLayerClass()
{
    RegisterClassOf<FlareLayer>();
}
