/*
 * Keeps a radio button's value, its group and its looks in step. A new value goes through
 * SetValueWithout, which turns off the rest of the group, lets ApplyStateWithout derive
 * controlState and show it, and then reports the change. Pointer events change only the layers'
 * looks on top of that, and the layers fall back to controlState when the pointer leaves. Start
 * must run before states are shown, since it builds the layer index table that LayerIndex reads.
 */
#include "sprite_ui/controls/UIRadioButton.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/application/Application.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/ButtonMemberRegistration.h"
#include "sprite_ui/controls/ButtonSupport.h"
#include "sprite_ui/controls/ControlTexts.h"
#include "sprite_ui/controls/LayerLooks.h"
#include "sprite_ui/controls/RadioButtonSupport.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/support/KitColliders.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/support/KitStrings.h"
#include "sprite_ui/text/SpriteText.h"
#include "sprite_ui/tweens/KitTransition.h"

#include <algorithm>

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
constexpr int32_t kRadioOn = static_cast<int32_t>(RadioState::On);
constexpr int32_t kRadioOff = static_cast<int32_t>(RadioState::Off);
constexpr int32_t kRadioDisabled = static_cast<int32_t>(RadioState::Disabled);
// Over and Pressed are looks for layers only; the control's own sprite is limited to the range
// from On to Disabled.
constexpr int32_t kRadioOver = static_cast<int32_t>(RadioState::Over);
constexpr int32_t kRadioPressed = static_cast<int32_t>(RadioState::Pressed);

FrameAnimDef* NewRadioDefinition(const char* name)
{
    auto* definition = script_runtime::New<FrameAnimDef>();
    definition->ConstructWithName(ScriptingStringNew(name));
    return definition;
}
} // namespace

void UIRadioButton::Construct()
{
    groupByParent = true;
    stateAnimations = NewKitArray<FrameAnimDef*>(kRadioStateCount);
    for (int32_t state = 0; state < kRadioStateCount; ++state)
        (*stateAnimations)[static_cast<size_t>(state)] =
            NewRadioDefinition(ControlTexts::kRadioStateNames[state]);
    // One label and one transition list per state, in the same order as stateAnimations, since one
    // state number indexes all three.
    stateLabels = NewKeepTexts(kRadioStateCount);
    stateTransitions = NewRadioTransitionLists();
    layers = NewKitArray<SpriteRoot*>(0);
    invokeMethod = ScriptingStringNew("");
    invokeOnEvent = PointerEvent::Tap;
    SpriteControlBase::Construct();
}

void UIRadioButton::SetValueWithout(bool newValue, bool suppressTransition)
{
    const bool previous = value;
    // Stored before the others are turned off, so the group already has its new selected member
    // when they react. Turning a radio off selects no other one.
    value = newValue;
    if (value)
        TurnOffOthersInGroup(group, this);
    ApplyStateWithout(suppressTransition);
    // Comes last, so the handler finds group and looks up to date. Setting the value it already
    // has applies the state again but raises no event.
    if (previous != value && valueChangedHandler != nullptr)
        valueChangedHandler->Invoke(AsUIObject());
}

void UIRadioButton::ApplyStateWithout(bool suppressTransition)
{
    // Before Start only the value is kept; Start applies it later.
    if (spriteMesh == nullptr || !started)
        return;
    const int32_t previous = controlState;
    controlState = RadioStateFor(get_InputEnabled(), value);
    // std::clamp needs On to be no greater than Disabled, so the order of RadioState matters here.
    const int32_t shown = std::clamp(controlState, kRadioOn, kRadioDisabled);
    // An inactive object only records its new controlState, and OnEnable shows it later. As
    // controlState is already updated by then, a later pass that arrives at the same state finds
    // no change and plays no transition.
    if (!get_gameObject()->get_activeInHierarchy())
    {
        stateChangePending = true;
        return;
    }
    ShowState(shown);
    ApplyStateText(shown);
    FitCollider();
    ApplyLayerState(controlState);
    // Suppressing only skips starting a new transition; one already running is left to go on.
    if (suppressTransition)
        return;
    // Ended before StartStateTransition overwrites the pointer, or the old transition would keep
    // running against the new one.
    if (runningTransition != nullptr && previous != controlState)
        runningTransition->End();
    StartStateTransition(shown, previous);
}

void UIRadioButton::StartStateTransition(int32_t newState, int32_t previousState)
{
    if (newState == previousState)
    {
        runningTransition = nullptr;
        return;
    }
    // The new state supplies the list, and the state being left selects the entry in it, so going
    // from Off to On can look different from going from Disabled to On.
    runningTransition =
        ButtonTransitionOf(stateTransitions, newState, RadioTransitionIndex(newState, previousState));
    if (runningTransition != nullptr)
        runningTransition->Start();
}

