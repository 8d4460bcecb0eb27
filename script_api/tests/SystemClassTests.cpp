/*
 * Calls the script-facing classes for the application, graphics facts, layers, quality, keyboards,
 * gradients and unhandled exceptions, and checks what comes back or what reaches the engine
 * beneath. Where a call has to be observed or steered, a test registers its own native under the
 * binding's name and clears that class's slot table, so that the next call looks the name up
 * again. Engine managers and services sit in global slots, so each test or fixture that fills one
 * also empties it. Values that plain native functions record or return live in file-level globals,
 * which the tests set or clear before use. Script objects are allocated first and constructed in a
 * second call, and finalizers are run by hand or through the collector to check who frees the
 * native part.
 */
#include "Platform/UIKit/UIWindow.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/ScriptThread.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/math/Gradient.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/platform_ios/DeviceFactsText.h"
#include "Runtime/platform_ios/input/TouchInput.h"
#include "Runtime/platform_ios/keyboard/KeyboardDelegate.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/RequireDisplay.h"
#include "Runtime/testsupport/gfx_device/GlesTestContext.h"
#include "artifacts/generated/common/runtime/GradientNatives.h"
#include "artifacts/generated/common/runtime/KeyboardNatives.h"
#include "artifacts/generated/common/runtime/SystemNatives.h"
#include "script_api/application/Application.h"
#include "script_api/application/LogCallback.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/math/Rect.h"
#include "script_api/screen/Screen.h"
#include "script_api/system/Gradient.h"
#include "script_api/system/Layers.h"
#include "script_api/system/QualitySettings.h"
#include "script_api/system/SystemInfo.h"
#include "script_api/system/TouchScreenKeyboard.h"
#include "script_api/system/UnhandledExceptionHandler.h"
#include "support/EngineObjectFixture.h"
#include "support/RecordingScreenManager.h"

#include <gmock/gmock.h>

#include <bit>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using ::testing::ElementsAre;

// Clears the slots of a table around a test whose natives are stand-ins.
void ForgetResolvedSystemSlots(std::span<api::NamedBindingSlot> table)
{
    // A null function pointer marks the slot as unresolved. Without this a slot that has already
    // been called would go on using the function it found earlier, and a binding registered
    // afterwards would not be noticed.
    for (api::NamedBindingSlot& slot : table)
        slot.slot.function = nullptr;
}

// Fixture with a fresh tag manager in its global slot. TearDown clears four slot tables:
// application, keyboard, unhandled exception and gradient. A test that replaces a native belonging
// to another table has to clear that table itself, or the table must be added there.
class SystemClassTest : public EngineObjectTest
{
protected:
    // Adds engine classes to those the base fixture registers. QualitySettings is needed here
    // because the vertical sync test produces an engine object of that class.
    void RegisterFurtherClasses() override
    {
        RegisterQualitySettingsClass();
        RegisterMonoBehaviourClass();
        RegisterMonoScriptClass();
    }
    void SetUp() override
    {
        // The base goes first here and last in TearDown, so the tag manager is produced and
        // withdrawn while the base fixture is up.
        EngineObjectTest::SetUp();
        m_Tags = Produce<TagManager>();
        // The layer test finds "UI" at 5 without registering it, so the built-in layer names have
        // to be present once the manager is reset.
        m_Tags->Reset();
        SetManagerInSlot(kTagManagerSlot, m_Tags);
    }
    void TearDown() override
    {
        // Done after each test, whether or not it replaced a native, so that a test function
        // resolved here is not called by the next test.
        for (auto table : {api::ApplicationBindingSlots(), api::KeyboardBindingSlots(),
                           api::UnhandledExceptionBindingSlots(), api::GradientBindingSlots()})
            ForgetResolvedSystemSlots(table);
        // The slot is global and outlives the fixture, so it must not go on pointing at this
        // test's manager.
        SetManagerInSlot(kTagManagerSlot, nullptr);
        EngineObjectTest::TearDown();
    }

    static ScriptingString* Str(const char* text) { return script_runtime::NewStringFromUtf8(text); }

    // Builds a script array of script strings in the order given. An empty list gives an array of
    // length zero, not a null reference; the mask test depends on the two being different.
    static ScriptingArrayOf<ScriptingString*>* Names(std::initializer_list<const char*> names)
    {
        auto* array = static_cast<ScriptingArrayOf<ScriptingString*>*>(
            script_runtime::AllocateArray(script_runtime::ClassOf<ScriptingString>(), names.size()));
        size_t i = 0;
        for (const char* name : names)
            (*array)[i++] = Str(name);
        return array;
    }

