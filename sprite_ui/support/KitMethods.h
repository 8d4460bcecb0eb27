#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/delegates/Delegate.h"

#include <string_view>

namespace SpriteUI
{
// The first method of the class (its own, not its bases') with the name, null when none.
const ScriptingMethodInfo* MethodNamed(ScriptingClass* scriptClass, std::string_view name);

// A new delegate of the class D bound to the target's method of that name in the class T.
template <typename D, typename T> D* NewDelegateTo(T* target, std::string_view methodName)
{
    return static_cast<D*>(OxlenEngine::Delegate::Create(
        script_runtime::ClassOf<D>(), target, MethodNamed(script_runtime::ClassOf<T>(), methodName)));
}
} // namespace SpriteUI
