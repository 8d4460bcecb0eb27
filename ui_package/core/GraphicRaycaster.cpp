/*
 * Finds which graphics of one canvas lie under the pointer and appends them, front first, to a
 * result list passed in by the caller. Raycast picks the camera, drops pointers outside the view,
 * measures how far away a blocking collider is, then has the static RaycastGraphics do the hit
 * test and turns the survivors into results. Distances are measured along the camera ray, so they
 * can be compared with the collider distance; an overlay canvas skips that and reports zero. The
 * sorting list is shared by every raycaster and has to be empty between hit tests. Registration
 * describes the class to the script runtime.
 */
#include "ui_package/core/GraphicRaycaster.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/OxlenEngineImage.h"
#include "script_api/attributes/AttributeHelperEngine.h"
#include "script_api/cameras/Camera.h"
#include "script_api/canvas/Canvas.h"
#include "script_api/canvas/RectTransformUtility.h"
#include "script_api/math/Quaternion.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/physics/Physics.h"
#include "script_api/physics/Physics2D.h"
#include "script_api/screen/Screen.h"
#include "script_api/serialization/ScriptAnnotations.h"
#include "script_api/transforms/RectTransformHandle.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/core/Graphic.h"
#include "ui_package/core/GraphicRegistry.h"
#include "ui_package/event_system/EventData.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace UIPackage
{
namespace
{
namespace api = OxlenEngine;

constexpr api::Vector3 kForward{0.0f, 0.0f, 1.0f};
// The blocking distance without a camera.
constexpr float kNoCameraBlockingDistance = 100.0f;

// An overlay canvas takes no part in scene depth: it gets no event camera, colliders don't block
// it, its hits have distance 0, and it alone reports real sort and render priorities.
bool IsOverlay(api::Canvas* canvas)
{
    return canvas->get_renderMode() == api::RenderMode::ScreenSpaceOverlay;
}

// Rotates +z by the transform's rotation. A graphic turned 180 degrees about y yields (0, 0, -1).
api::Vector3 ForwardOf(api::Transform* transform)
{
    return api::Quaternion::op_MultiplyVector(transform->get_rotation(), kForward);
}
} // namespace

void GraphicRaycaster::Construct()
{
    // The base sets up its own state first. The results list is allocated here, once per
    // raycaster, because Raycast clears it without a null check.
    BaseRaycaster::Construct();
    m_IgnoreReversedGraphics = true;
    m_BlockingObjects = BlockingObjects::None;
    // -1 has every bit set, so no layer is filtered out.
    m_BlockingMask = api::LayerMask{-1};
    m_RaycastResults = script_runtime::New<ScriptingList<Graphic*>>();
}

api::Canvas* GraphicRaycaster::get_canvas()
{
    // The cached canvas is looked up again once it is missing or destroyed, so callers should go
    // through this getter and not read m_Canvas directly.
    if (IsEngineNull(m_Canvas))
        m_Canvas = GetComponent<api::Canvas>();
    return m_Canvas;
}

// Needs a canvas on the game object. Canvases that are not overlays all report the lowest
// priority, leaving their order to other criteria.
int32_t GraphicRaycaster::get_sortOrderPriority()
{
    api::Canvas* raycastCanvas = get_canvas();
    return IsOverlay(raycastCanvas) ? raycastCanvas->get_sortingOrder() : kLowestPriority;
}

int32_t GraphicRaycaster::get_renderOrderPriority()
{
    api::Canvas* raycastCanvas = get_canvas();
    return IsOverlay(raycastCanvas) ? raycastCanvas->get_renderOrder() : kLowestPriority;
}

api::Camera* GraphicRaycaster::get_eventCamera()
{
    api::Canvas* raycastCanvas = get_canvas();
    // Null tells Raycast to work in plain screen coordinates. A camera canvas whose camera is
    // unset or destroyed ends up here too, so the main camera fallback below serves only the
    // remaining render modes.
    if (IsOverlay(raycastCanvas) || (raycastCanvas->get_renderMode() == api::RenderMode::ScreenSpaceCamera &&
                                     IsEngineNull(raycastCanvas->get_worldCamera())))
        return nullptr;
    api::Camera* worldCamera = raycastCanvas->get_worldCamera();
    return IsAlive(worldCamera) ? worldCamera : api::Camera::get_main();
}

void GraphicRaycaster::Raycast(PointerEventData* eventData, ScriptingList<RaycastResult>* resultAppendList)
{
    api::Canvas* raycastCanvas = get_canvas();
    // Has to come before get_eventCamera, which dereferences the canvas.
    if (IsEngineNull(raycastCanvas))
        return;
    api::Camera* camera = get_eventCamera();
    const api::Vector2 position = eventData->position;
    const api::Vector3 screenPoint{position.x, position.y, 0.0f};

    api::Vector2 viewport;
    // Both branches bring the pointer into 0..1 view coordinates. On a 1920 by 1080 screen, (960,
    // 540) becomes (0.5, 0.5).
    if (camera == nullptr)
        viewport = api::Vector2{position.x / static_cast<float>(api::Screen::get_width()),
                                position.y / static_cast<float>(api::Screen::get_height())};
    else
    {
        const api::Vector3 point = camera->ScreenToViewportPoint(screenPoint);
        viewport = api::Vector2{point.x, point.y};
    }
    // The edges count as inside: exactly 0 or 1 passes, while 1.01 ends the raycast with nothing
    // appended.
    if (viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f)
        return;

    // Starting at the largest float means that, without a blocking hit, no ordinary distance is
    // filtered out.
    float hitDistance = std::numeric_limits<float>::max();
    const api::Ray ray = camera == nullptr ? api::Ray{} : camera->ScreenPointToRay(screenPoint);
    if (!IsOverlay(raycastCanvas) && m_BlockingObjects != BlockingObjects::None)
    {
        // With a camera, the search covers the depth between its clip planes: near 1 and far 1000
        // give 999.
        const float distance = camera == nullptr ? kNoCameraBlockingDistance
                                                 : camera->get_farClipPlane() - camera->get_nearClipPlane();
        if (m_BlockingObjects == BlockingObjects::ThreeD || m_BlockingObjects == BlockingObjects::All)
        {
            api::RaycastHit hit{};
            if (api::Physics::Raycast(ray, hit, distance, m_BlockingMask.m_Mask))
                hitDistance = hit.m_Distance;
        }
        if (m_BlockingObjects == BlockingObjects::TwoD || m_BlockingObjects == BlockingObjects::All)
        {
            const api::RaycastHit2D hit = api::Physics2D::Raycast(
                api::Vector2{ray.m_Origin.x, ray.m_Origin.y},
                api::Vector2{ray.m_Direction.x, ray.m_Direction.y}, distance, m_BlockingMask.m_Mask);
            // The 2D hit reports a fraction of the ray length, so it is scaled back to a distance:
            // 0.25 of 100 gives 25.
            if (IsAlive(hit.get_collider()))
                hitDistance = distance * hit.get_fraction();
        }
    }

    // RaycastGraphics only appends, so hits left from the previous raycast must go first.
    m_RaycastResults->Clear();
    RaycastGraphics(raycastCanvas, camera, position, m_RaycastResults);

    for (int32_t index = 0; index < m_RaycastResults->GetCount(); ++index)
    {
        Graphic* graphic = (*m_RaycastResults)[index];
        api::GameObject* go = graphic->get_gameObject();
        api::Transform* goTransform = go->get_transform();
        if (m_IgnoreReversedGraphics)
        {
            const api::Vector3 facing = camera == nullptr ? kForward : ForwardOf(camera->get_transform());
            // The dot product is positive only when the graphic faces the same way as the view.
            // One turned by 180 degrees gives -1 and is skipped, and so is one seen exactly
            // edge-on, at 0.
            if (!(api::Vector3::Dot(facing, ForwardOf(goTransform)) > 0.0f))
                continue;
        }
        float distance = 0.0f;
        if (camera != nullptr && !IsOverlay(raycastCanvas))
        {
            const api::Vector3 transForward = goTransform->get_forward();
            const api::Vector3 position3 = goTransform->get_position();
            const api::Vector3 toGraphic{position3.x - ray.m_Origin.x, position3.y - ray.m_Origin.y,
                                         position3.z - ray.m_Origin.z};
            // Where the ray meets the graphic's plane: n·(p - o) / n·d. With the ray starting at
            // the origin along +z and an unrotated graphic at z = 5, this is 5 / 1 = 5.
            distance =
                api::Vector3::Dot(transForward, toGraphic) / api::Vector3::Dot(transForward, ray.m_Direction);
            // A negative distance puts the plane behind the start of the ray.
            if (distance < 0.0f)
                continue;
        }
        // A graphic at the same distance as the collider counts as blocked.
        if (distance >= hitDistance)
            continue;
        RaycastResult result{};
        result.gameObject = go;
        result.module = this;
        result.distance = distance;
        result.screenPosition = position;
        // The list may already hold other hits, so the index continues from its current size: with
        // three entries present, the next gets 3.
        result.index = static_cast<float>(resultAppendList->GetCount());
        result.depth = graphic->get_depth();
        result.sortingLayer = raycastCanvas->get_sortingLayerID();
        result.sortingOrder = raycastCanvas->get_sortingOrder();
        resultAppendList->Add(result);
    }
}

// Collects hits in the shared list, sorts them there, copies them to the caller's list and empties
// the shared one. The caller's list is not cleared.
void GraphicRaycaster::RaycastGraphics(api::Canvas* canvas, api::Camera* eventCamera,
                                       api::Vector2 pointerPosition, ScriptingList<Graphic*>* results)
{
    if (s_SortedGraphics == nullptr)
        s_SortedGraphics = script_runtime::New<ScriptingList<Graphic*>>();
    IndexedSet* foundGraphics = GraphicRegistry::GetGraphicsForCanvas(canvas);
    for (int32_t i = 0; i < foundGraphics->get_Count(); ++i)
    {
        // The tests run from cheap to costly: flags and depth, then the rectangle, and last the
        // filter walk up the hierarchy. A depth of -1 means no canvas draws the graphic.
        Graphic* graphic = foundGraphics->At<Graphic>(i);
        // A destroyed graphic still listed has no renderer to ask for a depth.
        if (IsEngineNull(graphic) || graphic->get_depth() == -1 || !graphic->get_raycastTarget())
            continue;
        if (!api::RectTransformUtility::RectangleContainsScreenPoint(graphic->get_rectTransform(),
                                                                     pointerPosition, eventCamera))
            continue;
        if (graphic->Raycast(pointerPosition, eventCamera))
            s_SortedGraphics->Add(graphic);
    }
    if (s_SortedGraphics->GetCount() > 1)
    {
        // Each depth is read once (a binding call), not at every comparison; the graphics stay reachable
        // through the sorted list meanwhile.
        static std::vector<std::pair<int32_t, Graphic*>> byDepth;
        // The vector is static to keep its capacity between calls, so it must be emptied before
        // being filled.
        byDepth.clear();
        for (int32_t i = 0; i < s_SortedGraphics->GetCount(); ++i)
            byDepth.emplace_back((*s_SortedGraphics)[i]->get_depth(), (*s_SortedGraphics)[i]);
        // The swapped operands sort in descending order: depths 2, 7, 5 become 7, 5, 2. The sort
        // is not stable, so graphics of equal depth have no guaranteed order.
        std::sort(byDepth.begin(), byDepth.end(),
                  [](const auto& lhs, const auto& rhs) { return rhs.first < lhs.first; });
        for (int32_t i = 0; i < s_SortedGraphics->GetCount(); ++i)
            (*s_SortedGraphics)[i] = byDepth[static_cast<size_t>(i)].second;
    }
    for (int32_t i = 0; i < s_SortedGraphics->GetCount(); ++i)
        results->Add((*s_SortedGraphics)[i]);
    // The next hit test, from whichever raycaster, relies on finding this list empty.
    s_SortedGraphics->Clear();
}

void RegisterGraphicRaycaster(script_runtime::ImageBuilder& image)
{
    // Makes the first hit test after registration allocate a new list.
    GraphicRaycaster::s_SortedGraphics = nullptr;
    ScriptingClass* serializeField =
        script_runtime::FindImage(api::kOxlenEngineImageName)->FindClass("OxlenEngine", "SerializeField");
    auto* menu = script_runtime::New<api::ComponentMenuAttribute>();
    menu->ConstructPath(script_runtime::NewStringFromUtf8(Texts::kGraphicRaycasterMenu));
    auto* requiresCanvas = script_runtime::New<api::RequiredComponentsAttribute>();
    requiresCanvas->Construct(static_cast<ScriptingTypeObject*>(api::SystemTypeOf<api::Canvas>()));
    // The former names let data saved under the old field names still load into the renamed
    // fields.
    auto* formerReversed = script_runtime::New<api::FormerlySerializedAsAttribute>();
    formerReversed->Construct(script_runtime::NewStringFromUtf8("ignoreReversedGraphics"));
    auto* formerBlocking = script_runtime::New<api::FormerlySerializedAsAttribute>();
    formerBlocking->Construct(script_runtime::NewStringFromUtf8("blockingObjects"));
    constexpr uint16_t kVirtual = kMethodAttributePublic | kMethodAttributeVirtual;
    // The canvas cache and the results list are working state that can be rebuilt, so they are
    // kept out of serialization.
    constexpr uint16_t kRuntime = kFieldAttributePrivate | kFieldAttributeNotSerialized;
    using R = GraphicRaycaster;
    // Field attributes follow the field they belong to, so keep each group together when
    // reordering. RaycastGraphics is registered as a second, private static "Raycast", told apart
    // from the virtual one by its parameters.
    ScriptingClass* raycaster =
        image.Class<R, BaseRaycaster>(kUINamespace, "GraphicRaycaster")
            .AttributeObject(menu)
            .AttributeObject(requiresCanvas)
            .Field<&R::m_IgnoreReversedGraphics>("m_IgnoreReversedGraphics", kFieldAttributePrivate)
            .FieldAttribute(serializeField)
            .FieldAttributeObject(formerReversed)
            .Field<&R::m_BlockingObjects>("m_BlockingObjects", kFieldAttributeFamily)
            .FieldAttribute(serializeField)
            .FieldAttributeObject(formerBlocking)
            .Field<&R::m_BlockingMask>("m_BlockingMask", kFieldAttributeFamily)
            .FieldAttribute(serializeField)
            .Field<&R::m_Canvas>("m_Canvas", kRuntime)
            .Field<&R::m_RaycastResults>("m_RaycastResults", kRuntime)
            .StaticField("s_SortedGraphics", &R::s_SortedGraphics,
                         kFieldAttributePrivate | kFieldAttributeStatic)
            .Constructor<&R::Construct>()
            .Method<&R::get_sortOrderPriority>("get_sortOrderPriority", kVirtual)
            .Method<&R::get_renderOrderPriority>("get_renderOrderPriority", kVirtual)
            .Method<&R::get_ignoreReversedGraphics>("get_ignoreReversedGraphics")
            .Method<&R::set_ignoreReversedGraphics>("set_ignoreReversedGraphics")
            .Method<&R::get_blockingObjects>("get_blockingObjects")
            .Method<&R::set_blockingObjects>("set_blockingObjects")
            .Method<&R::get_canvas>("get_canvas", kMethodAttributePrivate)
            .Method<&R::get_eventCamera>("get_eventCamera", kVirtual)
            .Method<&R::Raycast>("Raycast", kVirtual)
            .Method<&R::RaycastGraphics>("Raycast", kMethodAttributePrivate | kMethodAttributeStatic)
            .Get();
    // Comes after the class because nesting the enum needs the finished class object.
    image.Enum<R::BlockingObjects>("", "BlockingObjects").NestedIn(raycaster);
}
} // namespace UIPackage
