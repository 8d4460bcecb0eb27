/*
 * Checks the script classes for the application, resources, text assets, asset bundles and async
 * operations against the engine behind them. Some tests put a recording function into a binding
 * slot and compare the calls it received; others let the real native run and look at its answer,
 * its reports or the exception raised. Recorded calls and the prepared answer are globals, cleared
 * in SetUp, while TearDown empties the binding slots so that no recorder stays resolved. Tests
 * that end the process or change its environment do so in a child process.
 */
#include "Runtime/Mono/ScriptTypes.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/platform_ios/OpenURL.h"
#include "Runtime/player/input/InputManager.h"
#include "Runtime/player/loop/PlayerLoop.h"
#include "Runtime/serialization/bundles/AssetBundle.h"
#include "Runtime/serialization/loading/AsyncOperation.h"
#include "Runtime/serialization/scenes/SceneManager.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "artifacts/generated/common/runtime/ApplicationNatives.h"
#include "artifacts/generated/common/runtime/AssetBundleNatives.h"
#include "artifacts/generated/common/runtime/SystemNatives.h"
#include "script_api/application/Application.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/bundles/AssetBundles.h"
#include "script_api/system/UnhandledExceptionHandler.h"
#include "support/ScriptBehaviourFixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace api = OxlenEngine;

// Adds nothing to MonoBehaviour, so what the test sees on it is the behaviour of the base classes.
struct Plain : api::MonoBehaviour
{
};

void RegisterGame(script_runtime::ImageBuilder& image)
{
    image.Class<Plain, api::MonoBehaviour>("Game", "Plain");
}

// What the recording natives received.
std::vector<std::string> g_ApplicationCalls;
// What RecordLoadLevel returns. A test sets it to a handle to see that the script method passes
// the native's answer on unchanged.
ScriptingObject* g_Answer = nullptr;

// Writes one call as "name index additive nextFrame", with "null" for a null name. An additive
// load of "Market" by name gives "Market -1 1 1".
ScriptingObject* RecordLoadLevel(BindingString name, int32_t index, bool additive, bool nextFrame)
{
    g_ApplicationCalls.push_back(
        (BindingString::IsNull(name) ? std::string("null") : BindingString::ToUtf8(name).c_str()) + " " +
        std::to_string(index) + " " + std::to_string(additive) + " " + std::to_string(nextFrame));
    return g_Answer;
}

// Notes only the asset name. It answers null because its callers only look at whether, and with
// which name, the native was reached.
ScriptingObject* RecordLoadAsset(ScriptingObject*, BindingString name, ScriptingObject*)
{
    g_ApplicationCalls.push_back(std::string("LoadAsset ") + BindingString::ToUtf8(name).c_str());
    return nullptr;
}

// An operation that never finishes, so nothing but the reference count changes while a test holds
// it.
class ManualOperation final : public AsyncOperation
{
public:
    ManualOperation() : AsyncOperation(kMemScriptManager) {}
    bool IsDone() const override { return false; }
    float GetProgress() const override { return 0.0f; }
};

class ApplicationApiTest : public ScriptBehaviourTest
{
protected:
    ApplicationApiTest() : ScriptBehaviourTest(&RegisterGame) {}

    void RegisterFurtherClasses() override
    {
        // The base registers its own classes first; leaving this call out would drop them, as the
        // override replaces the base version.
        ScriptBehaviourTest::RegisterFurtherClasses();
        RegisterAssetBundleClass();
    }

    void SetUp() override
    {
        ScriptBehaviourTest::SetUp();
        // The globals outlive each test, so leftovers of an earlier one are removed before this
        // one records.
        g_ApplicationCalls.clear();
        g_Answer = nullptr;
    }
    void TearDown() override
    {
        // The slots keep what they resolved; recording natives must not outlive the test.
        for (std::span<api::NamedBindingSlot> table : api::AllBindingSlotTables())
            for (api::NamedBindingSlot& slot : table)
                slot.slot.function = nullptr;
        // Goes before the base tear-down, which shuts down the runtime underneath.
        DestroySceneManager(nullptr);
        ScriptBehaviourTest::TearDown();
    }

    static ScriptingString* Str(const char* text) { return ScriptingStringNew(text); }