    // The same object that kTagManagerSlot points at, so a layer registered through it is at once
    // visible to the script-facing LayerMask calls.
    TagManager* m_Tags = nullptr;
};

// Nothing here subscribes explicitly: waking the manager has to do it. The check covers the class
// of the delegate, not the method it calls.
TEST_F(SystemClassTest, WakingTheScriptManagerSubscribesTheExceptionHandler)
{
    MakeAwakeManager();
    ScriptingDelegate* handler = script_runtime::ScriptingAppDomain::get_CurrentDomain()->unhandledException;
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->GetClass(), script_runtime::ClassOf<api::UnhandledExceptionEventHandler>());
}

// Covers three ways to ask for a scriptable object: allocation plus constructor, which succeeds
// but is reported, an unknown class name, which is reported and gives null, and a null type, which
// gives null.
TEST_F(SystemClassTest, AScriptableObjectMadeWithNewIsBoundAndAnUnknownNameGivesNull)
{
    MakeAwakeManager();
    ReportCapture reports;
    // ScriptingObjectNew gives the managed object; its constructor is run separately by Construct,
    // as a script's new expression would do. The instance id and native pointer are checked after
    // that second step.
    auto* made =
        static_cast<api::ScriptableObject*>(ScriptingObjectNew(ApiClass("OxlenEngine", "ScriptableObject")));
    made->Construct();
    EXPECT_NE(made->GetInstanceID(), 0);
    EXPECT_NE(made->GetCachedPtr(), nullptr);
    reports.ExpectReports({"ScriptableObject.CreateInstance"});

    EXPECT_EQ(api::ScriptableObject::CreateInstance(Str("Missing")), nullptr);
    reports.ExpectTexts(
        ElementsAre("Instance of Missing couldn't be created because there is no script with that name."));
    EXPECT_EQ(api::ScriptableObject::CreateInstanceOfType(nullptr), nullptr);
}

// The answer of the function below. A binding is a plain function pointer and cannot capture a
// local, so the test passes the value through this global.
int32_t g_Platform = 0;
// The address is registered as a const void*, so the compiler cannot check the signature. It has
// to be kept equal to what the get_platform slot calls: no arguments and an int32_t result.
int32_t StandInPlatform()
{
    return g_Platform;
}

TEST_F(SystemClassTest, MobilePlatformsAreExactlyTheMobileSet)
{
    // Registering and clearing belong together. If an earlier call had already filled the slot,
    // the new registration alone would change nothing.
    RegisterBinding("OxlenEngine.Application::get_platform", reinterpret_cast<const void*>(&StandInPlatform));
    ForgetResolvedSystemSlots(api::ApplicationBindingSlots());
    std::set<int32_t> mobile = {8, 11, 21, 22, 23, 26, 30};
    // Runs past both ends of the set, so every other code from -1 to 40 must be refused as well: 8
    // gives true, while 7, 9 and 10 give false.
    for (int32_t platform = -1; platform <= 40; ++platform)
    {
        g_Platform = platform;
        EXPECT_EQ(api::Application::get_isMobilePlatform(), mobile.count(platform) == 1) << platform;
    }
}

// Uses the ordinary native. If the replacement from the test above were still in place this would
// fail, since its global was last set to 40, which is not a mobile code.
TEST_F(SystemClassTest, ThisPlayerIsAMobilePlatformOfTheHandheldKind)
{
    EXPECT_TRUE(api::Application::get_isMobilePlatform());
    EXPECT_EQ(api::SystemInfo::get_deviceType(), api::DeviceType::Handheld);
}

