#include "ui_package/core/InterfaceCalls.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Metadata.h"
#include "Platform/script_runtime/TypeNames.h"

#include <array>
#include <cstdint>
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

// What a class answers for an interface (or a base class): whether it implements it (or derives from it) and
// the table it files (its own or its nearest base's).
struct ClassAnswer
{
    const ScriptingClass* interfaceClass;
    const ScriptingClass* objectClass;
    bool implements;
    const void* table;
};

// The answers asked for before, one slot per (interface, class) hash: the layout and rebuild walks ask the
// same few pairs for every component of every element, and a class's interfaces and tables stay fixed
// once its image is registered. Filing or forgetting tables empties it.
constexpr size_t kAnswerSlots = 256;

std::array<ClassAnswer, kAnswerSlots>& Answers()
{
    static std::array<ClassAnswer, kAnswerSlots> answers{};
    return answers;
}

void ForgetAnswers()
{
    Answers().fill(ClassAnswer{});
}

const void* FindTableOfClass(const ScriptingClass* interfaceClass, const ScriptingClass* objectClass)
{
    for (const ScriptingClass* candidate = objectClass; candidate != nullptr; candidate = candidate->parent)
        for (const CallsEntry& entry : Tables())
            if (entry.implementation == candidate && entry.interfaceClass == interfaceClass)
                return entry.table;
    return nullptr;
}

const ClassAnswer& AnswerOf(const ScriptingClass* interfaceClass, const ScriptingClass* objectClass)
{
    const auto key =
        reinterpret_cast<uintptr_t>(interfaceClass) * 31u ^ reinterpret_cast<uintptr_t>(objectClass);
    ClassAnswer& answer = Answers()[(key >> 4) % kAnswerSlots];
    if (answer.interfaceClass != interfaceClass || answer.objectClass != objectClass)
        answer = {interfaceClass, objectClass, script_runtime::IsSubclassOf(objectClass, interfaceClass),
                  FindTableOfClass(interfaceClass, objectClass)};
    return answer;
}
} // namespace

void AddInterfaceCalls(ScriptingClass* interfaceClass, ScriptingClass* implementation, const void* table)
{
    for (CallsEntry& entry : Tables())
        if (entry.interfaceClass == interfaceClass && entry.implementation == implementation)
        {
            entry.table = table;
            ForgetAnswers();
            return;
        }
    Tables().push_back({interfaceClass, implementation, table});
    ForgetAnswers();
}

const void* FindInterfaceCalls(ScriptingClass* interfaceClass, const ScriptingObject* object)
{
    if (object == nullptr)
        return nullptr;
    return AnswerOf(interfaceClass, object->GetClass()).table;
}

bool IsInstanceOfClass(const ScriptingClass* interfaceClass, const ScriptingObject* object)
{
    return object != nullptr && AnswerOf(interfaceClass, object->GetClass()).implements;
}

void ForgetInterfaceCalls()
{
    Tables().clear();
    ForgetAnswers();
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
