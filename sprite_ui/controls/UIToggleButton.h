#pragma once
#include "script_api/math/Quaternion.h"
#include "sprite_ui/controls/ButtonFields.h"
#include "sprite_ui/controls/ButtonStateOverrides.h"
#include "sprite_ui/controls/ControlFactory.h"
#include "sprite_ui/controls/SpriteControlBase.h"

#include <cstdint>

namespace SpriteUI
{
struct KitTransition;

// A control that cycles through its named states on each click; the last state is the disabled look, outside
// the cycle. Each state has a frame animation, one transition and a text; layer sprites follow the state and
// show an over look and a pressed look while a pointer is over or on the toggle.
struct UIToggleButton : SpriteControlBase
{
    bool overLookShown;
    int32_t toggleState;
    bool changedWhileInactive;
    int32_t defaultState;
    ScriptingArrayOf<FrameAnimDef*>* stateAnimations;
    ScriptingArrayOf<ScriptingString*>* stateTexts;
    ScriptingArrayOf<KitTransitionList*>* stateTransitions;
    KitTransition* runningTransition;
    ScriptingArrayOf<SpriteRoot*>* layers;
    SPRITE_UI_CLICK_FIELDS
    // A click-sound behaviour (a component handle until game flow lands).
    OxlenEngine::Component* clickSound;
    bool noHighlight;
    // Per layer and look column (layer × (state count + 3) + column): the layer's state index, -1 for none.
    ScriptingArrayOf<int32_t>* layerStateIndices;
    int32_t overLookIndex;
    int32_t pressedLookIndex;
    int32_t shownLook;

    // Two states (a first one and the disabled look) with their lists and texts; then the control's.
    void Construct();

    int32_t get_ToggleState() { return toggleState; }
    ScriptingString* get_StateName();
    int32_t ToggleState();
    void SetToggleState(int32_t state) { SetToggleStateWithout(state, false); }
    // The state change; noTransition starts no transition.
    void SetToggleStateWithout(int32_t state, bool noTransition);
    void SetToggleStateNamed(ScriptingString* stateName) { SetToggleStateNamedWithout(stateName, false); }
    void SetToggleStateNamedWithout(ScriptingString* stateName, bool noTransition);
    void SetOverLook(bool value);
    void SetLayerLook(int32_t column);
    void ShowOverLook(bool value);
    void ShowDisabledLook();

    FrameAnimDef* get_DefaultStateDefinition();
    SpriteFrameObject* get_DefaultFrame();

    ScriptingArrayOf<FrameAnimDef*>* get_States() override { return stateAnimations; }
    void set_States(ScriptingArrayOf<FrameAnimDef*>* value) override { stateAnimations = value; }
    SPRITE_UI_BUTTON_STATE_OVERRIDES
    void CopyParts(SpriteRoot* source, ControlCopyParts parts) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    // The default state's first frame becomes the current frame.
    void RestoreFrameUVs() override;

    SPRITE_UI_CONTROL_FACTORIES(UIToggleButton)

private:
    int32_t StateCount()
    {
        return stateAnimations != nullptr ? static_cast<int32_t>(stateAnimations->length) : 0;
    }
    int32_t Columns() { return StateCount() + 3; }
    int32_t LayerIndex(uint64_t layer, int32_t column);
    // Each layer shows its look of the column (hidden where it has none), its hidden flag the toggle's.
    void ShowLayerColumn(int32_t column);
};

void RegisterUIToggleButton(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
