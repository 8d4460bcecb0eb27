/*
 * Checks how a Selectable turns pointer events, selection and interactability into a stored state,
 * and how it shows that state as a tint, a sprite or Animator triggers. The stored state and the
 * look are checked apart, because they can differ: a disabled control may still store Pressed.
 * Most tests send events or write the flags directly, then read the state from the control and the
 * tint from its canvas renderer. The animator fixture puts recording functions in front of the
 * trigger bindings and passes each call on, so both the call order and the real controller can be
 * checked. The event system and the list of selectables outlive a single control, so tests count
 * from a baseline or put back what they changed.
 */
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/animation/startup/AnimationStartup.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/testsupport/script_api/BindingOverride.h"
#include "Runtime/testsupport/script_api/TriggerControllers.h"
#include "script_api/animation/Animator.h"
#include "support/SelectableFixture.h"
#include "ui_package/controls/ColorBlock.h"
#include "ui_package/event_system/EventDispatch.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using UIPackage::ColorBlock;
using UIPackage::InputButton;
using UIPackage::Selectable;
using State = UIPackage::Selectable::SelectionState;

constexpr Tint kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// Channels are written as bytes over 255 so that they match the control's table exactly; 245 / 255
// is the 0.9607843 checked below.
constexpr Tint kHighlighted{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
constexpr Tint kPressed{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
constexpr Tint kDisabled{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f};

using SelectableStateTest = SelectableTest;

// Guards the defaults against drift and keeps them apart from a value-initialised record, whose
// zero multiplier would turn every tint into transparent black.
TEST_F(SelectableStateTest, TheDefaultColourBlockIsTheTableInBytesAndAPlainRecordIsZero)
{
    const ColorBlock defaults = ColorBlock::get_defaultColorBlock();
    EXPECT_EQ(TintOf(defaults.m_NormalColor), kWhite);
    EXPECT_EQ(TintOf(defaults.m_HighlightedColor), kHighlighted);
    EXPECT_EQ(TintOf(defaults.m_PressedColor), kPressed);
    EXPECT_EQ(TintOf(defaults.m_DisabledColor), kDisabled);
    EXPECT_EQ(defaults.m_HighlightedColor.r, 0.9607843f);
    EXPECT_EQ(defaults.m_DisabledColor.a, 0.5019608f);
    EXPECT_EQ(defaults.m_ColorMultiplier, 1.0f);
    EXPECT_EQ(defaults.m_FadeDuration, 0.1f);
    const ColorBlock plain{};
    EXPECT_EQ(TintOf(plain.m_NormalColor), (Tint{0, 0, 0, 0}));
    EXPECT_EQ(plain.m_ColorMultiplier, 0.0f);
    EXPECT_EQ(plain.m_FadeDuration, 0.0f);
}

TEST_F(SelectableStateTest, AControlThatIsNotInteractableShowsTheDisabledTintFromItsEnablingOn)
{
    Selectable* selectable = NewControl("Selectable", "Control");
    EXPECT_EQ(selectable->get_targetGraphic(),
              selectable->get_gameObject()->GetComponent<UIPackage::Graphic>())
        << "the first graphic of its object";
    // The field is changed while the control is disabled and without its setter, so only the
    // enabling can bring up the disabled tint.
    selectable->set_enabled(false);
    selectable->m_Interactable = false;
    selectable->set_enabled(true);
    EXPECT_EQ(Shown(selectable), kDisabled);

    // Pressed and inside: the stored state moves, the look stays disabled.
    selectable->OnPointerEnter(Pointer());
    // The pointer is inside and down, so the state becomes Pressed, but the look and the selection
    // also ask whether the control is interactable.
    selectable->OnPointerDown(Pointer(InputButton::Left, selectable->get_gameObject()));
    EXPECT_EQ(selectable->get_currentSelectionState(), State::Pressed);
    EXPECT_EQ(Shown(selectable), kDisabled);
    EXPECT_EQ(eventSystem->get_currentSelectedGameObject(), nullptr)
        << "a control not interactable is not selected";
}

// A marker colour that belongs to no state is put on the renderer. Any setter that ran a
// transition would overwrite it, so its survival shows that equal values are dropped early.
TEST_F(SelectableStateTest, SettingAPropertyToTheValueItHasShowsNothingAgain)
{
    Selectable* selectable = NewControl("Selectable", "Control");
    api::CanvasRenderer* renderer = selectable->get_targetGraphic()->get_canvasRenderer();
    const api::Color marker{0.1f, 0.2f, 0.3f, 1.0f};
    renderer->SetColor(marker);
    selectable->set_interactable(true);
    selectable->set_colors(ColorBlock::get_defaultColorBlock());
    selectable->set_transition(Selectable::Transition::ColorTint);
    EXPECT_EQ(Shown(selectable), TintOf(marker));

    // A real change does repaint, which shows that the marker would have been lost had the setters
    // above transitioned.
    selectable->set_interactable(false);
    EXPECT_EQ(Shown(selectable), kDisabled);
}

// The walk goes from the control up through its parents. A forbidding group ends the matter at
// once; a group that ignores its parents ends the walk only after the other groups on the same
// object have been read.
TEST_F(SelectableStateTest, CanvasGroupsAboveForbidInteractionUntilAGroupIgnoringItsParentsStopsTheWalk)
{
    struct Case
    {
        const char* name;
        bool middleGroup;
        bool middleIgnoresParents;
        bool siblingForbids;
        bool interactable;
    };
    const Case cases[] = {
        {"a group two levels up forbids", false, false, false, false},
        {"an interactable group between that ignores its parents shields", true, true, false, true},
        {"an interactable group between that does not ignore them lets the walk go on", true, false, false,
         false},
        {"a sibling group that forbids still counts where the walk stops", true, true, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case builds its own Top and Middle, so groups from an earlier case cannot reach
        // this control.
        api::GameObject* top = NewRect("Top", canvas->get_gameObject());
        api::GameObject* middle = NewRect("Middle", top);
        AddGroup(top, false, false);
        if (c.middleGroup)
            AddGroup(middle, true, c.middleIgnoresParents);
        // This is a second group on Middle itself, not on another child, so it is read together
        // with the one that ignores its parents.
        if (c.siblingForbids)
            AddGroup(middle, false, false);
        Selectable* selectable = NewControl("Selectable", "Control", 0, 0, 100, 100, middle);
        // The notification is called by hand, after the groups are in place, to make the control
        // work out its interactability and tint again.
        selectable->OnCanvasGroupChanged();
        EXPECT_EQ(selectable->IsInteractable(), c.interactable);
        EXPECT_EQ(Shown(selectable), c.interactable ? kWhite : kDisabled);
    }
}

// The other buttons must change neither the pressed flag nor the selection. The control stays
// Highlighted through them because the pointer is inside.
TEST_F(SelectableStateTest, OnlyTheLeftButtonPressesAndSelects)
{
    Selectable* selectable = NewControl("Selectable", "Control");
    selectable->OnPointerEnter(Pointer());
    for (InputButton button : {InputButton::Right, InputButton::Middle})
    {
        selectable->OnPointerDown(Pointer(button, selectable->get_gameObject()));
        EXPECT_FALSE(selectable->isPointerDown);
        EXPECT_EQ(eventSystem->get_currentSelectedGameObject(), nullptr);
        EXPECT_EQ(selectable->get_currentSelectionState(), State::Highlighted);
        EXPECT_EQ(Shown(selectable), kHighlighted);
    }

    // The left press goes through the dispatch to the selectable's handler.
    UIPackage::EventDispatch::Execute(selectable->get_gameObject(), Pointer(InputButton::Left),
                                      UIPackage::EventDispatch::pointerDownHandler());
    // One press sets three things: the pressed flag, the event system's selected object and,
    // through the selection, the control's own hasSelection.
    EXPECT_TRUE(selectable->isPointerDown);
    EXPECT_EQ(eventSystem->get_currentSelectedGameObject(), selectable->get_gameObject());
    EXPECT_TRUE(selectable->hasSelection);
    EXPECT_EQ(Shown(selectable), kPressed);

    // A right release leaves it pressed; the left one does not.
    selectable->OnPointerUp(Pointer(InputButton::Right, selectable->get_gameObject()));
    EXPECT_EQ(selectable->get_currentSelectionState(), State::Pressed);
    selectable->OnPointerUp(Pointer(InputButton::Left, selectable->get_gameObject()));
    EXPECT_EQ(selectable->get_currentSelectionState(), State::Highlighted) << "it keeps the selection";
}

// Pressed needs both the down and the inside flag and wins over the rest, whatever object the
// record names. Otherwise a selected control is highlighted, and an unselected one depends on the
// object the pointer pressed: dragging from another object onto this one does not highlight it.
TEST_F(SelectableStateTest, ThePointerRecordDecidesTheHighlight)
{
    struct Case
    {
        const char* name;
        bool down;
        bool inside;
        bool selected;
        int pressed; // 0 nothing, 1 this control, 2 another object
        State state;
    };
    const Case cases[] = {
        {"pressed here and dragged off", true, false, false, 1, State::Highlighted},
        {"inside with nothing pressed", false, true, false, 0, State::Highlighted},
        {"inside, pressed here and released", false, true, false, 1, State::Highlighted},
        {"inside with another object pressed", false, true, false, 2, State::Normal},
        {"inside with another object pressed, selected", false, true, true, 2, State::Highlighted},
        {"outside with nothing pressed", false, false, false, 0, State::Normal},
        {"pressed and inside", true, true, false, 2, State::Pressed},
    };
    api::GameObject* other = NewRect("Other", canvas->get_gameObject());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Selectable* selectable = NewControl("Selectable", c.name);
        // The flags are written directly so that each row gives one exact combination, including
        // ones that are awkward to reach by events.
        selectable->isPointerDown = c.down;
        selectable->isPointerInside = c.inside;
        selectable->hasSelection = c.selected;
        // The pressed object travels in the pointer record, separately from the control's own
        // isPointerDown.
        api::GameObject* pressed = c.pressed == 1   ? selectable->get_gameObject()
                                   : c.pressed == 2 ? other
                                                    : nullptr;
        selectable->EvaluateAndTransitionToSelectionState(Pointer(InputButton::Left, pressed));
        EXPECT_EQ(selectable->get_currentSelectionState(), c.state);
    }

    // Any other record: the selection or the pointer inside.
    Selectable* selectable = NewControl("Selectable", "Base record");
    selectable->isPointerInside = true;
    // A base record names no pressed object, so the inside flag alone is enough here.
    selectable->EvaluateAndTransitionToSelectionState(eventSystem->get_baseEventDataCache());
    EXPECT_EQ(selectable->get_currentSelectionState(), State::Highlighted);
}

// The multiplier scales all four channels and nothing is clamped: the disabled alpha 128 / 255
// doubles to about 1.004, and white becomes 2 throughout.
TEST_F(SelectableStateTest, TheTintIsTheStatesColourTimesTheMultiplierAlphaIncluded)
{
    Selectable* selectable = NewControl("Selectable", "Control");
    ColorBlock colors = ColorBlock::get_defaultColorBlock();
    colors.m_ColorMultiplier = 2.0f;
    selectable->set_colors(colors);
    struct Case
    {
        // Held as an int so that a number outside the known states can be tried: 7 falls back to
        // opaque black, whose alpha of 1 doubles to 2.
        int state;
        Tint shown;
    };
    const Case cases[] = {
        {0, {2.0f, 2.0f, 2.0f, 2.0f}},
        {2, {kPressed.r * 2, kPressed.g * 2, kPressed.b * 2, 2.0f}},
        {3, {kDisabled.r * 2, kDisabled.g * 2, kDisabled.b * 2, kDisabled.a * 2}},
        {7, {0.0f, 0.0f, 0.0f, 2.0f}},
    };
    for (const Case& c : cases)
    {
        // The true asks for the change without a fade, so the renderer can be read on the next
        // line.
        selectable->DoStateTransition(static_cast<State>(c.state), true);
        EXPECT_EQ(Shown(selectable), c.shown) << "state " << c.state;
    }

    // On an object inactive in the hierarchy nothing is shown.
    api::CanvasRenderer* renderer = selectable->get_targetGraphic()->get_canvasRenderer();
    // Switching off the canvas makes the control inactive in the hierarchy although its own object
    // is not switched off.
    canvas->get_gameObject()->SetActive(false);
    // The marker has to follow the deactivation, because disabling a control resets its tint and
    // would wipe it.
    renderer->SetColor(api::Color{0.5f, 0.5f, 0.5f, 1.0f});
    selectable->DoStateTransition(State::Pressed, true);
    EXPECT_EQ(TintOf(renderer->GetColor()), (Tint{0.5f, 0.5f, 0.5f, 1.0f}));
}

// The list holds enabled controls in the order of their enabling, so one that is disabled and
// enabled again moves to the end.
TEST_F(SelectableStateTest, EnablingListsTheControlInOrderAndDisablingClearsItsFlagsAndLook)
{
    // The list is static and may already hold controls, so counts and indices are taken relative
    // to this number.
    const int32_t before = Selectable::get_allSelectables()->GetCount();
    Selectable* first = NewControl("Selectable", "First");
    Selectable* second = NewControl("Selectable", "Second");
    ScriptingList<Selectable*>* all = Selectable::get_allSelectables();
    ASSERT_EQ(all->GetCount(), before + 2);
    EXPECT_EQ((*all)[before], first);
    EXPECT_EQ((*all)[before + 1], second);

    first->OnPointerEnter(Pointer());
    first->OnPointerDown(Pointer(InputButton::Left, first->get_gameObject()));
    ASSERT_EQ(Shown(first), kPressed);
    // Disabling removes the control, clears its three flags and returns the tint to white, but
    // does not work out the state again; that waits for the next enabling.
    first->set_enabled(false);
    EXPECT_EQ(all->GetCount(), before + 1);
    EXPECT_EQ((*all)[before], second);
    EXPECT_FALSE(first->isPointerInside || first->isPointerDown || first->hasSelection);
    EXPECT_EQ(Shown(first), kWhite);
    EXPECT_EQ(first->get_currentSelectionState(), State::Pressed) << "the stored state stays";

    first->set_enabled(true);
    EXPECT_EQ(first->get_currentSelectionState(), State::Normal) << "re-enabled without the selection";
    // Second moved down to index before when First left, so First now comes after it.
    EXPECT_EQ((*all)[before + 1], first);
    // Both are disabled to bring the shared list back to its starting count.
    first->set_enabled(false);
    second->set_enabled(false);
    EXPECT_EQ(all->GetCount(), before);
}

// The swap sets only the image's override sprite. Without an override the getter answers with the
// image's own sprite, so a state that has no sprite falls back to it.
TEST_F(SelectableStateTest, TheSpriteSwapShowsTheStatesSpriteOverTheImagesOwn)
{
    UIPackage::Image* image = NewImage(canvas->get_gameObject(), 100, 100);
    api::Sprite* own = NewSprite(NewNativeTexture(4, 4));
    api::Sprite* pressedSprite = NewSprite(NewNativeTexture(4, 4));
    image->set_sprite(own);
    // The image is already on the object when the Selectable is added, which is how it becomes the
    // control's image.
    auto* selectable = Add<Selectable>(image->get_gameObject(), "Selectable");
    ASSERT_EQ(selectable->get_image(), image);
    UIPackage::SpriteState sprites{};
    // The other sprites stay null, which the Highlighted step below relies on.
    sprites.m_PressedSprite = pressedSprite;
    selectable->set_spriteState(sprites);
    selectable->set_transition(Selectable::Transition::SpriteSwap);

    selectable->DoStateTransition(State::Pressed, false);
    EXPECT_EQ(image->get_overrideSprite(), pressedSprite);
    selectable->DoStateTransition(State::Highlighted, false);
    EXPECT_EQ(image->get_overrideSprite(), own) << "no highlighted sprite: the image's own";
}

// The animation transition on a real Animator whose stored controller has a state per trigger: every
// trigger call the script side makes is recorded ("reset <name>", "set <name>") before it reaches the
// Animator.
class SelectableAnimatorTest : public SelectableTest
{
protected:
    void SetUp() override
    {
        // Animation must be running before the base fixture builds its world, and TearDown undoes
        // the two in reverse order.
        StartAnimation();
        SelectableTest::SetUp();
    }
    void TearDown() override
    {
        SelectableTest::TearDown();
        StopAnimation();
    }
    void RegisterFurtherClasses() override
    {
        SelectableTest::RegisterFurtherClasses();
        triggercontrollers::RegisterAnimatorClasses();
    }

    // An enabled Animator on the selectable's object, with a controller whose "Normal" state moves to
    // "Highlighted", "Pressed" or "Disabled" by the trigger of that name, unless withController is false.
    ::Animator& AddAnimator(Selectable* selectable, bool withController = true)
    {
        auto* animator = Produce<::Animator>();
        animator->Reset();
        Native(selectable->get_gameObject())->AddComponentInternal(animator);
        // The Normal trigger drives no transition, so it is named in the last list; the control
        // resets it with the others, and the controller should know it. The numbers in the
        // transitions are indices into the list of states.
        if (withController)
            animator->SetRuntimeAnimatorController(triggercontrollers::MakeTriggerController(
                {"Normal", "Highlighted", "Pressed", "Disabled"},
                {{0, 1, "Highlighted"}, {0, 2, "Pressed"}, {0, 3, "Disabled"}}, {"Normal"}));
        animator->AwakeFromLoad(kAwakePlain);
        return *animator;
    }
    // Reads a trigger through the call for bools. It goes through the controller's playable, so
    // the tests call EnsureBound first.
    static bool TriggerIsSet(::Animator& animator, const char* name)
    {
        bool value = false;
        animator.GetControllerPlayable()->GetBool(::Animator::StringToHash(name), &value);
        return value;
    }

    // Stands in for the script binding: it notes the call, then passes it to the native Animator
    // behind the wrapper. Without the second step the parameters and states checked later would
    // not change.
    static void RecordReset(ScriptingObject* self, BindingString name)
    {
        const EngineString text = BindingString::ToUtf8(name);
        g_TriggerCalls.push_back("reset " + std::string(text.c_str()));
        static_cast<::Animator*>(ScriptingObjectGetCachedPtr(self))->ResetTrigger(text.c_str());
    }
    static void RecordSet(ScriptingObject* self, BindingString name)
    {
        const EngineString text = BindingString::ToUtf8(name);
        g_TriggerCalls.push_back("set " + std::string(text.c_str()));
        static_cast<::Animator*>(ScriptingObjectGetCachedPtr(self))->SetTrigger(text.c_str());
    }
    // Static because the binding functions are static and have no fixture to write to. It keeps
    // its content from test to test, so each test clears it first.
    static inline std::vector<std::string> g_TriggerCalls;
    // As members these are built before SetUp runs, so the recording is in place before a test
    // makes its first control.
    BindingOverride resetCalls{"OxlenEngine.Animator::ResetTriggerString(System.String)", &RecordReset};
    BindingOverride setCalls{"OxlenEngine.Animator::SetTriggerString(System.String)", &RecordSet};
};

// The stale triggers must be reset before the new one is set; otherwise an earlier Highlighted
// could win the next transition over Pressed.
TEST_F(SelectableAnimatorTest, PressingResetsTheFourTriggersThenSetsPressedAndTheControllerMovesNextFrame)
{
    g_TriggerCalls.clear();
    Selectable* selectable = NewControl("Selectable", "Control");
    selectable->set_transition(Selectable::Transition::Animation);
    EXPECT_EQ(selectable->get_animator(), nullptr);
    ::Animator& animator = AddAnimator(selectable);
    // The control looks the Animator up when asked: it was null before, and is now the same
    // wrapper the native object has.
    EXPECT_EQ(static_cast<ScriptingObject*>(selectable->get_animator()),
              GetOrCreateScriptingWrapper(&animator));
    ASSERT_TRUE(animator.EnsureBound());
    // One step puts the state machine into Normal, so that a transition out of it can be watched.
    triggercontrollers::StepStateMachines(animator, 0.1f);
    // Set on the native Animator, past the recording binding, to leave a pending trigger that the
    // press has to clear.
    animator.SetTrigger("Highlighted");

    selectable->DoStateTransition(State::Pressed, false);
    EXPECT_THAT(g_TriggerCalls, ElementsAre("reset Normal", "reset Pressed", "reset Highlighted",
                                            "reset Disabled", "set Pressed"));
    EXPECT_FALSE(TriggerIsSet(animator, "Highlighted")) << "reset before the press";
    EXPECT_TRUE(TriggerIsSet(animator, "Pressed"));
    // Setting a trigger only changes a parameter; the state moves when the machine is next
    // stepped.
    EXPECT_EQ(triggercontrollers::CurrentStateHash(animator), ::Animator::StringToHash("Normal"));
    triggercontrollers::StepStateMachines(animator, 0.1f);
    EXPECT_EQ(triggercontrollers::CurrentStateHash(animator), ::Animator::StringToHash("Pressed"));
    EXPECT_FALSE(TriggerIsSet(animator, "Pressed")) << "the transition consumed it";

    // An empty name calls nothing.
    g_TriggerCalls.clear();
    selectable->get_animationTriggers()->set_highlightedTrigger(script_runtime::NewStringFromUtf8(""));
    selectable->DoStateTransition(State::Highlighted, false);
    EXPECT_THAT(g_TriggerCalls, IsEmpty());
}

// The transition asks for an Animator that is enabled and has a controller. Each control here
// fails one of the two, and neither may cause even a reset.
TEST_F(SelectableAnimatorTest, ADisabledAnimatorOrOneWithoutControllerIsLeftAlone)
{
    g_TriggerCalls.clear();
    Selectable* plain = NewControl("Selectable", "Plain");
    plain->set_transition(Selectable::Transition::Animation);
    AddAnimator(plain, false);
    plain->DoStateTransition(State::Pressed, false);

    Selectable* selectable = NewControl("Selectable", "Control", 200.0f);
    selectable->set_transition(Selectable::Transition::Animation);
    ::Animator& animator = AddAnimator(selectable);
    animator.SetEnabled(false);
    selectable->DoStateTransition(State::Pressed, false);
    EXPECT_THAT(g_TriggerCalls, IsEmpty());
    // Binding by hand makes the parameters readable although the Animator is disabled.
    ASSERT_TRUE(animator.EnsureBound());
    EXPECT_FALSE(TriggerIsSet(animator, "Pressed"));
}
} // namespace

namespace
{
using SelectableFaultTest = SelectableTest;

// A null the control needs has to surface as a script exception that the caller can catch.
// RaisedBy gives the exception's type and message, and the message is empty here.
TEST_F(SelectableFaultTest, AMissingEventSystemOrTriggerRecordRaisesInsteadOfBeingRead)
{
    Selectable* selectable = NewControl("Selectable", "Control");
    UIPackage::EventSystem::set_current(nullptr);
    EXPECT_EQ(RaisedBy([&] { selectable->Select(); }), "System.NullReferenceException: ");
    EXPECT_EQ(RaisedBy([&] { selectable->OnPointerDown(Pointer(InputButton::Left)); }),
              "System.NullReferenceException: ");
    // Put back so that the next check fails for the trigger record alone.
    UIPackage::EventSystem::set_current(eventSystem);

    // The control still uses its default colour tint, so this shows that the trigger record is
    // read whichever transition is chosen.
    selectable->m_AnimationTriggers = nullptr;
    EXPECT_EQ(RaisedBy([&] { selectable->DoStateTransition(State::Pressed, true); }),
              "System.NullReferenceException: ");
}
} // namespace
