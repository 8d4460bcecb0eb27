/*
 * Checks the event system's three jobs: choosing and ticking input modules, changing the
 * selection, and sorting the hits of all raycasters. Time passes only when a test calls Update, so
 * each call stands for one frame. Modules count their calls, handlers write to the shared g_Trace,
 * and the g_AfterHandling hook starts a selection change from inside another one.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "support/UIPackageFixture.h"
#include "ui_package/event_system/EventSystem.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using UIPackage::EventSystem;
using UIPackage::PointerEventData;
using UIPackage::RaycastResult;

class EventSystemTest : public UIPackageTest
{
protected:
    void TearDown() override
    {
        // The hook set by the selection test refers to that test's local objects and must not
        // outlive them.
        g_AfterHandling = nullptr;
        UIPackageTest::TearDown();
    }

    EventSystem* NewEventSystem(const char* name) { return Add<EventSystem>(NewObject(name), "EventSystem"); }
    // The names of the hits' objects after the event system's raycast, in its order.
    std::vector<std::string> RaycastNames(EventSystem* system)
    {
        // The record belongs to the system under test. RaycastAll both gathers and sorts, so the
        // names come out in final order, nearest to the user first.
        auto* pointer = script_runtime::New<PointerEventData>();
        pointer->Construct(system);
        auto* results = script_runtime::New<ScriptingList<RaycastResult>>();
        system->RaycastAll(pointer, results);
        std::vector<std::string> names;
        for (int32_t i = 0; i < results->GetCount(); ++i)
            names.push_back(Name((*results)[i].gameObject));
        return names;
    }
};

TEST_F(EventSystemTest, OnlyTheFirstEnabledSystemIsCurrentAndDisablingItLeavesNone)
{
    EventSystem* first = NewEventSystem("First");
    auto* firstModule = Add<CountingModule>(first->get_gameObject(), "CountingModule");
    EventSystem* second = NewEventSystem("Second");
    auto* secondModule = Add<CountingModule>(second->get_gameObject(), "CountingModule");
    EXPECT_EQ(EventSystem::get_current(), first);
    // Both systems are updated, but only the current one acts. The second does not tick its module
    // and does not even pick one.
    first->Update();
    second->Update();
    EXPECT_EQ(firstModule->updates, 1);
    EXPECT_EQ(secondModule->updates, 0);
    EXPECT_EQ(second->get_currentInputModule(), nullptr);

    // Disabling the current system also deactivates its module and forgets it, so nothing goes on
    // processing input in the background.
    first->set_enabled(false);
    EXPECT_EQ(EventSystem::get_current(), nullptr);
    EXPECT_EQ(first->get_currentInputModule(), nullptr);
    EXPECT_EQ(firstModule->deactivations, 1);
    second->Update();
    EXPECT_EQ(secondModule->updates, 0) << "an event system enabled before does not take over";
    // The place is vacant, and a system takes it when it becomes enabled. The second was enabled
    // while the place was taken and does not get another chance by being updated, but a new one
    // does.
    EventSystem* third = NewEventSystem("Third");
    EXPECT_EQ(EventSystem::get_current(), third);
}

TEST_F(EventSystemTest, TheDefaultsAndTheTextWithoutAModule)
{
    EventSystem* system = NewEventSystem("EventSystem");
    EXPECT_TRUE(system->get_sendNavigationEvents());
    EXPECT_EQ(system->get_pixelDragThreshold(), 5);
    EXPECT_EQ(system->get_lastSelectedGameObject(), nullptr);
    EXPECT_FALSE(system->IsPointerOverAnyGameObject());
    // With nothing selected the name is simply left blank, and the closing sentence stands where a
    // module would describe itself.
    EXPECT_EQ(Text(system->ToString()), "Selected: \n\n\nNo input module is active.");
}

TEST_F(EventSystemTest, SelectionSendsDeselectThenSelectAndNothingForTheSelectedObject)
{
    EventSystem* system = NewEventSystem("EventSystem");
    OxlenEngine::GameObject* a = NewObject("A");
    OxlenEngine::GameObject* b = NewObject("B");
    Add<RecordingHandler>(a, "RecordingHandler");
    Add<RecordingHandler>(b, "RecordingHandler");
    system->SetSelectedGameObjectWithCache(a);
    // Selecting the selected object again is silent, so the trace goes straight from "A:select" to
    // "A:deselect". The old object hears of the change before the new one does.
    system->SetSelectedGameObjectWithCache(a);
    system->SetSelectedGameObjectWithCache(b);
    EXPECT_THAT(g_Trace, ElementsAre("A:select", "A:deselect", "B:select"));
    EXPECT_EQ(system->get_currentSelectedGameObject(), b);
    EXPECT_THAT(Text(system->ToString()),
                ::testing::StartsWith("Selected: B (OxlenEngine.GameObject)\n\n\n"));
}

TEST_F(EventSystemTest, ASelectHandlerChangingTheSelectionIsRefusedAndTheOuterChangeCompletes)
{
    EventSystem* system = NewEventSystem("EventSystem");
    OxlenEngine::GameObject* a = NewObject("A");
    OxlenEngine::GameObject* b = NewObject("B");
    Add<RecordingHandler>(a, "RecordingHandler");
    g_AfterHandling = [&](const char* event)
    {
        // Limited to the select event, so the attempt is made exactly while the change to A is
        // still under way.
        if (std::string(event) == "select")
            system->SetSelectedGameObjectWithCache(b);
    };
    ReportCapture reports;
    system->SetSelectedGameObjectWithCache(a);
    // The inner request is reported and dropped, not kept for later, so A is still selected
    // afterwards.
    reports.ExpectReports(
        {"Cannot select B (OxlenEngine.GameObject) while another selection change is in progress."});
    EXPECT_EQ(system->get_currentSelectedGameObject(), a);
    // The flag must fall again once the outer change is done; if it stayed up, the selection of B
    // below would be refused too.
    EXPECT_FALSE(system->get_alreadySelecting());
    // Without the hook the next change runs alone, which shows that the refusal came from the
    // nesting and not from B.
    g_AfterHandling = nullptr;
    system->SetSelectedGameObjectWithCache(b);
    EXPECT_EQ(system->get_currentSelectedGameObject(), b);
}

// The rules apply in turn, and a later one counts only on a tie. FrontFar wins at distance 100
// because its camera's depth is 1 against 0; BackOrdered comes next at distance 50 because of its
// sorting value 5; the rest go by distance.
TEST_F(EventSystemTest, HitsSortByCameraDepthThenSortingThenDistanceThenTheOrderFound)
{
    EventSystem* system = NewEventSystem("EventSystem");
    auto* back = Add<ListedRaycaster>(NewObject("BackCaster"), "ListedRaycaster");
    back->camera = NewCamera("BackCamera", 0.0f);
    auto* front = Add<ListedRaycaster>(NewObject("FrontCaster"), "ListedRaycaster");
    front->camera = NewCamera("FrontCamera", 1.0f);
    back->AddHit(NewObject("BackNear"), 1.0f);
    // Two hits at the same distance of 7 must keep the order in which they were found, so the
    // outcome does not vary between frames.
    back->AddHit(NewObject("BackTieFirst"), 7.0f);
    back->AddHit(NewObject("BackTieSecond"), 7.0f);
    back->AddHit(NewObject("BackFar"), 9.0f);
    back->AddHit(NewObject("BackOrdered"), 50.0f, 5);
    front->AddHit(NewObject("FrontFar"), 100.0f);
    auto* off = Add<ListedRaycaster>(NewObject("OffCaster"), "ListedRaycaster");
    // At distance 0 without a camera; it is missing from the result because a disabled raycaster
    // is not asked.
    off->AddHit(NewObject("OffHit"), 0.0f);
    off->set_enabled(false);
    EXPECT_THAT(RaycastNames(system), ElementsAre("FrontFar", "BackOrdered", "BackNear", "BackTieFirst",
                                                  "BackTieSecond", "BackFar"));

    // Without cameras the modules' priorities decide, the sort order first.
    front->camera = nullptr;
    back->camera = nullptr;
    // The back module's hits now come first as a group, and BackOrdered leads them through its own
    // sorting value.
    back->sortOrder = 2;
    EXPECT_EQ(RaycastNames(system).front(), "BackOrdered");
    // The render order decides only after the sort orders are made equal on the following line.
    // The front module then wins with 1.
    front->renderOrder = 1;
    back->sortOrder = front->sortOrder;
    EXPECT_EQ(RaycastNames(system).front(), "FrontFar");
}

// The first module is unsupported and the second does not ask for activation, yet the second is
// taken because some supported module is better than none.
TEST_F(EventSystemTest, AModuleThatDoesNotWantActivationIsTheFallbackAndProcessesFromTheNextFrame)
{
    EventSystem* system = NewEventSystem("EventSystem");
    auto* unsupported = Add<CountingModule>(system->get_gameObject(), "CountingModule");
    unsupported->supported = false;
    auto* fallback = Add<CountingModule>(system->get_gameObject(), "CountingModule");
    fallback->wantsActivation = false;
    system->Update();
    EXPECT_EQ(system->get_currentInputModule(), fallback);
    EXPECT_EQ(fallback->activations, 1);
    // The update that changes the module does not process it. Processing begins with the next
    // update, while ticking happens in both.
    EXPECT_EQ(fallback->processes, 0);
    system->Update();
    EXPECT_EQ(fallback->processes, 1);
    EXPECT_EQ(fallback->updates, 2);
    EXPECT_EQ(unsupported->updates, 2) << "every module is ticked";

    // This module does ask for activation, so it replaces the fallback on the next update although
    // it was added last.
    auto* eager = Add<CountingModule>(system->get_gameObject(), "CountingModule");
    system->Update();
    EXPECT_EQ(system->get_currentInputModule(), eager);
    EXPECT_EQ(fallback->deactivations, 1);
    EXPECT_EQ(eager->processes, 0) << "no processing in the frame the module changed";
    system->Update();
    // The fallback stays at the one process call from before, so just one module processes in a
    // frame.
    EXPECT_EQ(eager->processes, 1);
    EXPECT_EQ(fallback->processes, 1);

    eager->set_enabled(false);
    // Three modules were added and one was disabled. The unsupported one still counts, since
    // support matters for activation and not for being listed.
    EXPECT_EQ(system->m_SystemInputModules->GetCount(), 2) << "a disabled module leaves the list";
}
} // namespace