int32_t UIRadioButton::LayerIndex(uint64_t layer, int32_t state)
{
    // The table is flat, with one row of kRadioLayerStateCount entries per layer. If the row
    // length were 5, layer 2 in state 3 would be entry 2 * 5 + 3 = 13. The range check on state
    // keeps a lookup from running into the next layer's row. -1 means no such look, and is also
    // the answer before the table exists.
    const uint64_t at = layer * kRadioLayerStateCount + static_cast<uint64_t>(state);
    return layerStateIndices != nullptr && state >= 0 && state < kRadioLayerStateCount &&
                   at < layerStateIndices->length
               ? (*layerStateIndices)[at]
               : -1;
}

void UIRadioButton::ApplyLayerState(int32_t state)
{
    // Move and Drag can arrive frame after frame; only a real change touches the layers.
    if (state == appliedLayerState)
        return;
    appliedLayerState = state;
    ShowLayerLooks(
        layers, [&](uint64_t i) { return LayerIndex(i, state); }, get_IsHidden());
}

void UIRadioButton::ShowDisabled()
{
    // The disabled definition is taken to be the last one, so its position follows the array's
    // length. With no definitions, sprite and text are left alone.
    const int32_t last = stateAnimations != nullptr ? static_cast<int32_t>(stateAnimations->length) - 1 : -1;
    if (last >= 0)
    {
        ShowState(last);
        ApplyStateText(last);
    }
    ShowDefinedLayerLooks(layers, [&](uint64_t i) { return LayerIndex(i, kRadioDisabled); });
    if (runningTransition != nullptr)
        runningTransition->End();
    // controlState still holds the state being left, which selects the transition, so it is
    // overwritten only afterwards.
    StartStateTransition(kRadioDisabled, controlState);
    controlState = kRadioDisabled;
}

FrameAnimDef* UIRadioButton::get_DefaultState()
{
    // Follows the current value, not defaultValue.
    return StateEntry(stateAnimations, value ? kRadioOn : kRadioOff);
}

SpriteFrameObject* UIRadioButton::get_DefaultFrame()
{
    FrameAnimDef* definition = get_DefaultState();
    // A definition without frames gives null, so callers must be ready for it.
    if (definition == nullptr || definition->frameObjects == nullptr || definition->frameObjects->length == 0)
        return nullptr;
    return (*definition->frameObjects)[0];
}

void UIRadioButton::SetGroup(int32_t id)
{
    JoinRadioGroup(this, group, groupId, id);
    // A radio that is on when it joins wins over the members already there. If two that are on
    // start in the same group, the later one turns the earlier one off.
    if (value)
        TurnOffOthersInGroup(group, this);
}

void UIRadioButton::SetGroupOfObject(api::GameObject* gameObject)
{
    // Uses the transform's hash code, so an object and its transform name the same group.
    SetGroup(gameObject->get_transform()->GetHashCode());
}

void UIRadioButton::SetGroupOfTransform(api::Transform* transform)
{
    SetGroup(transform->GetHashCode());
}

ScriptingString* UIRadioButton::GetStateText(int32_t state)
{
    return StateEntry(stateLabels, state);
}

void UIRadioButton::SetStateText(int32_t state, ScriptingString* text)
{
    SetShownStateText(*this, stateLabels, state, text, controlState);
}

void UIRadioButton::set_InputEnabled(bool enabled)
{
    SetRadioInputEnabled(*this, enabled);
}

void UIRadioButton::set_Text(ScriptingString* text)
{
    // Noted before the base call, which can create the text child. Only then can a new child be
    // told from an existing one and joined to the transitions.
    const bool hadTextChild = Exists(textChild);
    SpriteControlBase::set_Text(text);
    JoinNewTextChild(hadTextChild, textChild, stateTransitions);
}

