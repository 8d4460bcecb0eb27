/*
 * Runs the state machine behind an interactive control and publishes its types to the script
 * runtime. Pointer and selection events set three flags; EvaluateAndTransitionToSelectionState
 * turns them into a stored state, InternalEvaluateAndTransitionToSelectionState swaps in Disabled
 * when interaction is off, and DoStateTransition shows the result as a tint, a sprite or an
 * animator trigger. Property changes and canvas group changes skip the flags and only show the
 * stored state again. One static list of enabled selectables is shared by the instances: OnEnable
 * adds to it and OnDisable removes from it, so the two have to stay paired.
 */
#include "ui_package/controls/Selectable.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/ObsoleteAttribute.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/animation/Animator.h"
#include "script_api/canvas/Canvas.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/sprites/Sprites.h"
#include "script_api/transforms/RectTransformHandle.h"
#include "script_api/transforms/TransformHandle.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/controls/ControlAttributes.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/core/Graphic.h"
#include "ui_package/core/SetPropertyUtility.h"
#include "ui_package/event_system/EventData.h"
#include "ui_package/event_system/EventInterfaces.h"
#include "ui_package/event_system/EventSystem.h"
#include "ui_package/images/Image.h"

namespace UIPackage
{
namespace
{
namespace api = OxlenEngine;

// The null test has to come first, because the length is read through the pointer.
bool IsEmpty(ScriptingString* text)
{
    return text == nullptr || text->length == 0;
}
} // namespace

// Callers use the result without a null test of their own, so the raise has to leave the function
// rather than fall through to the return.
EventSystem* RequireCurrentEventSystem()
{
    EventSystem* current = EventSystem::get_current();
    if (current == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    return current;
}

// A sprite field added to SpriteState has to be compared here too, or two states that differ only
// in that field would count as equal.
bool SpriteState::operator==(const SpriteState& other) const
{
    return EngineEqual(m_HighlightedSprite, other.m_HighlightedSprite) &&
           EngineEqual(m_PressedSprite, other.m_PressedSprite) &&
           EngineEqual(m_DisabledSprite, other.m_DisabledSprite);
}

// The animator's controller has to define triggers with these names for the Animation transition
// to work, unless the control is given other names.
void AnimationTriggers::Construct()
{
    m_NormalTrigger = script_runtime::NewStringFromUtf8(Texts::kNormalTrigger);
    m_HighlightedTrigger = script_runtime::NewStringFromUtf8(Texts::kHighlightedTrigger);
    m_PressedTrigger = script_runtime::NewStringFromUtf8(Texts::kPressedTrigger);
    m_DisabledTrigger = script_runtime::NewStringFromUtf8(Texts::kDisabledTrigger);
}

void Selectable::Construct()
{
    UIBehaviour::Construct();
    m_Navigation = Navigation::get_defaultNavigation();
    m_Transition = Transition::ColorTint;
    m_Colors = ColorBlock::get_defaultColorBlock();
    m_AnimationTriggers = script_runtime::New<AnimationTriggers>();
    m_AnimationTriggers->Construct();
    // IsInteractable needs both flags, so both start true: a control under no canvas group is
    // usable from the start, and OnCanvasGroupChanged acts only when its answer differs from the
    // stored one.
    m_Interactable = true;
    m_GroupsAllowInteraction = true;
    m_CurrentSelectionState = SelectionState::Normal;
    // One list serves every level of the walk in OnCanvasGroupChanged, so the walk needs no new
    // list per level.
    m_CanvasGroupCache = script_runtime::New<ScriptingList<api::CanvasGroup*>>();
}

ScriptingList<Selectable*>* Selectable::get_allSelectables()
{
    // The list is also made again here on the first call after ForgetSelectables has dropped it.
    if (s_Selectables == nullptr)
        s_Selectables = script_runtime::New<ScriptingList<Selectable*>>();
    return s_Selectables;
}

// The state is shown again only when SetStruct returns true, and then with a fade, since
// OnSetProperty passes false for instant. The setters below that go through SetPropertyUtility
// follow the same pattern.
void Selectable::set_navigation(Navigation value)
{
    if (SetPropertyUtility::SetStruct(m_Navigation, value))
        OnSetProperty();
}

void Selectable::set_transition(Transition value)
{
    if (SetPropertyUtility::SetStruct(m_Transition, value))
        OnSetProperty();
}

void Selectable::set_colors(ColorBlock value)
{
    if (SetPropertyUtility::SetStruct(m_Colors, value))
        OnSetProperty();
}

void Selectable::set_spriteState(SpriteState value)
{
    if (SetPropertyUtility::SetStruct(m_SpriteState, value))
        OnSetProperty();
}

void Selectable::set_animationTriggers(AnimationTriggers* value)
{
    if (SetPropertyUtility::SetClass(m_AnimationTriggers, value))
        OnSetProperty();
}

void Selectable::set_targetGraphic(Graphic* value)
{
    if (SetPropertyUtility::SetClass(m_TargetGraphic, value))
        OnSetProperty();
}

// Turning this off does not touch the stored state. A control stored as Highlighted shows Disabled
// after a call with false, and fades back to Highlighted after a call with true, provided no event
// changed the state in between and no canvas group forbids interaction.
void Selectable::set_interactable(bool value)
{
    if (SetPropertyUtility::SetStruct(m_Interactable, value))
        OnSetProperty();
}

api::Animator* Selectable::get_animator()
{
    return get_gameObject()->GetComponent<api::Animator>();
}

Image* Selectable::get_image()
{
    return api::AsInstanceOf<Image>(m_TargetGraphic);
}

void Selectable::set_image(Image* value)
{
    m_TargetGraphic = value;
}

bool Selectable::IsInteractable()
{
    return m_GroupsAllowInteraction && m_Interactable;
}

// Needing both flags means that dragging off the control with the button held ends the pressed
// state, while isPointerDown stays set; dragging back in restores Pressed without a new press.
bool Selectable::IsPressed()
{
    return IsActive() && isPointerInside && isPointerDown;
}

// Scripts see this as an overload of IsPressed, because it is registered under that name. The
// separate C++ name lets the member pointer to IsPressed in the registration refer to one function
// only.
bool Selectable::IsPressedWithEventData(BaseEventData*)
{
    return IsPressed();
}

void Selectable::Select()
{
    EventSystem* current = RequireCurrentEventSystem();
    // A call made while the event system is already changing its selection, for example from a
    // select or deselect handler, is dropped rather than started inside the first change.
    if (current->get_alreadySelecting())
        return;
    current->SetSelectedGameObject(get_gameObject(), current->get_baseEventDataCache());
}

// A graphic that was already assigned is kept; otherwise the one on the same game object is taken.
// It is stored without showing the state, which OnEnable does.
void Selectable::Awake()
{
    if (IsEngineNull(m_TargetGraphic))
        m_TargetGraphic = get_gameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable()
{
    UIBehaviour::OnEnable();
    get_allSelectables()->Add(this);
    // The pointer flags are not consulted here, so the control never comes up as Pressed; the next
    // event brings them in. OnDisable clears hasSelection, so after a disable Highlighted appears
    // only if the flag was set again since, as OnSelect does even on an inactive control.
    m_CurrentSelectionState = hasSelection ? SelectionState::Highlighted : SelectionState::Normal;
    // Passing true shows the state at once, so a control that appears does not fade in from the
    // cleared look.
    InternalEvaluateAndTransitionToSelectionState(true);
}

// Leaving the list comes first, so the navigation search can no longer find this control while its
// look is being cleared. The base class is called last, the reverse of OnEnable.
void Selectable::OnDisable()
{
    get_allSelectables()->Remove(this);
    InstantClearState();
    UIBehaviour::OnDisable();
}

// Animation writes the fields directly and so bypasses the setters; the state is shown again here
// to pick up whatever changed.
void Selectable::OnDidApplyAnimationProperties()
{
    OnSetProperty();
}

// The walk starts at the control's own transform, so groups on the same object count. For example,
// if the parent has an interactable group that ignores its parents and the grandparent has a group
// that is not interactable, the walk ends at the parent and interaction stays allowed.
void Selectable::OnCanvasGroupChanged()
{
    bool groupAllowInteraction = true;
    for (api::Transform* t = get_transform(); t != nullptr; t = t->get_parent())
    {
        // The loop below reads the whole list from index 0, so it relies on this call replacing
        // the previous level's groups instead of adding to them.
        t->GetComponents<api::CanvasGroup>(m_CanvasGroupCache);
        bool shouldBreak = false;
        // The loop finishes the level even once shouldBreak is set, so a group that is not
        // interactable still counts when it sits beside one that ignores its parents, whatever
        // their order.
        for (int32_t i = 0; i < m_CanvasGroupCache->GetCount(); ++i)
        {
            api::CanvasGroup* group = (*m_CanvasGroupCache)[i];
            if (!group->get_interactable())
            {
                groupAllowInteraction = false;
                shouldBreak = true;
            }
            if (group->get_ignoreParentGroups())
                shouldBreak = true;
        }
        if (shouldBreak)
            break;
    }
    // Acting only on a changed answer avoids starting the fade or setting the trigger again each
    // time some unrelated group property changes.
    if (groupAllowInteraction != m_GroupsAllowInteraction)
    {
        m_GroupsAllowInteraction = groupAllowInteraction;
        OnSetProperty();
    }
}

// Applies the cleared look directly instead of calling DoStateTransition, which does nothing while
// the game object is inactive. A control that is disabled because its object was deactivated would
// otherwise keep its last tint or sprite.
void Selectable::InstantClearState()
{
    isPointerInside = false;
    isPointerDown = false;
    hasSelection = false;
    switch (m_Transition)
    {
    case Transition::ColorTint:
        // White is the neutral value of a multiplied tint, so it is used here instead of the
        // normal colour in m_Colors; the next enable brings the state colours back.
        StartColorTween(api::Color::get_white(), true);
        break;
    case Transition::SpriteSwap:
        // A null override makes the image show its own sprite again.
        DoSpriteSwap(nullptr);
        break;
    case Transition::Animation:
        // TriggerAnimation skips an animator that is not active and enabled, so in that case no
        // trigger is set.
        TriggerAnimation(RequireAnimationTriggers()->get_normalTrigger());
        break;
    case Transition::None:
        break;
    }
}

AnimationTriggers* Selectable::RequireAnimationTriggers()
{
    if (m_AnimationTriggers == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    return m_AnimationTriggers;
}

void Selectable::DoStateTransition(SelectionState state, bool instant)
{
    // The triggers are fetched before the transition is looked at, so a control without them
    // raises even when it only tints or swaps sprites.
    AnimationTriggers* triggers = RequireAnimationTriggers();
    api::Color tintColor;
    // Stays null for Normal, which makes DoSpriteSwap remove the override left by an earlier
    // state.
    api::Sprite* transitionSprite = nullptr;
    ScriptingString* triggerName = nullptr;
    switch (state)
    {
    case SelectionState::Normal:
        tintColor = m_Colors.get_normalColor();
        triggerName = triggers->get_normalTrigger();
        break;
    case SelectionState::Highlighted:
        tintColor = m_Colors.get_highlightedColor();
        transitionSprite = m_SpriteState.get_highlightedSprite();
        triggerName = triggers->get_highlightedTrigger();
        break;
    case SelectionState::Pressed:
        tintColor = m_Colors.get_pressedColor();
        transitionSprite = m_SpriteState.get_pressedSprite();
        triggerName = triggers->get_pressedTrigger();
        break;
    case SelectionState::Disabled:
        tintColor = m_Colors.get_disabledColor();
        transitionSprite = m_SpriteState.get_disabledSprite();
        triggerName = triggers->get_disabledTrigger();
        break;
    // Reached only by a value outside the four states, such as one cast from an integer. It gets a
    // black tint and no override sprite.
    default:
        tintColor = api::Color::get_black();
        triggerName = script_runtime::NewStringFromUtf8("");
        break;
    }
    // Nothing is remembered for later when this returns; OnEnable shows the stored state once the
    // object is active again.
    if (!get_gameObject()->get_activeInHierarchy())
        return;
    switch (m_Transition)
    {
    case Transition::ColorTint:
        // The multiplier scales the chosen tint only here: a colour component of 0.4 with a
        // multiplier of 2 is sent on as 0.8. The white used by InstantClearState is not scaled.
        StartColorTween(api::Color::op_MultiplyColorScalar(tintColor, m_Colors.get_colorMultiplier()),
                        instant);
        break;
    case Transition::SpriteSwap:
        DoSpriteSwap(transitionSprite);
        break;
    case Transition::Animation:
        TriggerAnimation(triggerName);
        break;
    case Transition::None:
        break;
    }
}

void Selectable::StartColorTween(api::Color targetColor, bool instant)
{
    if (IsEngineNull(m_TargetGraphic))
        return;
    // An instant change is a fade of length 0, so both cases go through the same call.
    m_TargetGraphic->CrossFadeColor(targetColor, instant ? 0.0f : m_Colors.get_fadeDuration(), true, true);
}

void Selectable::DoSpriteSwap(api::Sprite* newSprite)
{
    Image* targetImage = get_image();
    if (IsEngineNull(targetImage))
        return;
    // Only the override changes, so the sprite assigned to the image is still there to return to.
    targetImage->set_overrideSprite(newSprite);
}

void Selectable::TriggerAnimation(ScriptingString* triggername)
{
    api::Animator* animator = get_animator();
    // The order matters: the animator has to pass the null test before its enabled flag and
    // controller are read.
    if (IsEngineNull(animator) || !animator->get_isActiveAndEnabled() ||
        IsEngineNull(animator->get_runtimeAnimatorController()) || IsEmpty(triggername))
        return;
    AnimationTriggers* triggers = RequireAnimationTriggers();
    // An animator trigger stays set until a transition uses it up. Without these resets, a quick
    // move from Highlighted to Normal could leave the highlighted trigger waiting and play it
    // after the normal one.
    animator->ResetTrigger(triggers->get_normalTrigger());
    animator->ResetTrigger(triggers->get_pressedTrigger());
    animator->ResetTrigger(triggers->get_highlightedTrigger());
    animator->ResetTrigger(triggers->get_disabledTrigger());
    animator->SetTrigger(triggername);
}

// Handlers store their flag before calling this, so an event that reaches an inactive control
// still changes the flags even though nothing is evaluated or shown.
void Selectable::EvaluateAndTransitionToSelectionState(BaseEventData* eventData)
{
    if (!IsActive())
        return;
    // This has to run first, because the next call shows whatever m_CurrentSelectionState holds.
    UpdateSelectionState(eventData);
    InternalEvaluateAndTransitionToSelectionState(false);
}

// Pressed wins over Highlighted. A selected control held down under the pointer is Pressed, and on
// release it becomes Highlighted, because hasSelection is still set. Disabled is never stored
// here; it is applied only when the state is shown.
void Selectable::UpdateSelectionState(BaseEventData* eventData)
{
    if (IsPressed())
        m_CurrentSelectionState = SelectionState::Pressed;
    else if (IsHighlighted(eventData))
        m_CurrentSelectionState = SelectionState::Highlighted;
    else
        m_CurrentSelectionState = SelectionState::Normal;
}

void Selectable::InternalEvaluateAndTransitionToSelectionState(bool instant)
{
    // Works on a copy: writing Disabled into the member would lose the state to return to when
    // interaction is allowed again.
    SelectionState transitionState = m_CurrentSelectionState;
    if (IsActive() && !IsInteractable())
        transitionState = SelectionState::Disabled;
    DoStateTransition(transitionState, instant);
}

bool Selectable::IsHighlighted(BaseEventData* eventData)
{
    // Excluding the pressed case keeps the two states apart for callers that use this without
    // testing IsPressed first.
    if (!IsActive() || IsPressed())
        return false;
    bool selected = hasSelection;
    // Events of other types carry no press object to compare, so for them the pointer being inside
    // is enough.
    if (auto* pointerData = api::AsInstanceOf<PointerEventData>(eventData))
    {
        api::GameObject* press = pointerData->get_pointerPress();
        api::GameObject* self = get_gameObject();
        // With a pointer event, three cases highlight: the press began here and was dragged out,
        // the button was released over the control while the event still names it as pressed, or
        // the pointer hovers with nothing pressed. If a press on A is dragged over B, the event
        // names A, so B matches none of them and is highlighted only if it is selected.
        selected |= (isPointerDown && !isPointerInside && EngineEqual(press, self)) ||
                    (!isPointerDown && isPointerInside && EngineEqual(press, self)) ||
                    (!isPointerDown && isPointerInside && IsEngineNull(press));
    }
    else
        selected |= isPointerInside;
    return selected;
}

// The event data is read without a null test, so the caller has to supply it.
void Selectable::OnPointerDown(PointerEventData* eventData)
{
    if (eventData->button != InputButton::Left)
        return;
    // Selecting comes before isPointerDown is set, so any select handler that runs during this
    // call does not yet see the control as pressed. With navigation mode None a click presses the
    // control but does not select it, and no event system is needed.
    if (IsInteractable() && m_Navigation.get_mode() != Navigation::Mode::None)
        RequireCurrentEventSystem()->SetSelectedGameObject(get_gameObject(), eventData);
    // The flag is set even when the control is not interactable. The stored state may then be
    // Pressed, while InternalEvaluateAndTransitionToSelectionState shows Disabled.
    isPointerDown = true;
    EvaluateAndTransitionToSelectionState(eventData);
}

// A release outside the control also clears the flag. The control then ends as Highlighted if it
// is still selected, else as Normal.
void Selectable::OnPointerUp(PointerEventData* eventData)
{
    if (eventData->button != InputButton::Left)
        return;
    isPointerDown = false;
    EvaluateAndTransitionToSelectionState(eventData);
}

void Selectable::OnPointerEnter(PointerEventData* eventData)
{
    isPointerInside = true;
    EvaluateAndTransitionToSelectionState(eventData);
}

// If the button is still held from a press on this control, the result is Highlighted rather than
// Normal, through the first pointer case in IsHighlighted.
void Selectable::OnPointerExit(PointerEventData* eventData)
{
    isPointerInside = false;
    EvaluateAndTransitionToSelectionState(eventData);
}

void Selectable::OnSelect(BaseEventData* eventData)
{
    hasSelection = true;
    EvaluateAndTransitionToSelectionState(eventData);
}

// Losing the selection need not end the highlight: with the pointer still inside, IsHighlighted
// can return true.
void Selectable::OnDeselect(BaseEventData* eventData)
{
    hasSelection = false;
    EvaluateAndTransitionToSelectionState(eventData);
}

// Only the pointer is dropped. Selectables that are enabled at this moment are not carried into
// the list made next, so calling this while controls are in use would hide them from code that
// reads the list.
void ForgetSelectables()
{
    Selectable::s_Selectables = nullptr;
}

// The order of the chained calls matters: an attribute call applies to the field or method
// registered just before it. The names given as text are what scripts and stored data refer to, so
// renaming a C++ member does not call for changing its text.
void RegisterSelectable(script_runtime::ImageBuilder& image)
{
    ScriptingClass* serializeField = SerializeFieldClass();
    // Serialized fields are private to scripts and rely on the SerializeField attribute to be
    // saved. The kRuntime fields hold state worked out while running and are marked so that they
    // are not saved.
    constexpr uint16_t kSerialized = kFieldAttributePrivate;
    constexpr uint16_t kRuntime = kFieldAttributePrivate | kFieldAttributeNotSerialized;
    // These flags set the access scripts see, which can differ from C++: Awake is public in the
    // struct but protected in its script form.
    constexpr uint16_t kVirtual = kMethodAttributePublic | kMethodAttributeVirtual;
    constexpr uint16_t kProtectedVirtual = kMethodAttributeFamily | kMethodAttributeVirtual;

    using SS = SpriteState;
    // FormerName gives another name under which stored data may hold the field; without it, a
    // value saved under that name would no longer load.
    image.ValueType<SS>(kUINamespace, "SpriteState")
        .Flags(kTypeAttributeSerializable)
        .Field<&SS::m_HighlightedSprite>("m_HighlightedSprite", kSerialized)
        .FieldAttribute(serializeField)
        .FieldAttributeObject(FormerName("m_SelectedSprite"))
        .FieldAttributeObject(FormerName("highlightedSprite"))
        .Field<&SS::m_PressedSprite>("m_PressedSprite", kSerialized)
        .FieldAttribute(serializeField)
        .FieldAttributeObject(FormerName("pressedSprite"))
        .Field<&SS::m_DisabledSprite>("m_DisabledSprite", kSerialized)
        .FieldAttribute(serializeField)
        .FieldAttributeObject(FormerName("disabledSprite"))
        .Method<&SS::get_highlightedSprite>("get_highlightedSprite")
        .Method<&SS::set_highlightedSprite>("set_highlightedSprite")
        .Method<&SS::get_pressedSprite>("get_pressedSprite")
        .Method<&SS::set_pressedSprite>("set_pressedSprite")
        .Method<&SS::get_disabledSprite>("get_disabledSprite")
        .Method<&SS::set_disabledSprite>("set_disabledSprite");

    using T = AnimationTriggers;
    image
        .Class<T, ScriptingObject>(kUINamespace, "AnimationTriggers",
                                   kTypeAttributePublic | kTypeAttributeSerializable)
        .Field<&T::m_NormalTrigger>("m_NormalTrigger", kSerialized)
        .FieldAttribute(serializeField)
        .FieldAttributeObject(FormerName("normalTrigger"))
        .Field<&T::m_HighlightedTrigger>("m_HighlightedTrigger", kSerialized)
        .FieldAttribute(serializeField)
        .FieldAttributeObject(FormerName("highlightedTrigger"))
        .FieldAttributeObject(FormerName("m_SelectedTrigger"))
        .Field<&T::m_PressedTrigger>("m_PressedTrigger", kSerialized)
        .FieldAttribute(serializeField)
        .FieldAttributeObject(FormerName("pressedTrigger"))
        .Field<&T::m_DisabledTrigger>("m_DisabledTrigger", kSerialized)
        .FieldAttribute(serializeField)
        .FieldAttributeObject(FormerName("disabledTrigger"))
        .Constructor<&T::Construct>()
        .Method<&T::get_normalTrigger>("get_normalTrigger")
        .Method<&T::set_normalTrigger>("set_normalTrigger")
        .Method<&T::get_highlightedTrigger>("get_highlightedTrigger")
        .Method<&T::set_highlightedTrigger>("set_highlightedTrigger")
        .Method<&T::get_pressedTrigger>("get_pressedTrigger")
        .Method<&T::set_pressedTrigger>("set_pressedTrigger")
        .Method<&T::get_disabledTrigger>("get_disabledTrigger")
        .Method<&T::set_disabledTrigger>("set_disabledTrigger");

    using S = Selectable;
    // The Implements entries are how the event system finds the handlers on a control, so a
    // handler method without its interface would not receive events. The static list is registered
    // by address, so the runtime works on the same pointer that get_allSelectables fills and
    // ForgetSelectables clears. The resulting class is kept for the nested enums below.
    ScriptingClass* selectable =
        image.Class<S, UIBehaviour>(kUINamespace, "Selectable")
            .AttributeObject(MenuEntry(Texts::kSelectableMenu, 70))
            .Implements(script_runtime::ClassOf<IMoveHandler>())
            .Implements(script_runtime::ClassOf<IPointerDownHandler>())
            .Implements(script_runtime::ClassOf<IPointerUpHandler>())
            .Implements(script_runtime::ClassOf<IPointerEnterHandler>())
            .Implements(script_runtime::ClassOf<IPointerExitHandler>())
            .Implements(script_runtime::ClassOf<ISelectHandler>())
            .Implements(script_runtime::ClassOf<IDeselectHandler>())
            .Field<&S::m_Navigation>("m_Navigation", kSerialized)
            .FieldAttribute(serializeField)
            .FieldAttributeObject(FormerName("navigation"))
            .Field<&S::m_Transition>("m_Transition", kSerialized)
            .FieldAttribute(serializeField)
            .FieldAttributeObject(FormerName("transition"))
            .Field<&S::m_Colors>("m_Colors", kSerialized)
            .FieldAttribute(serializeField)
            .FieldAttributeObject(FormerName("colors"))
            .Field<&S::m_SpriteState>("m_SpriteState", kSerialized)
            .FieldAttribute(serializeField)
            .FieldAttributeObject(FormerName("spriteState"))
            .Field<&S::m_AnimationTriggers>("m_AnimationTriggers", kSerialized)
            .FieldAttribute(serializeField)
            .FieldAttributeObject(FormerName("animationTriggers"))
            .Field<&S::m_Interactable>("m_Interactable", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&S::m_TargetGraphic>("m_TargetGraphic", kSerialized)
            .FieldAttribute(serializeField)
            .FieldAttributeObject(FormerName("m_HighlightGraphic"))
            .FieldAttributeObject(FormerName("highlightGraphic"))
            .Field<&S::m_GroupsAllowInteraction>("m_GroupsAllowInteraction", kRuntime)
            .Field<&S::m_CurrentSelectionState>("m_CurrentSelectionState", kRuntime)
            .Field<&S::m_CanvasGroupCache>("m_CanvasGroupCache", kRuntime)
            .Field<&S::isPointerInside>("isPointerInside", kRuntime)
            .Field<&S::isPointerDown>("isPointerDown", kRuntime)
            .Field<&S::hasSelection>("hasSelection", kRuntime)
            .StaticField("s_Selectables", &Selectable::s_Selectables,
                         kFieldAttributePrivate | kFieldAttributeStatic)
            .Constructor<&S::Construct>()
            .Method<&S::get_allSelectables>("get_allSelectables")
            .Method<&S::get_navigation>("get_navigation")
            .Method<&S::set_navigation>("set_navigation")
            .Method<&S::get_transition>("get_transition")
            .Method<&S::set_transition>("set_transition")
            .Method<&S::get_colors>("get_colors")
            .Method<&S::set_colors>("set_colors")
            .Method<&S::get_spriteState>("get_spriteState")
            .Method<&S::set_spriteState>("set_spriteState")
            .Method<&S::get_animationTriggers>("get_animationTriggers")
            .Method<&S::set_animationTriggers>("set_animationTriggers")
            .Method<&S::get_targetGraphic>("get_targetGraphic")
            .Method<&S::set_targetGraphic>("set_targetGraphic")
            .Method<&S::get_interactable>("get_interactable")
            .Method<&S::set_interactable>("set_interactable")
            .Method<&S::get_isPointerInside>("get_isPointerInside", kMethodAttributeFamily)
            .Method<&S::set_isPointerInside>("set_isPointerInside", kMethodAttributeFamily)
            .Method<&S::get_isPointerDown>("get_isPointerDown", kMethodAttributeFamily)
            .Method<&S::set_isPointerDown>("set_isPointerDown", kMethodAttributeFamily)
            .Method<&S::get_hasSelection>("get_hasSelection", kMethodAttributeFamily)
            .Method<&S::set_hasSelection>("set_hasSelection", kMethodAttributeFamily)
            .Method<&S::get_animator>("get_animator")
            .Method<&S::get_image>("get_image")
            .Method<&S::set_image>("set_image")
            .Method<&S::get_currentSelectionState>("get_currentSelectionState", kMethodAttributeFamily)
            .Method<&S::IsInteractable>("IsInteractable", kVirtual)
            .Method<&S::IsPressed>("IsPressed", kMethodAttributeFamily)
            .Method<&S::IsPressedWithEventData>("IsPressed", kMethodAttributeFamily)
            .MethodAttributeObject(script_runtime::NewObsoleteAttribute(Texts::kIsPressedObsolete))
            .Method<&S::Select>("Select", kVirtual)
            .Method<&S::Awake>("Awake", kProtectedVirtual)
            .Method<&S::OnEnable>("OnEnable", kProtectedVirtual)
            .Method<&S::OnDisable>("OnDisable", kProtectedVirtual)
            .Method<&S::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties", kProtectedVirtual)
            .Method<&S::OnCanvasGroupChanged>("OnCanvasGroupChanged", kProtectedVirtual)
            .Method<&S::InstantClearState>("InstantClearState", kProtectedVirtual)
            .Method<&S::DoStateTransition>("DoStateTransition", kProtectedVirtual)
            .Method<&S::FindSelectableOnLeft>("FindSelectableOnLeft", kVirtual)
            .Method<&S::FindSelectableOnRight>("FindSelectableOnRight", kVirtual)
            .Method<&S::FindSelectableOnUp>("FindSelectableOnUp", kVirtual)
            .Method<&S::FindSelectableOnDown>("FindSelectableOnDown", kVirtual)
            .Method<&S::FindSelectable>("FindSelectable")
            .Method<&S::GetPointOnRectEdge>("GetPointOnRectEdge", kMethodAttributePrivate)
            .Method<&S::OnMove>("OnMove", kVirtual)
            .Method<&S::OnPointerDown>("OnPointerDown", kVirtual)
            .Method<&S::OnPointerUp>("OnPointerUp", kVirtual)
            .Method<&S::OnPointerEnter>("OnPointerEnter", kVirtual)
            .Method<&S::OnPointerExit>("OnPointerExit", kVirtual)
            .Method<&S::OnSelect>("OnSelect", kVirtual)
            .Method<&S::OnDeselect>("OnDeselect", kVirtual)
            .Method<&S::EvaluateAndTransitionToSelectionState>("EvaluateAndTransitionToSelectionState",
                                                               kMethodAttributeFamily)
            .Method<&S::UpdateSelectionState>("UpdateSelectionState", kMethodAttributeFamily)
            .Method<&S::InternalEvaluateAndTransitionToSelectionState>(
                "InternalEvaluateAndTransitionToSelectionState", kMethodAttributePrivate)
            .Method<&S::IsHighlighted>("IsHighlighted", kMethodAttributeFamily)
            .Method<&S::OnSetProperty>("OnSetProperty", kMethodAttributePrivate)
            .Method<&S::StartColorTween>("StartColorTween", kMethodAttributePrivate)
            .Method<&S::DoSpriteSwap>("DoSpriteSwap", kMethodAttributePrivate)
            .Method<&S::TriggerAnimation>("TriggerAnimation", kMethodAttributePrivate)
            .Method<&S::Navigate>("Navigate", kMethodAttributePrivate)
            .Get();
    // The enums come after the class because NestedIn needs the finished class to place them in.
    image.Enum<S::SelectionState>("", "SelectionState").NestedIn(selectable);
    image.Enum<S::Transition>("", "Transition").NestedIn(selectable);
}
} // namespace UIPackage
