#pragma once
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/objects/classes/DeclareClass.h"

#include <vector>

// The global script manager (class 116, slot 5): the names of the script assemblies to load (index 0 the
// scripting API's) and their images, parallel to the names. Waking it loads the images, has the script
// side's unhandled-exception handler register itself, resolves the common script classes, builds the
// class-ID table and installs the scripting hook of the engine's log call.
//
// Stored form: "Base" version 2 > "m_Scripts" ("set" of "PPtr<MonoScript>", ascending instance ID) and
// "m_AssemblyNames" ("vector" of strings).
class MonoManager : public ScriptingManager
{
    OXLEN_CLASS(MonoManager, ScriptingManager)

public:
    MonoManager(MemoryLabel label, ObjectCreationMode mode);
    ~MonoManager() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    OXLEN_DECLARE_TRANSFER

    // The core library first, then each loaded image in index order; the assembly name is not used.
    ScriptingClass* FindClass(const char* assemblyName, const char* namespaceName, const char* className);
    // The class of that name in the namespace OxlenEngine of image 0; a miss is reported unless optional.
    ScriptingClass* GetBuiltinClass(const char* className, bool optional);
    ScriptingImage* GetImage(int32_t index) const { return m_Images[static_cast<size_t>(index)]; }
    // -1 when the image is not among the loaded ones.
    int32_t GetImageIndex(ScriptingImage* image) const;
    int32_t GetImageCount() const { return static_cast<int32_t>(m_Images.size()); }

    std::vector<EngineString>& GetAssemblyNames() { return m_AssemblyNames; }

private:
    void LoadAssemblies();

    std::vector<EngineString> m_AssemblyNames;
    std::vector<ScriptingImage*> m_Images;
};

void RegisterMonoManagerClass();

// The manager of slot 5 (it must exist), and the same or null when the slot is empty.
MonoManager& GetMonoManager();
MonoManager* GetMonoManagerIfExists();

// MonoManager::FindClass of the manager, or of the loaded images when no manager exists yet.
ScriptingClass* FindScriptClass(const char* assemblyName, const char* namespaceName, const char* className);
// The class through FindScriptClass, then the first method of that name in it or its bases (any parameter
// count); null when either is missing.
ScriptingMethod FindScriptMethod(const char* assemblyName, const char* namespaceName, const char* className,
                                 const char* methodName);
ScriptingClass* GetBuiltinScriptClass(const char* className, bool optional);
