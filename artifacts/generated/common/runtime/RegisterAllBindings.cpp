#include "artifacts/generated/common/runtime/RegisterAllBindings.h"

#include "Runtime/Mono/ScriptRuntimeStart.h"
#include "Runtime/Mono/ScriptingBindings.h"

#include <initializer_list>

namespace
{
struct BindingRow
{
    const char* name;
    const void* function;
};

// One row per binding; empty until the first natives of the script API land.
constexpr std::initializer_list<BindingRow> kBindings = {};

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
    return static_cast<int>(kBindings.size());
}

void InstallScriptRuntimeContent()
{
    ServiceSlot<ScriptRuntimeContent>::Install(&g_Content);
}
