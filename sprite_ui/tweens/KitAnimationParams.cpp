/*
 * Creates, copies and registers the record from which a tween is started. Make allocates and
 * constructs a record bound to its owning transition, and CopyFrom carries the settings between
 * records without touching that bond. TransitionEndOf follows the bond to give a started tween its
 * completion callback.
 */
#include "sprite_ui/tweens/KitAnimationParams.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "sprite_ui/tweens/IGUIHelper.h"
#include "sprite_ui/tweens/KitTransition.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

void KitAnimationParams::Construct(KitTransition* owner)
{
    // Only the fields below are set here; timing, flags, vectors and floats keep what the
    // allocation gave them.
    mode = AnimMode::To;
    easing = EasingType::Linear;
    transition = owner;
    color = api::Color::get_white();
    color2 = api::Color::get_white();
    strVal = ScriptingStringNew("");
}

KitAnimationParams* KitAnimationParams::Make(KitTransition* owner)
{
    KitAnimationParams* record = script_runtime::New<KitAnimationParams>();
    record->Construct(owner);
    return record;
}

void KitAnimationParams::CopyFrom(KitAnimationParams* other)
{
    // A new settings field must be added to this list, or copies silently lose it. The owner stays
    // because TransitionEndOf and DrawGUI report to it.
    mode = other->mode;
    delay = other->delay;
    duration = other->duration;
    pingPong = other->pingPong;
    restartOnRepeat = other->restartOnRepeat;
    repeatDelay = other->repeatDelay;
    easing = other->easing;
    color = other->color;
    color2 = other->color2;
    vec = other->vec;
    vec2 = other->vec2;
    vec3 = other->vec3;
    floatVal = other->floatVal;
    floatVal2 = other->floatVal2;
    // Copies the pointer, so both records share one string; the inspector replaces strVal and does
    // not edit the string in place.
    strVal = other->strVal;
}

CompletionDelegate* TransitionEndOf(KitAnimationParams* parms)
{
    // The record itself must not be null; only its owner may be.
    return parms->transition != nullptr ? parms->transition->NewAnimEndDelegate() : nullptr;
}

void RegisterKitAnimationParams(script_runtime::ImageBuilder& image)
{
    // The compiler checks the member pointers but not the quoted names, so a renamed member needs
    // its string checked by hand. Make and DrawKindFields are not registered.
    image.Class<KitAnimationParams, ScriptingObject>("", "KitAnimationParams")
        .Field<&KitAnimationParams::mode>("mode")
        .Field<&KitAnimationParams::delay>("delay")
        .Field<&KitAnimationParams::duration>("duration")
        .Field<&KitAnimationParams::pingPong>("pingPong")
        .Field<&KitAnimationParams::restartOnRepeat>("restartOnRepeat")
        .Field<&KitAnimationParams::repeatDelay>("repeatDelay")
        .Field<&KitAnimationParams::easing>("easing")
        .Field<&KitAnimationParams::transition>("transition", kFieldAttributePrivate)
        .Field<&KitAnimationParams::color>("color")
        .Field<&KitAnimationParams::color2>("color2")
        .Field<&KitAnimationParams::vec>("vec")
        .Field<&KitAnimationParams::vec2>("vec2")
        .Field<&KitAnimationParams::vec3>("vec3")
        .Field<&KitAnimationParams::floatVal>("floatVal")
        .Field<&KitAnimationParams::floatVal2>("floatVal2")
        .Field<&KitAnimationParams::strVal>("strVal")
        .Constructor<&KitAnimationParams::Construct>()
        .Method<&KitAnimationParams::CopyFrom>("CopyFrom")
        .Method<&KitAnimationParams::get_Transition>("get_Transition")
        .Method<&KitAnimationParams::set_Transition>("set_Transition")
        .Method<&KitAnimationParams::DrawGUI>("DrawGUI");
}
} // namespace SpriteUI
