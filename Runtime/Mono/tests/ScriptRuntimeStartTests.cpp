/*
 * Starts the script runtime with a recording content object, checks what exists while it runs,
 * then stops it and checks that the same things are gone. The content is installed as a service
 * first, because the start asks it for bindings and images through that interface. The domain, the
 * service slots and the binding table outlive a single call, so the test ends by emptying them
 * again.
 */
#include "Platform/script_runtime/Bindings.h"
#include "Runtime/Mono/ScriptRuntimeStart.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/objects/deletion/ScriptLivenessService.h"
#include "Runtime/objects/script/ScriptHandleService.h"
#include "Runtime/objects/script/ScriptStaticCallService.h"
#include "Runtime/objects/script/ScriptTypeService.h"
#include "Runtime/platform_ios/entry/PluginMessageScriptService.h"
#include "Runtime/player/services/RuntimeInitializeOnLoadServices.h"
#include "support/TestEngineScripts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
void Native() {}

// Records the order of the start's steps: the bindings are registered before the runtime exists.
class RecordingContent final : public ScriptRuntimeContent
{
public:
    void RegisterAllBindings() override
    {
        // The domain pointer serves as the clock: it is null until the runtime exists, so a null
        // here shows that this hook ran first.
        steps.push_back(ScriptingGetDomain() == nullptr ? "bindings before the runtime"
                                                        : "bindings too late");
        // Registered without a parameter list, yet the test finds it as "Tests.Natives::Native()".
        // The function is empty because only its address is compared.
        RegisterBinding("Tests.Natives::Native", reinterpret_cast<const void*>(&Native));
    }
    const script_runtime::ImageDefinition* GetImages(size_t& count) override
    {
        // The count has to match the length of m_Images, and the returned pointer is good only
        // while this object lives.
        count = 1;
        return m_Images;
    }

    std::vector<std::string> steps;

private:
    script_runtime::ImageDefinition m_Images[1] = {
        {test_engine::kImageName, &test_engine::RegisterTestEngine}};
};

TEST(ScriptRuntimeStartTest, BindingsFirstThenTheRuntimeWithItsServicesUntilTheStop)
{
    RecordingContent content;
    // Declared after the content, so it is destroyed before the object it points to.
    ScopedService<ScriptRuntimeContent> installed(&content);
    const char* arguments[] = {""};
    EXPECT_TRUE(StartScriptRuntime("/bundle/Data/Managed", "/bundle/Data/Managed", 1, arguments));
    // Comparing the whole vector also shows that the hook ran exactly once.
    EXPECT_EQ(content.steps, std::vector<std::string>{"bindings before the runtime"});
    ASSERT_NE(ScriptingGetDomain(), nullptr);
    EXPECT_EQ(ScriptingGetDomain()->name, "ZENTRA Root Domain");
    EXPECT_EQ(ResolveBinding("Tests.Natives::Native()"), reinterpret_cast<const void*>(&Native));
    EXPECT_NE(script_runtime::FindImage("OxlenEngine"), nullptr);
    EXPECT_NE(ServiceSlot<ScriptHandleService>::Get(), nullptr);
    EXPECT_NE(ServiceSlot<PluginMessageScriptService>::Get(), nullptr);
    EXPECT_NE(ServiceSlot<ScriptStaticCallService>::Get(), nullptr);
    EXPECT_NE(ServiceSlot<ScriptTypeService>::Get(), nullptr);
    EXPECT_NE(ServiceSlot<ScriptLivenessService>::Get(), nullptr);
    EXPECT_NE(ServiceSlot<RuntimeInitializeOnLoadServices>::Get(), nullptr);
    EXPECT_NE(ScriptingThreadCurrent(), nullptr);

    StopScriptRuntime();
    EXPECT_EQ(ScriptingGetDomain(), nullptr);
    EXPECT_EQ(ServiceSlot<ScriptHandleService>::Get(), nullptr);
    EXPECT_EQ(ServiceSlot<PluginMessageScriptService>::Get(), nullptr);
    EXPECT_EQ(ServiceSlot<ScriptStaticCallService>::Get(), nullptr);
    EXPECT_EQ(ServiceSlot<ScriptTypeService>::Get(), nullptr);
    EXPECT_EQ(ServiceSlot<ScriptLivenessService>::Get(), nullptr);
    EXPECT_EQ(ServiceSlot<RuntimeInitializeOnLoadServices>::Get(), nullptr);
    // Otherwise the address registered above could still be found by later tests in the same
    // process.
    script_runtime::ClearBindingTable();
}
} // namespace
