#include "artifacts/generated/common/runtime/RegisterAllBindings.h"

#include "Runtime/Mono/ScriptRuntimeStart.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/ScriptingObjectNatives.h"

#include <iterator>

namespace
{
struct BindingRow
{
    const char* name;
    const void* function;
};

template <typename Function> const void* Native(Function function)
{
    return reinterpret_cast<const void*>(function);
}

// One row per binding.
const BindingRow kBindings[] = {
    {"OxlenEngine.ScriptableObject::Internal_CreateScriptableObject",
     Native(&ScriptableObject_Internal_CreateScriptableObject)},
    {"OxlenEngine.ScriptableObject::CreateInstance", Native(&ScriptableObject_CreateInstance)},
    {"OxlenEngine.ScriptableObject::CreateInstanceFromType",
     Native(&ScriptableObject_CreateInstanceFromType)},
    {"OxlenEngine.Object::Destroy", Native(&Object_Destroy)},
    {"OxlenEngine.Object::DestroyImmediate", Native(&Object_DestroyImmediate)},
    {"OxlenEngine.Object::FindObjectsOfType", Native(&Object_FindObjectsOfType)},
    {"OxlenEngine.Object::FindSceneObjectsOfType", Native(&Object_FindObjectsOfType)},
};

class GeneratedScriptRuntimeContent final : public ScriptRuntimeContent
{
public:
    void RegisterAllBindings() override { ::RegisterAllBindings(); }
    const script_runtime::ImageDefinition* GetImages(size_t& count) override
    {
        count = 0;
        return nullptr;
    }
};

GeneratedScriptRuntimeContent g_Content;
} // namespace

void RegisterAllBindings()
{
    for (const BindingRow& row : kBindings)
        RegisterBinding(row.name, row.function);
}

int RegisteredBindingCount()
{
    return static_cast<int>(std::size(kBindings));
}

void InstallScriptRuntimeContent()
{
    ServiceSlot<ScriptRuntimeContent>::Install(&g_Content);
}
