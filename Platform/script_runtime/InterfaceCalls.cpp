/*
 * Keeps one call table per interface in each class's list, written by FileInterfaceCalls and
 * searched in order by FindInterfaceCalls.
 */
#include "Platform/script_runtime/InterfaceCalls.h"

namespace script_runtime
{
void FileInterfaceCalls(ScriptingClass* scriptClass, const ScriptingClass* interfaceClass, const void* table)
{
    if (scriptClass == nullptr || interfaceClass == nullptr)
        return;
    for (auto& [filedInterface, filedTable] : scriptClass->interfaceCalls)
        if (filedInterface == interfaceClass)
        {
            // Replaced in place: the search returns the first match, so a second entry appended
            // for the interface would never be found.
            filedTable = table;
            return;
        }
    scriptClass->interfaceCalls.emplace_back(interfaceClass, table);
}

const void* FindInterfaceCalls(const ScriptingObject* object, const ScriptingClass* interfaceClass)
{
    if (object == nullptr)
        return nullptr;
    for (const auto& [filedInterface, table] : object->GetClass()->interfaceCalls)
        if (filedInterface == interfaceClass)
            return table;
    return nullptr;
}
} // namespace script_runtime
