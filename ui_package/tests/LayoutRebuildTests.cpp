/*
 * Follows a layout rebuild from the mark to the finished pass. A marked rect is resolved to a
 * layout root, a pooled rebuilder for that root waits in the registry's layout queue, and the
 * canvas hook drains the queue. The tests build small trees of rects with recorder components,
 * then compare the queue, the pool and the shared g_RebuildTrace in which layout calls are logged.
 * The last test leaves the queue aside and asks LayoutUtility what the elements on one rect
 * answer.
 */
#include "support/RebuildFixture.h"
#include "ui_package/core/CanvasUpdateRegistry.h"
#include "ui_package/layout/LayoutRebuilder.h"
#include "ui_package/layout/LayoutUtility.h"

#include <gmock/gmock.h>

#include <limits>

namespace
{
namespace api = OxlenEngine;
using ::testing::ElementsAre;
using UIPackage::CanvasUpdateRegistry;
using UIPackage::LayoutRebuilder;
using UIPackage::LayoutUtility;

class LayoutRebuildTest : public RebuildTest
{
protected:
    static UIPackage::IndexedSet* LayoutQueue()
    {
        return CanvasUpdateRegistry::get_instance()->m_LayoutRebuildQueue;
    }
    // The roots of the queued rebuilders, by name.
    static std::vector<std::string> QueuedRoots()
    {
        std::vector<std::string> roots;
        // Names come out in queue order, so ElementsAre checks order as well as content. Each root
        // is dereferenced for its game object, so call this only while the queued roots are alive.
        for (int32_t i = 0; i < LayoutQueue()->get_Count(); ++i)
            roots.push_back(Name(LayoutQueue()->At<LayoutRebuilder>(i)->m_ToRebuild->get_gameObject()));
        return roots;
    }
    // Sets the width side only. Calling it again on the same object stacks another element there,
    // which is how the priority cases are built; a width of -1 stands for an element without an
    // opinion.
    static SizeElement* Element(api::GameObject* gameObject, float minWidth, float preferredWidth,
                                int32_t priority = 0)
    {
        auto* element = Add<SizeElement>(gameObject, "SizeElement");
        element->minWidth = minWidth;
        element->preferredWidth = preferredWidth;
        element->priority = priority;
        return element;
    }
};

TEST_F(LayoutRebuildTest, MarkingQueuesOneRebuilderForTheOutermostEnabledGroup)
{
    api::GameObject* outer = NewRect("outer");
    api::GameObject* middle = NewRect("middle", outer);
    api::GameObject* inner = NewRect("inner", middle);
    api::GameObject* child = NewRect("child", inner);
    for (api::GameObject* group : {outer, middle, inner})
        Add<GroupRecorder>(group, "GroupRecorder");

    // Three marks on two rects all climb to outer, and a root is queued once, so one name is
    // expected instead of three.
    LayoutRebuilder::MarkLayoutForRebuild(RectOf(child));
    LayoutRebuilder::MarkLayoutForRebuild(RectOf(child));
    LayoutRebuilder::MarkLayoutForRebuild(RectOf(middle));
    EXPECT_THAT(QueuedRoots(), ElementsAre("outer"));

    RunCanvasHook();
    EXPECT_EQ(LayoutQueue()->get_Count(), 0);
    // The stack holds the idle rebuilders and countAll the ones created. A rebuilder made for a
    // duplicate mark and not returned would leave the stack smaller.
    EXPECT_EQ(LayoutRebuilder::Rebuilders()->m_Stack->GetCount(), LayoutRebuilder::Rebuilders()->countAll)
        << "every rebuilder is back in the pool";

    // A disabled group stops the walk below it.
    middle->GetComponent<GroupRecorder>()->set_enabled(false);
    // The climb from child accepts inner, meets the disabled middle and ends there, although outer
    // is still enabled further up.
    LayoutRebuilder::MarkLayoutForRebuild(RectOf(child));
    EXPECT_THAT(QueuedRoots(), ElementsAre("inner"));

    // The engine's re-apply event marks the rect too.
    api::RectTransform::SendReapplyDrivenProperties(RectOf(outer));
    // No hook ran since the previous mark, so inner is still queued and outer is appended behind
    // it.
    EXPECT_THAT(QueuedRoots(), ElementsAre("inner", "outer"));
}

TEST_F(LayoutRebuildTest, ARectOutsideEveryLayoutQueuesNothing)
{
    api::GameObject* parent = NewRect("parent");
    api::GameObject* plain = NewRect("plain", parent);
    Add<SizeElement>(plain, "SizeElement");
    LayoutRebuilder::MarkLayoutForRebuild(RectOf(plain));
    LayoutRebuilder::MarkLayoutForRebuild(nullptr);
    EXPECT_EQ(LayoutQueue()->get_Count(), 0) << "a layout element is no controller";

    // A controller of its own makes the rect its own root.
    Add<FitterRecorder>(plain, "FitterRecorder");
    // The parent carries no group, so nothing above takes over the role of root from plain.
    LayoutRebuilder::MarkLayoutForRebuild(RectOf(plain));
    EXPECT_THAT(QueuedRoots(), ElementsAre("plain"));
}

TEST_F(LayoutRebuildTest, ARebuildSizesBottomUpAndPlacesTopDownOneAxisAfterTheOther)
{
    // root: a group with a fitter beside it; a: a group; b: nothing, with an element below it.
    api::GameObject* root = NewRect("root");
    Add<GroupRecorder>(root, "GroupRecorder");
    Add<FitterRecorder>(root, "FitterRecorder");
    api::GameObject* a = NewRect("a", root);
    Add<GroupRecorder>(a, "GroupRecorder");
    api::GameObject* b = NewRect("b", root);
    Add<SizeElement>(NewRect("c", b), "SizeElement");
    // Sizes are calculated child before parent, then set parent before child, because a parent
    // needs its children's sizes before it can place them. The horizontal half ends before the
    // vertical one starts, so heights can depend on final widths. On root the fitter runs before
    // the group, although the group was added first; b and c add no entry.
    const std::vector<std::string> rebuild = {"a:calcH", "root:calcH", "root:fitH", "root:setH", "a:setH",
                                              "a:calcV", "root:calcV", "root:fitV", "root:setV", "a:setV"};

    // Marking a still gives a pass over the whole tree, since the group on root makes root the
    // rebuild root.
    LayoutRebuilder::MarkLayoutForRebuild(RectOf(a));
    RunCanvasHook();
    EXPECT_EQ(g_RebuildTrace, rebuild) << "at the layout stage only";

    // The trace only grows; without the clear, the second comparison would see twenty entries
    // instead of ten.
    g_RebuildTrace.clear();
    // Runs the pass during the call, with no mark and no canvas hook.
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(root));
    EXPECT_EQ(g_RebuildTrace, rebuild);
}

