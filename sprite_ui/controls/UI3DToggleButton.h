#pragma once
#include "script_api/math/Quaternion.h"
#include "sprite_ui/controls/ButtonFields.h"
#include "sprite_ui/controls/ButtonStateOverrides.h"
#include "sprite_ui/controls/ControlBase.h"
#include "sprite_ui/controls/ControlFactory.h"

#include <cstdint>

namespace SpriteUI
{
struct KitTransition;

// The toggle of an object that is no kit sprite: each tap moves to the next of its named states, whose last
// is the disabled state (shown only while input is disabled); a state shows through the first transition of
// its list and its text.
struct UI3DToggleButton : ControlBase
{
    int32_t stateIndex;
    int32_t defaultState;
    ScriptingArrayOf<ScriptingString*>* stateNames;
    ScriptingArrayOf<KitTransitionList*>* stateTransitions;
    KitTransition* runningTransition;
    ScriptingArrayOf<ScriptingString*>* stateLabels;
    SPRITE_UI_CLICK_FIELDS
    // A click-sound behaviour (a component handle until game flow lands).
    OxlenEngine::Component* clickSound;

    // A first state and the disabled state, each with a list of one transition, the keep marker as the text
    // of four states, a click on Tap; then the control base's construction.
    void Construct();

    int32_t get_StateNum() { return stateIndex; }
    ScriptingString* get_StateName();
    ScriptingArrayOf<ScriptingString*>* get_States() { return stateNames; }
    // The state within the cycle (s modulo the states before the disabled one, with the sign of s; s itself
    // when there is only the disabled one), its text and the first transition of its list. No handler runs.
    void SetToggleState(int32_t state);
    // The first state of the name (ordinal); nothing when none has it.
    void SetToggleStateNamed(ScriptingString* stateName);
    // The next state, then the value-changed handler; the new state.
    int32_t ToggleState();
    // The disabled state's text and transition; the toggle keeps its state for the enable.
    void ShowDisabled();

    ScriptingArrayOf<ScriptingString*>* get_StateNames() override { return stateNames; }
    SPRITE_UI_BUTTON_STATE_OVERRIDES
    void Awake() override;
    void Start() override;
    void CopyFrom(IUIObject* other, ControlCopyParts parts) override;

    SPRITE_UI_CONTROL_FACTORIES(UI3DToggleButton)
};

void RegisterUI3DToggleButton(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
