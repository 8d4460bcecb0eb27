#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/math/Color.h"
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector3.h"
#include "ui_package/controls/ColorBlock.h"
#include "ui_package/controls/Navigation.h"
#include "ui_package/event_system/UIBehaviour.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Animator;
struct CanvasGroup;
struct RectTransform;
struct Sprite;
} // namespace OxlenEngine

namespace UIPackage
{
struct AxisEventData;
struct BaseEventData;
struct EventSystem;
struct Graphic;
struct Image;
struct PointerEventData;

// The sprites a sprite-swap transition shows in the highlighted, pressed and disabled states; the normal
// state shows the image's own sprite.
struct SpriteState
{
    OxlenEngine::Sprite* m_HighlightedSprite;
    OxlenEngine::Sprite* m_PressedSprite;
    OxlenEngine::Sprite* m_DisabledSprite;

    OxlenEngine::Sprite* get_highlightedSprite() { return m_HighlightedSprite; }
    void set_highlightedSprite(OxlenEngine::Sprite* value) { m_HighlightedSprite = value; }
    OxlenEngine::Sprite* get_pressedSprite() { return m_PressedSprite; }
    void set_pressedSprite(OxlenEngine::Sprite* value) { m_PressedSprite = value; }
    OxlenEngine::Sprite* get_disabledSprite() { return m_DisabledSprite; }
    void set_disabledSprite(OxlenEngine::Sprite* value) { m_DisabledSprite = value; }

    bool operator==(const SpriteState& other) const;
};

// The animator trigger an animation transition sets for each state.
struct AnimationTriggers : ScriptingObject
{
    ScriptingString* m_NormalTrigger;
    ScriptingString* m_HighlightedTrigger;
    ScriptingString* m_PressedTrigger;
    ScriptingString* m_DisabledTrigger;

    // The package's four default names, one naming each state.
    void Construct();

    ScriptingString* get_normalTrigger() { return m_NormalTrigger; }
    void set_normalTrigger(ScriptingString* value) { m_NormalTrigger = value; }
    ScriptingString* get_highlightedTrigger() { return m_HighlightedTrigger; }
    void set_highlightedTrigger(ScriptingString* value) { m_HighlightedTrigger = value; }
    ScriptingString* get_pressedTrigger() { return m_PressedTrigger; }
    void set_pressedTrigger(ScriptingString* value) { m_PressedTrigger = value; }
    ScriptingString* get_disabledTrigger() { return m_DisabledTrigger; }
    void set_disabledTrigger(ScriptingString* value) { m_DisabledTrigger = value; }
};

// The base of every interactive control: it works out which of four states the control is in from pointer
// and selection events, its interactable flag and the canvas groups above it, and shows the state by tinting
// its target graphic, swapping the sprite of its target image or setting an animator trigger. Every enabled
// selectable is listed, in the order enabled, for the neighbour search of navigation.
struct Selectable : UIBehaviour
{
    enum class SelectionState : int32_t
    {
        Normal = 0,
        Highlighted = 1,
        Pressed = 2,
        Disabled = 3,
    };
    enum class Transition : int32_t
    {
        None = 0,
        ColorTint = 1,
        SpriteSwap = 2,
        Animation = 3,
    };

    Navigation m_Navigation;
    Transition m_Transition;
    ColorBlock m_Colors;
    SpriteState m_SpriteState;
    AnimationTriggers* m_AnimationTriggers;
    bool m_Interactable;
    Graphic* m_TargetGraphic;
    bool m_GroupsAllowInteraction;
    SelectionState m_CurrentSelectionState;
    ScriptingList<OxlenEngine::CanvasGroup*>* m_CanvasGroupCache;
    bool isPointerInside;
    bool isPointerDown;
    bool hasSelection;

    // The enabled selectables, made on first use; a static field, emptied with the runtime.
    static inline ScriptingList<Selectable*>* s_Selectables = nullptr;

    // Automatic navigation, a colour tint of the default colours, default trigger names, interactable.
    void Construct();

    static ScriptingList<Selectable*>* get_allSelectables();

