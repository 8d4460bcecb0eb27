/*
 * Places a game object at a pixel position of a camera's screen, measured per axis from a screen
 * edge, the centre, or another object. Awake settles the camera and the anchor record, Start
 * measures the screen, and PositionChain places the objects this one depends on before placing it.
 * ScreenToWorld turns the stored offset into a world position, and SetScreenPosFromWorld goes the
 * other way. Outside play mode, DoMirror compares the component with a remembered copy of its
 * settings and places it again when something differs. The dependency chain must be free of loops,
 * which the mirror's Validate enforces.
 */
#include "sprite_ui/text/KitScreenPlacement.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "script_api/application/Application.h"
#include "script_api/debug/Debug.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/SpriteRoot.h"
#include "sprite_ui/support/KitCameras.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/text/PlacementTexts.h"

#include <string>
#include <vector>

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
std::string NameOf(api::Object* object)
{
    return ScriptingStringToUtf8(object->get_name()).c_str();
}

// The placement on the relative object's game object, none without a relative object.
KitScreenPlacement* PlacementOn(api::Transform* transform)
{
    return Exists(transform) ? transform->GetComponent<KitScreenPlacement>() : nullptr;
}
} // namespace

// With these defaults an offset of (0, 0) means the top left corner of the screen.
void RelativeTo::Construct(KitScreenPlacement* owner)
{
    horizontal = ScreenHorizontal::FromLeft;
    vertical = ScreenVertical::FromTop;
    script = owner;
}

// Construct runs first, so a null source leaves the default anchors. The owner is the one passed
// in and is not taken from the source.
void RelativeTo::ConstructCopy(KitScreenPlacement* owner, RelativeTo* copy)
{
    Construct(owner);
    Copy(copy);
}

// The owner may be null, as it is for the record the mirror keeps.
RelativeTo* RelativeTo::Make(KitScreenPlacement* owner)
{
    RelativeTo* record = script_runtime::New<RelativeTo>();
    record->Construct(owner);
    return record;
}

// Compares the two anchors and ignores the owner; otherwise the mirror's ownerless record could
// not match the placement's.
bool RelativeTo::Equals(RelativeTo* other)
{
    return other != nullptr && other->horizontal == horizontal && other->vertical == vertical;
}

// A null source changes nothing. Returning this record lets Awake create and fill one in a single
// expression.
RelativeTo* RelativeTo::Copy(RelativeTo* other)
{
    if (other != nullptr)
    {
        horizontal = other->horizontal;
        vertical = other->vertical;
    }
    return this;
}

// The z of screenPos is the depth in front of the camera, so the default places the object one
// unit away from it.
void KitScreenPlacement::Construct()
{
    screenPos = {0.0f, 0.0f, 1.0f};
    positionRecursively = true;
    mirror = script_runtime::New<KitScreenPlacementMirror>();
    mirror->Construct();
    MonoBehaviour::Construct();
}

// Picks the camera in order: that of a sprite on the same object, which overrides an assigned one,
// then the assigned camera, then the main camera.
void KitScreenPlacement::Awake()
{
    if (awakeDone)
        return;
    awakeDone = true;
    api::Component* user = GetComponentByNameText(ScriptingStringNew(PlacementTexts::kCameraUserTypeName));
    // The kit's camera users are its sprites, which answer through the quad's render-camera getter.
    if (SpriteRoot* sprite = api::AsInstanceOf<SpriteRoot>(user))
        renderCamera = sprite->get_RenderCamera();
    // Also covers a sprite that has no camera to offer.
    if (!Exists(renderCamera))
        renderCamera = api::Camera::get_main();
    // A record that names another placement as its owner is shared with it. Taking a copy keeps
    // later anchor changes on one object from moving the other.
    if (relativeTo == nullptr)
        relativeTo = RelativeTo::Make(this);
    else if (relativeTo->script != this)
    {
        RelativeTo* own = RelativeTo::Make(this);
        relativeTo = own->Copy(relativeTo);
    }
}

void KitScreenPlacement::Start()
{
    if (started)
        return;
    // Set before PositionChain, which calls Start while the flag is false; setting it later would
    // make the two call each other without end.
    started = true;
    // Without a camera there is nothing to measure, and screenSize keeps its value.
    if (CameraOf(renderCamera) != nullptr)
        screenSize = PixelSizeOf(renderCamera);
    PositionChain();
}

