/*
 * Works out which object lies under the mouse for each camera and sends it press, drag, click,
 * release, enter, over and exit messages. DoSendMouseEvents is the pass: it empties the current
 * hits, lets the cameras fill them in array order, then has DeliverEvents compare each slot with
 * the hits remembered from earlier passes. The slots for GUI elements, 3D casts and 2D casts are
 * tracked independently, so one pass can message several objects. This state is static and made by
 * the class initialisation, which the entry points therefore ensure first.
 */
#include "script_api/cameras/SendMouseEvents.h"

#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/elements/GUIElements.h"
#include "script_api/input/Input.h"
#include "script_api/math/Mathf.h"
#include "script_api/textures/Textures.h"

#include <cmath>
#include <limits>

namespace OxlenEngine
{
namespace
{
// These index the current, last and pressed hit arrays alike, so a slot's history always belongs
// to the same kind of test.
constexpr int32_t kGUILayerSlot = 0;
constexpr int32_t kRaycastSlot = 1;
constexpr int32_t kRaycast2DSlot = 2;
constexpr int32_t kPrimaryButton = 0;
// Clear flags that draw a background (sky box and solid colour): a camera with them hides what the cameras
// before it found where it finds nothing.
constexpr int32_t kClearSkybox = 1;
constexpr int32_t kClearSolidColor = 2;

ScriptingArrayOf<SendMouseEvents::MouseHit>* NewHitArray()
{
    return static_cast<ScriptingArrayOf<SendMouseEvents::MouseHit>*>(script_runtime::AllocateArray(
        script_runtime::ClassOf<SendMouseEvents::MouseHit>(), SendMouseEvents::kSlotCount));
}

// Native code reads the static fields directly, which doesn't run the script class's static
// constructor; without this call the arrays and message names could still be null.
void EnsureMouseEventStatics()
{
    script_runtime::EnsureClassInitialized(script_runtime::ClassOf<SendMouseEvents>());
}

// The left and bottom edges count as inside, the right and top ones don't, so adjoining cameras
// never both claim a point. With x 0 and width 100, 0 is inside and 100 belongs to the neighbour.
bool Contains(const Rect& rect, const Vector3& point)
{
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y &&
           point.y < rect.y + rect.height;
}

bool HidesEarlierHits(Camera* camera)
{
    const int32_t flags = static_cast<int32_t>(camera->get_clearFlags());
    return flags == kClearSkybox || flags == kClearSolidColor;
}

// The slot takes the camera's hit; a miss empties it only for a camera that hides what lies behind it.
void Record(int32_t slot, GameObject* hit, Camera* camera)
{
    // Cameras are visited in order, so a later hit replaces an earlier one. If camera A hits a box
    // and B then misses, the box stays unless B clears to a sky box or solid colour.
    if (Object::op_Inequality(hit, nullptr))
        (*SendMouseEvents::currentHits)[slot] = SendMouseEvents::MouseHit{hit, camera};
    else if (HidesEarlierHits(camera))
        (*SendMouseEvents::currentHits)[slot] = SendMouseEvents::MouseHit{};
}
} // namespace

// Both halves are needed: a hit whose target or camera compares equal to null gets no messages.
bool SendMouseEvents::MouseHit::IsValid()
{
    return Object::op_Inequality(target, nullptr) && Object::op_Inequality(camera, nullptr);
}

// The camera counts too, so the same object seen through another camera is a new hit. Two empty
// hits are equal, which keeps an idle mouse from causing exits and enters.
bool SendMouseEvents::MouseHit::SameAs(MouseHit a, MouseHit b)
{
    return Object::op_Equality(a.target, b.target) && Object::op_Equality(a.camera, b.camera);
}

void SendMouseEvents::MouseHit::SendMessage(ScriptingString* name)
{
    // Uses target without a test, so callers check IsValid first.
    target->SendMessage(name, nullptr, SendMessageOptions{1});
}

void SendMouseEvents::StaticConstructor()
{
    mouseUsed = false;
    lastHits = NewHitArray();
    pressHits = NewHitArray();
    currentHits = NewHitArray();
    pressMessage = script_runtime::NewStringFromUtf8(kPressMessage);
    dragMessage = script_runtime::NewStringFromUtf8(kDragMessage);
    clickMessage = script_runtime::NewStringFromUtf8(kClickMessage);
    releaseMessage = script_runtime::NewStringFromUtf8(kReleaseMessage);
    exitMessage = script_runtime::NewStringFromUtf8(kExitMessage);
    enterMessage = script_runtime::NewStringFromUtf8(kEnterMessage);
    overMessage = script_runtime::NewStringFromUtf8(kOverMessage);
}

void SendMouseEvents::DoSendMouseEvents(int32_t skipRTCameras)
{
    EnsureMouseEventStatics();
    const Vector3 mousePosition = Input::get_mousePosition();
    const int32_t count = Camera::get_allCamerasCount();
    // Reuses the buffer only at the exact length: a shorter one would make GetAllCameras raise,
    // and a longer one would keep needless entries. Allocation happens only when the number of
    // cameras changes.
    if (cameraBuffer == nullptr || static_cast<int32_t>(cameraBuffer->length) != count)
        cameraBuffer = static_cast<ScriptingArrayOf<Camera*>*>(
            script_runtime::AllocateArray(script_runtime::ClassOf<Camera>(), static_cast<uint64_t>(count)));
    Camera::GetAllCameras(cameraBuffer);
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        (*currentHits)[slot] = MouseHit{};

    // When the mouse was already used, the search is skipped but delivery still runs with empty
    // hits, so objects hovered before get their exit message and a held press keeps dragging.
    if (!mouseUsed)
        for (uint32_t index = 0; index < cameraBuffer->length; ++index)
        {
            Camera* camera = (*cameraBuffer)[index];
            if (!Object::op_Implicit(camera))
                continue;
            if (skipRTCameras != 0 && Object::op_Inequality(camera->get_targetTexture(), nullptr))
                continue;
            if (!Contains(camera->get_pixelRect(), mousePosition))
                continue;
            FindGUIElement(camera, mousePosition);
            // A zero event mask rules out the casts only; the GUI test above has already run for
            // this camera.
            if (camera->get_eventMask() == 0)
                continue;
            CastFrom(camera, mousePosition);
        }

    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        DeliverEvents(slot, (*currentHits)[slot]);
    // The mark lasts for one pass; SetMouseMoved has to be called again to suppress the next.
    mouseUsed = false;
}

void SendMouseEvents::FindGUIElement(Camera* camera, Vector3 mousePosition)
{
    GUILayer* layer = camera->GetComponent<GUILayer>();
    if (!Object::op_Implicit(layer))
        return;
    // Unlike Record, a miss here empties the slot whatever the camera's clear flags, though only
    // for a camera that has a GUI layer.
    GUIElement* element = layer->HitTest(mousePosition);
    (*currentHits)[kGUILayerSlot] =
        Object::op_Implicit(element) ? MouseHit{element->get_gameObject(), camera} : MouseHit{};
}

void SendMouseEvents::CastFrom(Camera* camera, Vector3 mousePosition)
{
    const Ray ray = camera->ScreenPointToRay(mousePosition);
    const float dz = ray.get_direction().z;
    // Divides the clip range by the ray's z component: planes at 1 and 101 with z -0.5 give 200,
    // fabs removing the sign. A z near zero would blow up the quotient, so the cast gets no limit
    // instead.
    const float distance = Mathf::Approximately(0.0f, dz)
                               ? std::numeric_limits<float>::infinity()
                               : std::fabs((camera->get_farClipPlane() - camera->get_nearClipPlane()) / dz);
    const int32_t mask = camera->get_cullingMask() & camera->get_eventMask();
    Record(kRaycastSlot, camera->RaycastTry(ray, distance, mask), camera);
    Record(kRaycast2DSlot, camera->RaycastTry2D(ray, distance, mask), camera);
}

// Handles the button first and hovering second, for one slot. The hit is a copy, while pressed and
// last refer into the static arrays, so assigning them carries state to the next pass.
void SendMouseEvents::DeliverEvents(int32_t i, MouseHit hit)
{
    EnsureMouseEventStatics();
    const bool down = Input::GetMouseButtonDown(kPrimaryButton);
    const bool held = Input::GetMouseButton(kPrimaryButton);
    MouseHit& pressed = (*pressHits)[i];
    // A press over nothing leaves the slot alone. Drag messages begin on a later pass, since this
    // branch excludes the held one.
    if (down)
    {
        if (hit.IsValid())
        {
            pressed = hit;
            hit.SendMessage(pressMessage);
        }
    }
    else if (!held)
    {
        if (pressed.IsValid())
        {
            // A click needs the release over the object that was pressed. Press A and release over
            // A: A gets click, then release. Release over B: A gets release only and B neither.
            if (MouseHit::SameAs(hit, pressed))
                pressed.SendMessage(clickMessage);
            pressed.SendMessage(releaseMessage);
            pressed = MouseHit{};
        }
    }
    else if (pressed.IsValid())
        pressed.SendMessage(dragMessage);

    MouseHit& last = (*lastHits)[i];
    // Moving from A to B sends exit to A, then enter and over to B; staying on B sends just over.
    if (!MouseHit::SameAs(hit, last))
    {
        if (last.IsValid())
            last.SendMessage(exitMessage);
        if (hit.IsValid())
        {
            hit.SendMessage(enterMessage);
            hit.SendMessage(overMessage);
        }
    }
    else if (hit.IsValid())
        hit.SendMessage(overMessage);
    // Stored even when empty, so leaving an object sends its exit once.
    last = hit;
}

void SendMouseEvents::SetMouseMoved()
{
    // Has to come before the assignment: the static constructor sets mouseUsed to false and would
    // wipe the mark if it ran later.
    EnsureMouseEventStatics();
    mouseUsed = true;
}

void RegisterSendMouseEvents(script_runtime::ImageBuilder& image)
{
    // Statics left by an earlier runtime of the process name objects of its heap, which is gone; the class
    // initialisation of this runtime makes them again.
    SendMouseEvents::mouseUsed = false;
    for (ScriptingArrayOf<SendMouseEvents::MouseHit>** hits :
         {&SendMouseEvents::lastHits, &SendMouseEvents::pressHits, &SendMouseEvents::currentHits})
        *hits = nullptr;
    // The static constructor doesn't make this one; null makes the first pass allocate it.
    SendMouseEvents::cameraBuffer = nullptr;
    for (ScriptingString** message :
         {&SendMouseEvents::pressMessage, &SendMouseEvents::dragMessage, &SendMouseEvents::clickMessage,
          &SendMouseEvents::releaseMessage, &SendMouseEvents::exitMessage, &SendMouseEvents::enterMessage,
          &SendMouseEvents::overMessage})
        *message = nullptr;
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    constexpr uint16_t kPrivateStatic = kFieldAttributePrivate | kFieldAttributeStatic;
    ScriptingClass* sendMouseEvents =
        image
            .Class<SendMouseEvents, ScriptingObject>("OxlenEngine", "SendMouseEvents",
                                                     kTypeAttributeAbstract | kTypeAttributeSealed)
            .StaticField("mouseUsed", &SendMouseEvents::mouseUsed, kPrivateStatic)
            .StaticField("lastHits", &SendMouseEvents::lastHits, kPrivateStatic)
            .StaticField("pressHits", &SendMouseEvents::pressHits, kPrivateStatic)
            .StaticField("currentHits", &SendMouseEvents::currentHits, kPrivateStatic)
            .StaticField("cameraBuffer", &SendMouseEvents::cameraBuffer, kPrivateStatic)
            .StaticField("pressMessage", &SendMouseEvents::pressMessage, kPrivateStatic)
            .StaticField("dragMessage", &SendMouseEvents::dragMessage, kPrivateStatic)
            .StaticField("clickMessage", &SendMouseEvents::clickMessage, kPrivateStatic)
            .StaticField("releaseMessage", &SendMouseEvents::releaseMessage, kPrivateStatic)
            .StaticField("exitMessage", &SendMouseEvents::exitMessage, kPrivateStatic)
            .StaticField("enterMessage", &SendMouseEvents::enterMessage, kPrivateStatic)
            .StaticField("overMessage", &SendMouseEvents::overMessage, kPrivateStatic)
            .StaticConstructor(&SendMouseEvents::StaticConstructor)
            .Method<&SendMouseEvents::DoSendMouseEvents>("DoSendMouseEvents", kPrivate)
            .Method<&SendMouseEvents::DeliverEvents>("DeliverEvents", kPrivate)
            .Method<&SendMouseEvents::SetMouseMoved>("SetMouseMoved", kPrivate)
            .Get();
    // Registered after its parent, whose class pointer NestedIn needs.
    image.ValueType<SendMouseEvents::MouseHit>("", "MouseHit")
        .NestedIn(sendMouseEvents)
        .Field<&SendMouseEvents::MouseHit::target>("target")
        .Field<&SendMouseEvents::MouseHit::camera>("camera")
        .Method<&SendMouseEvents::MouseHit::IsValid>("IsValid")
        .Method<&SendMouseEvents::MouseHit::SameAs>("SameAs")
        .Method<&SendMouseEvents::MouseHit::SendMessage>("SendMessage");
}
} // namespace OxlenEngine
