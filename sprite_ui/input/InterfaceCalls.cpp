/*
 * Keeps a list of call tables keyed by script class and interface, and finds the one for an object
 * by walking from its class up through its parents. Filing or clearing tables also drops the
 * remembered last answer.
 */
#include "sprite_ui/input/InterfaceCalls.h"

#include <vector>

namespace SpriteUI
{
namespace
{
struct InterfaceCallEntry
{
    ScriptingClass* scriptClass;
    ScriptingClass* interfaceClass;
    const void* table;
};

std::vector<InterfaceCallEntry>& Entries()
{
    static std::vector<InterfaceCallEntry> entries;
    return entries;
}

// The last answer: the input manager asks about the same few classes frame after frame.
InterfaceCallEntry g_LastFound{};

const void* FindOwnTable(ScriptingClass* scriptClass, ScriptingClass* interfaceClass)
{
    for (const InterfaceCallEntry& entry : Entries())
        if (entry.scriptClass == scriptClass && entry.interfaceClass == interfaceClass)
            return entry.table;
    return nullptr;
}
} // namespace

void AddInterfaceCalls(ScriptingClass* scriptClass, ScriptingClass* interfaceClass, const void* table)
{
    if (scriptClass == nullptr || interfaceClass == nullptr)
        return;
    // A new table can outdate the remembered answer even for another class: if B was answered with
    // its parent A's table, filing one for B must win from then on.
    g_LastFound = {};
    for (InterfaceCallEntry& entry : Entries())
        if (entry.scriptClass == scriptClass && entry.interfaceClass == interfaceClass)
        {
            entry.table = table;
            return;
        }
    Entries().push_back({scriptClass, interfaceClass, table});
}

const void* FindInterfaceCalls(ScriptingObject* object, ScriptingClass* interfaceClass)
{
    if (object == nullptr)
        return nullptr;
    ScriptingClass* objectClass = object->GetClass();
    if (g_LastFound.scriptClass == objectClass && g_LastFound.interfaceClass == interfaceClass)
        return g_LastFound.table;
    // The nearest class wins. The answer is stored under the object's own class, not the ancestor
    // that had it, so the next lookup skips the walk; failures aren't stored.
    for (ScriptingClass* candidate = objectClass; candidate != nullptr; candidate = candidate->parent)
        if (const void* table = FindOwnTable(candidate, interfaceClass))
        {
            g_LastFound = {objectClass, interfaceClass, table};
            return table;
        }
    return nullptr;
}

void ClearInterfaceCalls()
{
    Entries().clear();
    g_LastFound = {};
}
} // namespace SpriteUI