// Places the relative object first, because an offset from an object is added to where that object
// is now on the screen. The recursion ends at an object without a relative placement, so a loop in
// the chain would never finish.
void KitScreenPlacement::PositionChain()
{
    if (!started)
        Start();
    if (KitScreenPlacement* relative = PlacementOn(relativeObject))
        relative->PositionChain();
    PositionOnScreen();
}

// Screen points count pixels from the bottom left corner with y upwards. On a 320 × 480 screen, an
// offset of (-20, -10) from the right and top gives the point (300, 470). The edge and centre
// cases use the cached screenSize.
api::Vector3 KitScreenPlacement::ScreenToWorld(api::Vector3 screen)
{
    if (!started)
        Start();
    api::Transform* transform = get_transform();
    api::Camera* camera = CameraOf(renderCamera);
    // Returning the present position makes a caller that assigns the result leave the object where
    // it is.
    if (camera == nullptr)
    {
        const std::string text =
            PlacementTexts::kNoCameraBefore + NameOf(this) + PlacementTexts::kNoCameraAfter;
        api::Debug::LogError(ScriptingStringNew(text.c_str()));
        return transform->get_position();
    }
    // The object's own screen point is the fallback: it serves the Keep anchors, and FromObject
    // when there is no relative object.
    const api::Vector3 current = camera->WorldToScreenPoint(transform->get_position());
    const bool hasRelative = Exists(relativeObject);
    const api::Vector3 relative =
        hasRelative ? camera->WorldToScreenPoint(relativeObject->get_position()) : current;
    float x = current.x;
    switch (relativeTo->horizontal)
    {
    case ScreenHorizontal::FromLeft:
        x = screen.x;
        break;
    case ScreenHorizontal::FromRight:
        x = screen.x + screenSize.x;
        break;
    case ScreenHorizontal::FromCenter:
        x = screen.x + screenSize.x * 0.5f;
        break;
    case ScreenHorizontal::FromObject:
        x = hasRelative ? screen.x + relative.x : current.x;
        break;
    // Keeps the pixel column, not the world x. With a perspective camera, a different depth still
    // changes the world x.
    case ScreenHorizontal::KeepX:
        break;
    }
    float y = current.y;
    switch (relativeTo->vertical)
    {
    case ScreenVertical::FromTop:
        y = screen.y + screenSize.y;
        break;
    case ScreenVertical::FromBottom:
        y = screen.y;
        break;
    case ScreenVertical::FromMiddle:
        y = screen.y + screenSize.y * 0.5f;
        break;
    case ScreenVertical::FromObject:
        y = hasRelative ? screen.y + relative.y : current.y;
        break;
    case ScreenVertical::KeepY:
        break;
    }
    // The depth is taken from the argument even when both axes are kept.
    return camera->ScreenToWorldPoint({x, y, screen.z});
}

// The result is relative to the object's own transform, so it is about zero when the object
// already stands at that screen point.
api::Vector3 KitScreenPlacement::ScreenToLocal(api::Vector3 screen)
{
    return get_transform()->InverseTransformPoint(ScreenToWorld(screen));
}

api::Vector3 KitScreenPlacement::ScreenToParentSpace(api::Vector3 screen)
{
    return api::Vector3::op_Addition(ScreenToLocal(screen), get_transform()->get_localPosition());
}

void KitScreenPlacement::PositionOnScreen()
{
    // Before Awake the anchor record may still be null, and ScreenToWorld reads it.
    if (!awakeDone)
        return;
    api::Transform* transform = get_transform();
    if (preserveDepth)
    {
        // Derives the depth from where the object stands, as its distance along the camera's
        // viewing direction. With the camera at z = -10 looking along +z and the object at z = 5,
        // screenPos.z becomes 15.
        const api::Vector3 position = transform->get_position();
        if (Exists(renderCamera))
        {
            api::Transform* cameraTransform = renderCamera->get_transform();
            screenPos.z =
                api::Vector3::Dot(api::Vector3::op_Subtraction(position, cameraTransform->get_position()),
                                  cameraTransform->get_forward());
        }
        const api::Vector3 placed = ScreenToWorld(screenPos);
        // Takes x and y from the placement and puts the old world z back, so the conversion cannot
        // shift it.
        transform->set_position({placed.x, placed.y, position.z});
    }
    else
    {
        transform->set_position(ScreenToWorld(screenPos));
    }
    // Sent after the position is set, so a receiver sees the new one. The option allows objects on
    // which nothing handles the message.
    SendMessageWithOptions(ScriptingStringNew(PlacementTexts::kPlacedMessage), kDontRequireReceiver);
}