// Reads the facts twice: from freshly reset capabilities, where the memory size is 16 and both
// texts are empty, and then while a GLES device exists. The values are copied into locals first
// and compared only after the device, the context and the capabilities have been put away.
TEST_F(SystemClassTest, ScriptsReadTheGraphicsFactsOfTheRealDeviceAndTheDefaultsBeforeIt)
{
    ResetGfxCaps();
    EXPECT_EQ(api::SystemInfo::get_graphicsMemorySize(), 16);
    EXPECT_EQ(Text(api::SystemInfo::get_graphicsDeviceName()), "");
    EXPECT_EQ(Text(api::SystemInfo::get_graphicsDeviceVersion()), "");

    GlesTestShell shell;
    OXLEN_REQUIRE_DISPLAY(shell.context != nullptr);
    // Installs the shell for this scope and takes it out again at its end. It is declared after
    // the shell, so it is destroyed before the shell is.
    ScopedService<ShellBridge> installed(&shell);
    // A GL call works on the thread's current context, so the context has to be current before the
    // device is created.
    EAGLContext::SetCurrentContext(shell.context.get());
    GfxDeviceGLES* device = CreateGfxDeviceGLES(2);
    ASSERT_NE(device, nullptr);
    const std::string name = Text(api::SystemInfo::get_graphicsDeviceName());
    const std::string version = Text(api::SystemInfo::get_graphicsDeviceVersion());
    const int32_t memory = api::SystemInfo::get_graphicsMemorySize();
    // The device goes while its context is still current, because releasing GL objects needs one.
    // The capabilities are reset last, so the next test does not read this device's facts.
    OXLEN_DELETE(device, kMemGfxDevice);
    EAGLContext::SetCurrentContext(nullptr);
    ResetGfxCaps();

    // rfind with position 0 can match only at the start, which makes this a prefix test. It
    // expects the software renderer llvmpipe, so the test fails on a machine whose context comes
    // from a hardware driver.
    EXPECT_EQ(name.rfind("llvmpipe", 0), 0u) << name;
    EXPECT_EQ(version.rfind("OpenGL ES 3.2 ", 0), 0u) << version;
    // The expected size is physical memory rounded up to a power of two, then divided by four.
    // With 3000 MB that is 4096 / 4 = 1024; with exactly 4096 MB it is 1024 too.
    EXPECT_EQ(memory, static_cast<int32_t>(std::bit_ceil(GetPhysicalMemoryMB()) / 4));
}

TEST_F(SystemClassTest, LayerNamesAndMasks)
{
    // Layer 9 is added by the test, so the lookups cover both a built-in name and one from the
    // project's own range. An unknown name gives -1.
    m_Tags->RegisterLayer(9, "Pickups");
    EXPECT_EQ(api::LayerMask::NameToLayer(Str("UI")), 5);
    EXPECT_EQ(api::LayerMask::NameToLayer(Str("Pickups")), 9);
    EXPECT_EQ(api::LayerMask::NameToLayer(Str("Nowhere")), -1);
    EXPECT_EQ(Text(api::LayerMask::LayerToName(9)), "Pickups");

    // "Default" adds no bit, so the first mask is just 1 << 5 for "UI". An unknown name is not
    // skipped: its -1 ends up as bit 31, which is what a shift gives when just the low five bits
    // of the count are used. Bits are or-ed, so a repeated "UI" with layer 9 gives 0x20 | 0x200 =
    // 0x220, not a sum.
    struct Case
    {
        std::initializer_list<const char*> names;
        uint32_t mask;
    } cases[] = {
        {{"Default", "UI"}, 0x20u},
        {{"Nowhere"}, 0x80000000u},
        {{}, 0u},
        {{"UI", "Pickups", "UI"}, 0x220u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<uint32_t>(api::LayerMask::GetMask(Names(c.names))), c.mask);
    // A null array raises, unlike the empty array above, whose mask is 0. The exception carries no
    // message, hence nothing after the colon.
    EXPECT_EQ(RaisedBy([] { api::LayerMask::GetMask(nullptr); }), "System.NullReferenceException: ");
}

TEST_F(SystemClassTest, ALayerOutsideTheRangeIsReportedAndHasNoName)
{
    // The two values just outside the valid indices 0 to 31.
    for (int32_t layer : {32, -1})
    {
        // Made anew for each layer, so the count of one applies to that layer alone.
        ReportCapture reports;
        EXPECT_EQ(Text(api::LayerMask::LayerToName(layer)), "");
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text, "Layer index out of bounds");
    }
}

// An id that no layer has gives the same 0 as the default layer, so callers cannot use the value
// to find out whether an id exists.
TEST_F(SystemClassTest, SortingLayerValuesOfTheDefaultAndUnknownIdsAreZero)
{
    EXPECT_EQ(api::SortingLayer::GetLayerValueFromID(0), 0);
    EXPECT_EQ(api::SortingLayer::GetLayerValueFromID(12345), 0);
}

