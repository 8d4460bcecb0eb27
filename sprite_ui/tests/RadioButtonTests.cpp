/*
 * Checks how sprite and 3D radio buttons keep one choice per group, and how their value, control
 * state, layer look and transitions follow calls and pointer events. Buttons are built inactive,
 * wired, adjusted by a hook, then activated and run for one frame, so start-up sees the final
 * settings. Value-changed handlers append to one static list that tests drain between steps, so an
 * expectation covers just the calls since the last drain. Transitions are compared by address,
 * which tells exactly which entry of a state's list was started.
 */
#include "Runtime/objects/transform/Transform.h"
#include "sprite_ui/controls/UI3DRadioButton.h"
#include "sprite_ui/controls/UIRadioButton.h"
#include "support/ButtonFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{
using SpriteUI::RadioState;
using SpriteUI::UI3DRadioButton;
using SpriteUI::UIRadioButton;
using SpriteUI::UIRadioButtonGroup;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Plain numbers because controlState and appliedLayerState are compared with int32_t; they also
// serve as indices into stateTransitions.
constexpr int32_t kOn = 0;
constexpr int32_t kOff = 1;
constexpr int32_t kDisabled = 2;

// The value-changed calls of the controls it is the handler of, as "<object> <value>", in order.
struct ValueLog : OxlenEngine::MonoBehaviour
{
    // A function-local static outlives the test objects, so SetUp has to clear it or a test would
    // read the calls of the one before.
    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> log;
        return log;
    }
    // The handler is passed the control and not the value, so it reads the value back; the log
    // thereby also shows that the new value is already stored when the handler runs.
    void OnChanged(SpriteUI::IUIObject* control)
    {
        auto* radio = reinterpret_cast<OxlenEngine::Component*>(control);
        // The getter is looked up from the object itself, which lets one handler serve both the
        // sprite and the 3D button.
        const bool value = SpriteUI::RadioButtonCallsOf(static_cast<ScriptingObject*>(control))
                               ->get_Value(static_cast<ScriptingObject*>(control));
        Log().push_back(script_runtime::StringToUtf8(radio->get_name()) + (value ? " on" : " off"));
    }
};

void RegisterRadioTestImage(script_runtime::ImageBuilder& image)
{
    RegisterButtonTestImage(image);
    // The registered name must stay equal to the one Wire passes to NewDelegateTo.
    image.Class<ValueLog, OxlenEngine::MonoBehaviour>("Tests", "ValueLog")
        .Method<&ValueLog::OnChanged>("OnChanged");
}

// Sprite and 3D radio buttons of one group id (7) unless a hook says otherwise, each with the value log as
// its value-changed handler and the click counter as its target and click sound; each transition animated for
// a second so that it runs.
class RadioButtonTest : public ButtonTest
{
protected:
    RadioButtonTest() : ButtonTest(&RegisterRadioTestImage) {}

    void SetUp() override
    {
        // The base set-up has to come first, because the log object is made with the fixture's own
        // object helpers.
        ButtonTest::SetUp();
        ValueLog::Log().clear();
        log = AddBehaviour<ValueLog>(NewGameObject("Log"), "ValueLog");
    }

    // The hook runs after Wire and before activation: it can override anything wired, such as the
    // group, and start-up still sees the result. A defaultValue or groupByParent set after this
    // returns would come too late for start-up.
    template <typename Hook>
    UIRadioButton* NewRadio(const char* name, Hook before, GameObject* parent = nullptr)
    {
        GameObject* gameObject = NewGameObject(name, Vector3f(100.0f, 100.0f, 0.0f), false);
        // The parent is attached while the object is still inactive, so that grouping by parent
        // finds it at start-up.
        if (parent != nullptr)
            gameObject->GetTransformComponent()->SetParentInternal(parent->GetTransformComponent());
        auto* radio = AddBehaviour<UIRadioButton>(gameObject, "UIRadioButton");
        // With the middle-centre anchor at (100, 100), the button covers x from 80 to 120 and y
        // from 90 to 110.
        radio->width = 40.0f;
        radio->height = 20.0f;
        radio->anchor = SpriteUI::AnchorPoint::MiddleCenter;
        for (size_t state = 0; state < 3; ++state)
            (*radio->stateAnimations)[state] =
                NewFrameAnimDef(SpriteUI::ControlTexts::kRadioStateNames[state], 1);
        Wire(radio);
        before(radio);
        gameObject->Activate();
        RunFrame();
        return radio;
    }
    // A separate overload, because Hook could not be deduced from a default argument.
    UIRadioButton* NewRadio(const char* name)
    {
        return NewRadio(name, [](UIRadioButton*) {});
    }
    // Follows the same order as NewRadio, but gets its 40 × 20 area from an explicit collider
    // instead of sprite sizes.
    template <typename Hook> UI3DRadioButton* New3DRadio(const char* name, Hook before)
    {
        GameObject* gameObject = NewGameObject(name, Vector3f(100.0f, 100.0f, 0.0f), false);
        auto* radio = AddBehaviour<UI3DRadioButton>(gameObject, "UI3DRadioButton");
        radio->get_gameObject()->AddComponent<OxlenEngine::BoxCollider>()->set_size({40.0f, 20.0f, 2.0f});
        Wire(radio);
        before(radio);
        gameObject->Activate();
        RunFrame();
        return radio;
    }