// Overwrites the stored offset, which later placements then use. With preserveDepth and an
// existing camera, the depth given here is replaced by the object's own.
void KitScreenPlacement::PositionOnScreenAt(int32_t x, int32_t y, float depth)
{
    screenPos = {static_cast<float>(x), static_cast<float>(y), depth};
    PositionOnScreen();
}

void KitScreenPlacement::PositionOnScreenTo(api::Vector3 position)
{
    screenPos = position;
    PositionOnScreen();
}

// Does nothing for a component that yields no camera, or while this placement is disabled. In the
// editor outside play mode the whole chain is placed even if positionRecursively is off.
void KitScreenPlacement::SetCamera(api::Component* camera)
{
    if (CameraOf(camera) == nullptr || !get_enabled())
        return;
    renderCamera = camera;
    // ScreenToWorld works with this cached size, so a new resolution takes effect once the size is
    // measured again. The measurement has to precede the placement below.
    screenSize = PixelSizeOf(camera);
    if (positionRecursively || (api::Application::get_isEditor() && !api::Application::get_isPlaying()))
        PositionChain();
    else
        PositionOnScreen();
}

// Solves the anchor formulas of ScreenToWorld for the offset. On a 320 pixel wide screen, a point
// at x = 300 anchored to the right is stored as -20, and adding 320 later gives 300 again. It
// reads the camera's current size, not the cached one.
void KitScreenPlacement::SetScreenPosFromWorld(api::Vector3 world)
{
    api::Camera* camera = CameraOf(renderCamera);
    if (camera == nullptr)
        return;
    const api::Vector3 s = camera->WorldToScreenPoint(world);
    const float width = static_cast<float>(camera->get_pixelWidth());
    const float height = static_cast<float>(camera->get_pixelHeight());
    const bool hasRelative = Exists(relativeObject);
    // The zero vector is a mere filler; both FromObject cases test hasRelative before using it.
    const api::Vector3 relative =
        hasRelative ? camera->WorldToScreenPoint(relativeObject->get_position()) : api::Vector3{};
    switch (relativeTo->horizontal)
    {
    case ScreenHorizontal::FromLeft:
        screenPos.x = s.x;
        break;
    case ScreenHorizontal::FromRight:
        screenPos.x = s.x - width;
        break;
    case ScreenHorizontal::FromCenter:
        screenPos.x = s.x - width * 0.5f;
        break;
    case ScreenHorizontal::FromObject:
        if (hasRelative)
            screenPos.x = s.x - relative.x;
        break;
    // A kept axis leaves the stored offset alone, as does FromObject without a relative object.
    case ScreenHorizontal::KeepX:
        break;
    }
    switch (relativeTo->vertical)
    {
    case ScreenVertical::FromTop:
        screenPos.y = s.y - height;
        break;
    case ScreenVertical::FromBottom:
        screenPos.y = s.y;
        break;
    case ScreenVertical::FromMiddle:
        screenPos.y = s.y - height * 0.5f;
        break;
    case ScreenVertical::FromObject:
        if (hasRelative)
            screenPos.y = s.y - relative.y;
        break;
    case ScreenVertical::KeepY:
        break;
    }
    // The depth is stored whatever the anchors are, and the object is then placed from the new
    // offset.
    screenPos.z = s.z;
    if (positionRecursively)
        PositionChain();
    else
        PositionOnScreen();
}

// Gives the raw screen point, counted from the bottom left and regardless of the anchors; without
// a camera it is the zero vector.
api::Vector3 KitScreenPlacement::get_ScreenCoord()
{
    api::Camera* camera = CameraOf(renderCamera);
    return camera != nullptr ? camera->WorldToScreenPoint(get_transform()->get_position()) : api::Vector3{};
}