// The model can be overridden through an environment variable, which is removed right after the
// read because it would otherwise affect the whole process. The texts that depend on the host are
// compared with the functions of the device layer instead of with literals.
TEST_F(SystemClassTest, DeviceFactsComeFromTheDeviceLayer)
{
    ::setenv("OXLEN_DEVICE_MODEL", "iPhone7,2", 1);
    EXPECT_EQ(Text(api::SystemInfo::get_deviceModel()), "iPhone7,2");
    ::unsetenv("OXLEN_DEVICE_MODEL");
    EXPECT_EQ(Text(api::SystemInfo::get_operatingSystem()), GetOperatingSystemText());
    EXPECT_EQ(Text(api::SystemInfo::get_processorType()), GetProcessorTypeText());
    EXPECT_GE(api::SystemInfo::get_processorCount(), 1);
    EXPECT_GT(api::SystemInfo::get_systemMemorySize(), 0);
    EXPECT_FALSE(Text(api::SystemInfo::get_deviceName()).empty());
    std::string identifier = Text(api::SystemInfo::get_deviceUniqueIdentifier());
    // 36 characters is the length of a UUID in text form: 32 hexadecimal digits and four hyphens.
    // The second read must give the same text, so the identifier may not be made anew on each
    // call.
    EXPECT_EQ(identifier.size(), 36u) << identifier;
    EXPECT_EQ(Text(api::SystemInfo::get_deviceUniqueIdentifier()), identifier);
}

// The order is part of the contract: hide, then lock; unlock, then show. ElementsAre compares the
// whole recorded list, so an extra or swapped call fails too.
TEST_F(SystemClassTest, TheCursorLockHidesBeforeLockingAndFreesBeforeShowing)
{
    RecordingScreen screen;
    api::Screen::SetCursorLocked(true);
    api::Screen::SetCursorLocked(false);
    EXPECT_THAT(RecordingScreen::Calls(), ElementsAre("hidden", "lock 1", "lock 0", "visible"));
}

TEST_F(SystemClassTest, AChangedVSyncCountReissuesTheScreenRequestOnce)
{
    RecordingScreen screen;
    // The engine's class, not the script-facing one of the same name in api. The test changes the
    // setting through the script class and reads it back from this object.
    auto* quality = Produce<::QualitySettings>();
    quality->Reset();
    SetManagerInSlot(kQualitySettingsSlot, quality);
    const int32_t current = quality->GetCurrent().vSyncCount;

    // Setting the value that is already there must not disturb the screen.
    api::QualitySettings::set_vSyncCount(current);
    EXPECT_TRUE(RecordingScreen::Calls().empty());

    // Picks a value that differs from the current one whatever the defaults are: 1 becomes 2, and
    // anything else becomes 1. The single request repeats the screen's present size, mode and
    // rate.
    api::QualitySettings::set_vSyncCount(current == 1 ? 2 : 1);
    EXPECT_THAT(RecordingScreen::Calls(), ElementsAre("request 640x960 0 60"));
    EXPECT_EQ(quality->GetCurrent().vSyncCount, current == 1 ? 2 : 1);

    // A pending request's values are the ones re-issued.
    RecordingScreen::Calls().clear();
    // This request is recorded as well, so the list is cleared again before the step under test.
    screen.Manager().RequestResolution(320, 480, 1, 30);
    RecordingScreen::Calls().clear();
    // The count is 1 or 2 at this point, so 0 is certain to be a change.
    api::QualitySettings::set_vSyncCount(0);
    EXPECT_THAT(RecordingScreen::Calls(), ElementsAre("request 320x480 1 30"));
    EXPECT_EQ(api::QualitySettings::get_antiAliasing(), quality->GetCurrent().antiAliasing);
    // The fixture's TearDown empties just the tag manager slot, so this one is emptied here.
    SetManagerInSlot(kQualitySettingsSlot, nullptr);
}

// Color space inputs that a test can change between calls. The defaults describe a player without
// settings.
struct StandInColorSpaceSources : ColorSpaceSources
{
    bool exist = false;
    int32_t colorSpace = 0;
    bool srgb = false;

    bool PlayerSettingsExist() const override { return exist; }
    int32_t GetPlayerSettingsColorSpace() const override { return colorSpace; }
    bool GraphicsSupportsSRGB() const override { return srgb; }
};

TEST_F(SystemClassTest, TheActiveColorSpaceFollowsThePlayerSettings)
{
    // Nothing has been installed yet, and the getter must cope with the empty slot by answering
    // Uninitialized.
    EXPECT_EQ(api::QualitySettings::get_activeColorSpace(), api::ColorSpace::Uninitialized);
    StandInColorSpaceSources sources;
    ServiceSlot<const ColorSpaceSources>::Install(&sources);
    // Linear needs all three inputs: settings that exist, color space 1 and sRGB support. Without
    // settings the answer is Uninitialized even though the other two are present, and without sRGB
    // support a request for linear falls back to Gamma.
    struct Case
    {
        bool exist;
        int32_t colorSpace;
        bool srgb;
        api::ColorSpace expected;
    } cases[] = {
        {false, 1, true, api::ColorSpace::Uninitialized},
        {true, 1, true, api::ColorSpace::Linear},
        {true, 0, true, api::ColorSpace::Gamma},
        {true, 1, false, api::ColorSpace::Gamma},
    };
    for (const Case& c : cases)
    {
        // The installed object is changed in place, so the getter has to read its sources on each
        // call; a remembered answer would fail from the second row on.
        sources.exist = c.exist;
        sources.colorSpace = c.colorSpace;
        sources.srgb = c.srgb;
        EXPECT_EQ(api::QualitySettings::get_activeColorSpace(), c.expected)
            << c.exist << c.colorSpace << c.srgb;
    }
    // The slot holds the address of a local, so it has to be emptied before the function returns.
    ServiceSlot<const ColorSpaceSources>::Install(nullptr);
}

