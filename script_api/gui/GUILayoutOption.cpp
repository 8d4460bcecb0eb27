#include "script_api/gui/GUILayoutOption.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"

namespace OxlenEngine
{
void GUILayoutOption::Construct(Type optionType, ScriptingObject* boxedValue)
{
    type = optionType;
    value = boxedValue;
}

GUILayoutOption* NewGUILayoutOption(GUILayoutOption::Type type, ScriptingObject* value)
{
    auto* option = script_runtime::New<GUILayoutOption>();
    option->Construct(type, value);
    return option;
}

ScriptingArrayOf<GUILayoutOption*>* NewGUILayoutOptions(std::initializer_list<GUILayoutOption*> options)
{
    auto* array = static_cast<ScriptingArrayOf<GUILayoutOption*>*>(
        script_runtime::AllocateArray(script_runtime::ClassOf<GUILayoutOption>(), options.size()));
    size_t index = 0;
    for (GUILayoutOption* option : options)
        (*array)[index++] = option;
    return array;
}

void RegisterGUILayoutOption(script_runtime::ImageBuilder& image)
{
    // Assembly access (internal).
    constexpr uint16_t kInternal = 0x3;
    auto builder = image.Class<GUILayoutOption, ScriptingObject>("OxlenEngine", "GUILayoutOption",
                                                                 kTypeAttributePublic | kTypeAttributeSealed);
    image.Enum<GUILayoutOption::Type>("", "Type").NestedIn(builder.Get());
    builder.Field<&GUILayoutOption::type>("type", kInternal)
        .Field<&GUILayoutOption::value>("value", kInternal)
        .Constructor<&GUILayoutOption::Construct>();
}
} // namespace OxlenEngine
