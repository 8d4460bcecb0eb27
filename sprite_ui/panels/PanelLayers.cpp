/*
 * Puts a layer on an object and then, by recursion through its transform's children, on the whole
 * subtree, ending at transforms that have no children.
 */
#include "sprite_ui/panels/PanelLayers.h"

#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/transforms/TransformHandle.h"

namespace SpriteUI
{
void SetLayerRecursively(OxlenEngine::GameObject* gameObject, int32_t layer)
{
    gameObject->set_layer(layer);
    OxlenEngine::Transform* transform = gameObject->get_transform();
    const int32_t count = transform->get_childCount();
    for (int32_t i = 0; i < count; ++i)
        SetLayerRecursively(transform->GetChild(i)->get_gameObject(), layer);
}
} // namespace SpriteUI
