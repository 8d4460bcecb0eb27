/*
 * Checks how axis and pointer input becomes move directions, enter and exit events, and a choice
 * of raycast hit. SetUp puts an EventSystem and a CountingModule on one object and builds the
 * pointer record that the hover tests pass to HandlePointerExitAndEnter. That record carries the
 * hover state from one call to the next, so the order of calls within a test matters. The handlers
 * report to g_Trace, which the tests clear between steps to see the events of one call alone.
 */
#include "support/UIPackageFixture.h"
#include "ui_package/event_system/BaseInputModule.h"
#include "ui_package/event_system/BaseRaycaster.h"
#include "ui_package/event_system/EventSystem.h"

#include <gmock/gmock.h>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using UIPackage::BaseInputModule;
using UIPackage::EventSystem;
using UIPackage::MoveDirection;
using UIPackage::PointerEventData;
using UIPackage::RaycasterRegistry;
using UIPackage::RaycastResult;

class BaseInputModuleTest : public UIPackageTest
{
protected:
    void SetUp() override
    {
        UIPackageTest::SetUp();
        EventSystem* system = Add<EventSystem>(NewObject("EventSystem"), "EventSystem");
        module = Add<CountingModule>(system->get_gameObject(), "CountingModule");
        pointer = script_runtime::New<PointerEventData>();
        pointer->Construct(system);
    }

    // Names the hovered objects in list order, so that a test can check the order in which objects
    // entered as well as which ones remain.
    std::vector<std::string> Hovered()
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < pointer->hovered->GetCount(); ++i)
            names.push_back(Name((*pointer->hovered)[i]));
        return names;
    }

    CountingModule* module = nullptr;
    PointerEventData* pointer = nullptr;
};

TEST_F(BaseInputModuleTest, MoveDirectionsTurnVerticalOnTiesAndNoneInsideTheDeadZone)
{
    struct Case
    {
        float x, y, deadZone;
        MoveDirection expected;
    };
    // The first case has length 0.71, outside the dead zone of 0.6 although neither component
    // reaches it, and its tie goes to the vertical axis. The second has length 0.42 and stays
    // inside. The fifth shows that even a full deflection of 1 gives None when the dead zone is 2.
    const Case cases[] = {
        {0.5f, 0.5f, 0.6f, MoveDirection::Up},    {0.3f, 0.3f, 0.6f, MoveDirection::None},
        {-1.0f, 0.2f, 0.6f, MoveDirection::Left}, {0.0f, -1.0f, 0.6f, MoveDirection::Down},
        {1.0f, 0.0f, 2.0f, MoveDirection::None},  {0.7f, -0.1f, 0.6f, MoveDirection::Right},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BaseInputModule::DetermineMoveDirectionWithDeadZone(c.x, c.y, c.deadZone), c.expected)
            << c.x << ", " << c.y;
    EXPECT_EQ(BaseInputModule::DetermineMoveDirection(0.3f, 0.3f), MoveDirection::None);
    UIPackage::AxisEventData* move = module->GetAxisEventData(-1.0f, 0.0f, 0.6f);
    EXPECT_EQ(move->moveDir, MoveDirection::Left);
    // Marks the record as used so that the next call has something to reset. Since that call
    // returns the same pointer, a caller that keeps the record sees it overwritten by the next
    // request.
    move->Use();
    EXPECT_EQ(module->GetAxisEventData(0.0f, 1.0f, 0.6f), move) << "one record, reused";
    EXPECT_FALSE(move->used);
}

TEST_F(BaseInputModuleTest, TheCommonRootOfAnObjectAndItsChildIsTheObject)
{
    OxlenEngine::GameObject* top = NewObject("Top");
    OxlenEngine::GameObject* child = NewObject("Child", top);
    OxlenEngine::GameObject* other = NewObject("Other", top);
    EXPECT_EQ(BaseInputModule::FindCommonRoot(top, child), top);
    EXPECT_EQ(BaseInputModule::FindCommonRoot(child, other), top);
    // Objects in separate hierarchies have no common root, and a null argument gives the same null
    // answer instead of raising.
    EXPECT_EQ(BaseInputModule::FindCommonRoot(child, NewObject("Stranger")), nullptr);
    EXPECT_EQ(BaseInputModule::FindCommonRoot(child, nullptr), nullptr);
}

