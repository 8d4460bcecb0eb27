#include "ui_package/event_system/Physics2DRaycaster.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "script_api/attributes/AttributeHelperEngine.h"
#include "script_api/cameras/Camera.h"
#include "script_api/math/Geometry.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/transforms/TransformHandle.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/event_system/EventData.h"
#include "ui_package/event_system/UIPhysicsCasts.h"

#include <limits>

namespace UIPackage
{
void Physics2DRaycaster::Raycast(PointerEventData* eventData, ScriptingList<RaycastResult>* resultAppendList)
{
    OxlenEngine::Camera* camera = get_eventCamera();
    if (IsEngineNull(camera))
        return;
    UIPhysicsCasts* casts = ServiceSlot<UIPhysicsCasts>::Get();
    if (casts == nullptr)
        return;
    const OxlenEngine::Ray ray =
        camera->ScreenPointToRay(OxlenEngine::Vector3{eventData->position.x, eventData->position.y, 0.0f});
    const float distance = camera->get_farClipPlane() - camera->get_nearClipPlane();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    auto* hits = script_runtime::New<ScriptingList<UIPhysicsHit2D>>();
    casts->RaycastAll2D(OxlenEngine::Vector2{ray.m_Origin.x, ray.m_Origin.y},
                        OxlenEngine::Vector2{ray.m_Direction.x, ray.m_Direction.y}, distance,
                        get_finalEventMask(), -kInfinity, kInfinity, hits);
    const OxlenEngine::Vector3 cameraPosition = camera->get_transform()->get_position();
    for (int32_t i = 0; i < hits->GetCount(); ++i)
    {
        const UIPhysicsHit2D& hit = (*hits)[i];
        if (IsEngineNull(hit.gameObject))
            continue;
        RaycastResult result{};
        result.gameObject = hit.gameObject;
        result.module = this;
        result.distance = IsAlive(hit.transform)
                              ? OxlenEngine::Vector3::Distance(cameraPosition, hit.transform->get_position())
                              : 0.0f;
        result.worldPosition = OxlenEngine::Vector3{hit.point.x, hit.point.y, 0.0f};
        result.worldNormal = OxlenEngine::Vector3{hit.normal.x, hit.normal.y, 0.0f};
        result.screenPosition = eventData->position;
        result.index = static_cast<float>(resultAppendList->GetCount());
        result.sortingLayer = hit.sortingLayer;
        result.sortingOrder = hit.sortingOrder;
        resultAppendList->Add(result);
    }
}

void RegisterUIPhysicsHit2D(script_runtime::ImageBuilder& image)
{
    image.ValueType<UIPhysicsHit2D>(kEventSystemsNamespace, "UIPhysicsHit2D")
        .Field<&UIPhysicsHit2D::gameObject>("gameObject")
        .Field<&UIPhysicsHit2D::transform>("transform")
        .Field<&UIPhysicsHit2D::point>("point")
        .Field<&UIPhysicsHit2D::normal>("normal")
        .Field<&UIPhysicsHit2D::sortingLayer>("sortingLayer")
        .Field<&UIPhysicsHit2D::sortingOrder>("sortingOrder");
}

void RegisterPhysics2DRaycaster(script_runtime::ImageBuilder& image)
{
    auto* menu = script_runtime::New<OxlenEngine::ComponentMenuAttribute>();
    menu->ConstructPath(script_runtime::NewStringFromUtf8(Texts::kPhysics2DRaycasterMenu));
    auto* requiresCamera = script_runtime::New<OxlenEngine::RequiredComponentsAttribute>();
    requiresCamera->Construct(
        static_cast<ScriptingTypeObject*>(OxlenEngine::SystemTypeOf<OxlenEngine::Camera>()));
    using P = Physics2DRaycaster;
    image.Class<P, PhysicsRaycaster>(kEventSystemsNamespace, "Physics2DRaycaster")
        .AttributeObject(menu)
        .AttributeObject(requiresCamera)
        .Constructor<&P::Construct>()
        .Method<&P::Raycast>("Raycast", kMethodAttributePublic | kMethodAttributeVirtual);
}
} // namespace UIPackage
