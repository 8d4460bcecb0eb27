#pragma once
#include "script_api/audio/Audio.h"
#include "script_api/math/Quaternion.h"
#include "sprite_ui/controls/ButtonFields.h"
#include "sprite_ui/controls/ButtonStateOverrides.h"
#include "sprite_ui/controls/ControlFactory.h"
#include "sprite_ui/controls/SpriteControlBase.h"

#include <cstdint>

namespace SpriteUI
{
struct KitTransition;
struct TransitionEndDelegate;

enum class ButtonState : int32_t
{
    Normal = 0,
    Over = 1,
    Pressed = 2,
    Disabled = 3,
};

// The kit's push button: four states (each a frame animation, a text and a list of transitions into it named
// by the state the button comes from), layer sprites that follow the state, and a click that plays a sound,
// invokes a method of a target behaviour after a delay and tells the value-changed handler. With
// finishPressTransition a state change that arrives while the transition into Pressed runs waits for its end
// (the last request wins). Its states and transitions are in UIButtonStates.cpp.
struct UIButton : SpriteControlBase
{
    // A ButtonState; -1 while OnEnable re-applies the state.
    int32_t controlState;
    ScriptingArrayOf<FrameAnimDef*>* stateAnimations;
    ScriptingArrayOf<KitTransitionList*>* stateTransitions;
    KitTransition* runningTransition;
    ScriptingArrayOf<ScriptingString*>* stateTexts;
    ScriptingArrayOf<SpriteRoot*>* layers;
    SPRITE_UI_CLICK_FIELDS
    // An audio source playing its own clip once as the pointer comes over, and a click-sound behaviour (a
    // component handle of the game's click sounds).
    OxlenEngine::AudioSource* overSound;
    OxlenEngine::Component* clickSound;
    bool repeatWhilePressed;
    bool finishPressTransition;
    bool followUpPending;
    KitTransition* queuedTransition;
    int32_t queuedState;
    // Per layer and state (layer × 4 + state): the layer's own state index, -1 when it has none.
    ScriptingArrayOf<int32_t>* layerStateIndices;

    // Four state definitions, four transition lists, the keep marker as every state's text, an empty layer
    // array and method name, a click on Tap; then the sprite control's construction.
    void Construct();

    int32_t get_ControlState() { return controlState; }
    // Whether the button may take the menu navigator's focus: true unless its input is switched off. A
    // subclass may answer otherwise.
    virtual bool IsAvailable() { return get_InputEnabled(); }
    virtual void SetControlState(int32_t state) { SetControlStateShowingEnd(state, false); }
    // The state change; with showEnd the transition is shown at its end at once.
    virtual void SetControlStateShowingEnd(int32_t state, bool showEnd);
    // The index of the transition into the new state in its list, by the previous state.
    static int32_t GetTransitionIndex(int32_t newState, int32_t previousState);
    void StartTransition(int32_t state, int32_t previousState, bool showEnd);
    // Queues the change to the state until the running transition (into Pressed) ends.
    void QueueTransition(int32_t state, bool showEnd);
    void OnQueuedTransitionEnd(KitTransition* transition);
    // A new end delegate of a transition bound to OnQueuedTransitionEnd.
    TransitionEndDelegate* QueuedEndDelegate();

    // The sprite control's per-state operations.
    ScriptingArrayOf<FrameAnimDef*>* get_States() override { return stateAnimations; }
    void set_States(ScriptingArrayOf<FrameAnimDef*>* value) override { stateAnimations = value; }
    SPRITE_UI_BUTTON_STATE_OVERRIDES
    void CopyParts(SpriteRoot* source, ControlCopyParts parts) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // The first frame of the Normal animation becomes the current frame.
    void RestoreFrameUVs() override;

    SPRITE_UI_CONTROL_FACTORIES(UIButton)

protected:
    // The transition at the index of the state's list; null when either is missing.
    KitTransition* TransitionOf(int32_t state, int32_t index);
    // The layers show the state (hidden where they have none).
    void ShowLayers(int32_t state);
    // The click: the sound, the invocation, the value-changed handler.
    void Click(bool withSound);
};

void RegisterUIButton(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