// The constructor helper's arguments as a stand-in native received them.
struct OpenedKeyboard
{
    // A copy, because the native receives just a pointer to a record that belongs to its caller.
    keyboard_natives::ConstructorArguments arguments;
    std::string text;
    std::string placeholder;
};
// Keeps its contents from one test to the next, so a test clears it before opening keyboards.
std::vector<OpenedKeyboard> g_Opened;

// Replaces the native that would open a keyboard. The UTF-8 temporaries live until the push_back
// statement ends, by which time the std::string members have copied their text.
void RecordConstructorHelper(ScriptingObject*, const keyboard_natives::ConstructorArguments* arguments,
                             BindingString text, BindingString placeholder)
{
    g_Opened.push_back(
        {*arguments, BindingString::ToUtf8(text).c_str(), BindingString::ToUtf8(placeholder).c_str()});
}

TEST_F(SystemClassTest, KeyboardOverloadsFillTheArgumentRecordAndTheMissingValues)
{
    RegisterBinding("OxlenEngine.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper",
                    reinterpret_cast<const void*>(&RecordConstructorHelper));
    ForgetResolvedSystemSlots(api::KeyboardBindingSlots());
    g_Opened.clear();
    using Type = api::TouchScreenKeyboardType;
    // Each overload leaves out more or fewer trailing arguments; those left out must arrive as 0,
    // and an omitted placeholder as an empty text. The flags are chosen to differ between calls,
    // so two swapped fields would show.
    api::TouchScreenKeyboard::OpenPlain(Str("a"), Type::NumberPad, false, false);
    api::TouchScreenKeyboard::OpenWithoutPlaceholder(Str("b"), Type::URL, true, false, true);
    api::TouchScreenKeyboard::Open(Str("c"), Type::EmailAddress, false, true, false, true, Str("hint"));
    ASSERT_EQ(g_Opened.size(), 3u);
    // Lists the fields in the order of the script parameters. The third call, for example, passes
    // false, true, false, true and must give 7, 0, 1, 0, 1, where 7 is the value of EmailAddress.
    auto record = [](const OpenedKeyboard& opened)
    {
        const keyboard_natives::ConstructorArguments& a = opened.arguments;
        return std::vector<uint32_t>{a.keyboardType, a.autocorrection, a.multiline, a.secure, a.alert};
    };
    EXPECT_THAT(record(g_Opened[0]), ElementsAre(4u, 0u, 0u, 0u, 0u));
    EXPECT_EQ(g_Opened[0].placeholder, "");
    EXPECT_THAT(record(g_Opened[1]), ElementsAre(3u, 1u, 0u, 1u, 0u));
    EXPECT_EQ(g_Opened[1].placeholder, "");
    EXPECT_THAT(record(g_Opened[2]), ElementsAre(7u, 0u, 1u, 0u, 1u));
    EXPECT_EQ(g_Opened[2].text, "c");
    EXPECT_EQ(g_Opened[2].placeholder, "hint");
}

// A 320 x 480 key window holding the engine's main view, for the shell's keyboard.
class KeyboardScriptTest : public SystemClassTest
{
protected:
    // The view is placed in the window and the window shown before the view is announced as the
    // engine's main view, so the keyboard finds a complete hierarchy.
    void SetUp() override
    {
        SystemClassTest::SetUp();
        window.AddSubview(&mainView);
        window.MakeKeyAndVisible();
        SetMainGameView(&mainView);
    }
    // The keyboard delegate is destroyed while window and view still exist. The main view is a
    // member of this fixture, so the global reference to it is dropped before the fixture goes
    // away.
    void TearDown() override
    {
        KeyboardDelegate::Destroy();
        SetMainGameView(nullptr);
        SystemClassTest::TearDown();
    }

    UIWindow window{{{0.0, 0.0}, {320.0, 480.0}}};
    UIView mainView{{{0.0, 0.0}, {320.0, 480.0}}};
};

