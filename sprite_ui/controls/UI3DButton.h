#pragma once
#include "script_api/audio/Audio.h"
#include "script_api/math/Quaternion.h"
#include "sprite_ui/controls/ButtonFields.h"
#include "sprite_ui/controls/ButtonStateOverrides.h"
#include "sprite_ui/controls/ControlBase.h"
#include "sprite_ui/controls/ControlFactory.h"

#include <cstdint>

namespace SpriteUI
{
struct KitTransition;
struct TransitionEndDelegate;

// The 3D button's states (UI3DButton.ButtonState), as the sprite button's.
enum class ButtonState3D : int32_t
{
    Normal = 0,
    Over = 1,
    Pressed = 2,
    Disabled = 3,
};

// The push button of an object that is no kit sprite: UIButton's states, transitions, texts and click without
// frame animations, layers or hiding; its look changes only through its transitions. Its click sound is an
// audio source playing its own clip.
struct UI3DButton : ControlBase
{
    int32_t controlState;
    ScriptingArrayOf<ScriptingString*>* stateNames;
    ScriptingArrayOf<KitTransitionList*>* stateTransitions;
    KitTransition* runningTransition;
    ScriptingArrayOf<ScriptingString*>* stateTexts;
    SPRITE_UI_CLICK_FIELDS
    // Audio sources playing their own clip once: as the pointer comes over, and at a click.
    OxlenEngine::AudioSource* overSound;
    OxlenEngine::AudioSource* clickSound;
    bool repeatWhilePressed;
    bool finishPressTransition;
    bool followUpPending;
    KitTransition* queuedTransition;
    int32_t queuedState;
    bool started;

    void Construct();

    int32_t get_ControlState() { return controlState; }
    virtual void SetControlState(int32_t state) { SetControlStateShowingEnd(state, false); }
    // With showEnd only the text and the enabled flag change: no transition is ended or started.
    virtual void SetControlStateShowingEnd(int32_t state, bool showEnd);
    static int32_t GetTransitionIndex(int32_t newState, int32_t previousState);
    void StartTransition(int32_t state, int32_t previousState);
    void QueueTransition(int32_t state);
    void OnQueuedTransitionEnd(KitTransition* transition);
    // A new end delegate of a transition bound to OnQueuedTransitionEnd.
    TransitionEndDelegate* QueuedEndDelegate();

    ScriptingArrayOf<ScriptingString*>* get_StateNames() override { return stateNames; }
    SPRITE_UI_BUTTON_STATE_OVERRIDES
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void CopyFrom(IUIObject* other, ControlCopyParts parts) override;

    SPRITE_UI_CONTROL_FACTORIES(UI3DButton)
};

void RegisterUI3DButton(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
