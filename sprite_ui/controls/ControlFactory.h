#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/math/Quaternion.h"
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/transforms/TransformHandle.h"

namespace SpriteUI
{
// The two factories of every concrete control: a new game object of that name at the world position (and
// rotation) carrying a new control of the class, which is returned.
template <typename T> T* CreateControl(ScriptingString* name, OxlenEngine::Vector3 position)
{
    auto* gameObject = script_runtime::New<OxlenEngine::GameObject>();
    gameObject->ConstructWithName(name);
    gameObject->get_transform()->set_position(position);
    return OxlenEngine::AsInstanceOf<T>(
        gameObject->Internal_AddComponentWithType(OxlenEngine::SystemTypeOf<T>()));
}

template <typename T>
T* CreateRotatedControl(ScriptingString* name, OxlenEngine::Vector3 position,
                        OxlenEngine::Quaternion rotation)
{
    T* control = CreateControl<T>(name, position);
    control->get_transform()->set_rotation(rotation);
    return control;
}
} // namespace SpriteUI

// The two factories declared in the control class's body, as script-visible statics named Create.
#define SPRITE_UI_CONTROL_FACTORIES(Control)                                                                 \
    static Control* Create(ScriptingString* name, OxlenEngine::Vector3 position)                             \
    {                                                                                                        \
        return SpriteUI::CreateControl<Control>(name, position);                                             \
    }                                                                                                        \
    static Control* CreateRotated(ScriptingString* name, OxlenEngine::Vector3 position,                      \
                                  OxlenEngine::Quaternion rotation)                                          \
    {                                                                                                        \
        return SpriteUI::CreateRotatedControl<Control>(name, position, rotation);                            \
    }
