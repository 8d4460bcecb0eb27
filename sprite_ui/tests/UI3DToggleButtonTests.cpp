/*
 * Checks the 3D toggle button: cycling by taps, the event that invokes, disabling, direct state
 * changes and copying from another control. The fixture builds a toggle on an inactive object,
 * wires it to the shared counter, lets the test adjust it and only then activates it. A and B form
 * the cycle, while Disabled is a third entry that has a transition but is not a state number the
 * toggle cycles to. Tests compare runningTransition with the entry of the expected state to see
 * which one was shown.
 */
#include "sprite_ui/controls/UI3DToggleButton.h"
#include "support/ButtonFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{
using SpriteUI::UI3DToggleButton;
using ::testing::ElementsAre;

// The handler calls the counter had seen when each click sound was asked for.
class OrderedClickSounds : public SpriteUI::KitClickSounds
{
public:
    // Keeps a reference to the caller's pointer, not a copy, so the service can be installed
    // before the counter is known. The pointer must be set before the first sound and must outlive
    // this object.
    explicit OrderedClickSounds(const ClickCounter*& counter) : m_Counter(counter) {}
    void PlayRandom(OxlenEngine::Component*) override { handlerCallsAtSound.push_back(m_Counter->changes); }
    std::vector<int32_t> handlerCallsAtSound;

private:
    const ClickCounter*& m_Counter;
};

// 3D toggles with the states A, B and Disabled, each state's transition animated for a second, started.
class UI3DToggleButtonTest : public ButtonTest
{
protected:
    // The hook gets the toggle fully wired but not yet awake, so it can replace any of the
    // defaults set here. The returned toggle has been activated and has had one frame.
    template <typename Hook> UI3DToggleButton* NewToggle3D(const char* name, Hook before)
    {
        // Created inactive, because the state names and transitions have to be in place before the
        // toggle wakes.
        GameObject* gameObject = NewGameObject(name, Vector3f(100.0f, 100.0f, 0.0f), false);
        auto* toggle = AddBehaviour<UI3DToggleButton>(gameObject, "UI3DToggleButton");
        toggle->get_gameObject()->AddComponent<OxlenEngine::BoxCollider>()->set_size({40.0f, 20.0f, 2.0f});
        const char* const states[] = {"A", "B", "Disabled"};
        // Names and transition lists run in parallel: index i of both belongs to the same state,
        // with Disabled last.
        toggle->stateNames = SpriteUI::NewKitArray<ScriptingString*>(3);
        toggle->stateTransitions = SpriteUI::NewKitArray<SpriteUI::KitTransitionList*>(3);
        for (size_t i = 0; i < 3; ++i)
        {
            (*toggle->stateNames)[i] = Text(states[i]);
            // One transition per state, named after it, so a test can tell from the object or its
            // name which state it came from.
            auto* transitions = SpriteUI::NewKitArray<SpriteUI::KitTransition*>(1);
            (*transitions)[0] = SpriteUI::KitTransition::Make(Text(states[i]));
            Animate((*transitions)[0], 1.0f);
            auto* list = script_runtime::New<SpriteUI::KitTransitionList>();
            list->ConstructWith(transitions);
            (*toggle->stateTransitions)[i] = list;
        }
        // The counter receives two separate calls: OnClick by method name on the invoke target,
        // and OnChanged through the value-changed delegate.
        toggle->invokeTarget = counter;
        toggle->invokeMethod = Text("OnClick");
        toggle->clickSound = counter;
        toggle->valueChangedHandler =
            SpriteUI::NewDelegateTo<SpriteUI::ControlDelegate>(counter, "OnChanged");
        before(toggle);
        gameObject->Activate();
        // Gives the toggle a frame to start in, so tests do not have to run one before the first
        // input.
        RunFrame();
        return toggle;
    }
    static std::string StateName(UI3DToggleButton* toggle) { return Utf8(toggle->get_StateName()); }
};

