/*
 * Loads the script assemblies' images and answers lookups of script classes and methods by name.
 * Transfer fills the assembly names, then AwakeFromLoad turns them into images and sets up what
 * depends on them, so lookups through the manager find project classes only after waking. The free
 * functions at the end go through the manager in its table slot and cope with an empty slot,
 * except GetMonoManager, which needs it filled.
 */
#include "Runtime/Mono/MonoManager.h"

#include "Platform/script_runtime/Runtime.h"
#include "Runtime/Mono/ScriptFieldRenamings.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

namespace
{
// One stored element of m_Scripts: a reference to a script asset.
struct StoredScriptReference
{
    PPtr<MonoScript> reference;

    static const char* GetTypeString() { return CommonString("PPtr<MonoScript>"); }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferPPtr(reference, transfer);
    }
};

// m_Scripts as it is stored: its elements in set order under the type name "set".
struct StoredScriptSet
{
    // A vector and not a set, because a transfer has to write into the elements and the keys of a
    // std::set cannot be changed in place.
    std::vector<StoredScriptReference> elements;

    static const char* GetTypeString() { return CommonString("set"); }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(elements);
    }
};
} // namespace

MonoManager::MonoManager(MemoryLabel label, ObjectCreationMode mode) : ScriptingManager(label, mode) {}

MonoManager::~MonoManager()
{
    // AwakeFromLoad installs the hook in a slot that outlives this object, so it is taken out
    // here.
    ServiceSlot<ScriptingMessageHook>::Install(nullptr);
}

template <typename TransferFunction> void MonoManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);

    // Filled for reading too: a guided read of data without the field (or with it under a type it cannot
    // convert) leaves the elements as they are, so the set is rebuilt unchanged.
    StoredScriptSet stored;
    for (const PPtr<MonoScript>& script : m_Scripts)
        stored.elements.push_back({script});
    transfer.Transfer(stored, "m_Scripts");
    if constexpr (TransferFunction::IsReading() || std::is_same_v<TransferFunction, ReferenceRemapTransfer>)
    {
        // Reading (and remapping) rebuild the set: elements equal to one already present are dropped.
        m_Scripts.clear();
        // Inserting also restores the order by instance ID: stored references with the IDs 7, 3, 7
        // become the set 3, 7. Remapping needs the same rebuild, since new IDs can change the
        // order or make two references equal.
        for (const StoredScriptReference& element : stored.elements)
            m_Scripts.insert(element.reference);
    }

    transfer.Transfer(m_AssemblyNames, "m_AssemblyNames");
}

OXLEN_DEFINE_TRANSFER(MonoManager)

void MonoManager::LoadAssemblies()
{
    // Sized to the names and filled with null first, so that an image keeps the index of its name.
    // An empty name leaves null at its place, and readers of m_Images must expect that.
    m_Images.assign(m_AssemblyNames.size(), nullptr);
    for (size_t i = 0; i < m_AssemblyNames.size(); ++i)
    {
        if (m_AssemblyNames[i].empty())
            continue;
        ScriptingGetDomain();
        m_Images[i] = script_runtime::FindImage(m_AssemblyNames[i].c_str());
    }
}

void MonoManager::AwakeFromLoad(AwakeFromLoadMode)
{
    // Runs before the runtime check, so m_Images matches the names even when the engine runs
    // without scripts, and before the steps below, because class lookups read m_Images.
    LoadAssemblies();
    // Without a running script runtime there is no script side to wake (engine runs without scripts).
    if (!script_runtime::IsInitialized())
        return;

    ScriptingInvocation registerCatcher("OxlenEngine.dll", "OxlenEngine", "UnhandledExceptionHandler",
                                        "RegisterUECatcher");
    ScriptingObject* exception = nullptr;
    registerCatcher.Invoke(&exception);

    FillCommonScriptingClasses(m_CommonClasses);
    ForgetProjectFolder();
    RebuildClassIDToScriptingClass();
    ServiceSlot<ScriptingMessageHook>::Install(&ScriptingLogHook);
    // The player starts the runtime before serialization: the renaming table may exist only now.
    DeclareScriptFieldRenamings();
}

ScriptingClass* MonoManager::FindClass(const char*, const char* namespaceName, const char* className)
{
    // Without a core library the loaded images are not searched either.
    ScriptingImage* coreLibrary = ScriptingGetCorlib();
    if (coreLibrary == nullptr)
        return nullptr;
    if (ScriptingClass* found = ScriptingClassFromName(coreLibrary, namespaceName, className))
        return found;
    // The first match wins: if images 1 and 3 both declare the same namespace and class, the one
    // in image 1 is returned, whatever assembly the caller named.
    for (ScriptingImage* image : m_Images)
        if (image != nullptr)
            if (ScriptingClass* found = ScriptingClassFromName(image, namespaceName, className))
                return found;
    return nullptr;
}

ScriptingClass* MonoManager::GetBuiltinClass(const char* className, bool optional)
{
    // When image 0 is not loaded the answer is null without a report, even for a class that is not
    // optional. The report below is for a class missing from a loaded image.
    if (m_Images.empty() || m_Images[0] == nullptr)
        return nullptr;
    ScriptingClass* found = ScriptingClassFromName(m_Images[0], "OxlenEngine", className);
    if (found == nullptr && !optional)
        ErrorString(
            Format("Mono Class %s couldn't be found! This might lead to random crashes later on!", className)
                .c_str());
    return found;
}

int32_t MonoManager::GetImageIndex(ScriptingImage* image) const
{
    // Null entries count as places, so the index fits m_AssemblyNames too: with the names "A.dll",
    // "" and "B.dll", the image of "B.dll" has index 2.
    for (size_t i = 0; i < m_Images.size(); ++i)
        if (m_Images[i] == image)
            return static_cast<int32_t>(i);
    return -1;
}

void RegisterMonoManagerClass()
{
    RegisterClassOf<MonoManager>();
}

MonoManager& GetMonoManager()
{
    return static_cast<MonoManager&>(GetManagerFromTable(kMonoManagerSlot));
}

MonoManager* GetMonoManagerIfExists()
{
    return static_cast<MonoManager*>(FindManagerInTable(kMonoManagerSlot));
}

ScriptingClass* FindScriptClass(const char* assemblyName, const char* namespaceName, const char* className)
{
    if (MonoManager* manager = GetMonoManagerIfExists())
        return manager->FindClass(assemblyName, namespaceName, className);
    // Used before the manager exists. The order is that of the runtime's own image list, so for a
    // name declared twice the result can differ from the manager's, which asks the core library
    // first.
    for (ScriptingImage* image : script_runtime::GetImages())
        if (ScriptingClass* found = ScriptingClassFromName(image, namespaceName, className))
            return found;
    return nullptr;
}

ScriptingMethod FindScriptMethod(const char* assemblyName, const char* namespaceName, const char* className,
                                 const char* methodName)
{
    ScriptingClass* scriptClass = FindScriptClass(assemblyName, namespaceName, className);
    return scriptClass != nullptr ? ScriptingClassFindMethod(scriptClass, methodName, -1) : nullptr;
}

ScriptingClass* GetBuiltinScriptClass(const char* className, bool optional)
{
    MonoManager* manager = GetMonoManagerIfExists();
    // Without a manager the result is null and nothing is reported, whatever optional says.
    return manager != nullptr ? manager->GetBuiltinClass(className, optional) : nullptr;
}
