#include "artifacts/generated/common/runtime/RegisterAllBindings.h"

#include "Runtime/Mono/ScriptRuntimeStart.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "artifacts/generated/common/runtime/QuaternionNatives.h"
#include "script_api/OxlenEngineImage.h"

#include <initializer_list>
#include <iterator>

namespace
{
struct BindingRow
{
    const char* name;
    const void* function;
};

template <typename Function> constexpr const void* Native(Function function)
{
    return reinterpret_cast<const void*>(function);
}

// One row per binding.
const std::initializer_list<BindingRow> kBindings = {
    {"OxlenEngine.Quaternion::INTERNAL_CALL_AngleAxis", Native(&quaternion_natives::AngleAxis)},
    {"OxlenEngine.Quaternion::INTERNAL_CALL_FromToRotation", Native(&quaternion_natives::FromToRotation)},
    {"OxlenEngine.Quaternion::INTERNAL_CALL_LookRotation", Native(&quaternion_natives::LookRotation)},
    {"OxlenEngine.Quaternion::INTERNAL_CALL_Slerp", Native(&quaternion_natives::Slerp)},
    {"OxlenEngine.Quaternion::INTERNAL_CALL_Inverse", Native(&quaternion_natives::Inverse)},
    {"OxlenEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad", Native(&quaternion_natives::ToEulerRad)},
    {"OxlenEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad",
     Native(&quaternion_natives::FromEulerRad)},
};

// The script images, in registration order.
const script_runtime::ImageDefinition kImages[] = {
    {OxlenEngine::kOxlenEngineImageName, &OxlenEngine::RegisterOxlenEngineImage},
};

class GeneratedScriptRuntimeContent final : public ScriptRuntimeContent
{
public:
    void RegisterAllBindings() override { ::RegisterAllBindings(); }
    const script_runtime::ImageDefinition* GetImages(size_t& count) override
    {
        count = std::size(kImages);
        return kImages;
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