TEST_F(LayoutRebuildTest, ADestroyedRootDropsItsRebuilder)
{
    api::GameObject* root = NewRect("root");
    Add<GroupRecorder>(root, "GroupRecorder");
    LayoutRebuilder::MarkLayoutForRebuild(RectOf(root));
    // Destroyed after the mark and before the hook, so the pass meets a rebuilder whose rect is
    // gone. It must drop it without a layout call, hence the empty trace.
    api::Object::DestroyImmediateNow(root);
    RunCanvasHook();
    EXPECT_TRUE(g_RebuildTrace.empty());
    EXPECT_EQ(LayoutQueue()->get_Count(), 0);
    EXPECT_EQ(LayoutRebuilder::Rebuilders()->m_Stack->GetCount(), LayoutRebuilder::Rebuilders()->countAll)
        << "the dropped rebuilder is back in the pool";
}

TEST_F(LayoutRebuildTest, TheHighestPriorityAnswersAndEqualPrioritiesTakeTheLarger)
{
    // Width 50 at priority 1 beats 100 at priority 0 in either order of adding. With 50 and 70
    // both at priority 1, 70 wins. The -1 at priority 5 counts as no answer, so 30 at priority 0
    // is taken. Without elements the result is 0.
    const struct
    {
        std::vector<std::pair<float, int32_t>> preferred; // (preferred width, priority)
        float expected;
    } cases[] = {
        {{{50, 1}, {100, 0}}, 50},
        {{{100, 0}, {50, 1}}, 50},
        {{{50, 1}, {70, 1}}, 70},
        {{{-1, 5}, {30, 0}}, 30},
        {{}, 0},
    };
    for (const auto& c : cases)
    {
        // A new rect for each case, because elements added for one case would otherwise answer in
        // the next.
        api::GameObject* rect = NewRect("rect");
        for (auto [width, priority] : c.preferred)
            Element(rect, -1, width, priority);
        EXPECT_EQ(LayoutUtility::GetPreferredWidth(RectOf(rect)), c.expected);
    }

    // A disabled element does not answer; the preferred size is never below the minimum.
    api::GameObject* rect = NewRect("rect");
    Element(rect, 80, 50);
    // At priority 3 this 500 would win if it were counted, so the 80 below also proves that it is
    // skipped.
    Element(rect, -1, 500, 3)->set_enabled(false);
    EXPECT_EQ(LayoutUtility::GetMinWidth(RectOf(rect)), 80);
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(RectOf(rect)), 80);
    EXPECT_EQ(LayoutUtility::GetPreferredSize(RectOf(rect), 1), 80) << "the height answers the same here";
    EXPECT_EQ(LayoutUtility::GetFlexibleSize(RectOf(rect), 0), 0) << "no element has an opinion";

    UIPackage::ILayoutElement* source = nullptr;
    // With no element answering, the caller's default of 7 comes back and source stays null.
    EXPECT_EQ(LayoutUtility::GetLayoutProperty(RectOf(rect), &UIPackage::ILayoutElement::Calls::flexibleWidth,
                                               7, source),
              7);
    EXPECT_EQ(source, nullptr);
    // A null rect gives 0, not the default of 7 that was passed in.
    EXPECT_EQ(LayoutUtility::GetLayoutProperty(nullptr, &UIPackage::ILayoutElement::Calls::minWidth, 7), 0);
}
} // namespace