// Follows one keyboard through its life. While the native record exists, the fields given to Open
// and later changes can be read back; once Finalize has dropped it, reads give defaults and writes
// do nothing.
TEST_F(KeyboardScriptTest, AKeyboardKeepsItsRecordUntilDestroyedAndAnswersDefaultsAfterwards)
{
    api::TouchScreenKeyboard::set_hideInput(true);
    api::TouchScreenKeyboard* keyboard = api::TouchScreenKeyboard::Open(
        Str("start"), api::TouchScreenKeyboardType::NumberPad, true, false, true, false, Str("hint"));
    ScriptKeyboardRecord* record = keyboard_natives::RecordOf(keyboard);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->keyboardType, 4);
    EXPECT_EQ(record->autocorrection, 1);
    EXPECT_EQ(record->secure, 1);
    EXPECT_EQ(record->placeholder, "hint");
    EXPECT_EQ(Text(keyboard->get_text()), "start");
    keyboard->set_text(Str("typed"));
    EXPECT_EQ(Text(keyboard->get_text()), "typed");
    keyboard->set_active(true);
    EXPECT_TRUE(keyboard->get_active());
    EXPECT_FALSE(keyboard->get_done());
    EXPECT_FALSE(keyboard->get_wasCanceled());

    // Called directly instead of waiting for the collector. It clears m_Ptr, which is what the
    // later calls and the second Finalize must recognise.
    keyboard->Finalize();
    EXPECT_EQ(keyboard->m_Ptr, nullptr);
    EXPECT_EQ(Text(keyboard->get_text()), "");
    EXPECT_FALSE(keyboard->get_active());
    keyboard->set_text(Str("ignored"));
    keyboard->set_active(false);
    keyboard->Finalize();
    // The shell's own text outlives the script object and shows that the late set_text did not get
    // through: it is still "typed", not "ignored".
    EXPECT_EQ(KeyboardGetText(), "typed");
}

// Checks the native gradient behind a newly constructed script object, then that finalizing twice
// frees it once, and last the constructors of the two key structs.
TEST_F(SystemClassTest, AGradientStartsWithTheDefaultKeysAndIsFreedOnce)
{
    auto* gradient = static_cast<api::Gradient*>(ScriptingObjectNew(ApiClass("OxlenEngine", "Gradient")));
    gradient->Construct();
    GradientNEW* native = gradient_natives::GradientOf(gradient);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->m_NumColorKeys, 2);
    EXPECT_EQ(native->m_NumAlphaKeys, 2);
    // Key times are stored as integers from 0 to 65535, so the two default keys stand at the start
    // and the end of the 0 to 1 range.
    EXPECT_EQ(native->m_ColorTimes[0], 0);
    EXPECT_EQ(native->m_ColorTimes[1], 65535);
    EXPECT_EQ(native->m_AlphaTimes[1], 65535);
    for (int key = 0; key < 2; ++key)
        EXPECT_EQ(native->m_Keys[key], ColorRGBA32(255, 255, 255, 255)) << key;
    gradient->Finalize();
    EXPECT_EQ(gradient->m_Ptr, nullptr);
    // The first call has set m_Ptr to null, and the second must take that as nothing left to free.
    gradient->Finalize();

    api::GradientColorKey colorKey{};
    colorKey.Construct(api::Color::get_red(), 0.25f);
    api::GradientAlphaKey alphaKey{};
    alphaKey.Construct(0.5f, 0.75f);
    // Exact comparison is fine for these floats, since 0.25, 0.5, 0.75 and 1 all have exact binary
    // forms.
    EXPECT_EQ(colorKey.color.r, 1.0f);
    EXPECT_EQ(colorKey.time, 0.25f);
    EXPECT_EQ(alphaKey.alpha, 0.5f);
    EXPECT_EQ(alphaKey.time, 0.75f);
}

// Addresses of natives at the moment they are freed. They serve as identities to compare and must
// not be dereferenced.
std::vector<void*> g_Freed;
// Notes the native first, because afterwards it is gone, and then calls the real cleanup so that
// the memory is released. An object whose native is already null adds no entry.
void CountingCleanup(ScriptingObject* self)
{
    if (void* native = gradient_natives::GradientOf(self))
        g_Freed.push_back(native);
    gradient_natives::Cleanup(self);
}

// Kept out of line so that the references live in a stack frame that is gone before the
// collection. Inlined, leftovers in the test's own frame or registers could keep the gradients
// alive.
[[gnu::noinline]] void MakeUnreachableGradients(ScriptingClass* gradientClass, int count)
{
    for (int i = 0; i < count; ++i)
        static_cast<api::Gradient*>(ScriptingObjectNew(gradientClass))->Construct();
}

