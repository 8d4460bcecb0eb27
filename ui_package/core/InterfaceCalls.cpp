/*
 * Finds an object's call table for an interface and raises rather than returning null, so CallsOf
 * can dereference the result unchecked.
 */
#include "ui_package/core/InterfaceCalls.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/TypeNames.h"

#include <string>

namespace UIPackage
{
const void* RequireInterfaceCalls(ScriptingClass* interfaceClass, const ScriptingObject* object)
{
    if (object == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    const void* table = script_runtime::FindInterfaceCalls(object, interfaceClass);
    // The temporary name lives until the full call expression ends, so its c_str pointer is valid
    // throughout.
    if (table == nullptr)
        script_runtime::RaiseCoreException("System", "MissingMethodException",
                                           script_runtime::FullNameOf(interfaceClass).c_str());
    return table;
}
} // namespace UIPackage
