#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <type_traits>

namespace script_runtime
{
// The base of every C++ type that stands for a script interface in signatures, fields and lookups. The
// classes implementing a script interface need not derive from its C++ type (most do not: the interface is a
// script type only), so an object reached through that type need not be of it.
struct ScriptInterface : ScriptingObject
{
};

template <typename T>
constexpr bool kIsScriptInterface = std::is_base_of_v<ScriptInterface, std::remove_cv_t<T>>;

// A managed object as a pointer to the C++ type of the script type it is used as. A class's type is the
// object's own C++ type or one of its bases (a static_cast); an interface's type keeps the object's own
// address, since the object need not have that C++ type (a static_cast would claim it does). Every C++ type
// of the runtime derives from ScriptingObject alone, so the address is the same in both.
template <typename T> T* ObjectAs(ScriptingObject* object)
{
    if constexpr (kIsScriptInterface<T>)
        return reinterpret_cast<T*>(object);
    else
        return static_cast<T*>(object);
}
} // namespace script_runtime