    // An operation handed to a script handle lives as long as the fixture: the runtime's shut-down in
    // TearDown runs the handle's finaliser, which releases it.
    ManualOperation m_Operation;
};

TEST_F(ApplicationApiTest, SceneLoadsMapOntoTheOneBinding)
{
    // The recorder has to be in place before the first call, because a slot keeps the function it
    // resolved.
    RegisterBinding("OxlenEngine.Application::LoadLevelAsync",
                    reinterpret_cast<const void*>(&RecordLoadLevel));
    ManualOperation& operation = m_Operation;
    // The handle takes over this reference and does not add one of its own. When its finaliser
    // gives it back, the count returns to what the member started with.
    operation.Retain();
    g_Answer = application_natives::NewAsyncOperationHandle(&operation);
    EXPECT_EQ(api::Application::LoadLevelByIndex(2), g_Answer);
    EXPECT_EQ(api::Application::LoadLevel(Str("Market")), g_Answer);
    EXPECT_EQ(api::Application::LoadLevelAdditive(Str("Market")), g_Answer);
    // A load by index passes a null name with the index, 2 here; a load by name passes -1 as
    // index. Only the third value, additive, differs between the two loads by name.
    EXPECT_EQ(g_ApplicationCalls, (std::vector<std::string>{"null 2 0 1", "Market -1 0 1", "Market -1 1 1"}));
}

TEST_F(ApplicationApiTest, AnUnknownSceneIsReportedAndAnswersNull)
{
    // No recorder is registered here, so the call reaches the real native, which answers null and
    // reports instead of raising an exception.
    ReportCapture capture;
    EXPECT_EQ(api::Application::LoadLevel(Str("Nowhere")), nullptr);
    ASSERT_TRUE(capture.ExpectReportCount(1));
    // Searching backwards from position 0 can only match at the start, so this compares the
    // beginning of the report and leaves the rest of its text open.
    EXPECT_EQ(
        capture.Reports()[0].text.rfind("Scene 'Nowhere' (-1) couldn't be loaded because it has not been "
                                        "added to the build settings",
                                        0),
        0u);
}

TEST_F(ApplicationApiTest, AnOperationHandleReleasesOnce)
{
    // A local operation is enough here, since the handle lets go of it before the test ends.
    ManualOperation operation;
    operation.Retain();
    auto* handle =
        static_cast<api::AsyncOperation*>(application_natives::NewAsyncOperationHandle(&operation));
    // One reference from construction and one from Retain. Making the handle added none, so its
    // Finalize has exactly one to give back.
    EXPECT_EQ(operation.GetReferenceCount(), 2);
    handle->Finalize();
    EXPECT_EQ(operation.GetReferenceCount(), 1);
    EXPECT_EQ(handle->m_Ptr, nullptr);
    // The first Finalize cleared m_Ptr, so the second has no operation to release and raises.
    // Without that it would take the count from 1 to 0 under the remaining owner.
    EXPECT_EQ(RaisedBy([&] { handle->Finalize(); }), "System.NullReferenceException: GetRef");
    // A handle that never got an operation is in the same state as one already released, and
    // raises the same exception.
    EXPECT_EQ(RaisedBy([&] { script_runtime::New<api::AsyncOperation>()->InternalDestroy(); }),
              "System.NullReferenceException: GetRef");
    EXPECT_EQ(operation.GetReferenceCount(), 1);
}

