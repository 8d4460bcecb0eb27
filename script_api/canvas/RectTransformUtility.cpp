/*
 * Answers questions about screen points and rects and rearranges rect layouts. The containment
 * test and the two pixel adjustments call the engine through a table of named slots, while the
 * ray, plane and flip work is done here on the transform accessors. Screen-point conversion is a
 * chain: the local-point form calls the world-point form, which first turns the point into a ray.
 * The two flips share one child walk and recurse through it before they touch the rect itself. No
 * state is held but the slot table.
 */
#include "script_api/canvas/RectTransformUtility.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/foundation/math/Vector2.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/cameras/Camera.h"
#include "script_api/canvas/Canvas.h"
#include "script_api/math/Quaternion.h"
#include "script_api/math/ValueRules.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/transforms/RectTransformHandle.h"

namespace OxlenEngine
{
namespace
{
// Indices into the slot table below, so a new entry has to take the same position in both.
enum RectTransformUtilityBinding
{
    kRectangleContainsScreenPoint,
    kPixelAdjustPoint,
    kPixelAdjustRect,
};

NamedBindingSlot g_RectTransformUtilityBindings[] = {
    {"OxlenEngine.RectTransformUtility::INTERNAL_CALL_RectangleContainsScreenPoint(OxlenEngine.RectTransform,"
     "OxlenEngine.Vector2&,OxlenEngine.Camera)",
     {}},
    {"OxlenEngine.RectTransformUtility::INTERNAL_CALL_PixelAdjustPoint(OxlenEngine.Vector2&,OxlenEngine."
     "Transform,OxlenEngine.Canvas,OxlenEngine.Vector2&)",
     {}},
    {"OxlenEngine.RectTransformUtility::PixelAdjustRect(OxlenEngine.RectTransform,OxlenEngine.Canvas)", {}},
};

// Points and rects cross into the engine as its own types through CopyAs, so the script and engine
// forms have to stay the same size; a field added to one side stops the build here.
static_assert(sizeof(Vector2) == sizeof(Vector2f));
static_assert(sizeof(Rect) == sizeof(Rectf));

// The rect transform children of the rect, read again before each one.
template <typename Flip> void ForEachRectTransformChild(RectTransform* rect, Flip flip)
{
    // A child that is not a rect transform is passed over together with everything below it, since
    // the flips descend only through the children handed to them.
    for (int32_t i = 0; i < rect->get_childCount(); ++i)
    {
        auto* child = AsInstanceOf<RectTransform>(rect->GetChild(i));
        if (Object::op_Inequality(child, nullptr))
            flip(child);
    }
}
} // namespace

// Gives out a view of the table itself, not a copy, so a slot filled through it is what the calls
// in this file then read.
std::span<NamedBindingSlot> RectTransformUtilityBindingSlots()
{
    return g_RectTransformUtilityBindings;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint, Camera* cam)
{
    return INTERNAL_CALL_RectangleContainsScreenPoint(rect, screenPoint, cam);
}

Vector2 RectTransformUtility::PixelAdjustPoint(Vector2 point, Transform* elementTransform, Canvas* canvas)
{
    // The binding takes the output by reference and reads its starting value, so it begins as a
    // defined (0, 0).
    Vector2 output{0.0f, 0.0f};
    INTERNAL_CALL_PixelAdjustPoint(point, elementTransform, canvas, output);
    return output;
}

Rect RectTransformUtility::PixelAdjustRect(RectTransform* rectTransform, Canvas* canvas)
{
    using Native = Rectf (*)(ScriptingObject*, ScriptingObject*);
    return CopyAs<Rect>(
        g_RectTransformUtilityBindings[kPixelAdjustRect].Get<Native>()(rectTransform, canvas));
}

Ray RectTransformUtility::ScreenPointToRay(Camera* cam, Vector2 screenPos)
{
    // The engine object comparison is used instead of a plain pointer test, so a camera that
    // counts as null takes the path without a camera.
    if (Object::op_Inequality(cam, nullptr))
        return cam->ScreenPointToRay(Vector3{screenPos.x, screenPos.y, 0.0f});
    // Without a camera the screen coordinates serve as world coordinates: (200, 50) gives a ray
    // from (200, 50, -100), which meets the plane z = 0 at distance 100.
    Ray ray{};
    ray.Construct(Vector3{screenPos.x, screenPos.y, -100.0f}, Vector3::get_forward());
    return ray;
}

bool RectTransformUtility::ScreenPointToWorldInRect(RectTransform* rect, Vector2 screenPoint, Camera* cam,
                                                    Vector3& worldPoint)
{
    // Set before anything can fail, so a caller that gets false reads zero and not an earlier
    // value.
    worldPoint = Vector3::get_zero();
    const Ray ray = ScreenPointToRay(cam, screenPoint);
    // A null rect raises here, after worldPoint has been cleared, unlike the flips, which return
    // quietly.
    if (rect == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    // The local back direction (0, 0, -1) turned by the rect's rotation is the plane's normal. For
    // an unrotated rect it points towards the origin of a ray made without a camera.
    const Vector3 normal = Quaternion::op_MultiplyVector(rect->get_rotation(), Vector3::get_back());
    Plane plane{};
    plane.ConstructNormalPoint(normal, rect->get_position());
    float distance = 0.0f;
    // With no camera, screen point (200, 50) and an unrotated rect at z = 0, the distance comes
    // out as 100 and the world point as (200, 50, 0).
    if (!plane.Raycast(ray, distance))
        return false;
    worldPoint = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalInRect(RectTransform* rect, Vector2 screenPoint, Camera* cam,
                                                    Vector2& localPoint)
{
    localPoint = Vector2{0.0f, 0.0f};
    Vector3 worldPoint{};
    // A null rect has already raised inside this call, so rect can be used without a test
    // afterwards.
    if (!ScreenPointToWorldInRect(rect, screenPoint, cam, worldPoint))
        return false;
    const Vector3 local = rect->InverseTransformPoint(worldPoint);
    localPoint = Vector2{local.x, local.y};
    return true;
}

void RectTransformUtility::FlipLayoutOnAxis(RectTransform* rect, int32_t axis, bool keepPositioning,
                                            bool recursive)
{
    // Makes a null rect a quiet no-op, before the child walk or any accessor uses it.
    if (Object::op_Equality(rect, nullptr))
        return;
    // Children are flipped with keepPositioning false whatever the caller passed, so they mirror
    // inside their parent even when the top rect stays where it is.
    if (recursive)
        ForEachRectTransformChild(rect, [axis](RectTransform* child)
                                  { FlipLayoutOnAxis(child, axis, false, true); });
    Vector2 pivot = rect->get_pivot();
    // A pivot of 0.25 on the axis becomes 0.75, and a centred 0.5 stays put. The other axis is not
    // touched.
    pivot.set_Item(axis, 1.0f - pivot.get_Item(axis));
    rect->set_pivot(pivot);
    if (keepPositioning)
        return;
    Vector2 anchoredPosition = rect->get_anchoredPosition();
    anchoredPosition.set_Item(axis, -anchoredPosition.get_Item(axis));
    rect->set_anchoredPosition(anchoredPosition);
    Vector2 anchorMin = rect->get_anchorMin();
    Vector2 anchorMax = rect->get_anchorMax();
    // The old minimum is saved because anchorMin is overwritten before anchorMax is worked out.
    // Anchors 0.1 and 0.4 become 0.6 and 0.9; reading the new minimum instead would give a maximum
    // of 0.4. Swapping the roles of the two also keeps the minimum at or below the maximum.
    const float oldMin = anchorMin.get_Item(axis);
    anchorMin.set_Item(axis, 1.0f - anchorMax.get_Item(axis));
    anchorMax.set_Item(axis, 1.0f - oldMin);
    rect->set_anchorMin(anchorMin);
    rect->set_anchorMax(anchorMax);
}

void RectTransformUtility::FlipLayoutAxes(RectTransform* rect, bool keepPositioning, bool recursive)
{
    if (Object::op_Equality(rect, nullptr))
        return;
    if (recursive)
        ForEachRectTransformChild(rect, [](RectTransform* child) { FlipLayoutAxes(child, false, true); });
    // The pivot and size are swapped even when the positioning is kept: a size of (160, 30)
    // becomes (30, 160), and a pivot of (0, 1) becomes (1, 0).
    rect->set_pivot(Transposed(rect->get_pivot()));
    rect->set_sizeDelta(Transposed(rect->get_sizeDelta()));
    if (keepPositioning)
        return;
    rect->set_anchoredPosition(Transposed(rect->get_anchoredPosition()));
    rect->set_anchorMin(Transposed(rect->get_anchorMin()));
    rect->set_anchorMax(Transposed(rect->get_anchorMax()));
}

Vector2 RectTransformUtility::Transposed(Vector2 input)
{
    return Vector2{input.y, input.x};
}

bool RectTransformUtility::INTERNAL_CALL_RectangleContainsScreenPoint(RectTransform* rect,
                                                                      Vector2& screenPoint, Camera* cam)
{
    using Native = bool (*)(ScriptingObject*, const Vector2f*, ScriptingObject*);
    // The engine receives a pointer to this local copy, so the caller's point is not changed by
    // the call.
    const Vector2f point = CopyAs<Vector2f>(screenPoint);
    return g_RectTransformUtilityBindings[kRectangleContainsScreenPoint].Get<Native>()(rect, &point, cam);
}

void RectTransformUtility::INTERNAL_CALL_PixelAdjustPoint(Vector2& point, Transform* elementTransform,
                                                          Canvas* canvas, Vector2& output)
{
    using Native = void (*)(const Vector2f*, ScriptingObject*, ScriptingObject*, Vector2f*);
    // The point goes in as a copy, while the result is seeded from output and copied back after
    // the call. If the engine leaves the result alone, output keeps the value it came with.
    const Vector2f pointCopy = CopyAs<Vector2f>(point);
    Vector2f result = CopyAs<Vector2f>(output);
    g_RectTransformUtilityBindings[kPixelAdjustPoint].Get<Native>()(&pointCopy, elementTransform, canvas,
                                                                    &result);
    output = CopyAs<Vector2>(result);
}

void RegisterRectTransformUtility(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    // The two INTERNAL_CALL wrappers are registered as private because scripts reach them through
    // the public methods. PixelAdjustRect has no such wrapper: it calls its slot directly and is
    // itself the public method.
    image
        .Class<RectTransformUtility, ScriptingObject>("OxlenEngine", "RectTransformUtility",
                                                      kTypeAttributePublic | kTypeAttributeSealed)
        .Method<&RectTransformUtility::RectangleContainsScreenPoint>("RectangleContainsScreenPoint")
        .Method<&RectTransformUtility::INTERNAL_CALL_RectangleContainsScreenPoint>(
            "INTERNAL_CALL_RectangleContainsScreenPoint", kPrivate)
        .Method<&RectTransformUtility::PixelAdjustPoint>("PixelAdjustPoint")
        .Method<&RectTransformUtility::INTERNAL_CALL_PixelAdjustPoint>("INTERNAL_CALL_PixelAdjustPoint",
                                                                       kPrivate)
        .Method<&RectTransformUtility::PixelAdjustRect>("PixelAdjustRect")
        .Method<&RectTransformUtility::ScreenPointToRay>("ScreenPointToRay")
        .Method<&RectTransformUtility::ScreenPointToWorldInRect>("ScreenPointToWorldInRect")
        .Method<&RectTransformUtility::ScreenPointToLocalInRect>("ScreenPointToLocalInRect")
        .Method<&RectTransformUtility::FlipLayoutOnAxis>("FlipLayoutOnAxis")
        .Method<&RectTransformUtility::FlipLayoutAxes>("FlipLayoutAxes")
        .Method<&RectTransformUtility::Transposed>("Transposed");
}
} // namespace OxlenEngine
