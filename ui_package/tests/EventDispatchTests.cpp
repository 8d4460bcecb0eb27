/*
 * Checks how an event is sent to the handlers of one object or up a chain of parents.
 * RecordingHandler components write what they receive to the shared g_Trace, and the
 * g_AfterHandling hook lets a test act from inside a handler. Execute tells whether there was a
 * handler to send to, not whether it succeeded: exceptions from handlers go to the console, where
 * ConsoleCapture reads them.
 */
#include "Runtime/testsupport/ConsoleCapture.h"
#include "support/UIPackageFixture.h"
#include "ui_package/event_system/EventDispatch.h"

#include <gc/gc.h>
#include <gmock/gmock.h>

namespace
{
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using UIPackage::BaseEventData;
using UIPackage::EventDispatch;
using UIPackage::IPointerClickHandler;
using UIPackage::IPointerEnterHandler;
using UIPackage::PointerEventData;

class EventDispatchTest : public UIPackageTest
{
protected:
    void SetUp() override
    {
        UIPackageTest::SetUp();
        pointer = script_runtime::New<PointerEventData>();
        pointer->Construct(nullptr);
    }
    void TearDown() override
    {
        // The hook can hold references to a test's local variables, so it must be dropped before
        // another test dispatches anything.
        g_AfterHandling = nullptr;
        UIPackageTest::TearDown();
    }

    // Gives true when the target has an active handler for the click, even if that handler throws
    // or the record does not fit.
    bool Click(OxlenEngine::GameObject* target, BaseEventData* data)
    {
        return EventDispatch::Execute<IPointerClickHandler>(target, data,
                                                            EventDispatch::pointerClickHandler());
    }
    // Gives the object whose handlers took the click, or null when nobody from the root object
    // upwards has one.
    OxlenEngine::GameObject* ClickUp(OxlenEngine::GameObject* root)
    {
        return EventDispatch::ExecuteHierarchy<IPointerClickHandler>(root, pointer,
                                                                     EventDispatch::pointerClickHandler());
    }

