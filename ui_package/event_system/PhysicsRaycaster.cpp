/*
 * Casts a pointer's camera ray against 3D colliders and appends the hits, nearest first, to a list
 * shared with the caller. The camera lookup feeds the depth, the layer mask and the cast alike,
 * and each of them handles a missing camera in its own way. The camera component is cached in a
 * field, while the main camera used as a fallback is not. Derived raycasters reuse the lookup and
 * the mask and replace the cast.
 */
#include "ui_package/event_system/PhysicsRaycaster.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/OxlenEngineImage.h"
#include "script_api/attributes/AttributeHelperEngine.h"
#include "script_api/cameras/Camera.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/physics/Physics.h"
#include "script_api/physics/PhysicsComponents.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/event_system/EventData.h"

#include <algorithm>

namespace UIPackage
{
void PhysicsRaycaster::Construct()
{
    BaseRaycaster::Construct();
    // All bits are set, so until a mask is assigned the AND in get_finalEventMask leaves the
    // camera's culling mask unchanged.
    m_EventMask = OxlenEngine::LayerMask{kNoEventMaskSet};
}

OxlenEngine::Camera* PhysicsRaycaster::get_eventCamera()
{
    // The component is looked up again as long as the cached one is null to the engine, so a
    // camera added or replaced later is picked up.
    if (IsEngineNull(m_EventCamera))
        m_EventCamera = GetComponent<OxlenEngine::Camera>();
    // The main camera is asked for on each call and not stored, so a change of main camera takes
    // effect at once.
    return IsAlive(m_EventCamera) ? m_EventCamera : OxlenEngine::Camera::get_main();
}

int32_t PhysicsRaycaster::get_depth()
{
    OxlenEngine::Camera* camera = get_eventCamera();
    // The cast drops the fraction toward zero: 1.9 gives 1 and -0.5 gives 0.
    return IsAlive(camera) ? static_cast<int32_t>(camera->get_depth()) : kNoCameraDepth;
}

int32_t PhysicsRaycaster::get_finalEventMask()
{
    OxlenEngine::Camera* camera = get_eventCamera();
    // A layer must be set in both masks: culling mask 0b0101 with event mask 0b0110 leaves 0b0100.
    return IsAlive(camera) ? camera->get_cullingMask() & m_EventMask.m_Mask : kNoEventMaskSet;
}

void PhysicsRaycaster::Raycast(PointerEventData* eventData, ScriptingList<RaycastResult>* resultAppendList)
{
    OxlenEngine::Camera* camera = get_eventCamera();
    if (IsEngineNull(camera))
        return;
    const OxlenEngine::Ray ray =
        camera->ScreenPointToRay(OxlenEngine::Vector3{eventData->position.x, eventData->position.y, 0.0f});
    const float distance = camera->get_farClipPlane() - camera->get_nearClipPlane();
    ScriptingArrayOf<OxlenEngine::RaycastHit>* hits = OxlenEngine::Physics::RaycastAll(
        ray, distance, get_finalEventMask(), OxlenEngine::QueryTriggerInteraction::UseGlobal);
    if (hits == nullptr)
        return;
    OxlenEngine::RaycastHit* first = hits->Elements();
    OxlenEngine::RaycastHit* last = first + hits->length;
    // Sorts the returned array in place. The stable sort keeps hits at equal distance in the order
    // the cast gave them, and the comparison must stay a strict less-than for the sort to be
    // valid.
    if (hits->length > 1)
        std::stable_sort(first, last,
                         [](const OxlenEngine::RaycastHit& lhs, const OxlenEngine::RaycastHit& rhs)
                         { return lhs.m_Distance < rhs.m_Distance; });
    for (OxlenEngine::RaycastHit* hit = first; hit != last; ++hit)
    {
        if (IsEngineNull(hit->get_collider()))
            continue;
        RaycastResult result{};
        result.gameObject = hit->get_collider()->get_gameObject();
        result.module = this;
        result.distance = hit->m_Distance;
        result.worldPosition = hit->m_Point;
        result.worldNormal = hit->m_Normal;
        result.screenPosition = eventData->position;
        // Continues from the entries already in the list: with three present, the nearest hit here
        // gets 3 and the next one 4.
        result.index = static_cast<float>(resultAppendList->GetCount());
        resultAppendList->Add(result);
    }
}

void RegisterPhysicsRaycaster(script_runtime::ImageBuilder& image)
{
    ScriptingClass* serializeField = script_runtime::FindImage(OxlenEngine::kOxlenEngineImageName)
                                         ->FindClass("OxlenEngine", "SerializeField");
    auto* menu = script_runtime::New<OxlenEngine::ComponentMenuAttribute>();
    menu->ConstructPath(script_runtime::NewStringFromUtf8(Texts::kPhysicsRaycasterMenu));
    auto* requiresCamera = script_runtime::New<OxlenEngine::RequiredComponentsAttribute>();
    requiresCamera->Construct(
        static_cast<ScriptingTypeObject*>(OxlenEngine::SystemTypeOf<OxlenEngine::Camera>()));
    constexpr uint16_t kVirtual = kMethodAttributePublic | kMethodAttributeVirtual;
    using P = PhysicsRaycaster;
    // SerializeField is given for the mask and not for the camera, which get_eventCamera finds
    // again at run time.
    image.Class<P, BaseRaycaster>(kEventSystemsNamespace, "PhysicsRaycaster")
        .AttributeObject(menu)
        .AttributeObject(requiresCamera)
        .Field<&P::m_EventCamera>("m_EventCamera", kFieldAttributeFamily)
        .Field<&P::m_EventMask>("m_EventMask", kFieldAttributeFamily)
        .FieldAttribute(serializeField)
        .Constructor<&P::Construct>()
        .Method<&P::get_eventCamera>("get_eventCamera", kVirtual)
        .Method<&P::get_depth>("get_depth", kVirtual)
        .Method<&P::get_finalEventMask>("get_finalEventMask")
        .Method<&P::get_eventMask>("get_eventMask")
        .Method<&P::set_eventMask>("set_eventMask")
        .Method<&P::Raycast>("Raycast", kVirtual);
}
} // namespace UIPackage