void UIRadioButton::OnInputRef(POINTER_INFO& ptr)
{
    // The guard receives the base's input handling as a callback; when it returns false, nothing
    // below runs for this event.
    if (!PassesInputGuard(
            *this, ptr, [this] { return !inputEnabled || hidden; },
            [this](POINTER_INFO& record) { SpriteControlBase::OnInputRef(record); }))
        return;
    // Runs before the layers are updated, so that the Release and Tap cases below use the
    // controlState that results from the click.
    ClickRadioOnInvokeEvent(*this, ptr);
    switch (ptr.evt)
    {
    case PointerEvent::Press:
    case PointerEvent::Drag:
        // layersIgnorePointer blocks only the Pressed and Over looks. Going back to controlState
        // is always allowed, so layers cannot get stuck.
        if (!layersIgnorePointer)
            ApplyLayerState(kRadioPressed);
        break;
    case PointerEvent::Move:
        if (!layersIgnorePointer)
            ApplyLayerState(kRadioOver);
        break;
    case PointerEvent::Release:
    case PointerEvent::Tap:
        // After a Tap that turns the radio on, the layers end as Over if the pointer is still on
        // this collider, otherwise as On.
        ApplyLayerState(ReleasedOverOwnCollider(ptr, get_gameObject()) && !layersIgnorePointer
                            ? kRadioOver
                            : controlState);
        break;
    case PointerEvent::MoveOff:
    case PointerEvent::ReleaseOff:
        ApplyLayerState(controlState);
        break;
    default:
        break;
    }
    SpriteControlBase::OnInputRef(ptr);
}

void UIRadioButton::CopyParts(SpriteRoot* source, ControlCopyParts parts)
{
    SpriteControlBase::CopyParts(source, parts);
    auto* radio = api::AsInstanceOf<UIRadioButton>(source);
    if (radio == nullptr)
        return;
    if (HasPart(parts, ControlCopyParts::State))
    {
        controlState = radio->controlState;
        runningTransition = radio->runningTransition;
        // Outside play mode only the recorded state is copied. set_Value is virtual, so a derived
        // control's override runs at this point.
        if (api::Application::get_isPlaying())
            set_Value(radio->value);
    }
    if (HasPart(parts, ControlCopyParts::Options))
    {
        group = radio->group;
        defaultValue = radio->defaultValue;
    }
    CopyClickParts(*this, *radio, parts);
}

void UIRadioButton::Awake()
{
    SpriteControlBase::Awake();
    // Awake comes before Start, so the default is in place when Start derives the first state. The
    // field is written directly: no event is raised and no group is touched.
    value = defaultValue;
}

void UIRadioButton::Start()
{
    if (started)
        return;
    SpriteControlBase::Start();
    layerSprites = NewKitArray<ScriptingArrayOf<SpriteRoot*>*>(1);
    (*layerSprites)[0] = layers;
    controlState = RadioStateFor(get_InputEnabled(), value);
    if (api::Application::get_isPlaying())
    {
        api::GameObject* own = get_gameObject();
        AimTransitionsAtButton(stateTransitions, own, textChild);
        const uint64_t layerCount = layers != nullptr ? layers->length : 0;
        // Filled with -1 first, so the row of a layer that is null and skipped below reads as
        // having no looks.
        layerStateIndices = NewKitArray<int32_t>(layerCount * kRadioLayerStateCount);
        for (uint64_t i = 0; i < layerStateIndices->length; ++i)
            (*layerStateIndices)[i] = -1;
        for (uint64_t i = 0; i < layerCount; ++i)
        {
            SpriteRoot* layer = (*layers)[i];
            if (!Exists(layer))
            {
                LogKitError(ControlTexts::kNullLayerBefore + script_runtime::StringToUtf8(own->get_name()) +
                            ControlTexts::kNullLayerAfter);
                continue;
            }
            for (int32_t state = 0; state < kRadioLayerStateCount; ++state)
                (*layerStateIndices)[i * kRadioLayerStateCount + static_cast<uint64_t>(state)] =
                    layer->IndexOfAnim(ScriptingStringNew(ControlTexts::kRadioLayerStateNames[state]));
            // A layer joins a state's transitions only if it has a look for that state; the others
            // are not animated along with the button.
            for (int32_t state = 0; state < kRadioStateCount; ++state)
                if (LayerIndex(i, state) != -1)
                    if (KitTransitionList* list = GetStateTransitions(state); list != nullptr && list->list)
                        for (uint64_t t = 0; t < list->list->length; ++t)
                            if (KitTransition* transition = (*list->list)[t])
                                transition->AddSubSubject(layer->get_gameObject());
            // Shown directly instead of through ApplyLayerState, whose early return would skip the
            // layers if appliedLayerState already equalled this state. A layer without a look for
            // the state is hidden.
            const int32_t index = LayerIndex(i, controlState);
            if (index == -1)
                layer->Hide(true);
            else
                layer->ShowState(index);
        }
        // A collider already on the object is kept.
        if (ColliderOf(own) == nullptr)
            CreateCollider();
        // Passes the value it already has, so the state is shown without a transition and without
        // a change event. SetGroup follows and settles which member of the group stays on.
        SetValueWithout(value, true);
        SetGroup(StartGroupId(get_transform(), groupByParent, groupId));
    }
    if (managed && hidden)
        Hide(true);
}

