#pragma once
#include "sprite_ui/panels/UIBiStateInteractivePanel.h"
#include "sprite_ui/panels/UIInteractivePanel.h"
#include "sprite_ui/panels/UIPanel.h"
#include "support/ButtonFixture.h"

#include <string>

// A behaviour of the panel tests' image: logs "enabled" and "disabled" (its object's), "complete
// <transition>" as a panel's one-shot delegate (combining itself again while it fires when told to) and
// "state <value>" as a bi-state panel's state delegate and "changed" as a control's value-changed handler,
// into the recording log.
struct PanelRecorder : OxlenEngine::MonoBehaviour
{
    bool addAnother;

    void OnEnable() { RecordingControl::Log().push_back("enabled"); }
    void OnDisable() { RecordingControl::Log().push_back("disabled"); }
    void OnComplete(SpriteUI::UIPanelBase* panel, SpriteUI::KitTransition* transition)
    {
        RecordingControl::Log().push_back("complete " + script_runtime::StringToUtf8(transition->name));
        if (addAnother)
            panel->AddTempTransitionDelegate(
                SpriteUI::NewDelegateTo<SpriteUI::TransitionCompleteDelegate>(this, "OnComplete"));
    }
    void OnControlChanged(SpriteUI::IUIObject*) { RecordingControl::Log().push_back("changed"); }
    void OnState(SpriteUI::UIBiStateInteractivePanel::PanelState state)
    {
        RecordingControl::Log().push_back("state " + std::to_string(static_cast<int>(state)));
    }
};

inline void RegisterPanelTestImage(script_runtime::ImageBuilder& image)
{
    RegisterButtonTestImage(image);
    image.Class<PanelRecorder, OxlenEngine::MonoBehaviour>("Tests", "PanelRecorder")
        .Field<&PanelRecorder::addAnother>("addAnother")
        .Method<&PanelRecorder::OnEnable>("OnEnable")
        .Method<&PanelRecorder::OnDisable>("OnDisable")
        .Method<&PanelRecorder::OnComplete>("OnComplete")
        .Method<&PanelRecorder::OnControlChanged>("OnControlChanged")
        .Method<&PanelRecorder::OnState>("OnState");
}

// Panels under a touch manager over the scene double; a panel's transitions get a one-second tween when
// asked.
class PanelTest : public ButtonTest
{
protected:
    using ShowMode = SpriteUI::ShowMode;
    using UIPanelBase = SpriteUI::UIPanelBase;

    PanelTest() : ButtonTest(&RegisterPanelTestImage) {}

    void SetUp() override
    {
        ButtonTest::SetUp();
        manager = MakeManager(PointerSource::TouchOnly);
    }

    // A panel of the class on a new object, awake unless left inactive; the hook runs before it wakes.
    template <typename T, typename Hook>
    T* NewPanel(const char* className, const char* name, Vector3f position, bool active, Hook before)
    {
        GameObject* gameObject = NewGameObject(name, position, false);
        T* panel = AddBehaviour<T>(gameObject, className);
        before(panel);
        if (active)
            gameObject->Activate();
        return panel;
    }
    SpriteUI::UIPanel* NewPlainPanel(const char* name, bool active = true)
    {
        return NewPanel<SpriteUI::UIPanel>("UIPanel", name, Vector3f(0.0f, 0.0f, 0.0f), active,
                                           [](SpriteUI::UIPanel*) {});
    }
    // The panel's transition of the mode made to run for the duration.
    static void AnimateMode(UIPanelBase* panel, ShowMode mode, float duration)
    {
        Animate(panel->GetTransitionOfMode(mode), duration);
    }
    static void BlockInput(UIPanelBase* panel, ShowMode mode)
    {
        (*panel->transitionBlocksInput)[static_cast<size_t>(mode)] = true;
    }
    PanelRecorder* NewRecorder(const char* name, OxlenEngine::Component* parent = nullptr)
    {
        GameObject* gameObject = NewGameObject(name);
        auto* recorder = AddBehaviour<PanelRecorder>(gameObject, "PanelRecorder");
        if (parent != nullptr)
            Parent(recorder, parent);
        return recorder;
    }
    static OxlenEngine::GameObject* ObjectOf(OxlenEngine::Component* component)
    {
        return component->get_gameObject();
    }
    void Pass(float seconds)
    {
        ScopedTestClock::Advance(seconds);
        RunFrame();
        RunFrame();
    }

    UIManager* manager = nullptr;
};
