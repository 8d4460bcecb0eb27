#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Platform/script_runtime/ScriptInterface.h"
#include "script_api/math/Color.h"
#include "script_api/math/Vector3.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
// The field widgets the tween parameter inspector draws through (the editor's or the immediate-mode GUI's):
// each draws a labelled field and answers the possibly edited value. Both the script interface (members in
// slot order) and the C++ abstract base of its implementations.
struct IGUIHelper : script_runtime::ScriptInterface
{
    // The enumeration value is boxed (System.Enum).
    virtual ScriptingObject* EnumField(ScriptingString* label, ScriptingObject* value) = 0;
    virtual OxlenEngine::Color ColorField(ScriptingString* label, OxlenEngine::Color value) = 0;
    virtual OxlenEngine::Vector3 Vector3Field(ScriptingString* label, OxlenEngine::Vector3 value) = 0;
    virtual float FloatField(ScriptingString* label, float value) = 0;
    virtual ScriptingString* TextField(ScriptingString* label, ScriptingString* value) = 0;
};

void RegisterIGUIHelper(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