    // A template over the field names, so both button types get identical wiring. One counter is
    // both invoke target and click sound, which lets a test check the two effects of a tap
    // separately through clicks and ClickSounds().
    template <typename T> void Wire(T* radio)
    {
        radio->groupByParent = false;
        radio->groupId = 7;
        radio->invokeTarget = counter;
        radio->invokeMethod = Text("OnClick");
        radio->clickSound = counter;
        radio->valueChangedHandler = SpriteUI::NewDelegateTo<SpriteUI::ControlDelegate>(log, "OnChanged");
        for (uint64_t state = 0; state < radio->stateTransitions->length; ++state)
            for (size_t i = 0; i < 2; ++i)
                Animate(TransitionOf((*radio->stateTransitions)[state], i), 1.0f);
    }
    // Copies before clearing, so the caller keeps the calls while the next expectation starts from
    // an empty list.
    static std::vector<std::string> TakeLog()
    {
        std::vector<std::string> taken = ValueLog::Log();
        ValueLog::Log().clear();
        return taken;
    }

    ValueLog* log = nullptr;
};

TEST_F(RadioButtonTest, TurningOneOnTurnsTheOthersOffFirstAndTheSelectedOneIsFound)
{
    UIRadioButton* r1 = NewRadio("R1");
    UIRadioButton* r2 = NewRadio("R2");
    r1->set_Value(true);
    EXPECT_THAT(TakeLog(), ElementsAre("R1 on"));

    r2->set_Value(true);
    // R1's handler runs before R2's, so a listener hears the old choice leave before the new one
    // arrives.
    EXPECT_THAT(TakeLog(), ElementsAre("R1 off", "R2 on"));
    EXPECT_EQ(r1->controlState, kOff);
    EXPECT_EQ(r2->controlState, kOn);
    EXPECT_EQ(UIRadioButtonGroup::GetSelected(7), reinterpret_cast<SpriteUI::IRadioButton*>(r2));

    // The same value again fires nothing and starts no transition.
    r2->set_Value(true);
    EXPECT_THAT(TakeLog(), IsEmpty());
    EXPECT_EQ(r2->runningTransition, nullptr);

    // A group may end up with nothing on: the selected button accepts false, and the group then
    // reports null.
    r2->set_Value(false);
    EXPECT_THAT(TakeLog(), ElementsAre("R2 off"));
    EXPECT_EQ(UIRadioButtonGroup::GetSelected(7), nullptr);
    // No button here joined group 8, so an id without members also reads as no selection.
    EXPECT_EQ(UIRadioButtonGroup::GetSelected(8), nullptr);
}

TEST_F(RadioButtonTest, AButtonOnAtStartTurnsOffTheMembersThatJoinedBefore)
{
    // First has completed its start-up before Second is created, so Second is the later one to
    // join and wins.
    UIRadioButton* first = NewRadio("First", [](UIRadioButton* r) { r->defaultValue = true; });
    UIRadioButton* second = NewRadio("Second", [](UIRadioButton* r) { r->defaultValue = true; });
    EXPECT_FALSE(first->get_Value());
    EXPECT_TRUE(second->get_Value());
    // Starting with a default of on raises no value event; only the member that was switched off
    // by it reports a change.
    EXPECT_THAT(TakeLog(), ElementsAre("First off"));
}

