#pragma once
#include "script_api/math/Quaternion.h"
#include "script_api/math/Vector2.h"
#include "sprite_ui/controls/ControlFactory.h"
#include "sprite_ui/controls/PartSprites.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/controls/UISliderKnob.h"
#include "sprite_ui/sprites/ChildStateSprite.h"

#include <cstdint>

namespace SpriteUI
{
// The kit's slider: a value from 0 to 1 shown as the slider's own sprite (the filled part) truncated to the
// left, an empty part truncated to the right, and a knob the player drags along the bar between two points
// set in from the ends by knobEdgeInset; the filled part ends at the knob's centre. A value set from code
// notifies when it changes; a drag of the knob notifies on every drag event.
struct UISlider : SpriteControlBase
{
    float value;
    OxlenEngine::MonoBehaviour* invokeTarget;
    ScriptingString* invokeMethod;
    float defaultValue;
    float knobEdgeInset;
    OxlenEngine::Vector3 knobQuadOffset;
    OxlenEngine::Vector2 knobQuadSize;
    OxlenEngine::Vector2 knobColliderScale;
    ChildStateSprite* emptyPartSprite;
    UISliderKnob* knob;
    ScriptingArrayOf<FrameAnimDef*>* stateAnimations;
    ScriptingArrayOf<KitTransitionList*>* stateTransitions;
    ScriptingArrayOf<SpriteRoot*>* fillLayerSprites;
    ScriptingArrayOf<SpriteRoot*>* emptyLayerSprites;
    ScriptingArrayOf<SpriteRoot*>* knobLayerSprites;
    // Fixed at Start: the inset as a fraction of the width, and the fraction the knob's centre travels.
    float knobInsetFraction;
    float travelFraction;
    ScriptingArrayOf<int32_t>* fillLayerStates;
    ScriptingArrayOf<int32_t>* emptyLayerStates;

    // The five definitions, the knob's transition lists at entries 2 to 4, empty layer arrays and method
    // name, the knob's quad offset and collider scale; then the sprite control's construction.
    void Construct();

    float get_Value() { return value; }
    // The value clamped to 0..1; shown and notified only when that differs from the value held.
    void set_Value(float newValue);
    UISliderKnob* get_Knob() { return knob; }
    // The knob's report while it is dragged: taken as it is, shown and notified every time.
    void OnKnobMoved(float fraction);
    // The knob's local position at value 0 for the anchor and the size.
    OxlenEngine::Vector3 GetKnobStartPos(float w, float h);

    ScriptingArrayOf<FrameAnimDef*>* get_States() override { return stateAnimations; }
    void set_States(ScriptingArrayOf<FrameAnimDef*>* states) override { stateAnimations = states; }
    KitTransitionList* GetStateTransitions(int32_t state) override;
    ScriptingArrayOf<KitTransitionList*>* get_StateTransitions() override { return stateTransitions; }
    void set_StateTransitions(ScriptingArrayOf<KitTransitionList*>* lists) override
    {
        stateTransitions = lists;
    }

    // Each given to the knob first, when it exists.
    void set_InputEnabled(bool enabled) override;
    void SetInputHandler(PointerInputDelegate* handler) override;
    void AddInputHandler(PointerInputDelegate* handler) override;
    void RemoveInputHandler(PointerInputDelegate* handler) override;
    // The knob's rest position and travel follow the new size at the same value; the fractions stay.
    void SetSize(float w, float h) override;
    // Carried to the empty part and the knob when they exist.
    SPRITE_UI_PART_LOOK_OVERRIDES(emptyPartSprite, knob)
    // The empty part's and the knob's objects move from the old container's children to the new one's.
    void set_Container(IUIContainer* newContainer) override;
    void CopyParts(SpriteRoot* source, ControlCopyParts parts) override;
    void Awake() override;
    void Start() override;
    // The first frame of the filled definition becomes the current frame.
    void RestoreFrameUVs() override;

    SPRITE_UI_CONTROL_FACTORIES(UISlider)

private:
    // The bars, the knob, the invocation and the handler, once the knob exists.
    void UpdateValue();
    void UpdateBars(float f);
    void Notify();
    void MakeKnob();
};

void RegisterUISlider(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
