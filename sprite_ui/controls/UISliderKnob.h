#pragma once
#include "script_api/math/Geometry.h"
#include "script_api/math/Quaternion.h"
#include "script_api/math/Vector2.h"
#include "sprite_ui/controls/ControlFactory.h"
#include "sprite_ui/controls/UIButton.h"

namespace SpriteUI
{
struct UISlider;

// The draggable thumb of a slider: a button that, after its button handling, follows the pointer's relative
// motion along its parent's x axis between startPos and startPos + maxTravel and reports its position as a
// value to its slider after every drag step. The slider makes it and fills every field.
struct UISliderKnob : UIButton
{
    OxlenEngine::Vector3 startPos;
    UISlider* slider;
    float maxTravel;
    OxlenEngine::Plane dragPlane;
    OxlenEngine::Vector2 colliderSizeFactor;
    float halfColliderWidth;
    // The distance along the ray to the drag plane; after a drag step, the step along x.
    float hitDistance;
    OxlenEngine::Vector3 dragPoint;
    OxlenEngine::Vector3 workPos;
    // Where the next drag step is measured from, in the parent's space, kept within the travel widened by
    // half the knob on each side.
    OxlenEngine::Vector3 lastDragPoint;

    void Construct() { UIButton::Construct(); }

    // The point where the ray meets the plane through the knob facing back along its forward axis, in the
    // parent's space (a ray that misses still gives the point at the distance the plane reports).
    OxlenEngine::Vector3 GetLocalDragPoint(OxlenEngine::Ray ray);
    float GetValue();
    // The knob placed at the value along the travel: no clamping, no report.
    void SetPosition(float value);
    void SetStartPos(OxlenEngine::Vector3 value) { startPos = value; }
    void SetMaxTravel(float value) { maxTravel = value; }
    void SetColliderSizeFactor(OxlenEngine::Vector2 value) { colliderSizeFactor = value; }
    void SetSlider(UISlider* value) { slider = value; }
    UISlider* GetSlider() { return slider; }
    // The knob started (when it has not), its mesh set up and its frame UVs restored, after the slider
    // replaced its animations.
    void Refresh();

    void Awake() override;
    void OnInputRef(POINTER_INFO& ptr) override;
    // The base fitting; then an exact box, when the knob shows, scaled by the factors and flat.
    void FitCollider() override;
    void CopyParts(SpriteRoot* source, ControlCopyParts parts) override;

    SPRITE_UI_CONTROL_FACTORIES(UISliderKnob)
};

void RegisterUISliderKnob(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
