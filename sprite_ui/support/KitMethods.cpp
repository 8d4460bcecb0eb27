/*
 * Finds script methods by a linear walk that compares names only, so of several overloads the
 * first listed wins.
 */
#include "sprite_ui/support/KitMethods.h"

namespace SpriteUI
{
const ScriptingMethodInfo* MethodNamed(ScriptingClass* scriptClass, std::string_view name)
{
    for (const ScriptingMethodInfo* method : scriptClass->methods)
        if (method->name == name)
            return method;
    return nullptr;
}
} // namespace SpriteUI
