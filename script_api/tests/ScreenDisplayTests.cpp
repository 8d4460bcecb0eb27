/*
 * Checks what the script-facing screen and display calls forward to the native side and what they
 * hand back. The Screen tests run over a RecordingScreen and inspect its call list and pending
 * values, while the Display tests install a DisplayShell as the ShellBridge service and look at
 * which screen pointer reached it. Some tests also put a plain function behind a display native
 * through RegisterBinding, and the fixture empties the display slots again on teardown. Such
 * functions carry no state of their own, so they record into file-wide variables that have to be
 * reset before a test reads them.
 */
#include "Runtime/platform_ios/entry/QuietShellBridge.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "artifacts/generated/common/runtime/DisplayNatives.h"
#include "script_api/application/LogCallback.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/screen/Display.h"
#include "script_api/screen/Gizmos.h"
#include "script_api/screen/Screen.h"
#include "script_api/serialization/ScriptAnnotations.h"
#include "support/RecordingScreenManager.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using ::testing::ElementsAre;

class ScreenScriptTest : public ScriptApiTest
{
protected:
    // Constructed after the ScriptApiTest base and destroyed before it, so the recorder exists for
    // SetUp, the test body and TearDown.
    RecordingScreen screen;
};

TEST_F(ScreenScriptTest, ResolutionRequestsAndTheScreenFacts)
{
    // The variant without a rate is recorded with a rate of 0, and the full-screen flag is written
    // as 1 or 0. That is why 800 x 600 with true reads "request 800x600 1 0".
    api::Screen::SetResolutionWithoutRefreshRate(800, 600, true);
    api::Screen::SetResolution(1024, 768, false, 50);
    EXPECT_THAT(RecordingScreen::Calls(), ElementsAre("request 800x600 1 0", "request 1024x768 0 50"));

    // Having no resolutions to offer still gives an array, of length zero and with Resolution as
    // its element class, so script code can loop over it without a null check.
    ScriptingArray* resolutions = api::Screen::get_resolutions();
    ASSERT_NE(resolutions, nullptr);
    EXPECT_EQ(resolutions->length, 0u);
    EXPECT_EQ(resolutions->GetClass()->elementClass, ApiClass("OxlenEngine", "Resolution"));
    // The two requests above do not show here: the current resolution is still 640 x 960 at 60,
    // not 1024 x 768 at 50, because a request alone changes nothing that is reported.
    api::Resolution current = api::Screen::get_currentResolution();
    EXPECT_EQ(current.m_Width, 640);
    EXPECT_EQ(current.m_Height, 960);
    EXPECT_EQ(current.m_RefreshRate, 60);
    EXPECT_EQ(api::Screen::get_width(), 640);
    EXPECT_EQ(api::Screen::get_height(), 960);
    EXPECT_EQ(api::Screen::get_dpi(), 326.0f);
    EXPECT_EQ(api::Screen::get_orientation(), api::ScreenOrientation::Portrait);
    EXPECT_FALSE(api::Screen::get_fullScreen());
}

// A pending value of -1 means that no request for the flag is waiting, in which case the setter
// compares with the current flag, false here. A setter call that changes nothing must leave the
// pending value alone, so {-1, false} stays at -1 instead of becoming 0.
TEST_F(ScreenScriptTest, FullScreenIsComparedWithThePendingRequestElseTheCurrentFlag)
{
    struct Case
    {
        int32_t pending;
        bool value;
        int32_t pendingAfter;
    } cases[] = {
        {-1, false, -1}, // equals the current flag: nothing
        {-1, true, 1},   // differs from the current flag
        {0, true, 1},    // replaces a pending false
        {1, true, 1},    // equals the pending request: nothing
        {1, false, 0},   // replaces a pending true although the current flag is false
    };
    for (const Case& c : cases)
    {
        // Sets the row's starting state through the manager, not through the setter under test.
        // The two -1 rows come first, while no flag is pending yet, so no row relies on -1
        // clearing an earlier request. Keep that order when adding rows.
        screen.Manager().RequestResolution(-1, -1, c.pending, -1);
        api::Screen::set_fullScreen(c.value);
        EXPECT_EQ(screen.Manager().GetPendingFullScreen(), c.pendingAfter) << c.pending << " " << c.value;
    }
}

