#pragma once
#include "script_api/delegates/Delegate.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/physics/PhysicsComponents.h"
#include "sprite_ui/input/KitInterfaces.h"
#include "sprite_ui/input/PointerInfo.h"
#include "sprite_ui/support/KitObjects.h"

#include <cstdint>

namespace SpriteUI
{
struct DragDropHelper;
struct FrameAnimDef;
struct SpriteRoot;
struct SpriteText;

// What the two control bases (the sprite control and the control on a plain object) share.

// A handler list with the handler appended, or its last occurrence taken out.
template <typename D> D* Combined(D* handlers, D* handler)
{
    return static_cast<D*>(OxlenEngine::Delegate::Combine(handlers, handler));
}
template <typename D> D* Removed(D* handlers, D* handler)
{
    return static_cast<D*>(OxlenEngine::Delegate::Remove(handlers, handler));
}

// How a new text child is set up: the owner's depth offset, anchor and alignment; a sprite control also makes
// it persistent with itself and gives it its render camera.
struct TextChildSetup
{
    float depthOffset;
    int32_t anchor;
    int32_t alignment;
    bool spriteOwner;
    bool persistent;
    OxlenEngine::Component* camera;
};

// The text child of the control, made below its object; null after a warning when the scene has no input
// manager or the manager no default font.
SpriteText* MakeTextChild(OxlenEngine::MonoBehaviour* control, IUIObject* owner, const TextChildSetup& setup);
// A copy of the source's text child object below the control, placed as the source's is; its text.
SpriteText* CloneTextChild(OxlenEngine::Component* control, SpriteText* sourceChild);
// Whether a state's text goes on the control: not the keep marker, nor the empty text while the control has
// no text child.
bool StateTextApplies(ScriptingString* stateText, SpriteText* textChild);
// The state's text on the control where it applies.
template <typename Control> void ApplyStateTextOf(Control* control, int32_t state)
{
    ScriptingString* stateText = control->GetStateText(state);
    if (StateTextApplies(stateText, control->textChild))
        control->set_Text(stateText);
}
// The offering container is an ancestor of the control with no other container object between them.
bool IsClaimedBy(OxlenEngine::Component* control, IUIContainer* offering);
// The child object joins or leaves the container.
void SendChildToContainer(IUIContainer* container, OxlenEngine::GameObject* child, bool add);
// The part's object, when the part exists, leaves the old container (when there is one) and joins the new
// one.
void MoveBetweenContainers(IUIContainer* from, IUIContainer* to, OxlenEngine::Component* part);
// A control's base input handling: a copy of the record, marked fromControl, to its container.
void ForwardToContainer(IUIContainer* container, POINTER_INFO& ptr);
// While playing and with an input manager: the manager's drag defaults for the settings left at their
// sentinels (NaN, -1, -1.0).
void TakeDragDefaults(float& dragOffset, int32_t& dragEasing, float& dragEasingDuration);
// A control's disable while playing: its object's and its own tweens stopped; with releasePointers its
// pointers retargeted to no control.
void StopControlActivity(OxlenEngine::MonoBehaviour* control, IUIObject* self, bool releasePointers);
// A dragged control moves to its new drag offset at once with the pointer that drags it.
void MoveDraggedControl(IUIObject* self, DragDropHelper* helper);
// The settings of a collider copied onto one of the same kind (centre and size, radius, height and direction,
// mesh and convex flag), then its trigger flag; colliders of different kinds are left alone.
void CopyColliderSettings(OxlenEngine::Collider* source, OxlenEngine::Collider* target);
// The definition's first frame, when it has one, becomes the sprite control's current frame (its look before
// any animation plays).
void TakeFirstFrame(SpriteRoot& control, FrameAnimDef* definition);
// A new collider on the object of exactly the model's kind; null for a kind the kit does not copy.
OxlenEngine::Collider* AddColliderLike(OxlenEngine::GameObject* gameObject, OxlenEngine::Collider* model);
} // namespace SpriteUI