TEST_F(RadioButtonTest, ButtonsUnderOneParentShareItsGroupAndAButtonWithoutOneUsesItsId)
{
    GameObject* parent = NewGameObject("Row");
    auto byParent = [](UIRadioButton* r) { r->groupByParent = true; };
    UIRadioButton* left = NewRadio("Left", byParent, parent);
    UIRadioButton* right = NewRadio("Right", byParent, parent);
    UIRadioButton* alone = NewRadio("Alone", byParent);
    EXPECT_EQ(left->group, right->group);
    // Grouping by parent overwrites the 7 that Wire stored with the parent's instance id; without
    // a parent the 7 stays in use.
    EXPECT_EQ(left->groupId, left->get_transform()->get_parent()->GetInstanceID());
    EXPECT_EQ(alone->groupId, 7);
    EXPECT_NE(alone->group, left->group);
    left->set_Value(true);
    // Turned on between the other two, so that if it shared their group, turning Right on would
    // switch it off and the last check would fail.
    alone->set_Value(true);
    right->set_Value(true);
    EXPECT_FALSE(left->get_Value());
    EXPECT_TRUE(alone->get_Value());
}

TEST_F(RadioButtonTest, ATapOnAButtonAlreadyOnSoundsAndInvokesWithoutAValueEvent)
{
    UIRadioButton* radio = NewRadio("R", [](UIRadioButton* r) { r->defaultValue = true; });
    TakeLog();
    POINTER_INFO tap = Record(PointerEvent::Tap);
    radio->OnInputRef(tap);
    // A frame is run before the counts are read, so an invoke that waits for the next update is
    // counted too.
    RunFrame();
    EXPECT_EQ(ClickSounds(), 1);
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_THAT(TakeLog(), IsEmpty());
    EXPECT_TRUE(radio->get_Value());
}

TEST_F(RadioButtonTest, AChangeWhileInactiveIsRecordedAtOnceAndShownAtTheEnableWithoutATransition)
{
    UIRadioButton* radio = NewRadio("R");
    radio->get_gameObject()->SetActive(false);
    radio->set_Value(true);
    // Value and control state change at once even though the object is inactive;
    // stateChangePending records that the look is still owed.
    EXPECT_TRUE(radio->get_Value());
    EXPECT_EQ(radio->controlState, kOn);
    EXPECT_TRUE(radio->stateChangePending);
    radio->get_gameObject()->SetActive(true);
    // No frame is run after SetActive, so the enable itself must have applied the pending state.
    EXPECT_FALSE(radio->stateChangePending);
    EXPECT_EQ(radio->runningTransition, nullptr);
    EXPECT_EQ(radio->appliedLayerState, kOn);
}

TEST_F(RadioButtonTest, DisablingShowsDisabledWithItsTransitionAndEnablingReturnsWithItsOwn)
{
    UIRadioButton* radio = NewRadio("R", [](UIRadioButton* r) { r->defaultValue = true; });
    radio->set_InputEnabled(false);
    EXPECT_EQ(radio->controlState, kDisabled);
    // The value survives disabling, and that is what lets enabling go back to On rather than Off.
    EXPECT_TRUE(radio->get_Value());
    // Into Disabled from On: the first of the Disabled list (from On, from Off).
    EXPECT_EQ(radio->runningTransition, TransitionOf((*radio->stateTransitions)[kDisabled], 0));
    radio->set_InputEnabled(true);
    EXPECT_EQ(radio->controlState, kOn);
    // Into On from Disabled: the second of the On list (from Off, from Disabled).
    EXPECT_EQ(radio->runningTransition, TransitionOf((*radio->stateTransitions)[kOn], 1));
}

TEST_F(RadioButtonTest, TheLayerLookFollowsThePointerUnlessTheLayersIgnoreItAndATouchReleaseNeverShowsOver)
{
    const struct
    {
        const char* name;
        bool ignore;
        PointerEvent evt;
        // True sends a mouse pointer whose hit is the button's own collider; false uses the
        // default pointer of Record.
        bool mouseOverOwn;
        // The expected appliedLayerState: Pressed or Over when the pointer sets the look, kOff
        // when a release puts back the look of the button's own state, kOn when the event leaves
        // the look alone.
        int32_t look;
    } cases[] = {
        {"press", false, PointerEvent::Press, false, static_cast<int32_t>(RadioState::Pressed)},
        {"press ignored", true, PointerEvent::Press, false, kOn},
        {"move", false, PointerEvent::Move, false, static_cast<int32_t>(RadioState::Over)},
        {"move ignored", true, PointerEvent::Move, false, kOn},
        {"mouse release", false, PointerEvent::Release, true, static_cast<int32_t>(RadioState::Over)},
        {"mouse release ignored", true, PointerEvent::Release, true, kOff},
        {"touch release", false, PointerEvent::Release, false, kOff},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        UIRadioButton* radio = NewRadio("R", [&](UIRadioButton* r) { r->layersIgnorePointer = c.ignore; });
        // The button is Off, so kOn serves as a marker. An ignored press leaves the 0 in place,
        // while an ignored mouse release writes kOff, 1; without the marker the two outcomes would
        // look the same.
        radio->appliedLayerState = kOn;
        POINTER_INFO ptr =
            c.mouseOverOwn ? Record(c.evt, SpriteUI::PointerKind::Mouse, ColliderOf(radio)) : Record(c.evt);
        radio->OnInputRef(ptr);
        EXPECT_EQ(radio->appliedLayerState, c.look);
    }
}

