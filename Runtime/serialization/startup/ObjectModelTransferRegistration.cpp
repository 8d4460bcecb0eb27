#include "Runtime/serialization/startup/ObjectModelTransferRegistration.h"

#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/delayedcalls/DelayedCallManager.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/objects/transform/RectTransform.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/serialization/transfer/ObjectModelTransfer.h"

namespace
{
using ObjectModelTransferRegistration = void (*)();

// One row per class of the object model with fields, or with a stored form of its own name (a manager
// without fields), in ascending class ID order.
constexpr ObjectModelTransferRegistration kObjectModelTransfers[] = {
    &RegisterObjectModelTransfer<GameObject>,         // 1
    &RegisterObjectModelTransfer<Component>,          // 2
    &RegisterObjectModelTransfer<Transform>,          // 4
    &RegisterObjectModelTransfer<TagManager>,         // 78
    &RegisterObjectModelTransfer<DelayedCallManager>, // 98
    &RegisterObjectModelTransfer<NamedObject>,        // 130
    &RegisterObjectModelTransfer<RectTransform>,      // 224
};
} // namespace

void RegisterObjectModelTransfers()
{
    for (ObjectModelTransferRegistration registerTransfer : kObjectModelTransfers)
        registerTransfer();
}