TEST_F(ScreenScriptTest, AutorotationSettersAddAndRemoveTheirBitAndTellTheShellEachTime)
{
    api::Screen::set_autorotateToPortrait(true);
    api::Screen::set_autorotateToLandscapeLeft(true);
    api::Screen::set_autorotateToLandscapeRight(true);
    api::Screen::set_autorotateToPortraitUpsideDown(true);
    EXPECT_EQ(screen.Manager().GetAutorotationMask(), 15u);
    // Clearing portrait and landscape right takes 9 off the full mask of 15 and leaves 6, the bits
    // of landscape left and upside-down portrait.
    api::Screen::set_autorotateToPortrait(false);
    api::Screen::set_autorotateToLandscapeRight(false);
    EXPECT_EQ(screen.Manager().GetAutorotationMask(), 6u);
    // Four setters that add and two that remove make six: the shell hears about each setter call,
    // not once about the finished mask.
    EXPECT_EQ(screen.rotations, 6);
}

TEST_F(ScreenScriptTest, GizmosChangeNothingAndRaiseNothing)
{
    // Declared ahead of the calls so that it is already capturing when they run.
    ReportCapture reports;
    // RaisedBy gives an empty string when the function raises nothing.
    EXPECT_EQ(RaisedBy(
                  []
                  {
                      api::Gizmos::DrawLine({0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 3.0f});
                      api::Gizmos::DrawWireCube({1.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 2.0f});
                      api::Gizmos::set_color(api::Color::get_red());
                  }),
              "");
    // An exception, a report and a screen request are three separate ways to have an effect, so
    // each is ruled out on its own.
    reports.ExpectNoReports();
    EXPECT_TRUE(RecordingScreen::Calls().empty());
}

// A shell with one main screen whose surface measures 1136 x 640 and whose buffers are two markers.
class DisplayShell : public QuietShellBridge
{
public:
    // Handing out a single screen makes it the one that a display without a native pointer
    // resolves to.
    std::vector<const void*> AvailableScreens() override { return {&mainScreen}; }
    void DisplaySystemExtents(const void* screen, int32_t* width, int32_t* height) override
    {
        // The screen is noted as well as answered, so a test can tell both how often the shell was
        // asked and for which screen.
        queried.push_back(screen);
        *width = 1136;
        *height = 640;
    }
    void DisplayRenderingBuffers(const void* screen, RenderSurfaceBase** color,
                                 RenderSurfaceBase** depth) override
    {
        // Goes into the same list as the extents queries, so a test that mixes the two sees their
        // screens in one sequence.
        queried.push_back(screen);
        *color = reinterpret_cast<RenderSurfaceBase*>(&colorMarker);
        *depth = reinterpret_cast<RenderSurfaceBase*>(&depthMarker);
    }
    void RequestDisplayResolution(const void* screen, int32_t width, int32_t height) override
    {
        requests.push_back({screen, width, height});
    }

    struct Request
    {
        const void* screen;
        int32_t width;
        int32_t height;
    };
    int mainScreen = 0;
    // Absent from AvailableScreens, so a display gets here only through its own native pointer.
    int otherScreen = 0;
    // The two markers are ints posing as surfaces. Only their addresses may be compared; reading
    // them through a RenderSurfaceBase pointer would be invalid.
    int colorMarker = 0;
    int depthMarker = 0;
    std::vector<const void*> queried;
    std::vector<Request> requests;
};

// One entry per activation, holding display, width, height and rate in that order. The element
// type is intptr_t so that the pointer fits beside the numbers.
std::vector<std::vector<intptr_t>> g_Activations;
// Registered by address as an untyped pointer, so the compiler cannot check its parameters against
// the native it replaces. A change to that native's parameters has to be repeated here by hand.
void RecordActivation(void* display, int32_t width, int32_t height, int32_t refreshRate)
{
    g_Activations.push_back({reinterpret_cast<intptr_t>(display), width, height, refreshRate});
}

