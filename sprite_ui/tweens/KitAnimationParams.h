#pragma once
#include "script_api/math/Color.h"
#include "script_api/math/Vector3.h"
#include "sprite_ui/tweens/KitAnimation.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct IGUIHelper;
struct KitTransition;

// The serialized record of one tween of a transition: its timing, easing and values (which a kind reads is
// given with the kinds).
struct KitAnimationParams : ScriptingObject
{
    AnimMode mode;
    float delay;
    float duration;
    bool pingPong;
    bool restartOnRepeat;
    bool repeatDelay;
    EasingType easing;
    KitTransition* transition;
    OxlenEngine::Color color;
    OxlenEngine::Color color2;
    OxlenEngine::Vector3 vec;
    OxlenEngine::Vector3 vec2;
    OxlenEngine::Vector3 vec3;
    float floatVal;
    float floatVal2;
    ScriptingString* strVal;

    // To mode, white colours, an empty text; owned by the transition.
    void Construct(KitTransition* owner);
    static KitAnimationParams* Make(KitTransition* owner);
    // Every field of the other record but the owner.
    void CopyFrom(KitAnimationParams* other);
    KitTransition* get_Transition() { return transition; }
    void set_Transition(KitTransition* value) { transition = value; }
    // Edit time: draws the fields the kind reads through the field widgets and the immediate-mode GUI, with
    // use-current and apply buttons for the transform and placement values of the subject; a change marks the
    // owner transition edited, and the GUI's changed flag keeps a change made before the call
    // (KitAnimationParamsInspector.cpp).
    void DrawGUI(AnimType kind, OxlenEngine::GameObject* subject, IGUIHelper* gui, bool compact);

private:
    // Step 11 of DrawGUI: the fields of the kind.
    void DrawKindFields(AnimType kind, OxlenEngine::GameObject* subject, IGUIHelper* gui, bool compact);
};

// The completion callback of a tween started from the record: a new delegate bound to the owning transition's
// OnAnimEnd, none for a record without an owner.
CompletionDelegate* TransitionEndOf(KitAnimationParams* parms);

void RegisterKitAnimationParams(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