TEST_F(UI3DToggleButtonTest, TapsCycleThroughTheStatesWithTheHandlerBeforeTheSound)
{
    const ClickCounter* seen = nullptr;
    OrderedClickSounds ordered(seen);
    // Installed before the toggle is built, so the sounds it asks for during the test reach the
    // recorder.
    ScopedService<SpriteUI::KitClickSounds> orderedService{&ordered};
    UI3DToggleButton* toggle = NewToggle3D("T", [](UI3DToggleButton*) {});
    // Fills in the pointer the recorder refers to; PlayRandom reads through it at the first tap.
    seen = counter;
    // Start applies no state.
    EXPECT_EQ(toggle->runningTransition, nullptr);
    std::vector<std::string> states;
    for (int tap = 0; tap < 3; ++tap)
    {
        POINTER_INFO ptr = Record(PointerEvent::Tap);
        toggle->OnInputRef(ptr);
        states.push_back(StateName(toggle));
    }
    // From A the taps give B, A, B: the cycle has length two and passes over Disabled at index 2.
    EXPECT_THAT(states, ElementsAre("B", "A", "B"));
    // The first sound already sees one handler call, the second two and the third three. With the
    // sound first, the list would be 0, 1, 2.
    EXPECT_THAT(ordered.handlerCallsAtSound, ElementsAre(1, 2, 3));
    EXPECT_EQ(toggle->runningTransition, (*(*toggle->stateTransitions)[1]->list)[0]);
}

TEST_F(UI3DToggleButtonTest, WithThePressAsInvokeEventATapStillTogglesAndThePressInvokes)
{
    UI3DToggleButton* toggle =
        NewToggle3D("T", [](UI3DToggleButton* t) { t->invokeOnEvent = PointerEvent::Press; });
    POINTER_INFO press = Record(PointerEvent::Press);
    toggle->OnInputRef(press);
    POINTER_INFO tap = Record(PointerEvent::Tap);
    toggle->OnInputRef(tap);
    RunFrame();
    EXPECT_EQ(StateName(toggle), "B");
    // One call after both events: the press made it, and the tap changed the state without
    // invoking again.
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(counter->changes, 1);
}

TEST_F(UI3DToggleButtonTest, DisablingShowsTheDisabledStateAndEnablingReturnsToTheSameOne)
{
    UI3DToggleButton* toggle = NewToggle3D("T", [](UI3DToggleButton*) {});
    toggle->SetToggleState(1);
    toggle->set_InputEnabled(false);
    EXPECT_EQ(toggle->runningTransition, (*(*toggle->stateTransitions)[2]->list)[0]);
    // Disabled is shown through its transition alone; the state number stays 1, which is how
    // enabling finds its way back to B.
    EXPECT_EQ(toggle->get_StateNum(), 1);
    toggle->set_InputEnabled(true);
    EXPECT_EQ(toggle->get_StateNum(), 1);
    EXPECT_EQ(toggle->runningTransition, (*(*toggle->stateTransitions)[1]->list)[0]);
    EXPECT_EQ(counter->changes, 0);
    // Outside the cycle the remainder keeps the sign; a name picks its state.
    toggle->SetToggleState(-3);
    EXPECT_EQ(toggle->get_StateNum(), -1);
    toggle->SetToggleStateNamed(Text("B"));
    EXPECT_EQ(toggle->get_StateNum(), 1);
}

TEST_F(UI3DToggleButtonTest, CopyingFromAnother3DToggleClonesItsTransitionsAndIntoAnotherKindIsACastError)
{
    UI3DToggleButton* source = NewToggle3D("Source",
                                           [](UI3DToggleButton* t)
                                           {
                                               t->defaultState = 1;
                                               t->invokeDelay = 2.0f;
                                           });
    source->SetToggleState(1);
    UI3DToggleButton* copy = NewToggle3D("Copy", [](UI3DToggleButton*) {});
    // Remembered before the copy, so the check below can tell a replaced list from one that was
    // kept.
    SpriteUI::KitTransitionList* ownList = (*copy->stateTransitions)[0];
    copy->CopyControl(source->AsUIObject());
    ASSERT_EQ(copy->stateTransitions->length, 3u);
    EXPECT_NE((*copy->stateTransitions)[0], ownList);
    // Different from both the old list and the source's: the copy owns new lists, and a later
    // change to one toggle's list does not show in the other.
    EXPECT_NE((*copy->stateTransitions)[0], (*source->stateTransitions)[0]);
    EXPECT_EQ(Utf8((*(*copy->stateTransitions)[2]->list)[0]->name), "Disabled");
    EXPECT_EQ(copy->defaultState, 1);
    EXPECT_FLOAT_EQ(copy->invokeDelay, 2.0f);
    EXPECT_EQ(copy->get_StateNum(), 1);

    auto* button = New3DButton("Button", [](SpriteUI::UI3DButton*) {});
    // The two controls get opposite values, so a copy that went on past the failed cast would turn
    // the button's input off.
    button->inputEnabled = true;
    source->inputEnabled = false;
    EXPECT_NE(RaisedBy([&] { button->CopyControl(source->AsUIObject()); }).find("InvalidCastException"),
              std::string::npos);
    // The copy stopped before its later parts.
    EXPECT_TRUE(button->get_InputEnabled());
}
} // namespace
