#include "ui_package/core/InterfaceCalls.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Metadata.h"
#include "Platform/script_runtime/TypeNames.h"

#include <string>
#include <vector>

namespace UIPackage
{
namespace
{
struct CallsEntry
{
    ScriptingClass* interfaceClass;
    ScriptingClass* implementation;
    const void* table;
};

std::vector<CallsEntry>& Tables()
{
    static std::vector<CallsEntry> tables;
    return tables;
}
} // namespace

void AddInterfaceCalls(ScriptingClass* interfaceClass, ScriptingClass* implementation, const void* table)
{
    for (CallsEntry& entry : Tables())
        if (entry.interfaceClass == interfaceClass && entry.implementation == implementation)
        {
            entry.table = table;
            return;
        }
    Tables().push_back({interfaceClass, implementation, table});
}

const void* FindInterfaceCalls(ScriptingClass* interfaceClass, const ScriptingObject* object)
{
    if (object == nullptr)
        return nullptr;
    for (const ScriptingClass* candidate = object->GetClass(); candidate != nullptr;
         candidate = candidate->parent)
        for (const CallsEntry& entry : Tables())
            if (entry.implementation == candidate && entry.interfaceClass == interfaceClass)
                return entry.table;
    return nullptr;
}

void ForgetInterfaceCalls()
{
    Tables().clear();
}

const void* RequireInterfaceCalls(ScriptingClass* interfaceClass, const ScriptingObject* object)
{
    if (object == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    const void* table = FindInterfaceCalls(interfaceClass, object);
    if (table == nullptr)
        script_runtime::RaiseCoreException("System", "MissingMethodException",
                                           script_runtime::FullNameOf(interfaceClass).c_str());
    return table;
}
} // namespace UIPackage