    // One record serves all dispatches of a test, so a used mark set by one handler is visible to
    // the ones after it.
    PointerEventData* pointer = nullptr;
};

// The first handler marks the record used, the second is disabled and the third still runs. The
// trace therefore has two entries, the later with "(used)": the mark is information for handlers
// and does not stop the dispatch.
TEST_F(EventDispatchTest, EveryActiveHandlerRunsInComponentOrderEvenAfterOneUsedTheEvent)
{
    OxlenEngine::GameObject* target = NewObject("Target");
    Add<RecordingHandler>(target, "RecordingHandler")->useOnClick = true;
    Add<RecordingHandler>(target, "RecordingHandler")->set_enabled(false);
    Add<RecordingHandler>(target, "RecordingHandler");
    EXPECT_TRUE(Click(target, pointer));
    EXPECT_THAT(g_Trace, ElementsAre("Target:click", "Target:click (used)"));

    // This component is created bare, without a game object, and is still accepted for the click.
    // For the enter event it is refused, as it does not implement that interface.
    auto* plain = script_runtime::New<PlainClickComponent>();
    EXPECT_TRUE(EventDispatch::ShouldSendToComponent<IPointerClickHandler>(plain));
    EXPECT_FALSE(EventDispatch::ShouldSendToComponent<IPointerEnterHandler>(plain));
}

TEST_F(EventDispatchTest, InactiveAndDestroyedTargetsHaveNoHandlers)
{
    OxlenEngine::GameObject* hidden = NewObject("Hidden", nullptr, false);
    Add<RecordingHandler>(hidden, "RecordingHandler");
    OxlenEngine::GameObject* gone = NewObject("Gone");
    Add<RecordingHandler>(gone, "RecordingHandler");
    // The pointer to the destroyed object is used on purpose below. Inactive, destroyed and null
    // targets all give false, with no exception and nothing in the trace.
    OxlenEngine::Object::DestroyImmediateNow(gone);
    EXPECT_FALSE(Click(hidden, pointer));
    EXPECT_FALSE(Click(gone, pointer));
    EXPECT_FALSE(Click(nullptr, pointer));
    EXPECT_THAT(g_Trace, IsEmpty());
    EXPECT_FALSE(EventDispatch::CanHandleEvent<IPointerClickHandler>(hidden));
}

TEST_F(EventDispatchTest, TheHierarchyWalkStopsAtTheNearestObjectWithAnActiveHandler)
{
    OxlenEngine::GameObject* top = NewObject("Top");
    OxlenEngine::GameObject* middle = NewObject("Middle", top);
    OxlenEngine::GameObject* leaf = NewObject("Leaf", middle);
    Add<RecordingHandler>(top, "RecordingHandler");
    Add<RecordingHandler>(middle, "RecordingHandler");
    // The leaf has a handler, but a disabled one does not count, so the walk goes on to Middle.
    // Top has an active handler too and is not reached, because the walk ends at the first object
    // that takes the event.
    Add<RecordingHandler>(leaf, "RecordingHandler")->set_enabled(false);
    EXPECT_EQ(ClickUp(leaf), middle);
    EXPECT_THAT(g_Trace, ElementsAre("Middle:click"));
    // Finds the same object as the walk did, but without running its handlers.
    EXPECT_EQ(EventDispatch::GetEventHandler<IPointerClickHandler>(leaf), middle);
    EXPECT_EQ(EventDispatch::GetEventHandler<IPointerClickHandler>(nullptr), nullptr);

    OxlenEngine::GameObject* lone = NewObject("Lone");
    EXPECT_EQ(ClickUp(lone), nullptr);
    EXPECT_EQ(EventDispatch::GetEventHandler<IPointerClickHandler>(lone), nullptr);
}

TEST_F(EventDispatchTest, AThrowingHandlerIsLoggedAndTheNextStillRuns)
{
    OxlenEngine::GameObject* target = NewObject("Target");
    Add<RecordingHandler>(target, "RecordingHandler")->throwOnClick = true;
    Add<RecordingHandler>(target, "RecordingHandler");
    ConsoleCapture console;
    // The result stays true although the first handler throws: the exception becomes one console
    // entry naming the handler's method, and the second handler gets its click.
    EXPECT_TRUE(Click(target, pointer));
    ASSERT_EQ(console.Texts().size(), 1u) << console.All();
    EXPECT_THAT(console.Texts()[0].text,
                AllOf(HasSubstr("InvalidOperationException: the click handler failed"),
                      HasSubstr("Tests.RecordingHandler:OnPointerClick(PointerEventData)")));
    EXPECT_THAT(g_Trace, ElementsAre("Target:click", "Target:click"));
}

TEST_F(EventDispatchTest, ABaseRecordGivenToAPointerKindIsAnArgumentErrorAndNoHandlerRuns)
{
    OxlenEngine::GameObject* target = NewObject("Target");
    Add<RecordingHandler>(target, "RecordingHandler");
    auto* plainRecord = script_runtime::New<BaseEventData>();
    plainRecord->Construct(nullptr);
    ConsoleCapture console;
    // There is a handler, so both calls give true. The record is checked before the handler is
    // called, which is why the trace stays empty and the two failures are found in the console.
    EXPECT_TRUE(Click(target, plainRecord));
    EXPECT_TRUE(Click(target, nullptr));
    ASSERT_EQ(console.Texts().size(), 2u) << console.All();
    EXPECT_THAT(
        console.Texts()[0].text,
        HasSubstr("ArgumentException: The event data of type OxlenEngine.EventSystems.BaseEventData was "
                  "given to an event that expects OxlenEngine.EventSystems.PointerEventData."));
    EXPECT_THAT(console.Texts()[1].text, HasSubstr("NullReferenceException"));
    EXPECT_THAT(g_Trace, IsEmpty());
    // A null list is a mistake of the caller and not of a handler, so this one is raised and not
    // logged.
    EXPECT_THAT(
        RaisedBy([&] { EventDispatch::GetEventList<IPointerClickHandler>(target, nullptr); }),
        HasSubstr("System.ArgumentNullException: The list for the event handlers (results) is null."));
}

// The inner chain has three objects and the outer one two. If both walks used the same list, the
// inner one would replace the outer chain while it is still needed for the result.
TEST_F(EventDispatchTest, AWalkStartedByAHandlerLeavesTheOuterWalkOnItsOwnChain)
{
    OxlenEngine::GameObject* outerTop = NewObject("OuterTop");
    OxlenEngine::GameObject* outerLeaf = NewObject("OuterLeaf", outerTop);
    OxlenEngine::GameObject* innerTop = NewObject("InnerTop");
    OxlenEngine::GameObject* innerMiddle = NewObject("InnerMiddle", innerTop);
    OxlenEngine::GameObject* innerLeaf = NewObject("InnerLeaf", innerMiddle);
    Add<RecordingHandler>(outerTop, "RecordingHandler");
    Add<RecordingHandler>(innerTop, "RecordingHandler");
    OxlenEngine::GameObject* innerResult = nullptr;
    bool nested = false;
    g_AfterHandling = [&](const char*)
    {
        // The inner click runs a recording handler as well and comes back here. Without this check
        // the hook would start walks without end.
        if (nested)
            return;
        nested = true;
        innerResult = ClickUp(innerLeaf);
    };
    EXPECT_EQ(ClickUp(outerLeaf), outerTop);
    EXPECT_EQ(innerResult, innerTop);
    EXPECT_THAT(g_Trace, ElementsAre("OuterTop:click", "InnerTop:click"));
}
TEST_F(EventDispatchTest, ASteadyWalkTakesEveryListFromItsPoolAndAllocatesNothing)
{
    OxlenEngine::GameObject* top = NewObject("Top");
    OxlenEngine::GameObject* leaf = NewObject("Leaf", NewObject("Middle", top));
    auto* counter = Add<CountingClickHandler>(top, "CountingClickHandler");
    // The first walk fills the pools, so what it allocates is left out of the measurement.
    ClickUp(leaf);
    // The collector's total counts all bytes ever allocated and does not fall when memory is
    // freed, so equal values mean that the 20 walks allocated nothing at all.
    const size_t before = GC_get_total_bytes();
    for (int walk = 0; walk < 20; ++walk)
        ClickUp(leaf);
    EXPECT_EQ(GC_get_total_bytes(), before);
    // One warming walk plus 20 measured ones, which proves that the measured walks did reach the
    // handler.
    EXPECT_EQ(counter->clicks, 21);
}
} // namespace
