/*
 * Runs the static script methods listed for a phase and transfers the tables that name them. A
 * phase picks two order lists; an entry in them is an index into the method records, which lead
 * through a class record to the assembly and namespace names. Those names are resolved to a script
 * method at the moment of the call, so nothing resolved is kept between runs.
 */
#include "Runtime/Mono/RuntimeInitializeOnLoadManager.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

namespace
{
// Bounds-checked lookup for indices that come from stored data: with three elements, 0 to 2 give a
// pointer, -1 and 3 give null. The pointer refers to the array's own storage, so it holds only
// until the array is resized.
template <typename T> const T* ElementAt(const dynamic_array<T>& array, int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= array.size())
        return nullptr;
    return &array[static_cast<size_t>(index)];
}
} // namespace

RuntimeInitializeOnLoadManager::RuntimeInitializeOnLoadManager(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_AssemblyNames(kMemManager), m_NamespaceNames(kMemManager),
      m_ClassInfos(kMemManager), m_ClassMethodInfos(kMemManager),
      m_BeforeOxlenMethodExecutionOrders(kMemManager), m_AfterOxlenMethodExecutionOrders(kMemManager),
      m_BeforeMethodExecutionOrders(kMemManager), m_AfterMethodExecutionOrders(kMemManager)
{
}

// The calls follow the order of the stored data, and the Align calls belong to that layout;
// moving, adding or dropping one changes what existing data is read as.
template <typename TransferFunction> void RuntimeInitializeOnLoadManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(1);
    transfer.Transfer(m_AssemblyNames, "m_AssemblyNames");
    transfer.Transfer(m_NamespaceNames, "m_NamespaceNames");
    transfer.Align();
    transfer.Transfer(m_ClassInfos, "m_ClassInfos");
    transfer.Align();
    transfer.Transfer(m_ClassMethodInfos, "m_ClassMethodInfos");
    transfer.Align();
    transfer.Transfer(m_BeforeOxlenMethodExecutionOrders, "m_BeforeOxlenMethodExecutionOrders");
    transfer.Transfer(m_AfterOxlenMethodExecutionOrders, "m_AfterOxlenMethodExecutionOrders");
    transfer.Transfer(m_BeforeMethodExecutionOrders, "m_BeforeMethodExecutionOrders");
    transfer.Transfer(m_AfterMethodExecutionOrders, "m_AfterMethodExecutionOrders");
    transfer.Align();
    transfer.Align();
}

OXLEN_DEFINE_TRANSFER_WITH(RuntimeInitializeOnLoadManager, Transfer, Super::Transfer)

void RuntimeInitializeOnLoadManager::Run(int32_t phase)
{
    if (phase == kBeforeFirstScene)
    {
        RunMethods(m_BeforeOxlenMethodExecutionOrders);
        // This list is copied only once the first has finished, so a change that a method of the
        // first list makes to it does take effect in this run.
        RunMethods(m_BeforeMethodExecutionOrders);
    }
    else
    {
        RunMethods(m_AfterOxlenMethodExecutionOrders);
        RunMethods(m_AfterMethodExecutionOrders);
    }
}

// Takes the list by value: a method that changes the manager's lists does not change this run.
void RuntimeInitializeOnLoadManager::RunMethods(dynamic_array<int32_t> executionOrder)
{
    for (int32_t methodInfoIndex : executionOrder)
        RunMethod(methodInfoIndex);
}

// Follows the indices from record to record: entry 4 takes method record 4; if its classIndex is
// 2, class record 2 gives the class name and the indices of the other two names. Any broken link
// ends this entry alone.
void RuntimeInitializeOnLoadManager::RunMethod(int32_t methodInfoIndex)
{
    const RuntimeInitializeClassMethodInfo* methodInfo = ElementAt(m_ClassMethodInfos, methodInfoIndex);
    if (methodInfo == nullptr)
        return;
    const RuntimeInitializeClassInfo* classInfo = ElementAt(m_ClassInfos, methodInfo->classIndex);
    if (classInfo == nullptr)
        return;
    const EngineString* assemblyName = ElementAt(m_AssemblyNames, classInfo->assemblyNameIndex);
    const EngineString* namespaceName = ElementAt(m_NamespaceNames, classInfo->namespaceIndex);
    if (assemblyName == nullptr || namespaceName == nullptr)
        return;
    ScriptingMethod method = FindScriptMethod(assemblyName->c_str(), namespaceName->c_str(),
                                              classInfo->className.c_str(), methodInfo->methodName.c_str());
    if (method == nullptr)
        return;
    ScriptingInvocation invocation(method);
    ScriptingObject* exception = nullptr;
    // The result and the exception are not read here, so once Invoke returns the run goes on with
    // the next entry.
    invocation.Invoke(&exception);
}

void RegisterRuntimeInitializeOnLoadManagerClass()
{
    RegisterClassOf<RuntimeInitializeOnLoadManager>();
}

void RunRuntimeInitializeOnLoadMethods(int32_t phase)
{
    auto* manager =
        DynamicCast<RuntimeInitializeOnLoadManager>(FindManagerInTable(kRuntimeInitializeOnLoadManagerSlot));
    if (manager != nullptr)
        manager->Run(phase);
}