TEST_F(SystemClassTest, CollectedGradientsFreeTheirNativeOnceOnTheFinalizerDrain)
{
    RegisterBinding("OxlenEngine.Gradient::Cleanup", reinterpret_cast<const void*>(&CountingCleanup));
    ForgetResolvedSystemSlots(api::GradientBindingSlots());
    g_Freed.clear();
    MakeUnreachableGradients(ApiClass("OxlenEngine", "Gradient"), 64);
    // The collection finds the unreachable gradients, and the drain afterwards runs their
    // finalizers. Both steps are needed before g_Freed can be read.
    ScriptingCollectGarbage();
    ScriptingRunPendingFinalizers();
    // Does not ask for all 64, since a collector may still see a stale reference to some of them.
    // What must hold is that no address was freed twice: the set has as many elements as the list.
    EXPECT_GT(g_Freed.size(), 0u);
    EXPECT_EQ(std::set<void*>(g_Freed.begin(), g_Freed.end()).size(), g_Freed.size());
}

// The chain is linked by hand as outer, middle, inner. The title passed in belongs to the
// outermost exception alone; each deeper one is reported separately under "Inner Exception: ".
TEST_F(SystemClassTest, TheExceptionChainIsLoggedOutermostFirstWithBothTitles)
{
    auto* inner = script_runtime::NewException(
        ScriptingClassFromName(ScriptingGetCorlib(), "System", "ArgumentException"), "innermost");
    auto* middle = script_runtime::NewException(
        ScriptingClassFromName(ScriptingGetCorlib(), "System", "NullReferenceException"), nullptr);
    auto* outer = script_runtime::NewException(
        ScriptingClassFromName(ScriptingGetCorlib(), "System", "Exception"), "outer");
    middle->innerException = inner;
    outer->innerException = middle;
    // A null message leaves out the colon as well, so the middle report ends with the class name.
    middle->message = nullptr;

    ReportCapture reports;
    api::UnhandledExceptionHandler::LogExceptionChain(Str("First: "), outer);
    ASSERT_TRUE(reports.ExpectReportCount(3));
    EXPECT_EQ(reports.Reports()[0].text, "First: System.Exception: outer");
    EXPECT_EQ(reports.Reports()[1].text, "Inner Exception: System.NullReferenceException");
    EXPECT_EQ(reports.Reports()[2].text, "Inner Exception: System.ArgumentException: innermost");
    for (const ReportCapture::Report& report : reports.Reports())
        EXPECT_EQ(report.mode, 0x4100u);
}

int g_NativeHandlerCalls = 0;
// Takes the place of a native that ends the process when called on the main thread, as the test
// further down shows; with the real one this test could not go on.
void CountNativeHandler()
{
    ++g_NativeHandlerCalls;
}

// Two calls on the same argument object. A thrown value that is not an exception gives no report,
// yet the native handler runs both times, so its count goes from 1 to 2.
TEST_F(SystemClassTest, HandleExceptionAlwaysReachesTheNativeHandlerButLogsOnlyExceptions)
{
    RegisterBinding("OxlenEngine.UnhandledExceptionHandler::NativeUnhandledExceptionHandler",
                    reinterpret_cast<const void*>(&CountNativeHandler));
    ForgetResolvedSystemSlots(api::UnhandledExceptionBindingSlots());
    g_NativeHandlerCalls = 0;
    auto* arguments = static_cast<script_runtime::ScriptingUnhandledExceptionEventArgs*>(ScriptingObjectNew(
        ScriptingClassFromName(ScriptingGetCorlib(), "System", "UnhandledExceptionEventArgs")));

    ReportCapture reports;
    arguments->Construct(Str("not an exception"), true);
    api::UnhandledExceptionHandler::HandleException(nullptr, arguments);
    reports.ExpectNoReports();
    EXPECT_EQ(g_NativeHandlerCalls, 1);

    arguments->Construct(script_runtime::NewException(
                             ScriptingClassFromName(ScriptingGetCorlib(), "System", "Exception"), "ended"),
                         true);
    api::UnhandledExceptionHandler::HandleException(nullptr, arguments);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text,
              std::string(api::UnhandledExceptionHandler::kUnhandledTitle) + "System.Exception: ended");
    EXPECT_EQ(g_NativeHandlerCalls, 2);
}

TEST_F(SystemClassTest, TheNativeHandlerEndsTheProcessOnlyOnTheMainThread)
{
    // The threadsafe style starts the child by running the test binary again instead of just
    // forking, which matters if other threads exist. Exit code 1 is expected here on the main
    // thread; ScriptThreadTest covers a worker, where the process carries on.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(application_natives::NativeUnhandledExceptionHandler(), ::testing::ExitedWithCode(1), "");
}

