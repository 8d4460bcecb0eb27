#pragma once
#include "sprite_ui/controls/ButtonSupport.h"

// The overrides every kit button (push, toggle and radio, sprite and 3D) declares alike, in the order
// RegisterButtonStateOverrides registers them: its per-state transition lists on the field stateTransitions,
// and its own state texts, enabled flag, text and input, which each class defines.
#define SPRITE_UI_BUTTON_STATE_OVERRIDES                                                                     \
    KitTransitionList* GetStateTransitions(int32_t state) override                                           \
    {                                                                                                        \
        return StateEntry(stateTransitions, state);                                                          \
    }                                                                                                        \
    ScriptingArrayOf<KitTransitionList*>* get_StateTransitions() override                                    \
    {                                                                                                        \
        return stateTransitions;                                                                             \
    }                                                                                                        \
    void set_StateTransitions(ScriptingArrayOf<KitTransitionList*>* lists) override                          \
    {                                                                                                        \
        stateTransitions = lists;                                                                            \
    }                                                                                                        \
    ScriptingString* GetStateText(int32_t state) override;                                                   \
    void SetStateText(int32_t state, ScriptingString* text) override;                                        \
    void set_InputEnabled(bool enabled) override;                                                            \
    void set_Text(ScriptingString* text) override;                                                           \
    void OnInputRef(POINTER_INFO& ptr) override;