TEST_F(ApplicationApiTest, PlatformQueries)
{
    EXPECT_TRUE(api::Application::get_isPlaying());
    EXPECT_FALSE(api::Application::get_isEditor());
    EXPECT_EQ(api::Application::get_platform(), api::RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(static_cast<int32_t>(api::Application::get_platform()), 8);
    EXPECT_EQ(Text(api::Application::get_oxlenVersion()), "5.2.1p3");
    EXPECT_EQ(Text(api::Application::get_loadedLevelName()), "");
    api::Application::set_targetFrameRate(45);
    EXPECT_EQ(GetTargetFrameRate(), 45);
    // The frame rate is held outside the script object, so the 45 is replaced before the test
    // ends.
    SetTargetFrameRate(-1);

    // Quit only leaves a request with the input manager. The call returns and the process goes on,
    // so the flag can be read afterwards.
    EXPECT_FALSE(GetInputManager().GetQuitRequested());
    api::Application::Quit();
    EXPECT_TRUE(GetInputManager().GetQuitRequested());
}

std::vector<std::vector<std::string>> g_Started;
// Takes the place of starting a program: it keeps the arguments and answers true, as if the start
// had worked.
bool RecordStart(const std::vector<std::string>& arguments)
{
    g_Started.push_back(arguments);
    return true;
}

TEST_F(ApplicationApiTest, UrlsGoToTheCheckedOpener)
{
    g_Started.clear();
    // Has to happen before the first URL is opened, or the test would start a real program on the
    // machine running it.
    SetProgramStarterForOpenURL(&RecordStart);
    ReportCapture capture;
    api::Application::OpenURL(Str("https://example.org/a b"));
    api::Application::OpenURL(Str("--help"));
    api::Application::OpenURL(nullptr);
    SetProgramStarterForOpenURL(nullptr);
    // Of three calls only the web address gets through, with its space intact and as the last
    // argument. The text that looks like an option and the null are not started and account for
    // the two reports.
    ASSERT_EQ(g_Started.size(), 1u);
    EXPECT_EQ(g_Started[0].back(), "https://example.org/a b");
    EXPECT_TRUE(capture.ExpectReportCount(2));
}

std::vector<NetworkInterfaceState> g_Interfaces;
bool g_Listed = true;
// Hands out the prepared list; returning g_Listed lets a case act as if the listing itself had
// failed.
bool ListInjected(std::vector<NetworkInterfaceState>& interfaces)
{
    interfaces = g_Interfaces;
    return g_Listed;
}

TEST_F(ApplicationApiTest, ReachabilityFromTheListedInterfaces)
{
    // The interface flags for up (0x1) and running (0x40), together 0x41. The loopback rows add
    // 0x8, giving 0x49, and such an interface does not count as a connection.
    constexpr uint32_t kUpRunning = 0x1 | 0x40;
    const struct
    {
        bool listed;
        std::vector<NetworkInterfaceState> interfaces;
        api::NetworkReachability expected;
    } cases[] = {
        {false, {}, api::NetworkReachability::NotReachable},
        {true, {{"lo", kUpRunning | 0x8, true}}, api::NetworkReachability::NotReachable},
        {true,
         {{"lo", kUpRunning | 0x8, true}, {"eth0", kUpRunning, true}},
         api::NetworkReachability::ReachableViaLocalAreaNetwork},
        {true, {{"wwan0", kUpRunning, true}}, api::NetworkReachability::ReachableViaCarrierDataNetwork},
        {true, {{"eth0", kUpRunning, false}}, api::NetworkReachability::NotReachable},
    };
    // With the lister replaced, the answer depends on the table alone and not on the network of
    // the machine running the test.
    application_natives::SetNetworkInterfaceListerForTests(&ListInjected);
    for (const auto& c : cases)
    {
        g_Listed = c.listed;
        g_Interfaces = c.interfaces;
        EXPECT_EQ(api::Application::get_internetReachability(), c.expected);
    }
    application_natives::SetNetworkInterfaceListerForTests(nullptr);
}

// The order inside matters: the home that cannot hold a folder is asked first, because a folder
// once found is kept and would answer the second question too. XDG_CONFIG_HOME is removed so that
// HOME decides the place. The child ends with 0 only if the first answer was empty and the second
// names an existing folder below the new home.
TEST_F(ApplicationApiTest, ThePersistentDataPathIsMadeOrEmpty)
{
    // In a child process: the folders are kept once found, and the child's HOME is its own.
    EXPECT_EXIT(
        {
            const std::filesystem::path home =
                std::filesystem::temp_directory_path() / ("oxlen-persistent-" + std::to_string(getpid()));
            std::filesystem::remove_all(home);
            std::filesystem::create_directories(home);
            unsetenv("XDG_CONFIG_HOME");
            // A home below a plain file: no folder can be made there, whoever runs the test.
            const std::filesystem::path file = home / "file";
            std::ofstream(file.string()) << "x";
            setenv("HOME", (file / "home").c_str(), 1);
            const std::string refused = Text(api::Application::get_persistentDataPath());
            setenv("HOME", home.c_str(), 1);
            const std::string made = Text(api::Application::get_persistentDataPath());
            const bool ok =
                refused.empty() && made.rfind(home.string(), 0) == 0 && std::filesystem::is_directory(made);
            std::filesystem::remove_all(home);
            std::exit(ok ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(ApplicationApiTest, TextAssetsEndAtTheirFirstZeroByte)
{
    TextAsset* asset = Produce<TextAsset>();
    // Built in three steps because a literal with a zero inside would end there. The asset holds
    // five characters, and the script sees the two before the zero.
    EngineString text("ab");
    text += '\0';
    text += "cd";
    asset->SetScript(text, false);
    auto* handle = static_cast<api::TextAsset*>(GetOrCreateScriptingWrapper(asset));
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(Text(handle->get_text()), "ab");
}

TEST_F(ApplicationApiTest, EnabledAndActiveAndEnabled)
{
    auto* behaviour = AddBehaviour<api::Behaviour>("Plain");
    ASSERT_NE(behaviour, nullptr);
    EXPECT_TRUE(behaviour->get_enabled());
    EXPECT_TRUE(behaviour->get_isActiveAndEnabled());
    // Deactivating the game object leaves the behaviour's own flag alone, so get_enabled stays
    // true while the combined question turns false. Below, the game object is active again and the
    // flag is what makes it false.
    m_GameObject->Deactivate(kDeactivateNormal);
    EXPECT_TRUE(behaviour->get_enabled());
    EXPECT_FALSE(behaviour->get_isActiveAndEnabled());
    m_GameObject->Activate();
    behaviour->set_enabled(false);
    EXPECT_FALSE(behaviour->get_enabled());
    EXPECT_FALSE(behaviour->get_isActiveAndEnabled());
    // The script object outlives its native behaviour, and even a plain property read must raise
    // from now on.
    DestroyObjectByInstanceID(behaviour->GetInstanceID());
    EXPECT_EQ(RaisedBy([&] { behaviour->get_enabled(); }), "System.NullReferenceException: ");
}

TEST_F(ApplicationApiTest, ResourcesByPathAndType)
{
    TextAsset* text = Produce<TextAsset>();
    // Component 0 of the game object is its Transform, which is what makes the cast valid.
    Transform& transform = static_cast<Transform&>(m_GameObject->GetComponentAtIndex(0));
    ResourceManager* resources = Produce<ResourceManager>();
    resources->AddResource("texts/intro", text->GetInstanceID());
    resources->AddResource("prefabs/hero", m_GameObject->GetInstanceID());
    // The resource lookup finds its manager through this slot. The slot is emptied at the end so
    // that it does not point at this test's manager later.
    SetManagerInSlot(kResourceManagerSlot, resources);
    // The script runtime's start installs its type questions; this fixture starts only the runtime.
    ScopedService<ScriptTypeService> scriptTypes(&GetScriptTypes());
    ScriptingObject* textType = api::SystemTypeOf<api::TextAsset>();
    // Paths match without regard to case. The type then picks the answer: a base type accepts the
    // asset, a component type gives the component on the prefab, and a type that does not fit
    // gives null, just like an unknown path.
    const struct
    {
        const char* path;
        ScriptingObject* type;
        ScriptingObject* expected;
    } cases[] = {
        {"Texts/Intro", textType, GetOrCreateScriptingWrapper(text)},
        {"texts/intro", api::SystemTypeOf<api::Object>(), GetOrCreateScriptingWrapper(text)},
        {"Prefabs/Hero", api::SystemTypeOf<api::Transform>(), GetOrCreateScriptingWrapper(&transform)},
        {"prefabs/hero", api::SystemTypeOf<api::GameObject>(), GetOrCreateScriptingWrapper(m_GameObject)},
        {"prefabs/hero", textType, nullptr},
        {"Nothing/Here", api::SystemTypeOf<api::Object>(), nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(api::Resources::LoadOfType(Str(c.path), c.type), c.expected) << c.path;
    EXPECT_EQ(api::Resources::Load(Str("Texts/Intro")), GetOrCreateScriptingWrapper(text));
    // A missing type is an error and raises, unlike a type that merely does not match.
    EXPECT_EQ(RaisedBy([&] { api::Resources::LoadOfType(Str("texts/intro"), nullptr); }),
              "System.NullReferenceException: (null)");
    SetManagerInSlot(kResourceManagerSlot, nullptr);
}

TEST_F(ApplicationApiTest, BundleLoadsAreCheckedBeforeAnyEngineCall)
{
    RegisterBinding("OxlenEngine.AssetBundle::LoadAsset_Internal",
                    reinterpret_cast<const void*>(&RecordLoadAsset));
    auto* bundle = script_runtime::New<api::AssetBundle>();
    ScriptingObject* type = api::SystemTypeOf<api::Object>();
    // The checks run in the order null name, empty name, null type. The row with both null shows
    // it: the name is what gets reported.
    const struct
    {
        ScriptingString* name;
        ScriptingObject* type;
        std::string raised;
    } cases[] = {
        {nullptr, type, "System.NullReferenceException: The name of the asset to load is null."},
        {Str(""), type, "System.ArgumentException: The name of the asset to load is empty."},
        {Str("a"), nullptr, "System.NullReferenceException: The type of the asset to load is null."},
        {nullptr, nullptr, "System.NullReferenceException: The name of the asset to load is null."},
        {Str("a"), type, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RaisedBy([&] { bundle->LoadAsset(c.name, c.type); }), c.raised);
    // Only the last row passes the checks, so five attempts leave a single recorded call.
    EXPECT_EQ(g_ApplicationCalls, (std::vector<std::string>{"LoadAsset a"}));

    auto* request = script_runtime::New<api::AssetBundleLoadRequest>();
    request->m_Path = Str("b");
    request->m_Type = type;
    // With a path and a type but no bundle, both getters raise before the native is reached. Once
    // the bundle is set, get_asset loads "b" through the same binding as LoadAsset.
    EXPECT_EQ(RaisedBy([&] { request->get_asset(); }), "System.NullReferenceException: ");
    EXPECT_EQ(RaisedBy([&] { request->get_allAssets(); }), "System.NullReferenceException: ");
    request->m_AssetBundle = bundle;
    request->get_asset();
    EXPECT_EQ(g_ApplicationCalls.back(), "LoadAsset b");
}

TEST_F(ApplicationApiTest, ACreateRequestAnswersItsBundle)
{
    auto* request = script_runtime::New<api::AssetBundleCreateRequest>();
    // Without an operation the request answers null, and switching off the checks does nothing
    // instead of raising.
    EXPECT_EQ(request->get_assetBundle(), nullptr);
    request->DisableCompatibilityChecks();

    auto* operation = OXLEN_NEW(AssetBundleCreateOperation, kMemFile);
    // No Retain here: the request takes over the reference the operation was made with, and
    // InternalDestroy at the end gives it up.
    request->m_Ptr = static_cast<AsyncOperation*>(operation);
    // There is an operation but no bundle yet, which also answers null. The bundle is found
    // through its instance ID once that is filled in.
    EXPECT_EQ(request->get_assetBundle(), nullptr);
    auto* bundle = Produce<AssetBundle>();
    operation->bundleInstanceID = bundle->GetInstanceID();
    ScriptingObject* answered = request->get_assetBundle();
    EXPECT_NE(answered, nullptr);
    EXPECT_EQ(answered, GetOrCreateScriptingWrapper(bundle));
    EXPECT_TRUE(operation->checkCompatibility);
    request->DisableCompatibilityChecks();
    EXPECT_FALSE(operation->checkCompatibility);
    request->InternalDestroy();
    EXPECT_EQ(request->m_Ptr, nullptr);
}
TEST_F(ApplicationApiTest, AnUnhandledExceptionEndsTheProcessOnlyOnTheMainThread)
{
    bool returned = false;
    std::thread other(
        [&]
        {
            application_natives::NativeUnhandledExceptionHandler();
            returned = true;
        });
    // The join makes it certain that the handler has returned and the flag is written before it is
    // read.
    other.join();
    EXPECT_TRUE(returned);
    // Runs in a child process, because on the main thread the handler ends the process with code 1
    // and would take the test program with it.
    EXPECT_EXIT(api::UnhandledExceptionHandler::NativeUnhandledExceptionHandler(),
                ::testing::ExitedWithCode(1), "");
}
} // namespace