// Walks the chain of relative objects and remembers every placement met. It also finds loops that
// do not include the start: for A to B to C to B, the second B is already in the list and the
// answer is false. A null placement or a chain that ends counts as free of loops.
bool KitScreenPlacement::HasNoCycle(KitScreenPlacement* placement)
{
    if (placement == nullptr || !Exists(placement->relativeObject))
        return true;
    std::vector<KitScreenPlacement*> met = {placement};
    for (KitScreenPlacement* current = placement;;)
    {
        KitScreenPlacement* next = PlacementOn(current->relativeObject);
        if (next == nullptr)
            return true;
        for (KitScreenPlacement* seen : met)
            if (seen == next)
                return false;
        if (!Exists(next->relativeObject))
            return true;
        met.push_back(next);
        current = next;
    }
}

// Meant to be called repeatedly while editing; in play mode it returns at once.
void KitScreenPlacement::DoMirror()
{
    if (api::Application::get_isPlaying())
        return;
    // A new mirror first records the present state, so that the comparison below does not run
    // against empty values.
    if (mirror == nullptr)
    {
        mirror = script_runtime::New<KitScreenPlacementMirror>();
        mirror->Construct();
        mirror->Mirror(this);
    }
    // Validation comes before the comparison: a loop is cut before anything walks the chain, and
    // the cleared relative object then shows up as a change.
    mirror->Validate(this);
    if (mirror->DidChange(this))
    {
        SetCamera(renderCamera);
        // Recorded after the placement. Otherwise the next call would take the move made here for
        // one made by the user.
        mirror->Mirror(this);
    }
}

// The mirror needs a record of its own. Sharing the placement's would compare that record with
// itself and hide every anchor change.
void KitScreenPlacementMirror::Construct()
{
    relativeTo = RelativeTo::Make(nullptr);
}

void KitScreenPlacementMirror::Mirror(KitScreenPlacement* placement)
{
    worldPos = placement->get_transform()->get_position();
    screenPos = placement->screenPos;
    // Copies the anchor values into the mirror's record and leaves the pointer as it is.
    relativeTo->Copy(placement->relativeTo);
    relativeObject = placement->relativeObject;
    renderCamera = placement->renderCamera;
    // Without a camera the old size stays, and DidChange skips the size comparison for the same
    // reason.
    if (CameraOf(renderCamera) != nullptr)
        screenSize = PixelSizeOf(renderCamera);
}

// Corrects the placement in place and returns true in every case, so the result does not tell
// whether something was changed. The relative object is dropped unless at least one axis is
// measured from it.
bool KitScreenPlacementMirror::Validate(KitScreenPlacement* placement)
{
    RelativeTo* axes = placement->relativeTo;
    if (axes == nullptr ||
        (axes->horizontal != ScreenHorizontal::FromObject && axes->vertical != ScreenVertical::FromObject))
        placement->relativeObject = nullptr;
    if (Exists(placement->relativeObject) && !KitScreenPlacement::HasNoCycle(placement))
    {
        const std::string text = PlacementTexts::kLoopBefore + NameOf(placement) +
                                 PlacementTexts::kLoopBetween + NameOf(placement->relativeObject) +
                                 PlacementTexts::kLoopAfter;
        api::Debug::LogError(ScriptingStringNew(text.c_str()));
        // Cleared after the message is built, since the message names the relative object.
        placement->relativeObject = nullptr;
    }
    return true;
}

// More than a test: when the object has moved, it acts at once. With adoptEditorMoves the new
// position becomes the stored offset; otherwise the object is put back to where its offset says.
// The other differences are reported and left to the caller.
bool KitScreenPlacementMirror::DidChange(KitScreenPlacement* placement)
{
    const api::Vector3 position = placement->get_transform()->get_position();
    if (api::Vector3::op_Inequality(position, worldPos))
    {
        if (placement->adoptEditorMoves)
            placement->SetScreenPosFromWorld(position);
        else
            placement->PositionOnScreen();
        return true;
    }
    if (api::Vector3::op_Inequality(placement->screenPos, screenPos))
        return true;
    // Measures the remembered camera again, which catches a resized view even when no field of the
    // placement has changed.
    if (CameraOf(renderCamera) != nullptr)
        if (api::Vector2 pixels = PixelSizeOf(renderCamera);
            pixels.x != screenSize.x || pixels.y != screenSize.y)
            return true;
    return !relativeTo->Equals(placement->relativeTo) || renderCamera != placement->renderCamera ||
           relativeObject != placement->relativeObject;
}

