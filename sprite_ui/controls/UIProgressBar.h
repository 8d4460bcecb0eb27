#pragma once
#include "script_api/math/Quaternion.h"
#include "sprite_ui/controls/ControlFactory.h"
#include "sprite_ui/controls/PartSprites.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/sprites/ChildStateSprite.h"

#include <cstdint>

namespace SpriteUI
{
// The kit's progress bar: a value from 0 to 1 shown as the bar's own sprite (the filled part) truncated to
// its left fraction and an empty part, a child sprite over the same rectangle made at Start, truncated to the
// right fraction that remains; filled and empty layer sprites follow the same rule. It has no transitions and
// no value event, and reacts to no pointer event: its input goes to its container as every control's does.
struct UIProgressBar : SpriteControlBase
{
    float value;
    ChildStateSprite* emptyPartSprite;
    ScriptingArrayOf<FrameAnimDef*>* stateAnimations;
    ScriptingArrayOf<SpriteRoot*>* fillLayerSprites;
    ScriptingArrayOf<SpriteRoot*>* emptyLayerSprites;
    ScriptingArrayOf<int32_t>* fillLayerStates;
    ScriptingArrayOf<int32_t>* emptyLayerStates;

    // The filled and empty definitions and empty layer arrays; then the sprite control's construction.
    void Construct();

    float get_Value() { return value; }
    // The value clamped to 0..1, shown at once (every call; no event).
    void set_Value(float newValue);
    // The bar truncated to the right (its layers with it), the empty part to the left, then the filled
    // layers to the right and the empty layers to the left: a sprite's last truncation decides.
    void UpdateProgress();

    ScriptingArrayOf<FrameAnimDef*>* get_States() override { return stateAnimations; }
    void set_States(ScriptingArrayOf<FrameAnimDef*>* states) override { stateAnimations = states; }
    KitTransitionList* GetStateTransitions(int32_t) override { return nullptr; }
    ScriptingArrayOf<KitTransitionList*>* get_StateTransitions() override { return nullptr; }
    void set_StateTransitions(ScriptingArrayOf<KitTransitionList*>*) override {}

    // Carried to the empty part when it exists.
    void SetSize(float w, float h) override;
    SPRITE_UI_PART_LOOK_OVERRIDES(emptyPartSprite)
    // The empty part's object moves from the old container's children to the new one's.
    void set_Container(IUIContainer* newContainer) override;
    void CopyParts(SpriteRoot* source, ControlCopyParts parts) override;
    void Start() override;
    // The first frame of the filled definition becomes the current frame.
    void RestoreFrameUVs() override;

    SPRITE_UI_CONTROL_FACTORIES(UIProgressBar)
};

void RegisterUIProgressBar(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
