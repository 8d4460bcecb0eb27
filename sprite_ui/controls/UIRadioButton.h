#pragma once
#include "script_api/math/Quaternion.h"
#include "sprite_ui/controls/ButtonFields.h"
#include "sprite_ui/controls/ButtonStateOverrides.h"
#include "sprite_ui/controls/ControlFactory.h"
#include "sprite_ui/controls/RadioGroup.h"
#include "sprite_ui/controls/SpriteControlBase.h"

#include <cstdint>

namespace SpriteUI
{
struct KitTransition;

// The kit's sprite radio button: one value, shown as On, Off or Disabled (each a frame animation, a text and
// the transitions into it, one from each other state), with layer sprites that also show Over and Pressed
// looks while a pointer is on the button. Buttons of one group id form a group: turning one on turns the
// others off first.
struct UIRadioButton : SpriteControlBase
{
    // A RadioState, 0 to 2.
    int32_t controlState;
    int32_t appliedLayerState;
    SPRITE_UI_RADIO_VALUE_FIELDS
    ScriptingArrayOf<FrameAnimDef*>* stateAnimations;
    ScriptingArrayOf<ScriptingString*>* stateLabels;
    ScriptingArrayOf<KitTransitionList*>* stateTransitions;
    KitTransition* runningTransition;
    ScriptingArrayOf<SpriteRoot*>* layers;
    SPRITE_UI_CLICK_FIELDS
    // A click-sound behaviour (a component handle until game flow lands).
    OxlenEngine::Component* clickSound;
    bool layersIgnorePointer;
    // Per layer and RadioState (layer × 5 + state): the layer's own state index, -1 when it is hidden then.
    ScriptingArrayOf<int32_t>* layerStateIndices;

    // The three state definitions and transition lists, the keep marker as every state's text, an empty
    // layer array and method name, grouping by parent, a click on Tap; then the sprite control's
    // construction.
    void Construct();

    // The virtual operations, in slot order.
    virtual bool get_Value() { return value; }
    virtual void set_Value(bool newValue) { SetValue(newValue); }
    virtual void SetValue(bool newValue) { SetValueWithout(newValue, false); }
    // Stores the value; when true the others in the group are turned off first; the state is applied; the
    // value-changed handler runs when the value changed.
    virtual void SetValueWithout(bool newValue, bool suppressTransition);
    virtual void ApplyState() { ApplyStateWithout(false); }
    // Nothing before the start or without a mesh; an inactive object records the state for its enable.
    virtual void ApplyStateWithout(bool suppressTransition);

    // Equal states: no running transition (the old one is not ended); else the transition from the previous
    // state starts.
    void StartStateTransition(int32_t newState, int32_t previousState);
    // The layers show their look of the state, unless it is the state last applied.
    void ApplyLayerState(int32_t state);
    void ShowDisabled();
    FrameAnimDef* get_DefaultState();
    SpriteFrameObject* get_DefaultFrame();
    // Leaves the group and joins the id's group (at its end); when on, turns the others off.
    void SetGroup(int32_t id);
    void SetGroupOfObject(OxlenEngine::GameObject* gameObject);
    void SetGroupOfTransform(OxlenEngine::Transform* transform);

    ScriptingArrayOf<FrameAnimDef*>* get_States() override { return stateAnimations; }
    void set_States(ScriptingArrayOf<FrameAnimDef*>* states) override { stateAnimations = states; }
    SPRITE_UI_BUTTON_STATE_OVERRIDES
    void CopyParts(SpriteRoot* source, ControlCopyParts parts) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    // The first frame of the default value's definition (the last definition while disabled) becomes the
    // current frame.
    void RestoreFrameUVs() override;

    SPRITE_UI_CONTROL_FACTORIES(UIRadioButton)

private:
    int32_t LayerIndex(uint64_t layer, int32_t state);
};

void RegisterUIRadioButton(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
