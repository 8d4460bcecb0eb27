#pragma once
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "script_api/objects/HandleCasts.h"
#include "sprite_ui/sprites/SpriteRoot.h"

#include <cstring>
#include <string>
#include <vector>

// The kit sheet's material in the built data folder.
inline constexpr const char* kKitSheetMaterialName = "Kit Sprites";

// The game objects of the loaded scene whose shown kit sprite draws the kit sheet's material over more of the
// sheet than its largest part, the bordered frame (half the sheet across): such a sprite shows the whole
// sheet (the kit's default frame) instead of its cell. A sprite counts while its object is active, its
// behaviour enabled, it is not hidden and its renderer is enabled.
inline std::vector<std::string> SpritesShowingTheWholeSheet()
{
    constexpr float kLargestPart = 0.5f + 1.0e-3f;
    std::vector<std::string> names;
    dynamic_array<Object*> behaviours(kMemTempAlloc);
    FindObjectsOfClass(ClassID::MonoBehaviour, behaviours, true);
    for (Object* object : behaviours)
    {
        auto* behaviour = static_cast<MonoBehaviour*>(object);
        GameObject* gameObject = behaviour->GetGameObject();
        if (object->IsPersistent() || gameObject == nullptr || !gameObject->IsActiveInHierarchy() ||
            !behaviour->GetEnabled())
            continue;
        auto* sprite = OxlenEngine::AsInstanceOf<SpriteUI::SpriteRoot>(behaviour->GetInstance());
        auto* renderer = static_cast<Renderer*>(gameObject->FindComponentDerived(ClassID::Renderer));
        if (sprite == nullptr || sprite->get_IsHidden() || renderer == nullptr || !renderer->IsEnabled() ||
            renderer->GetMaterialCount() == 0)
            continue;
        const Object* material = InstanceIDToObject(renderer->GetMaterialID(0));
        const OxlenEngine::Rect uvs = sprite->GetUVRect();
        if (material != nullptr && std::strcmp(material->GetName(), kKitSheetMaterialName) == 0 &&
            uvs.width > kLargestPart && uvs.height > kLargestPart)
            names.emplace_back(gameObject->GetName());
    }
    return names;
}
