/*
 * Turns a pointer's screen position into raycast results for 2D colliders. Raycast takes its
 * camera and layer mask from the 3D raycaster it derives from, flattens the camera's ray to x and
 * y, and appends a result for each hit that still has a collider. It neither clears nor sorts the
 * caller's list; the sprite sorting values it fills in are there for a later comparison.
 * Registration exposes the class to scripts as a component that requires a camera.
 */
#include "ui_package/event_system/Physics2DRaycaster.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/attributes/AttributeHelperEngine.h"
#include "script_api/cameras/Camera.h"
#include "script_api/math/Geometry.h"
#include "script_api/meshes/MeshComponents.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/physics/Physics2D.h"
#include "script_api/transforms/TransformHandle.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/event_system/EventData.h"

#include <limits>

namespace UIPackage
{
void Physics2DRaycaster::Raycast(PointerEventData* eventData, ScriptingList<RaycastResult>* resultAppendList)
{
    OxlenEngine::Camera* camera = get_eventCamera();
    if (IsEngineNull(camera))
        return;
    const OxlenEngine::Ray ray =
        camera->ScreenPointToRay(OxlenEngine::Vector3{eventData->position.x, eventData->position.y, 0.0f});
    // The cast is as long as the clipping range is deep: planes at 0.5 and 100 give 99.5.
    const float distance = camera->get_farClipPlane() - camera->get_nearClipPlane();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Dropping z shortens the direction instead of renormalising it: (0.6, 0, 0.8) becomes (0.6,
    // 0), and a ray straight along z becomes (0, 0).
    OxlenEngine::Vector2 origin{ray.m_Origin.x, ray.m_Origin.y};
    OxlenEngine::Vector2 direction{ray.m_Direction.x, ray.m_Direction.y};
    ScriptingArrayOf<OxlenEngine::RaycastHit2D>* hits = OxlenEngine::Physics2D::INTERNAL_CALL_RaycastAll(
        origin, direction, distance, get_finalEventMask(), -kInfinity, kInfinity);
    if (hits == nullptr)
        return;
    const OxlenEngine::Vector3 cameraPosition = camera->get_transform()->get_position();
    const OxlenEngine::RaycastHit2D* first = hits->Elements();
    for (const OxlenEngine::RaycastHit2D* hit = first; hit != first + hits->length; ++hit)
    {
        OxlenEngine::Collider2D* collider = hit->get_collider();
        if (IsEngineNull(collider))
            continue;
        OxlenEngine::SpriteRenderer* renderer = collider->GetComponent<OxlenEngine::SpriteRenderer>();
        // A collider without a sprite renderer is still a hit; it reports sorting layer 0 and
        // order 0.
        const bool sorted = !IsEngineNull(renderer);
        RaycastResult result{};
        result.gameObject = collider->get_gameObject();
        result.module = this;
        // Measured to the hit object's transform, not to the hit point, so depth counts although
        // the cast is flat: a camera at (0, 0, -10) and an object at (0, 0, 2) give 12.
        result.distance =
            OxlenEngine::Vector3::Distance(cameraPosition, hit->get_transform()->get_position());
        result.worldPosition = OxlenEngine::Vector3{hit->m_Point.x, hit->m_Point.y, 0.0f};
        result.worldNormal = OxlenEngine::Vector3{hit->m_Normal.x, hit->m_Normal.y, 0.0f};
        result.screenPosition = eventData->position;
        // Taken before the add, so it equals the result's place in the list, counting entries that
        // were already there.
        result.index = static_cast<float>(resultAppendList->GetCount());
        result.sortingLayer = sorted ? renderer->get_sortingLayerID() : 0;
        result.sortingOrder = sorted ? renderer->get_sortingOrder() : 0;
        resultAppendList->Add(result);
    }
}

void RegisterPhysics2DRaycaster(script_runtime::ImageBuilder& image)
{
    auto* menu = script_runtime::New<OxlenEngine::ComponentMenuAttribute>();
    menu->ConstructPath(script_runtime::NewStringFromUtf8(Texts::kPhysics2DRaycasterMenu));
    auto* requiresCamera = script_runtime::New<OxlenEngine::RequiredComponentsAttribute>();
    requiresCamera->Construct(
        static_cast<ScriptingTypeObject*>(OxlenEngine::SystemTypeOf<OxlenEngine::Camera>()));
    using P = Physics2DRaycaster;
    // Camera, mask and depth members come with the base class, so just the constructor and the
    // override are registered here.
    image.Class<P, PhysicsRaycaster>(kEventSystemsNamespace, "Physics2DRaycaster")
        .AttributeObject(menu)
        .AttributeObject(requiresCamera)
        .Constructor<&P::Construct>()
        .Method<&P::Raycast>("Raycast", kMethodAttributePublic | kMethodAttributeVirtual);
}
} // namespace UIPackage