// A script class whose static method ends its thread with an exception holding an inner one.
struct FailingThreadBody : ScriptingObject
{
    // Leaves through Raise and not by returning. Nothing on the new thread catches the exception,
    // so it ends up as an unhandled one.
    static void Fail()
    {
        auto* inner = script_runtime::NewException(
            ScriptingClassFromName(ScriptingGetCorlib(), "System", "ArgumentException"), "bad value");
        auto* outer = script_runtime::NewException(
            ScriptingClassFromName(ScriptingGetCorlib(), "System", "NotSupportedException"), "worker failed");
        outer->innerException = inner;
        script_runtime::Raise(outer);
    }
};

// Makes the class and its method known by name, since the test looks both up with text: "Tests",
// "FailingThreadBody" and "Fail".
void RegisterThreadTestImage(script_runtime::ImageBuilder& image)
{
    image.Class<FailingThreadBody, ScriptingObject>("Tests", "FailingThreadBody")
        .Method<&FailingThreadBody::Fail>("Fail");
}

// Builds on ScriptApiTest directly and adds an image of its own, Threads.dll, from which the test
// takes its thread body.
class ScriptThreadTest : public ScriptApiTest
{
protected:
    std::vector<script_runtime::ImageDefinition> TestImages() override
    {
        return {{"Threads.dll", &RegisterThreadTestImage}};
    }
};

TEST_F(ScriptThreadTest, AnExceptionEndingAScriptThreadReachesTheHandlerThereAndTheProcessGoesOn)
{
    // No script manager is woken in this fixture, so the handler is subscribed by hand.
    api::UnhandledExceptionHandler::RegisterUECatcher();
    ScriptingClass* body =
        ScriptingClassFromName(script_runtime::FindImage("Threads.dll"), "Tests", "FailingThreadBody");
    ReportCapture reports;
    script_runtime::ScriptThread thread;
    ASSERT_TRUE(thread.Start(ScriptingClassFindMethod(body, "Fail", 0), nullptr));
    // Joined before the reports are read, so the worker has finished writing them. There are two:
    // one for the exception and one for its inner exception.
    thread.Join();
    ASSERT_TRUE(reports.ExpectReportCount(2));
    EXPECT_EQ(reports.Reports()[0].text, "Unhandled Exception: System.NotSupportedException: worker failed");
    EXPECT_EQ(reports.Reports()[1].text, "Inner Exception: System.ArgumentException: bad value");
    // The same thread object runs again: the process went on.
    ASSERT_TRUE(thread.Start(ScriptingClassFindMethod(body, "Fail", 0), nullptr));
    thread.Join();
    // The capture is not reset between the runs, so two more reports make four.
    EXPECT_TRUE(reports.ExpectReportCount(4));
}

TEST_F(ScriptThreadTest, TheDomainEventRefusesAnotherDelegateClassAndRemovesAHandler)
{
    script_runtime::ScriptingAppDomain* domain = script_runtime::ScriptingAppDomain::get_CurrentDomain();
    ASSERT_NE(domain, nullptr);
    EXPECT_EQ(domain, script_runtime::ScriptingAppDomain::get_CurrentDomain());
    api::UnhandledExceptionHandler::RegisterUECatcher();
    ScriptingDelegate* registered = domain->unhandledException;
    ASSERT_NE(registered, nullptr);

    // A valid delegate of the wrong class. The event checks the class when a handler is added, so
    // the mistake surfaces there and not when an exception is being handled.
    auto* other = api::LogCallback::FromNative([](const char*, const char*, int32_t) {});
    EXPECT_EQ(RaisedBy([&] { domain->add_UnhandledException(other); }),
              "System.InvalidCastException: Cannot cast from source type 'LogCallback' to destination type "
              "'System.UnhandledExceptionEventHandler'.");
    // Taking out the one registered handler leaves null, the state in which the code below must
    // fall back to plain logging.
    domain->remove_UnhandledException(registered);
    EXPECT_EQ(domain->unhandledException, nullptr);

    // Without a handler the exception is logged as any unhandled one.
    ConsoleCapture console;
    script_runtime::RaiseUnhandledExceptionEvent(
        script_runtime::NewException(ScriptingClassFromName(ScriptingGetCorlib(), "System", "Exception"),
                                     "lost"),
        true);
    EXPECT_NE(console.All().find("Exception: lost"), std::string::npos) << console.All();
}
} // namespace