TEST_F(RadioButtonTest, SpriteAnd3DButtonsInOneGroupTurnEachOtherOff)
{
    UIRadioButton* sprite = NewRadio("Sprite");
    UI3DRadioButton* plain = New3DRadio("Plain", [](UI3DRadioButton*) {});
    // Asserted, since the checks below mean nothing unless both kinds share one group object.
    ASSERT_EQ(sprite->group, plain->group);
    sprite->set_Value(true);
    plain->set_Value(true);
    EXPECT_FALSE(sprite->get_Value());
    sprite->set_Value(true);
    EXPECT_FALSE(plain->get_Value());
    // Three changes give five calls: the first finds nothing to turn off, the other two each log
    // an off before their on.
    EXPECT_THAT(TakeLog(), ElementsAre("Sprite on", "Sprite off", "Plain on", "Plain off", "Sprite on"));
}

TEST_F(RadioButtonTest, The3DButtonReplaysTheFirstTransitionOfItsStateWithoutAHandlerAndPlaysOneAtStart)
{
    UI3DRadioButton* radio = New3DRadio("Plain", [](UI3DRadioButton*) {});
    EXPECT_EQ(radio->controlState, kOff);
    // Nothing has been set yet, so this transition comes from start-up alone.
    EXPECT_EQ(radio->runningTransition, TransitionOf((*radio->stateTransitions)[kOff], 0));
    EXPECT_TRUE(radio->runningTransition->IsRunning());
    TakeLog();
    // Setting the value it already has still selects entry 0 of the Off list, yet calls no
    // handler.
    radio->set_Value(false);
    EXPECT_EQ(radio->runningTransition, TransitionOf((*radio->stateTransitions)[kOff], 0));
    EXPECT_THAT(TakeLog(), IsEmpty());
    radio->set_InputEnabled(false);
    // Entered from Off, so entry 1 of the Disabled list; the way back is entry 1 of the Off list,
    // the one from Disabled.
    EXPECT_EQ(radio->runningTransition, TransitionOf((*radio->stateTransitions)[kDisabled], 1));
    radio->set_InputEnabled(true);
    EXPECT_EQ(radio->runningTransition, TransitionOf((*radio->stateTransitions)[kOff], 1));
}

TEST_F(RadioButtonTest, CopyingTakesTheOwnPartsOnlyFromTheSameKind)
{
    UI3DRadioButton* source = New3DRadio("Source",
                                         [](UI3DRadioButton* r)
                                         {
                                             r->defaultValue = true;
                                             r->invokeDelay = 2.0f;
                                         });
    // Starts in group 9, so sharing the source's group afterwards can only come from the copy.
    UI3DRadioButton* copy = New3DRadio("Copy", [](UI3DRadioButton* r) { r->groupId = 9; });
    copy->CopyControl(source->AsUIObject());
    EXPECT_TRUE(copy->defaultValue);
    EXPECT_EQ(copy->group, source->group);
    EXPECT_FLOAT_EQ(copy->invokeDelay, 2.0f);
    EXPECT_TRUE(copy->get_Value());

    auto* button = New3DButton("Button", [](SpriteUI::UI3DButton* b) { b->invokeDelay = 3.0f; });
    UI3DRadioButton* other = New3DRadio("Other", [](UI3DRadioButton*) {});
    // The plain button is of another kind, so just the common part crosses over: input becomes
    // disabled, while its delay of 3 is not taken and stays 0.
    button->inputEnabled = false;
    other->CopyControl(button->AsUIObject());
    EXPECT_FALSE(other->get_InputEnabled());
    EXPECT_FLOAT_EQ(other->invokeDelay, 0.0f);
}
} // namespace