class DisplayScriptTest : public ScriptApiTest
{
protected:
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        // The test framework builds a new fixture for each test but leaves file-wide variables as
        // they are, so the list would otherwise keep the entries of an earlier test.
        g_Activations.clear();
    }
    void TearDown() override
    {
        // A function registered by a test is dropped here, before the base teardown, so that
        // RecordActivation or AnswerRelativeMouse does not answer in a later test.
        for (api::NamedBindingSlot& slot : api::DisplayBindingSlots())
            slot.slot.function = nullptr;
        ScriptApiTest::TearDown();
    }

    // Must stand before installed, which holds its address. Members are destroyed in reverse
    // order, so the service scope ends while the shell still exists.
    DisplayShell shell;
    ScopedService<ShellBridge> installed{&shell};
};

TEST_F(DisplayScriptTest, TheListHoldsOneDefaultDisplayThatIsTheMainOne)
{
    ScriptingArrayOf<api::Display*>* displays = api::Display::get_displays();
    ASSERT_NE(displays, nullptr);
    ASSERT_EQ(displays->length, 1u);
    EXPECT_EQ(api::Display::get_main(), (*displays)[0]);
    // The default display has a null native pointer; the shell's main screen is looked up when a
    // value is asked for, as the extents test shows.
    EXPECT_EQ(api::Display::get_main()->nativeDisplay, nullptr);
    EXPECT_EQ(api::Display::onDisplaysUpdated, nullptr);
}

TEST_F(DisplayScriptTest, ExtentsAskTheBridgeOncePerValueForTheMainScreen)
{
    api::Display* display = api::Display::get_main();
    EXPECT_EQ(display->get_renderingWidth(), 1136);
    EXPECT_EQ(display->get_renderingHeight(), 640);
    // Rendering extents come from the same DisplaySystemExtents call as the system ones. Each
    // getter makes its own query and uses one half of the answer, so two getters leave two entries
    // and nothing is cached between them.
    EXPECT_EQ(shell.queried.size(), 2u);
    EXPECT_EQ(display->get_systemWidth(), 1136);
    EXPECT_EQ(display->get_systemHeight(), 640);
    EXPECT_THAT(shell.queried,
                ElementsAre(&shell.mainScreen, &shell.mainScreen, &shell.mainScreen, &shell.mainScreen));

    // A display the shell handed out is asked for itself.
    auto* other = static_cast<api::Display*>(ScriptingObjectNew(ApiClass("OxlenEngine", "Display")));
    other->ConstructWithPointer(&shell.otherScreen);
    // The returned width is ignored; the call is made for the screen pointer it leaves at the end
    // of the queried list.
    other->get_systemWidth();
    EXPECT_EQ(shell.queried.back(), &shell.otherScreen);
}

TEST_F(DisplayScriptTest, BuffersCarryOnlyTheNativePointer)
{
    api::RenderBuffer color = api::Display::get_main()->get_colorBuffer();
    api::RenderBuffer depth = api::Display::get_main()->get_depthBuffer();
    // The marker's address comes through unchanged while the instance ID stays 0, which leaves the
    // pointer as the only thing that tells the two buffers apart.
    EXPECT_EQ(color.m_BufferPtr, &shell.colorMarker);
    EXPECT_EQ(color.m_RenderTextureInstanceID, 0);
    EXPECT_EQ(depth.m_BufferPtr, &shell.depthMarker);
    EXPECT_EQ(depth.m_RenderTextureInstanceID, 0);
}

