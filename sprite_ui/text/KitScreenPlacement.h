#pragma once
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct KitScreenPlacement;
struct KitScreenPlacementMirror;

enum class ScreenHorizontal : int32_t
{
    KeepX = 0,
    FromLeft = 1,
    FromRight = 2,
    FromCenter = 3,
    FromObject = 4,
};

enum class ScreenVertical : int32_t
{
    KeepY = 0,
    FromTop = 1,
    FromBottom = 2,
    FromMiddle = 3,
    FromObject = 4,
};

// A placement's alignment per axis and the placement that owns it (fixed at construction).
struct RelativeTo : ScriptingObject
{
    ScreenHorizontal horizontal;
    ScreenVertical vertical;
    KitScreenPlacement* script;

    // Both axes at their initial values (FromLeft, FromTop).
    void Construct(KitScreenPlacement* owner);
    // The axes of the record (the initial ones for none).
    void ConstructCopy(KitScreenPlacement* owner, RelativeTo* copy);
    static RelativeTo* Make(KitScreenPlacement* owner);
    KitScreenPlacement* get_Script() { return script; }
    // The owner is read-only.
    void set_Script(KitScreenPlacement*) {}
    // Both axes match; false for none.
    bool Equals(RelativeTo* other);
    // Takes over both axes (nothing for none); returns itself.
    RelativeTo* Copy(RelativeTo* other);
};

// Keeps its object at a position in screen pixels: x and y measured from a screen edge, the centre or another
// object's screen point, per axis; z the distance from the camera. After each placement the object's
// components get the placed message (no receiver required). The camera is a component handle; one that names
// no live Camera places nothing.
struct KitScreenPlacement : OxlenEngine::MonoBehaviour
{
    OxlenEngine::Component* renderCamera;
    OxlenEngine::Vector3 screenPos;
    bool preserveDepth;
    RelativeTo* relativeTo;
    OxlenEngine::Transform* relativeObject;
    bool positionRecursively;
    bool adoptEditorMoves;
    OxlenEngine::Vector2 screenSize;
    KitScreenPlacementMirror* mirror;
    bool awakeDone;
    bool started;

    void Construct();
    void Awake();
    void Start();
    // Virtual operations in slot order.
    virtual void SetCamera(OxlenEngine::Component* camera);
    // The edit-time refresh: nothing while playing.
    virtual void DoMirror();

    // Places the object (nothing before Awake); the overloads set screenPos first.
    void PositionOnScreen();
    void PositionOnScreenAt(int32_t x, int32_t y, float depth);
    void PositionOnScreenTo(OxlenEngine::Vector3 position);
    // Places the chain of relative objects (assumed free of loops), then this one.
    void PositionChain();
    OxlenEngine::Vector3 ScreenToWorld(OxlenEngine::Vector3 screen);
    OxlenEngine::Vector3 ScreenToLocal(OxlenEngine::Vector3 screen);
    OxlenEngine::Vector3 ScreenToParentSpace(OxlenEngine::Vector3 screen);
    // Sets screenPos so that the object sits at the world point (by the camera's current pixel size), then
    // places it; nothing without a camera.
    void SetScreenPosFromWorld(OxlenEngine::Vector3 world);
    // The object's screen point; zero without a camera.
    OxlenEngine::Vector3 get_ScreenCoord();
    OxlenEngine::Component* get_RenderCamera() { return renderCamera; }
    void set_RenderCamera(OxlenEngine::Component* camera) { SetCamera(camera); }
    void UpdateCamera() { SetCamera(renderCamera); }
    // False when following relative objects from the placement comes back to one already met.
    static bool HasNoCycle(KitScreenPlacement* placement);
};

// The edit-time snapshot of a placement: what DidChange compares against.
struct KitScreenPlacementMirror : ScriptingObject
{
    OxlenEngine::Vector3 worldPos;
    OxlenEngine::Vector3 screenPos;
    RelativeTo* relativeTo;
    OxlenEngine::Transform* relativeObject;
    OxlenEngine::Component* renderCamera;
    OxlenEngine::Vector2 screenSize;

    void Construct();
    void Mirror(KitScreenPlacement* placement);
    // Clears a relative object no axis uses, and one that closes a loop (logging it); always true.
    bool Validate(KitScreenPlacement* placement);
    // An editor move is adopted (adoptEditorMoves) or put back; a change of the placement's settings or its
    // camera's size is reported.
    bool DidChange(KitScreenPlacement* placement);
};

void RegisterKitScreenPlacement(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