void UIRadioButton::OnEnable()
{
    SpriteControlBase::OnEnable();
    if (!stateChangePending)
        return;
    // The object is active again, so the pass put off by ApplyStateWithout can now finish.
    ApplyState();
    stateChangePending = false;
}

void UIRadioButton::OnDestroy()
{
    SpriteControlBase::OnDestroy();
    // Takes the radio out of the group, so that members turned on later do not reach a destroyed
    // one.
    LeaveRadioGroup(this, group);
}

void UIRadioButton::RestoreFrameUVs()
{
    // Reads defaultValue because value is not filled in until Awake. A disabled radio takes the
    // last definition: index 2 if there are three.
    const int32_t index = !inputEnabled && stateAnimations != nullptr
                              ? static_cast<int32_t>(stateAnimations->length) - 1
                              : (defaultValue ? kRadioOn : kRadioOff);
    TakeFirstFrame(*this, StateEntry(stateAnimations, index));
    SpriteControlBase::RestoreFrameUVs();
}

void RegisterUIRadioButton(script_runtime::ImageBuilder& image)
{
    // Overloads share one script name: SetValueWithout is a second "SetValue" and
    // ApplyStateWithout a second "ApplyState", told apart by their parameters.
    auto builder = image.Class<UIRadioButton, SpriteControlBase>("", "UIRadioButton")
                       .Implements(script_runtime::ClassOf<IRadioButton>())
                       .Field<&UIRadioButton::controlState>("controlState", kFieldAttributePrivate)
                       .Field<&UIRadioButton::appliedLayerState>("appliedLayerState", kFieldAttributePrivate);
    RegisterRadioValueFields(builder);
    builder.Field<&UIRadioButton::stateAnimations>("stateAnimations")
        .Field<&UIRadioButton::stateLabels>("stateLabels")
        .Field<&UIRadioButton::stateTransitions>("stateTransitions")
        .Field<&UIRadioButton::runningTransition>("runningTransition", kFieldAttributePrivate)
        .Field<&UIRadioButton::layers>("layers");
    RegisterClickFields(builder);
    builder.Field<&UIRadioButton::clickSound>("clickSound")
        .Field<&UIRadioButton::layersIgnorePointer>("layersIgnorePointer")
        .Field<&UIRadioButton::layerStateIndices>("layerStateIndices", kFieldAttributePrivate)
        .Constructor<&UIRadioButton::Construct>()
        .VirtualMethod<&UIRadioButton::get_Value>("get_Value")
        .VirtualMethod<&UIRadioButton::set_Value>("set_Value")
        .VirtualMethod<&UIRadioButton::SetValue>("SetValue")
        .VirtualMethod<&UIRadioButton::SetValueWithout>("SetValue")
        .VirtualMethod<&UIRadioButton::ApplyState>("ApplyState")
        .VirtualMethod<&UIRadioButton::ApplyStateWithout>("ApplyState")
        .Method<&UIRadioButton::StartStateTransition>("StartStateTransition")
        .Method<&UIRadioButton::ApplyLayerState>("ApplyLayerState")
        .Method<&UIRadioButton::ShowDisabled>("ShowDisabled")
        .Method<&UIRadioButton::get_DefaultState>("get_DefaultState")
        .Method<&UIRadioButton::get_DefaultFrame>("get_DefaultFrame")
        .Method<&UIRadioButton::SetGroup>("SetGroup")
        .Method<&UIRadioButton::SetGroupOfObject>("SetGroup")
        .Method<&UIRadioButton::SetGroupOfTransform>("SetGroup")
        .VirtualMethod<&UIRadioButton::get_States>("get_States")
        .VirtualMethod<&UIRadioButton::set_States>("set_States");
    RegisterButtonStateOverrides(builder);
    builder.VirtualMethod<&UIRadioButton::CopyParts>("Copy")
        .VirtualMethod<&UIRadioButton::Awake>("Awake")
        .VirtualMethod<&UIRadioButton::Start>("Start")
        .VirtualMethod<&UIRadioButton::OnEnable>("OnEnable")
        .VirtualMethod<&UIRadioButton::OnDestroy>("OnDestroy")
        .VirtualMethod<&UIRadioButton::RestoreFrameUVs>("RestoreFrameUVs")
        .Method<&UIRadioButton::Create>("Create")
        .Method<&UIRadioButton::CreateRotated>("Create");
    // The enum is nested in the class, so the class has to be built before the enum can refer to
    // it.
    ScriptingClass* radio = builder.Get();
    image.Enum<RadioState>("UIRadioButton", "RadioState").NestedIn(radio);
    RegisterRadioButtonCalls<UIRadioButton>();
}
} // namespace SpriteUI