    Navigation get_navigation() { return m_Navigation; }
    void set_navigation(Navigation value);
    Transition get_transition() { return m_Transition; }
    void set_transition(Transition value);
    ColorBlock get_colors() { return m_Colors; }
    void set_colors(ColorBlock value);
    SpriteState get_spriteState() { return m_SpriteState; }
    void set_spriteState(SpriteState value);
    AnimationTriggers* get_animationTriggers() { return m_AnimationTriggers; }
    void set_animationTriggers(AnimationTriggers* value);
    Graphic* get_targetGraphic() { return m_TargetGraphic; }
    void set_targetGraphic(Graphic* value);
    bool get_interactable() { return m_Interactable; }
    void set_interactable(bool value);
    // The target graphic when it is an image, else null; the setter stores any graphic as the target as it
    // stands, without showing the state again.
    // The Animator on the selectable's game object, looked up each time; null without one.
    OxlenEngine::Animator* get_animator();
    Image* get_image();
    void set_image(Image* value);
    bool get_isPointerInside() { return isPointerInside; }
    void set_isPointerInside(bool value) { isPointerInside = value; }
    bool get_isPointerDown() { return isPointerDown; }
    void set_isPointerDown(bool value) { isPointerDown = value; }
    bool get_hasSelection() { return hasSelection; }
    void set_hasSelection(bool value) { hasSelection = value; }
    SelectionState get_currentSelectionState() { return m_CurrentSelectionState; }

    // Interactable and not forbidden by a canvas group above.
    virtual bool IsInteractable();
    // Active, the pointer inside and the left button down on it.
    bool IsPressed();
    // Obsolete: the event data is not needed.
    bool IsPressedWithEventData(BaseEventData* eventData);
    // Makes this the current event system's selection, unless a selection change is in progress.
    void Select();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDidApplyAnimationProperties() override;
    // Walks the canvas groups up from this transform: interaction is forbidden by any group that is not
    // interactable on the walk, which stops after the first level holding a group that ignores its parents.
    void OnCanvasGroupChanged() override;

    // Flags cleared, the normal look shown at once; the stored state stays.
    virtual void InstantClearState();
    // Shows the state by the transition: the state's tint times the multiplier, sprite or trigger. Nothing
    // while the game object is inactive in the hierarchy.
    virtual void DoStateTransition(SelectionState state, bool instant);

    // The neighbour in each direction: the explicit reference in explicit mode, else the geometric search
    // when the mode allows the axis, else null.
    virtual Selectable* FindSelectableOnLeft();
    virtual Selectable* FindSelectableOnRight();
    virtual Selectable* FindSelectableOnUp();
    virtual Selectable* FindSelectableOnDown();
    // The enabled, interactable and navigable selectable that scores best along the direction from this
    // control's edge: the dot product over the squared distance, in front only; ties keep the earlier one.
    Selectable* FindSelectable(OxlenEngine::Vector3 dir);
    // The point of the rect's edge the direction points at from its centre, in its local space; the centre
    // for no direction, the origin for no rect.
    static OxlenEngine::Vector3 GetPointOnRectEdge(OxlenEngine::RectTransform* rect,
                                                   OxlenEngine::Vector2 dir);

    virtual void OnMove(AxisEventData* eventData);
    virtual void OnPointerDown(PointerEventData* eventData);
    virtual void OnPointerUp(PointerEventData* eventData);
    virtual void OnPointerEnter(PointerEventData* eventData);
    virtual void OnPointerExit(PointerEventData* eventData);
    virtual void OnSelect(BaseEventData* eventData);
    virtual void OnDeselect(BaseEventData* eventData);

    // The stored state from the flags, then the shown state, faded; nothing while inactive.
    void EvaluateAndTransitionToSelectionState(BaseEventData* eventData);
    void UpdateSelectionState(BaseEventData* eventData);
    // The stored state shown, or Disabled while active and not interactable.
    void InternalEvaluateAndTransitionToSelectionState(bool instant);
    bool IsHighlighted(BaseEventData* eventData);

    void OnSetProperty() { InternalEvaluateAndTransitionToSelectionState(false); }
    // The target graphic's colour fades to the colour over the fade duration (at once when instant),
    // whatever the time scale; nothing without a target graphic.
    void StartColorTween(OxlenEngine::Color targetColor, bool instant);
    // The image's override sprite; nothing without a target image.
    void DoSpriteSwap(OxlenEngine::Sprite* newSprite);
    // The four state triggers reset, then the trigger set; nothing without an animator that has a
    // controller, or for an empty name.
    void TriggerAnimation(ScriptingString* triggername);
    // The trigger names; a selectable given none raises System.NullReferenceException, as the script form.
    AnimationTriggers* RequireAnimationTriggers();
    // The event's selection becomes the selectable when it is there and active.
    void Navigate(AxisEventData* eventData, Selectable* sel);
};

// The current event system; without one System.NullReferenceException, as the script form raises.
EventSystem* RequireCurrentEventSystem();

// Forgets the list of enabled selectables of an earlier runtime.
void ForgetSelectables();
void RegisterSelectable(script_runtime::ImageBuilder& image);
} // namespace UIPackage
