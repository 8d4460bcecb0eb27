/*
 * Checks the order in which queued elements are rebuilt: the layout stages, the clippers, then the
 * graphic stages. Tests queue recorders for layout, graphic or both, and RunCanvasHook drives one
 * whole update. Each recorder reports its stages and completion calls to g_RebuildTrace, so a
 * single list shows the order across elements and passes. g_DuringRebuild lets a test change the
 * queues in the middle of a pass, where the layout and graphic queues follow different rules.
 */
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "support/RebuildFixture.h"
#include "ui_package/core/CanvasUpdateRegistry.h"
#include "ui_package/core/ClipperRegistry.h"

#include <gmock/gmock.h>

namespace
{
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using UIPackage::CanvasUpdate;
using UIPackage::CanvasUpdateRegistry;

class CanvasUpdateRegistryTest : public RebuildTest
{
protected:
    static void QueueForLayout(RebuildRecorder* element)
    {
        CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(AsElement(element));
    }
    static void QueueForGraphic(RebuildRecorder* element)
    {
        CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(AsElement(element));
    }
};

TEST_F(CanvasUpdateRegistryTest, EachQueueHoldsAnElementOnceAndEmptiesEveryFrame)
{
    RebuildRecorder* a = Recorder(NewRect("a"));
    // The Try form tells whether the element was added, so the second call returns false. Being
    // queued for layout doesn't keep the element out of the graphic queue, and the two graphic
    // calls still lead to one rebuild.
    EXPECT_TRUE(CanvasUpdateRegistry::TryRegisterCanvasElementForLayoutRebuild(AsElement(a)));
    EXPECT_FALSE(CanvasUpdateRegistry::TryRegisterCanvasElementForLayoutRebuild(AsElement(a)));
    QueueForGraphic(a);
    QueueForGraphic(a);

    RunCanvasHook();
    EXPECT_THAT(g_RebuildTrace, ElementsAre("a:Prelayout", "a:Layout", "a:PostLayout", "a:layout complete",
                                            "a:PreRender", "a:LatePreRender", "a:graphic complete"));
    g_RebuildTrace.clear();
    RunCanvasHook();
    EXPECT_TRUE(g_RebuildTrace.empty()) << "both queues were emptied";
}

TEST_F(CanvasUpdateRegistryTest, TheLayoutPassRebuildsElementsNearerTheRootFirstInEveryStage)
{
    OxlenEngine::GameObject* root = NewRect("root");
    OxlenEngine::GameObject* depth1 = NewRect("d1", root);
    OxlenEngine::GameObject* depth2 = NewRect("d2", depth1);
    OxlenEngine::GameObject* depth3 = NewRect("d3", depth2);
    // Queued out of order on purpose, so that the expected order can come only from the depth in
    // the hierarchy. All elements finish one stage before any starts the next, and the completion
    // calls keep the same order.
    for (OxlenEngine::GameObject* queued : {depth3, depth1, depth2})
        QueueForLayout(Recorder(queued));

    RunCanvasHook();
    EXPECT_THAT(g_RebuildTrace,
                ElementsAre("d1:Prelayout", "d2:Prelayout", "d3:Prelayout", "d1:Layout", "d2:Layout",
                            "d3:Layout", "d1:PostLayout", "d2:PostLayout", "d3:PostLayout",
                            "d1:layout complete", "d2:layout complete", "d3:layout complete"));
}

TEST_F(CanvasUpdateRegistryTest, AFailingRebuildIsLoggedAndTheElementStillCompletes)
{
    RebuildRecorder* failing = Recorder(NewRect("failing"));
    // The exception is raised in the Layout stage only. It is caught for that one element and
    // stage: the other element still gets its Layout, and the failing one goes on to PostLayout
    // and its completion call.
    failing->failAtLayout = true;
    RebuildRecorder* other = Recorder(NewRect("other"));
    QueueForLayout(failing);
    QueueForLayout(other);

    ConsoleCapture console;
    RunCanvasHook();
    ASSERT_EQ(console.Texts().size(), 1u) << console.All();
    EXPECT_THAT(console.Texts()[0].text, HasSubstr("InvalidOperationException: the layout failed"));
    EXPECT_THAT(g_RebuildTrace, ElementsAre("failing:Prelayout", "other:Prelayout", "failing:Layout",
                                            "other:Layout", "failing:PostLayout", "other:PostLayout",
                                            "failing:layout complete", "other:layout complete"));
}

TEST_F(CanvasUpdateRegistryTest, ElementsQueuedDuringAPassJoinItsRemainingStagesOrAreRefused)
{
    RebuildRecorder* first = Recorder(NewRect("first"));
    RebuildRecorder* late = Recorder(NewRect("late"));
    RebuildRecorder* refused = Recorder(NewRect("refused"));
    RebuildRecorder* drawn = Recorder(NewRect("drawn"));
    // Only the first element acts, so each queueing call is made once, at a known point of the
    // update.
    g_DuringRebuild = [&](RebuildRecorder* element, CanvasUpdate stage)
    {
        if (element != first)
            return;
        if (stage == CanvasUpdate::Layout)
        {
            // The layout queue accepts elements while its own pass runs. The new one joins the
            // current stage behind the first and has missed Prelayout, which isn't made up for.
            QueueForLayout(late);
            // The graphic pass hasn't begun at this point, so this element gets both of its
            // stages.
            QueueForGraphic(drawn);
        }
        if (stage == CanvasUpdate::PreRender)
            QueueForGraphic(refused);
    };
    QueueForLayout(first);
    QueueForGraphic(first);

    ReportCapture reports;
    RunCanvasHook();
    reports.ExpectReports({"Cannot queue refused (RebuildRecorder) for a graphic rebuild"});
    EXPECT_THAT(g_RebuildTrace,
                ElementsAre("first:Prelayout", "first:Layout", "late:Layout", "first:PostLayout",
                            "late:PostLayout", "first:layout complete", "late:layout complete",
                            "first:PreRender", "drawn:PreRender", "first:LatePreRender",
                            "drawn:LatePreRender", "first:graphic complete", "drawn:graphic complete"));
}

TEST_F(CanvasUpdateRegistryTest, UnqueueingDuringTheLayoutPassIsRefusedForLayoutOnly)
{
    RebuildRecorder* leaving = Recorder(NewRect("leaving"));
    // Asks for removal from both queues while the layout pass is running. The layout side is
    // refused with a report and runs through its remaining stages. The graphic side isn't being
    // processed, so its completion call comes at once and no PreRender follows.
    g_DuringRebuild = [&](RebuildRecorder*, CanvasUpdate stage)
    {
        if (stage == CanvasUpdate::Prelayout)
            CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(AsElement(leaving));
    };
    QueueForLayout(leaving);
    QueueForGraphic(leaving);

    ReportCapture reports;
    RunCanvasHook();
    reports.ExpectReports({"Cannot take leaving (RebuildRecorder) out of a rebuild queue"});
    EXPECT_THAT(g_RebuildTrace, ElementsAre("leaving:Prelayout", "leaving:graphic complete", "leaving:Layout",
                                            "leaving:PostLayout", "leaving:layout complete"))
        << "the graphic side completes and leaves its queue at once";

    // Outside the passes both sides complete; a null element raises.
    g_DuringRebuild = nullptr;
    g_RebuildTrace.clear();
    // The element is in neither queue by now, yet both completion calls are made: they don't
    // depend on whether it was queued.
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(AsElement(leaving));
    EXPECT_THAT(g_RebuildTrace, ElementsAre("leaving:layout complete", "leaving:graphic complete"));
    EXPECT_EQ(RaisedBy([] { CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(nullptr); }),
              "System.NullReferenceException: ");
}

TEST_F(CanvasUpdateRegistryTest, ADestroyedElementIsDroppedWithItsCompletionCallsAndNotRebuilt)
{
    OxlenEngine::GameObject* gone = NewRect("gone");
    RebuildRecorder* element = Recorder(gone);
    QueueForLayout(element);
    QueueForGraphic(element);
    // Destroyed while queued for both passes. The completion calls still reach the element, so an
    // implementation of them must cope with its object being gone.
    OxlenEngine::Object::DestroyImmediateNow(gone);

    RunCanvasHook();
    EXPECT_THAT(g_RebuildTrace, ElementsAre("gone:layout complete", "gone:graphic complete"));
}

TEST_F(CanvasUpdateRegistryTest, TheClippersRunOnceBetweenThePassesAlsoWithEmptyQueues)
{
    auto* clipper = script_runtime::New<TracingClipper>();
    auto* asClipper = script_runtime::ObjectAs<UIPackage::IClipper>(clipper);
    UIPackage::ClipperRegistry::Register(asClipper);
    // The second registration of the same clipper and the null one have no effect: the trace below
    // holds a single clip.
    UIPackage::ClipperRegistry::Register(asClipper);
    UIPackage::ClipperRegistry::Register(nullptr);
    // Nothing has been queued in this test yet, so this call is what brings the registry into use
    // before the hook runs.
    CanvasUpdateRegistry::get_instance();

    RunCanvasHook();
    EXPECT_THAT(g_RebuildTrace, ElementsAre("clip"));

    RebuildRecorder* a = Recorder(NewRect("a"));
    // With both queues filled, the clip falls after the layout completion and before PreRender, so
    // clippers work on finished layout and graphics on finished clipping.
    QueueForLayout(a);
    QueueForGraphic(a);
    g_RebuildTrace.clear();
    RunCanvasHook();
    EXPECT_THAT(g_RebuildTrace, ElementsAre("a:Prelayout", "a:Layout", "a:PostLayout", "a:layout complete",
                                            "clip", "a:PreRender", "a:LatePreRender", "a:graphic complete"));

    // One call is enough although the clipper was registered twice.
    UIPackage::ClipperRegistry::Unregister(asClipper);
    g_RebuildTrace.clear();
    RunCanvasHook();
    EXPECT_TRUE(g_RebuildTrace.empty());
}
} // namespace