void RegisterKitScreenPlacement(script_runtime::ImageBuilder& image)
{
    image.Class<RelativeTo, ScriptingObject>("", "RelativeTo")
        .Field<&RelativeTo::horizontal>("horizontal")
        .Field<&RelativeTo::vertical>("vertical")
        .Field<&RelativeTo::script>("script", kFieldAttributePrivate)
        .Constructor<&RelativeTo::Construct>()
        .Constructor<&RelativeTo::ConstructCopy>()
        .Method<&RelativeTo::get_Script>("get_Script")
        .Method<&RelativeTo::set_Script>("set_Script")
        .Method<&RelativeTo::Equals>("Equals")
        .Method<&RelativeTo::Copy>("Copy");
    image.Enum<ScreenHorizontal>("", "ScreenHorizontal");
    image.Enum<ScreenVertical>("", "ScreenVertical");
    // Three C++ methods share the script name PositionOnScreen and are told apart by their
    // parameters. SetCamera and DoMirror are registered as virtual, unlike the rest.
    image.Class<KitScreenPlacement, api::MonoBehaviour>("", "KitScreenPlacement")
        .Field<&KitScreenPlacement::renderCamera>("renderCamera")
        .Field<&KitScreenPlacement::screenPos>("screenPos")
        .Field<&KitScreenPlacement::preserveDepth>("preserveDepth")
        .Field<&KitScreenPlacement::relativeTo>("relativeTo")
        .Field<&KitScreenPlacement::relativeObject>("relativeObject")
        .Field<&KitScreenPlacement::positionRecursively>("positionRecursively")
        .Field<&KitScreenPlacement::adoptEditorMoves>("adoptEditorMoves")
        .Field<&KitScreenPlacement::screenSize>("screenSize", kFieldAttributePrivate)
        .Field<&KitScreenPlacement::mirror>("mirror", kFieldAttributePrivate)
        .Field<&KitScreenPlacement::awakeDone>("awakeDone", kFieldAttributePrivate)
        .Field<&KitScreenPlacement::started>("started", kFieldAttributePrivate)
        .Constructor<&KitScreenPlacement::Construct>()
        .Method<&KitScreenPlacement::Awake>("Awake")
        .Method<&KitScreenPlacement::Start>("Start")
        .VirtualMethod<&KitScreenPlacement::SetCamera>("SetCamera")
        .VirtualMethod<&KitScreenPlacement::DoMirror>("DoMirror")
        .Method<&KitScreenPlacement::PositionOnScreen>("PositionOnScreen")
        .Method<&KitScreenPlacement::PositionOnScreenAt>("PositionOnScreen")
        .Method<&KitScreenPlacement::PositionOnScreenTo>("PositionOnScreen")
        .Method<&KitScreenPlacement::PositionChain>("PositionChain")
        .Method<&KitScreenPlacement::ScreenToWorld>("ScreenToWorld")
        .Method<&KitScreenPlacement::ScreenToLocal>("ScreenToLocal")
        .Method<&KitScreenPlacement::ScreenToParentSpace>("ScreenToParentSpace")
        .Method<&KitScreenPlacement::SetScreenPosFromWorld>("SetScreenPosFromWorld")
        .Method<&KitScreenPlacement::get_ScreenCoord>("get_ScreenCoord")
        .Method<&KitScreenPlacement::get_RenderCamera>("get_RenderCamera")
        .Method<&KitScreenPlacement::set_RenderCamera>("set_RenderCamera")
        .Method<&KitScreenPlacement::UpdateCamera>("UpdateCamera")
        .Method<&KitScreenPlacement::HasNoCycle>("HasNoCycle");
    image.Class<KitScreenPlacementMirror, ScriptingObject>("", "KitScreenPlacementMirror")
        .Field<&KitScreenPlacementMirror::worldPos>("worldPos")
        .Field<&KitScreenPlacementMirror::screenPos>("screenPos")
        .Field<&KitScreenPlacementMirror::relativeTo>("relativeTo")
        .Field<&KitScreenPlacementMirror::relativeObject>("relativeObject")
        .Field<&KitScreenPlacementMirror::renderCamera>("renderCamera")
        .Field<&KitScreenPlacementMirror::screenSize>("screenSize")
        .Constructor<&KitScreenPlacementMirror::Construct>()
        .Method<&KitScreenPlacementMirror::Mirror>("Mirror")
        .Method<&KitScreenPlacementMirror::Validate>("Validate")
        .Method<&KitScreenPlacementMirror::DidChange>("DidChange");
}
} // namespace SpriteUI
