/*
 * Runs one full start and stop of the script runtime and checks its order and its effects. The
 * start calls the binding callback before any domain exists, then creates the domain with the
 * given images and installs the services that other parts of the engine reach through their slots.
 * The stop has to undo this: the domain is gone and each of those slots is null again.
 */
#include "Platform/script_runtime/Bindings.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/startup/MonoStartup.h"
#include "Runtime/objects/deletion/ScriptLivenessService.h"
#include "Runtime/objects/script/ScriptHandleService.h"
#include "Runtime/objects/script/ScriptStaticCallService.h"
#include "Runtime/objects/script/ScriptTypeService.h"
#include "Runtime/platform_ios/entry/PluginMessageScriptService.h"
#include "Runtime/serialization/files/ObjectTypeTree.h"
#include "Runtime/serialization/loading/ClassOrderPostLoadQueue.h"
#include "Runtime/serialization/loading/PreloadServices.h"
#include "Runtime/serialization/persistent/ScriptBehaviourBinding.h"
#include "support/TestEngineScripts.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
// Never called here. Only its address matters, as a value that must come back unchanged from the
// binding table.
void Native() {}

// The callback takes no arguments, so it reaches the test's local list through this pointer, which
// is set only around the start.
std::vector<std::string>* g_Steps = nullptr;

// Records the order of the start's steps: the bindings are registered before the runtime exists.
void RegisterRecordedBindings()
{
    // A domain that already exists at this point would mean the runtime started too early, and the
    // text recorded shows which case it was.
    g_Steps->push_back(ScriptingGetDomain() == nullptr ? "bindings before the runtime" : "bindings too late");
    RegisterBinding("Tests.Natives::Native", reinterpret_cast<const void*>(&Native));
}

TEST(MonoStartTest, BindingsFirstThenTheRuntimeWithItsServicesUntilTheStop)
{
    std::vector<std::string> steps;
    g_Steps = &steps;
    const script_runtime::ImageDefinition images[] = {
        {test_engine::kImageName, &test_engine::RegisterTestEngine}};
    StartMono({&RegisterRecordedBindings, images, 1});
    // Reset at once, since it points to a local variable of the test.
    g_Steps = nullptr;
    // Exactly one entry, so the callback ran once as well as in time.
    EXPECT_EQ(steps, std::vector<std::string>{"bindings before the runtime"});
    ASSERT_NE(ScriptingGetDomain(), nullptr);
    EXPECT_EQ(ScriptingGetDomain()->name, "ZENTRA Root Domain");
    // Registered without parentheses but resolved with an empty parameter list, so the lookup must
    // also match a name that carries its signature.
    EXPECT_EQ(ResolveBinding("Tests.Natives::Native()"), reinterpret_cast<const void*>(&Native));
    EXPECT_NE(script_runtime::FindImage("OxlenEngine"), nullptr);
    EXPECT_NE(ServiceSlot<ScriptHandleService>::Get(), nullptr);
    EXPECT_NE(ServiceSlot<PluginMessageScriptService>::Get(), nullptr);
    EXPECT_NE(ServiceSlot<ScriptStaticCallService>::Get(), nullptr);
    EXPECT_NE(ServiceSlot<ScriptTypeService>::Get(), nullptr);
    EXPECT_NE(ServiceSlot<ScriptLivenessService>::Get(), nullptr);
    EXPECT_NE(ServiceSlot<ScriptExecutionOrderSource>::Get(), nullptr);
    EXPECT_NE(ServiceSlot<ScriptBehaviourBinding>::Get(), nullptr);
    EXPECT_NE(ServiceSlot<ScriptDataRangeSource>::Get(), nullptr);
    EXPECT_NE(ScriptingThreadCurrent(), nullptr);

    // The preload thread's domain is the running one, and a thread attached through it runs scripts.
    PreloadScriptDomain* preload = ServiceSlot<PreloadScriptDomain>::Get();
    ASSERT_NE(preload, nullptr);
    EXPECT_EQ(preload->GetDomain(), ScriptingGetDomain());
    // Both flags start as the opposite of what is expected, so a worker that did nothing would
    // fail the checks.
    bool attachedDuring = false;
    bool attachedAfter = true;
    std::thread worker(
        [&]
        {
            // Attaching, asking and detaching all happen on the worker, because the current script
            // thread is a matter of the calling thread.
            preload->AttachCurrentThread(preload->GetDomain());
            attachedDuring = ScriptingThreadCurrent() != nullptr;
            preload->DetachCurrentThread();
            attachedAfter = ScriptingThreadCurrent() != nullptr;
        });
    // The flags are read only after the join, so the two threads never touch them at the same
    // time.
    worker.join();
    EXPECT_TRUE(attachedDuring);
    EXPECT_FALSE(attachedAfter);

    StopMono();
    EXPECT_EQ(ScriptingGetDomain(), nullptr);
    EXPECT_EQ(ServiceSlot<ScriptHandleService>::Get(), nullptr);
    EXPECT_EQ(ServiceSlot<PluginMessageScriptService>::Get(), nullptr);
    EXPECT_EQ(ServiceSlot<ScriptStaticCallService>::Get(), nullptr);
    EXPECT_EQ(ServiceSlot<ScriptTypeService>::Get(), nullptr);
    EXPECT_EQ(ServiceSlot<ScriptLivenessService>::Get(), nullptr);
    EXPECT_EQ(ServiceSlot<ScriptExecutionOrderSource>::Get(), nullptr);
    EXPECT_EQ(ServiceSlot<ScriptBehaviourBinding>::Get(), nullptr);
    EXPECT_EQ(ServiceSlot<ScriptDataRangeSource>::Get(), nullptr);
    EXPECT_EQ(ServiceSlot<PreloadScriptDomain>::Get(), nullptr);
    // Drops the binding registered above so that it does not carry over into later tests in the
    // same process.
    script_runtime::ClearBindingTable();
}
} // namespace
