/*
 * The tests drive toggles through clicks, submits and direct setters, then compare the flag, the
 * check graphic's alpha and the ordered entries in g_ControlEvents. Toggles sharing a group affect
 * one another, so the order of those entries shows in which order the group and the toggle act.
 * The log is shared by all the toggles of a test, and tests clear it before a step whose events
 * they want to see alone. A second fixture loads a toggle from an object holding the older field
 * names and needs the transfer tables alive around the whole base set-up and tear-down.
 */
#include "Platform/script_runtime/Heap.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/testsupport/script_api/ScriptFieldTransfer.h"
#include "support/SelectableFixture.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using UIPackage::InputButton;
using UIPackage::Toggle;
using UIPackage::ToggleGroup;

// Toggles with a check graphic of their own (a test graphic on a child) whose renderer's alpha shows the
// state; their events go to g_ControlEvents under their names.
class ToggleTest : public SelectableTest
{
protected:
    // The listener is attached last, so a toggle's own starting value and its joining of the group
    // leave no entry under its name. The value is set before the group, so a toggle created on is
    // already on when it joins.
    Toggle* NewToggle(const char* name, bool on, ToggleGroup* group = nullptr)
    {
        Toggle* toggle = NewControl<Toggle>("Toggle", name);
        toggle->graphic = NewGraphic("Check", toggle->get_gameObject(), 20, 20);
        toggle->set_isOn(on);
        toggle->set_group(group);
        Listen(toggle, name);
        return toggle;
    }
    ToggleGroup* NewGroup(bool allowSwitchOff)
    {
        auto* group = Add<ToggleGroup>(NewObject("Group"), "ToggleGroup");
        group->set_allowSwitchOff(allowSwitchOff);
        return group;
    }
    static float CheckAlpha(Toggle* toggle) { return toggle->graphic->get_canvasRenderer()->GetColor().a; }
    void Click(Toggle* toggle) { toggle->OnPointerClick(Pointer(InputButton::Left)); }
};

// Clicking the one toggle that is on leaves it on but still raises its event, hence "A:on" without
// a change of state. Clicking B then switches A off before B raises its own event, so listeners
// hear "A:off" first.
TEST_F(ToggleTest, AGroupThatForbidsSwitchingOffKeepsItsLastToggleOnAndSwitchesTheOthersOff)
{
    ToggleGroup* group = NewGroup(false);
    Toggle* a = NewToggle("A", true, group);
    Toggle* b = NewToggle("B", false, group);

    Click(a);
    EXPECT_TRUE(a->get_isOn());
    EXPECT_THAT(g_ControlEvents, ElementsAre("A:on"));
    g_ControlEvents.clear();
    Click(b);
    EXPECT_TRUE(b->get_isOn());
    EXPECT_FALSE(a->get_isOn());
    EXPECT_THAT(g_ControlEvents, ElementsAre("A:off", "B:on"));
    EXPECT_EQ(CheckAlpha(a), 0.0f);
    EXPECT_EQ(CheckAlpha(b), 1.0f);

    // Switching every toggle off is allowed for the call only.
    g_ControlEvents.clear();
    // Only B is on at this point, so a single event comes out: A is already off and stays silent.
    // The flag read below must still be false, as the call may not leave the group permitting an
    // empty selection.
    group->SetAllTogglesOff();
    EXPECT_FALSE(a->get_isOn() || b->get_isOn());
    EXPECT_THAT(g_ControlEvents, ElementsAre("B:off"));
    EXPECT_FALSE(group->get_allowSwitchOff());
}

TEST_F(ToggleTest, AGroupThatAllowsSwitchingOffCanHaveNoToggleOn)
{
    ToggleGroup* group = NewGroup(true);
    Toggle* a = NewToggle("A", true, group);
    NewToggle("B", false, group);
    Click(a);
    EXPECT_FALSE(a->get_isOn());
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_THAT(g_ControlEvents, ElementsAre("A:off"));
}