TEST_F(DisplayScriptTest, ActivationAndParametersAndTheRenderingResolution)
{
    // The native is found by this full name, and it has to be registered before either activation
    // below for the calls to be recorded.
    RegisterBinding("OxlenEngine.Display::ActivateDisplayImpl",
                    reinterpret_cast<const void*>(&RecordActivation));
    auto* other = static_cast<api::Display*>(ScriptingObjectNew(ApiClass("OxlenEngine", "Display")));
    other->ConstructWithPointer(&shell.otherScreen);
    api::Display::get_main()->Activate();
    other->ActivateWithParams(1280, 720, 30);
    // Activate passes a size of 0 x 0 and a rate of 60, and the main display's null pointer is
    // handed over as it is, giving {0, 0, 0, 60}. Here the pointer is not resolved to the main
    // screen, unlike in the shell queries.
    EXPECT_THAT(
        g_Activations,
        ElementsAre(std::vector<intptr_t>{0, 0, 0, 60},
                    std::vector<intptr_t>{reinterpret_cast<intptr_t>(&shell.otherScreen), 1280, 720, 30}));

    // This test registers no function for SetParams, so the call only has to return. The request
    // count below also shows that it does not turn into a resolution request.
    other->SetParams(1, 2, 3, 4);
    api::Display::get_main()->SetRenderingResolution(960, 540);
    other->SetRenderingResolution(640, 360);
    ASSERT_EQ(shell.requests.size(), 2u);
    // For a resolution request the main display's null pointer is resolved to the shell's main
    // screen before the shell is called.
    EXPECT_EQ(shell.requests[0].screen, &shell.mainScreen);
    EXPECT_EQ(shell.requests[0].width, 960);
    EXPECT_EQ(shell.requests[1].screen, &shell.otherScreen);
    EXPECT_EQ(shell.requests[1].height, 360);

    // Starting at 7 proves that the outputs are written: with no function registered for this
    // native it returns 0 and sets both coordinates to 0.
    int32_t x = 7;
    int32_t y = 7;
    EXPECT_EQ(display_natives::RelativeMouseAtImpl(100, 200, &x, &y), 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

int g_Updates = 0;
void CountUpdate()
{
    ++g_Updates;
}

TEST_F(DisplayScriptTest, TheUpdateDelegateCombinesRemovesAndRefusesAnotherClass)
{
    ScriptingClass* updated = script_runtime::ClassOf<api::DisplaysUpdatedDelegate>();
    // The delegate keeps its function as an untyped pointer, and this thunk casts it back to its
    // real type before calling it. CountUpdate takes no arguments and returns nothing, so the
    // argument array is ignored and the result is null.
    auto native = [](void* function, void**) -> ScriptingObject*
    {
        reinterpret_cast<void (*)()>(function)();
        return nullptr;
    };
    auto* handler = static_cast<api::DisplaysUpdatedDelegate*>(
        api::Delegate::FromNativeFunction(updated, reinterpret_cast<void*>(&CountUpdate), native));
    g_Updates = 0;
    // Adding the same handler twice keeps two entries, so one Invoke takes the count from 0 to 2.
    // Removing it once takes out one entry only, and the next Invoke brings the count to 3.
    api::Display::add_onDisplaysUpdated(handler);
    api::Display::add_onDisplaysUpdated(handler);
    api::Display::onDisplaysUpdated->Invoke();
    EXPECT_EQ(g_Updates, 2);
    api::Display::remove_onDisplaysUpdated(handler);
    api::Display::onDisplaysUpdated->Invoke();
    EXPECT_EQ(g_Updates, 3);
    api::Display::remove_onDisplaysUpdated(handler);
    // Taking out the last entry leaves null instead of an empty delegate, so code that invokes the
    // field has to test it first.
    EXPECT_EQ(api::Display::onDisplaysUpdated, nullptr);

    // The cast only gets the wrong object past the C++ type check. The object keeps its script
    // class, and that is what add_onDisplaysUpdated compares.
    auto* other = reinterpret_cast<api::DisplaysUpdatedDelegate*>(
        api::LogCallback::FromNative([](const char*, const char*, int32_t) {}));
    EXPECT_EQ(RaisedBy([&] { api::Display::add_onDisplaysUpdated(other); }),
              "System.InvalidCastException: Cannot cast from source type 'LogCallback' to destination type "
              "'DisplaysUpdatedDelegate'.");
    // The refusal comes before anything is stored, so the field is still null.
    EXPECT_EQ(api::Display::onDisplaysUpdated, nullptr);
}
} // namespace

namespace
{
std::vector<std::vector<int32_t>> g_MouseQueries;
// The offsets of 100 and 200 make the answers differ from the inputs and from each other, so
// swapped or unwritten outputs would show.
int32_t AnswerRelativeMouse(int32_t x, int32_t y, int32_t* relativeX, int32_t* relativeY)
{
    g_MouseQueries.push_back({x, y});
    *relativeX = x + 100;
    *relativeY = y + 200;
    return 1;
}

TEST_F(DisplayScriptTest, RelativeMouseAtTruncatesTheCoordinatesAndReturnsTheOutputsAndTheDisplay)
{
    g_MouseQueries.clear();
    RegisterBinding("OxlenEngine.Display::RelativeMouseAtImpl",
                    reinterpret_cast<const void*>(&AnswerRelativeMouse));
    // 10.7 and 3.2 reach the native as 10 and 3, and come back as 110 and 203. The z of the result
    // is the native's return value 1, not the 5 that was passed in.
    api::Vector3 at = api::Display::RelativeMouseAt(api::Vector3{10.7f, 3.2f, 5.0f});
    // Negative input shows the direction of the rounding: -2.9 becomes -2, toward zero, where
    // rounding down would give -3.
    api::Display::RelativeMouseAt(api::Vector3{-2.9f, 0.5f, 0.0f});
    EXPECT_THAT(g_MouseQueries, ElementsAre(std::vector<int32_t>{10, 3}, std::vector<int32_t>{-2, 0}));
    EXPECT_EQ(at.x, 110.0f);
    EXPECT_EQ(at.y, 203.0f);
    EXPECT_EQ(at.z, 1.0f);
}

TEST_F(DisplayScriptTest, RecreatingTheListMakesNewDisplaysAndTheFirstOneMain)
{
    api::Display* before = api::Display::get_main();
    auto* addresses = static_cast<ScriptingArrayOf<void*>*>(
        script_runtime::AllocateArray(script_runtime::ClassOf<void*>(), 2));
    (*addresses)[0] = &shell.mainScreen;
    (*addresses)[1] = &shell.otherScreen;
    // Wraps each address in a Display of its own, in the order of the array.
    api::Display::RecreateDisplayList(addresses);
    ScriptingArrayOf<api::Display*>* displays = api::Display::get_displays();
    ASSERT_EQ(displays->length, 2u);
    EXPECT_EQ((*displays)[0]->nativeDisplay, &shell.mainScreen);
    EXPECT_EQ((*displays)[1]->nativeDisplay, &shell.otherScreen);
    EXPECT_EQ(api::Display::get_main(), (*displays)[0]);
    // The earlier main display is replaced, not updated, so a script that kept the old pointer now
    // holds an object outside the list.
    EXPECT_NE(api::Display::get_main(), before);

    // An empty list is stored; the main display stays and the missing first element raises.
    auto* none = static_cast<ScriptingArrayOf<void*>*>(
        script_runtime::AllocateArray(script_runtime::ClassOf<void*>(), 0));
    api::Display* main = api::Display::get_main();
    EXPECT_EQ(RaisedBy([&] { api::Display::RecreateDisplayList(none); }),
              "System.IndexOutOfRangeException: Index was outside the bounds of the array.");
    // The order inside the call shows here: the list is replaced first and its first element read
    // afterwards, so the raise comes too late to keep the old list of two.
    EXPECT_EQ(api::Display::get_displays()->length, 0u);
    EXPECT_EQ(api::Display::get_main(), main);
}

TEST_F(DisplayScriptTest, FiringTheUpdateCallsTheDelegateOnlyWhenOneIsSet)
{
    g_Updates = 0;
    // With no handler added the field is null, and firing must return without trying to invoke it.
    api::Display::FireDisplaysUpdated();
    EXPECT_EQ(g_Updates, 0);
    // Captures nothing, which is what lets the lambda convert to the plain function pointer that
    // FromNativeFunction takes.
    auto native = [](void* function, void**) -> ScriptingObject*
    {
        reinterpret_cast<void (*)()>(function)();
        return nullptr;
    };
    api::Display::add_onDisplaysUpdated(static_cast<api::DisplaysUpdatedDelegate*>(
        api::Delegate::FromNativeFunction(script_runtime::ClassOf<api::DisplaysUpdatedDelegate>(),
                                          reinterpret_cast<void*>(&CountUpdate), native)));
    api::Display::FireDisplaysUpdated();
    EXPECT_EQ(g_Updates, 1);
}
} // namespace
