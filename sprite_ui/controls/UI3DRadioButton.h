#pragma once
#include "script_api/math/Quaternion.h"
#include "sprite_ui/controls/ButtonFields.h"
#include "sprite_ui/controls/ButtonStateOverrides.h"
#include "sprite_ui/controls/ControlBase.h"
#include "sprite_ui/controls/ControlFactory.h"
#include "sprite_ui/controls/RadioGroup.h"

#include <cstdint>

namespace SpriteUI
{
struct KitTransition;

// The 3D radio button's states (UI3DRadioButton.RadioState): no pointer looks.
enum class RadioState3D : int32_t
{
    On = 0,
    Off = 1,
    Disabled = 2,
};

// The radio button of an object that is no kit sprite: the sprite radio button's value, states, texts, group
// and click without frame animations or layers; a state shows through its transition, which plays again even
// when the state did not change.
struct UI3DRadioButton : ControlBase
{
    // A RadioState, 0 to 2.
    int32_t controlState;
    SPRITE_UI_RADIO_VALUE_FIELDS
    ScriptingArrayOf<ScriptingString*>* stateNames;
    ScriptingArrayOf<KitTransitionList*>* stateTransitions;
    KitTransition* runningTransition;
    ScriptingArrayOf<ScriptingString*>* stateLabels;
    SPRITE_UI_CLICK_FIELDS
    // A click-sound behaviour (a component handle until game flow lands).
    OxlenEngine::Component* clickSound;

    // The three state names and transition lists, the keep marker as every state's text, grouping by parent,
    // a click on Tap; then the control base's construction.
    void Construct();

    bool get_Value() { return value; }
    // Stores the value; when true the others in the group are turned off first; the state is applied; the
    // value-changed handler runs when the value changed.
    void set_Value(bool newValue);
    // The state from the enabled flag and the value; an inactive object records it for its enable; else its
    // text, the running transition ended and the transition into it started.
    void ApplyState();
    // Always starts a transition: index 1 for Disabled from Off and for On or Off from Disabled, else 0.
    void StartStateTransition(int32_t newState, int32_t previousState);
    void ShowDisabled();
    void SetGroup(int32_t id);
    void SetGroupOfObject(OxlenEngine::GameObject* gameObject);

    ScriptingArrayOf<ScriptingString*>* get_StateNames() override { return stateNames; }
    ScriptingArrayOf<ScriptingString*>* get_States() { return stateNames; }
    SPRITE_UI_BUTTON_STATE_OVERRIDES
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void CopyFrom(IUIObject* other, ControlCopyParts parts) override;

    SPRITE_UI_CONTROL_FACTORIES(UI3DRadioButton)
};

void RegisterUI3DRadioButton(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
