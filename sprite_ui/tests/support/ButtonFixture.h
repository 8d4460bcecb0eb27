#pragma once
#include "Runtime/testsupport/sprite_ui/ClickCounter.h"
#include "sprite_ui/controls/ControlTexts.h"
#include "sprite_ui/controls/UI3DButton.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UIToggleButton.h"
#include "sprite_ui/support/KitClickSounds.h"
#include "sprite_ui/tweens/KitAnimationParams.h"
#include "support/ControlFixture.h"

#include <map>
#include <string>
#include <type_traits>
#include <vector>

// Counts the click sounds the controls ask for, per click-sound component.
class RecordingKitClickSounds : public SpriteUI::KitClickSounds
{
public:
    void PlayRandom(OxlenEngine::Component* clickSound) override { ++plays[clickSound]; }
    std::map<OxlenEngine::Component*, int32_t> plays;
};

inline void RegisterButtonTestImage(script_runtime::ImageBuilder& image)
{
    RegisterControlTestImage(image);
    RegisterClickCounter(image);
}

// Buttons and toggles of 40 × 20 over the control fixture, each state of one frame; a click counter on its
// own object as their invoke target, value-changed handler and click sound.
class ButtonTest : public ControlTest
{
protected:
    using UIButton = SpriteUI::UIButton;
    using UIToggleButton = SpriteUI::UIToggleButton;
    using ButtonState = SpriteUI::ButtonState;

    explicit ButtonTest(script_runtime::ImageRegistration registerTestImage = &RegisterButtonTestImage)
        : ControlTest(registerTestImage)
    {
    }

    void SetUp() override
    {
        ControlTest::SetUp();
        counter = AddBehaviour<ClickCounter>(NewGameObject("Counter"), "ClickCounter");
    }

    template <typename Hook> UIButton* NewButton(const char* name, float x, float y, Hook before)
    {
        return NewButtonOf<UIButton>("UIButton", name, x, y, before);
    }
    // A button of the kit's class (UIButton or one derived from it) at (x, y), shaped, wired and started.
    template <typename T, typename Hook>
    T* NewButtonOf(const char* className, const char* name, float x, float y, Hook before)
    {
        GameObject* gameObject = NewGameObject(name, Vector3f(x, y, 0.0f), false);
        auto* button = AddBehaviour<T>(gameObject, className);
        Shape(button);
        for (size_t state = 0; state < 4; ++state)
            (*button->stateAnimations)[state] =
                NewFrameAnimDef(SpriteUI::ControlTexts::kButtonStateNames[state], 1);
        Wire(button);
        before(button);
        gameObject->Activate();
        RunFrame();
        return button;
    }
    UIButton* NewButton(const char* name, float x = 100.0f, float y = 100.0f)
    {
        return NewButton(name, x, y, [](UIButton*) {});
    }

    // A 3D button on a plain object with a box of 40 × 20 × 2 built with it, started.
    template <typename Hook> SpriteUI::UI3DButton* New3DButton(const char* name, Hook before)
    {
        GameObject* gameObject = NewGameObject(name, Vector3f(100.0f, 100.0f, 0.0f), false);
        auto* button = AddBehaviour<SpriteUI::UI3DButton>(gameObject, "UI3DButton");
        button->get_gameObject()->AddComponent<OxlenEngine::BoxCollider>()->set_size({40.0f, 20.0f, 2.0f});
        Wire(button);
        before(button);
        gameObject->Activate();
        RunFrame();
        return button;
    }

    // A toggle with states of the names (the last the disabled look), started.
    template <typename Hook>
    UIToggleButton* NewToggle(const char* name, const std::vector<const char*>& states, Hook before)
    {
        GameObject* gameObject = NewGameObject(name, Vector3f(100.0f, 100.0f, 0.0f), false);
        auto* toggle = AddBehaviour<UIToggleButton>(gameObject, "UIToggleButton");
        Shape(toggle);
        toggle->stateAnimations = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(states.size());
        toggle->stateTransitions = SpriteUI::NewKitArray<SpriteUI::KitTransitionList*>(states.size());
        for (size_t i = 0; i < states.size(); ++i)
        {
            (*toggle->stateAnimations)[i] = NewFrameAnimDef(states[i], 1);
            auto* transitions = SpriteUI::NewKitArray<SpriteUI::KitTransition*>(1);
            (*transitions)[0] = SpriteUI::KitTransition::Make(Text(states[i]));
            auto* list = script_runtime::New<SpriteUI::KitTransitionList>();
            list->ConstructWith(transitions);
            (*toggle->stateTransitions)[i] = list;
        }
        Wire(toggle);
        before(toggle);
        gameObject->Activate();
        RunFrame();
        return toggle;
    }
    UIToggleButton* NewToggle(const char* name, const std::vector<const char*>& states)
    {
        return NewToggle(name, states, [](UIToggleButton*) {});
    }

    // One position tween of the duration in the transition, so that it runs.
    static void Animate(SpriteUI::KitTransition* transition, float duration)
    {
        SpriteUI::KitAnimationParams* params =
            transition->AddElementOfKind(SpriteUI::AnimType::AnimatePosition);
        params->mode = SpriteUI::AnimMode::By;
        params->duration = duration;
    }
    static SpriteUI::KitTransition* TransitionOf(SpriteUI::KitTransitionList* list, size_t index)
    {
        return (*list->list)[index];
    }
    static POINTER_INFO Record(PointerEvent evt, SpriteUI::PointerKind kind = SpriteUI::PointerKind::Touch,
                               OxlenEngine::Collider* hitCollider = nullptr)
    {
        POINTER_INFO ptr{};
        ptr.evt = evt;
        ptr.kind = kind;
        ptr.hit.m_Collider = hitCollider;
        return ptr;
    }
    static int32_t State(UIButton* button) { return button->get_ControlState(); }
    int32_t ClickSounds() { return sounds.plays[counter]; }

    ClickCounter* counter = nullptr;
    RecordingKitClickSounds sounds;
    ScopedService<SpriteUI::KitClickSounds> soundService{&sounds};

private:
    static void Shape(SpriteUI::SpriteControlBase* control)
    {
        control->width = 40.0f;
        control->height = 20.0f;
        control->anchor = SpriteUI::AnchorPoint::MiddleCenter;
    }
    template <typename T> void Wire(T* control)
    {
        control->invokeTarget = counter;
        control->invokeMethod = Text("OnClick");
        // The sprite buttons' click sound is a click-sound behaviour; a 3D button's is an audio source, which
        // a test gives it.
        if constexpr (!std::is_same_v<decltype(control->clickSound), OxlenEngine::AudioSource*>)
            control->clickSound = counter;
        control->valueChangedHandler =
            SpriteUI::NewDelegateTo<SpriteUI::ControlDelegate>(counter, "OnChanged");
    }
};
