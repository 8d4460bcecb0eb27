#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>
#include <initializer_list>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// One layout option of a control or group: its type and its boxed value (a float for the sizes, a 32-bit
// integer for the stretch weights and the spacing). Options of other type values are ignored.
struct GUILayoutOption : ScriptingObject
{
    enum class Type : int32_t
    {
        fixedWidth = 0,
        fixedHeight = 1,
        minWidth = 2,
        maxWidth = 3,
        minHeight = 4,
        maxHeight = 5,
        stretchWidth = 6,
        stretchHeight = 7,
        spacing = 13,
    };

    Type type;
    ScriptingObject* value;

    void Construct(Type optionType, ScriptingObject* boxedValue);
};

// A new option of the type and boxed value.
GUILayoutOption* NewGUILayoutOption(GUILayoutOption::Type type, ScriptingObject* value);
// The options as the array a script call's option list passes.
ScriptingArrayOf<GUILayoutOption*>* NewGUILayoutOptions(std::initializer_list<GUILayoutOption*> options);

void RegisterGUILayoutOption(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