TEST_F(BaseInputModuleTest, MovingBetweenSiblingsLeavesTheirParentAlone)
{
    OxlenEngine::GameObject* parent = NewObject("P");
    OxlenEngine::GameObject* first = NewObject("C1", parent);
    OxlenEngine::GameObject* second = NewObject("C2", parent);
    for (OxlenEngine::GameObject* object : {parent, first, second})
        Add<RecordingHandler>(object, "RecordingHandler");
    // With nothing hovered before, enter goes to the target first and then up through its
    // ancestors.
    module->HandlePointerExitAndEnter(pointer, first);
    EXPECT_THAT(g_Trace, ElementsAre("C1:enter", "P:enter"));
    g_Trace.clear();
    // The common root of C1 and C2 is P, so the exits stop below it and the enters do too. P
    // therefore keeps its place at the front of the hovered list, C1 drops out and C2 is appended.
    module->HandlePointerExitAndEnter(pointer, second);
    EXPECT_THAT(g_Trace, ElementsAre("C1:exit", "C2:enter"));
    EXPECT_THAT(Hovered(), ElementsAre("P", "C2"));
    g_Trace.clear();
    module->HandlePointerExitAndEnter(pointer, second);
    EXPECT_THAT(g_Trace, IsEmpty()) << "the same live target sends nothing";
}

TEST_F(BaseInputModuleTest, ANullTargetSendsExitToEveryHoveredObjectInListOrder)
{
    OxlenEngine::GameObject* outer = NewObject("Outer");
    OxlenEngine::GameObject* middle = NewObject("Middle", outer);
    OxlenEngine::GameObject* inner = NewObject("Inner", middle);
    for (OxlenEngine::GameObject* object : {outer, middle, inner})
        Add<RecordingHandler>(object, "RecordingHandler");
    // Fills the hovered list from the inside out: Inner, Middle, Outer. The exits below follow
    // that same order.
    module->HandlePointerExitAndEnter(pointer, inner);
    g_Trace.clear();
    module->HandlePointerExitAndEnter(pointer, nullptr);
    EXPECT_THAT(g_Trace, ElementsAre("Inner:exit", "Middle:exit", "Outer:exit"));
    EXPECT_THAT(Hovered(), IsEmpty());
    EXPECT_EQ(pointer->pointerEnter, nullptr);
}

TEST_F(BaseInputModuleTest, TheFirstRaycastSkipsDestroyedObjects)
{
    auto* candidates = script_runtime::New<ScriptingList<RaycastResult>>();
    // An empty list yields a result with a null gameObject, so callers must test that field to
    // tell a miss from a hit.
    EXPECT_EQ(BaseInputModule::FindFirstRaycast(candidates).gameObject, nullptr);
    RaycastResult gone{};
    gone.gameObject = NewObject("Gone");
    RaycastResult kept{};
    kept.gameObject = NewObject("Kept");
    candidates->Add(gone);
    candidates->Add(kept);
    // Destroyed only after both results are in the list, so the first entry still holds a pointer
    // to a dead object and the search has to step over it.
    OxlenEngine::Object::DestroyImmediateNow(gone.gameObject);
    EXPECT_EQ(BaseInputModule::FindFirstRaycast(candidates).gameObject, kept.gameObject);
}

TEST_F(BaseInputModuleTest, RaycastersAreListedWhileEnabledAndNameTheirCamera)
{
    auto* raycaster = Add<ListedRaycaster>(NewObject("Caster"), "ListedRaycaster");
    ScriptingList<UIPackage::BaseRaycaster*>* listed = RaycasterRegistry::GetRaycasters();
    EXPECT_EQ(listed->GetCount(), 1);
    // Enabling has already listed the raycaster, so this explicit second registration must not add
    // another entry.
    RaycasterRegistry::AddRaycaster(raycaster);
    EXPECT_EQ(listed->GetCount(), 1) << "listed once";
    // Without a camera the text after the label is empty. The line break in the expected text
    // proves that nothing follows the label.
    EXPECT_THAT(Text(raycaster->ToString()), ::testing::HasSubstr("eventCamera: \n"));
    raycaster->camera = NewCamera("Eye", 0.0f);
    EXPECT_THAT(Text(raycaster->ToString()), ::testing::HasSubstr("eventCamera: Eye"));
    raycaster->set_enabled(false);
    EXPECT_EQ(listed->GetCount(), 0);
}
} // namespace
