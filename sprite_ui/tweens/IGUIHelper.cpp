/*
 * Registers the field-drawing interface with the script runtime, one abstract method per C++
 * virtual.
 */
#include "sprite_ui/tweens/IGUIHelper.h"

#include "Platform/script_runtime/Registration.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

void RegisterIGUIHelper(script_runtime::ImageBuilder& image)
{
    // Methods are added in the order the struct declares them, which must stay so because that is
    // their slot order.
    image.Interface<IGUIHelper>("", "IGUIHelper")
        .AbstractMethod<ScriptingObject*(ScriptingString*, ScriptingObject*)>("EnumField")
        .AbstractMethod<api::Color(ScriptingString*, api::Color)>("ColorField")
        .AbstractMethod<api::Vector3(ScriptingString*, api::Vector3)>("Vector3Field")
        .AbstractMethod<float(ScriptingString*, float)>("FloatField")
        .AbstractMethod<ScriptingString*(ScriptingString*, ScriptingString*)>("TextField");
}
} // namespace SpriteUI
