#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/objects/managers/GameManager.h"

#include <cstdint>

// A script class named by its assembly, namespace and class name; the method counts are carried through.
struct RuntimeInitializeClassInfo
{
    int32_t assemblyNameIndex = 0;
    int32_t namespaceIndex = 0;
    EngineString className;
    int32_t numOfMethods = 0;
    int32_t methodIndex = 0;
    bool isOxlenClass = false;

    static const char* GetTypeString();
    template <typename TransferFunction> void Transfer(TransferFunction& transfer);
};

// A static method of one of the classes; the order number is carried through.
struct RuntimeInitializeClassMethodInfo
{
    int32_t classIndex = 0;
    EngineString methodName;
    int32_t orderNumber = 0;

    static const char* GetTypeString();
    template <typename TransferFunction> void Transfer(TransferFunction& transfer);
};

inline const char* RuntimeInitializeClassInfo::GetTypeString()
{
    return "ClassInfo";
}

template <typename TransferFunction> void RuntimeInitializeClassInfo::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(assemblyNameIndex, "m_AssemblyNameIndex");
    transfer.Transfer(namespaceIndex, "m_NamespaceIndex");
    transfer.Align();
    transfer.Transfer(className, "m_ClassName");
    transfer.Align();
    transfer.Transfer(numOfMethods, "m_NumOfMethods");
    transfer.Transfer(methodIndex, "m_MethodIndex");
    transfer.Align();
    transfer.Transfer(isOxlenClass, "m_IsOxlenClass");
    transfer.Align();
}

inline const char* RuntimeInitializeClassMethodInfo::GetTypeString()
{
    return "ClassMethodInfo";
}

template <typename TransferFunction>
void RuntimeInitializeClassMethodInfo::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(classIndex, "m_ClassIndex");
    transfer.Transfer(methodName, "m_MethodName");
    transfer.Align();
    transfer.Transfer(orderNumber, "m_OrderNumber");
    transfer.Align();
}

// The global manager (class 300, slot 18) listing static script methods to run once around the loading of
// the first scene: name tables, method records, and four ordered lists of indices into the method records.
//
// Stored form: "Base" version 1 > "m_AssemblyNames", "m_NamespaceNames" ("vector" of strings),
// "m_ClassInfos" ("vector" of "ClassInfo"), "m_ClassMethodInfos" ("vector" of "ClassMethodInfo") and the
// four order lists ("vector" of "int").
class RuntimeInitializeOnLoadManager : public GlobalGameManager
{
    OXLEN_CLASS(RuntimeInitializeOnLoadManager, GlobalGameManager)

public:
    // Phases of Run.
    static constexpr int32_t kAfterFirstScene = 0;
    static constexpr int32_t kBeforeFirstScene = 1;

    RuntimeInitializeOnLoadManager(MemoryLabel label, ObjectCreationMode mode);

    OXLEN_DECLARE_TRANSFER

    // Phase 1 runs the Oxlen "before" list then the other "before" list; any other phase the two "after"
    // lists. Each method is looked up by name and invoked static without arguments; a class or method that
    // is not found, or an index outside its table, skips the entry.
    void Run(int32_t phase);

    dynamic_array<EngineString>& GetAssemblyNames() { return m_AssemblyNames; }
    dynamic_array<EngineString>& GetNamespaceNames() { return m_NamespaceNames; }
    dynamic_array<RuntimeInitializeClassInfo>& GetClassInfos() { return m_ClassInfos; }
    dynamic_array<RuntimeInitializeClassMethodInfo>& GetClassMethodInfos() { return m_ClassMethodInfos; }
    dynamic_array<int32_t>& GetBeforeOxlenMethodExecutionOrders()
    {
        return m_BeforeOxlenMethodExecutionOrders;
    }
    dynamic_array<int32_t>& GetAfterOxlenMethodExecutionOrders() { return m_AfterOxlenMethodExecutionOrders; }
    dynamic_array<int32_t>& GetBeforeMethodExecutionOrders() { return m_BeforeMethodExecutionOrders; }
    dynamic_array<int32_t>& GetAfterMethodExecutionOrders() { return m_AfterMethodExecutionOrders; }

private:
    void RunMethods(dynamic_array<int32_t> executionOrder);
    void RunMethod(int32_t methodInfoIndex);

    dynamic_array<EngineString> m_AssemblyNames;
    dynamic_array<EngineString> m_NamespaceNames;
    dynamic_array<RuntimeInitializeClassInfo> m_ClassInfos;
    dynamic_array<RuntimeInitializeClassMethodInfo> m_ClassMethodInfos;
    dynamic_array<int32_t> m_BeforeOxlenMethodExecutionOrders;
    dynamic_array<int32_t> m_AfterOxlenMethodExecutionOrders;
    dynamic_array<int32_t> m_BeforeMethodExecutionOrders;
    dynamic_array<int32_t> m_AfterMethodExecutionOrders;
};

void RegisterRuntimeInitializeOnLoadManagerClass();

// The script methods of the phase (RuntimeInitializeOnLoadManager::kBeforeFirstScene or kAfterFirstScene),
// run by the manager of managers-table slot 18 when one is loaded; nothing without one. The player's first
// scene calls it around its load.
void RunRuntimeInitializeOnLoadMethods(int32_t phase);