TEST_F(ToggleTest, OnlyALeftClickOrASubmitFlipsAndTheValueItHasRaisesNothing)
{
    Toggle* toggle = NewToggle("T", false);
    // Right and middle presses must leave the toggle off. The submit that follows is then the
    // first change, which the single "T:on" entry confirms.
    toggle->OnPointerClick(Pointer(InputButton::Right));
    toggle->OnPointerClick(Pointer(InputButton::Middle));
    EXPECT_FALSE(toggle->get_isOn());
    toggle->OnSubmit(eventSystem->get_baseEventDataCache());
    EXPECT_TRUE(toggle->get_isOn());
    EXPECT_THAT(g_ControlEvents, ElementsAre("T:on"));

    // The same value: no event and no effect.
    g_ControlEvents.clear();
    // An alpha of 0.5 is one that neither state settles on (off shows 0, on shows 1). If setting
    // the same value replayed the effect, the graphic would move away from it and the check below
    // would fail.
    toggle->graphic->get_canvasRenderer()->SetColor(api::Color{1.0f, 1.0f, 1.0f, 0.5f});
    toggle->set_isOn(true);
    EXPECT_THAT(g_ControlEvents, IsEmpty());
    EXPECT_EQ(CheckAlpha(toggle), 0.5f);

    // Not interactable: clicks and submits do nothing.
    toggle->set_interactable(false);
    Click(toggle);
    toggle->OnSubmit(eventSystem->get_baseEventDataCache());
    EXPECT_TRUE(toggle->get_isOn());
}

TEST_F(ToggleTest, NoTransitionShowsTheStateAtOnceAndAFadeTakesATenthOfASecondOfUnscaledTime)
{
    // The frame driver is replaced by one stepping 0.04 s. A fade of 0.1 s then stands at 0.04 /
    // 0.1 = 0.4 after one step and 0.8 after two, and the third step, 1.2, is clamped to 1.
    frames.reset();
    frames.emplace(0.04);
    Toggle* jumping = NewToggle("Jumping", false);
    jumping->toggleTransition = Toggle::ToggleTransition::None;
    Toggle* fading = NewToggle("Fading", false);
    // With scaled time standing still, a fade that used it would stay at its start. The alphas can
    // therefore rise only through unscaled time.
    GetTimeManager().SetTimeScale(0.0f);
    InFrame(
        [&]
        {
            jumping->set_isOn(true);
            fading->set_isOn(true);
        });
    // The first sample is taken right after the frame that started the fade and already holds 0.4,
    // so the first step happens within the start. Three more frames give 0.8, 1 and 1.
    std::vector<float> fadingAlphas{CheckAlpha(fading)};
    for (int frame = 0; frame < 3; ++frame)
    {
        frames->Run();
        fadingAlphas.push_back(CheckAlpha(fading));
    }
    // The time scale belongs to the global time manager, so it is put back to 1 for whatever runs
    // next.
    GetTimeManager().SetTimeScale(1.0f);
    EXPECT_EQ(CheckAlpha(jumping), 1.0f);
    EXPECT_THAT(fadingAlphas, ElementsAre(::testing::FloatNear(0.4f, 1e-5f),
                                          ::testing::FloatNear(0.8f, 1e-5f), 1.0f, 1.0f));
}

TEST_F(ToggleTest, AToggleOnMovedToAnotherGroupSwitchesThatGroupsOthersOff)
{
    ToggleGroup* first = NewGroup(false);
    ToggleGroup* second = NewGroup(false);
    Toggle* moving = NewToggle("Moving", true, first);
    Toggle* other = NewToggle("Other", true, second);
    // Clearing here leaves only the events of the move to be compared.
    g_ControlEvents.clear();

    // Changing the group takes the toggle out of the first list and into the second. Because it
    // arrives on, it counts as the newly chosen one: Other goes off, while Moving keeps its value
    // and raises no event.
    moving->set_group(second);
    EXPECT_EQ(first->m_Toggles->GetCount(), 0);
    ASSERT_EQ(second->m_Toggles->GetCount(), 2);
    EXPECT_FALSE(other->get_isOn());
    EXPECT_TRUE(moving->get_isOn());
    EXPECT_THAT(g_ControlEvents, ElementsAre("Other:off"));
}

TEST_F(ToggleTest, ADisabledToggleLeavesItsGroupAndIsSetOnByCodeWithoutTheGroupsRules)
{
    ToggleGroup* group = NewGroup(false);
    Toggle* a = NewToggle("A", true, group);
    Toggle* b = NewToggle("B", false, group);
    // Disabling removes b from the group's list at once, though b keeps its reference to the
    // group. Setting it on afterwards therefore leaves a alone, and two toggles of one group are
    // on together.
    b->set_enabled(false);
    ASSERT_EQ(group->m_Toggles->GetCount(), 1);
    b->set_isOn(true);
    EXPECT_TRUE(a->get_isOn());
    EXPECT_TRUE(b->get_isOn());

    // Enabled again it joins the list; the group's rules apply to its next change.
    b->set_enabled(true);
    EXPECT_EQ(group->m_Toggles->GetCount(), 2);
    // Enabling does not act like set_group: b returns while on, yet a is not switched off.
    EXPECT_TRUE(a->get_isOn());
}

TEST_F(ToggleTest, TheGroupRefusesToNotifyForAToggleOutsideIt)
{
    ToggleGroup* group = NewGroup(false);
    Toggle* member = NewToggle("Member", true, group);
    Toggle* outsider = NewToggle("Outsider", true);
    // The outsider is on but has no group, so the refusal rests on membership and not on its
    // value. The message names both the toggle and the group.
    const std::string raised = RaisedBy([&] { group->NotifyToggleOn(outsider); });
    EXPECT_EQ(raised,
              "System.ArgumentException: The toggle Outsider (Toggle) is not a member of the toggle group "
              "Group (ToggleGroup).");
    // Null is refused with the same exception type. A System.ArgumentNullException would not match
    // this prefix.
    EXPECT_THAT(RaisedBy([&] { group->NotifyToggleOn(nullptr); }),
                ::testing::StartsWith("System.ArgumentException"));
    EXPECT_TRUE(member->get_isOn());
}

TEST_F(ToggleTest, TheActiveTogglesAreFoundAsTheSequenceIsWalked)
{
    ToggleGroup* group = NewGroup(true);
    Toggle* a = NewToggle("A", false, group);
    Toggle* b = NewToggle("B", false, group);
    // The enumerator is taken while both toggles are off, and b is switched on before the first
    // MoveNext. A sequence collected in advance would be empty; finding b proves that the flags
    // are read during the walk.
    script_runtime::ScriptEnumerator* active = group->ActiveToggles().GetEnumerator();
    b->set_isOn(true);
    std::vector<ScriptingObject*> walked;
    while (active->MoveNext())
        walked.push_back(active->GetCurrent());
    EXPECT_THAT(walked, ElementsAre(b));
    EXPECT_FALSE(a->get_isOn());
}
} // namespace

namespace
{
using UIPackage::Selectable;
using UIPackage::Toggle;

// Stored script fields need the engine's shared type names and renamings for the whole test.
class ToggleStoredTest : public SelectableTest
{
protected:
    // The transfers must exist before the base fixture creates its objects, and TearDown drops
    // them only after the base has finished with those objects.
    void SetUp() override
    {
        transfers.emplace();
        SelectableTest::SetUp();
    }
    void TearDown() override
    {
        SelectableTest::TearDown();
        transfers.reset();
    }

    // Held as an optional so that its lifetime follows SetUp and TearDown and not the construction
    // of the fixture.
    std::optional<ScriptFieldTransfers> transfers;
};

TEST_F(ToggleStoredTest, FieldsStoredUnderTheirFormerNamesLoadIntoTheirFields)
{
    Toggle* toggle = NewControl<Toggle>("Toggle", "Loaded");
    TestGraphic* highlight = NewGraphic("Highlight", canvas->get_gameObject());
    auto* former = Add<FormerToggleFields>(NewObject("Former"), "FormerToggleFields");
    former->transition = Selectable::Transition::SpriteSwap;
    former->colors = UIPackage::ColorBlock::get_defaultColorBlock();
    // The default colours are given a fade duration of 0.5, so the value found in the toggle can
    // be traced to this object.
    former->colors.m_FadeDuration = 0.5f;
    former->m_HighlightGraphic = highlight;
    former->m_IsActive = true;

    // The former object's values are read into the toggle by name: transition arrives in
    // m_Transition, colors in m_Colors, m_HighlightGraphic in m_TargetGraphic and m_IsActive in
    // m_IsOn.
    ReadGuided(toggle, former);
    EXPECT_EQ(toggle->m_Transition, Selectable::Transition::SpriteSwap);
    EXPECT_EQ(toggle->m_Colors.m_FadeDuration, 0.5f);
    EXPECT_EQ(toggle->m_TargetGraphic, highlight);
    EXPECT_TRUE(toggle->m_IsOn);
}
} // namespace
