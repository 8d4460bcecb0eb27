/*
 * Runs a slider whose value is shown by a filled bar, an empty bar and a draggable knob. Start
 * builds the knob and the empty part in play mode, after fixing the fractions that turn a value
 * into a bar length. From then on a value set from code goes through set_Value and UpdateValue to
 * the bars, the knob and the listeners, while a drag comes in through OnKnobMoved and leaves the
 * knob alone. Setters called before the knob exists skip it, so MakeKnob hands it the slider's
 * current settings.
 */
#include "sprite_ui/controls/UISlider.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/application/Application.h"
#include "script_api/materials/Materials.h"
#include "script_api/math/Mathf.h"
#include "script_api/meshes/MeshComponents.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/ButtonSupport.h"
#include "sprite_ui/controls/ControlSupport.h"
#include "sprite_ui/controls/ControlTexts.h"
#include "sprite_ui/controls/FillParts.h"
#include "sprite_ui/controls/PartSprites.h"
#include "sprite_ui/controls/UISliderKnob.h"
#include "sprite_ui/input/InterfaceCalls.h"
#include "sprite_ui/sprites/ChildStateSprite.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/ISpriteMesh.h"
#include "sprite_ui/sprites/SpriteBatchManager.h"
#include "sprite_ui/sprites/SpriteMesh.h"
#include "sprite_ui/sprites/UVAnimation.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/support/KitStrings.h"

#include <string>

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// Entry 0 is the slider's own filled sprite, entry 1 the empty part and entries 2 to 4 the knob.
// The same numbering holds for the definitions and the transition lists.
constexpr size_t kStateCount = 5;
constexpr int32_t kEmptyState = 1;
// The knob's Normal, Over and Pressed: the slider's definitions and transition lists from this entry on.
constexpr int32_t kFirstKnobState = 2;
constexpr int32_t kKnobStateCount = 3;

} // namespace

void UISlider::Construct()
{
    invokeMethod = ScriptingStringNew("");
    knobQuadOffset = {0.0f, 0.0f, -0.1f};
    knobColliderScale = {1.0f, 1.0f};
    stateAnimations = NewKitArray<FrameAnimDef*>(kStateCount);
    for (size_t state = 0; state < kStateCount; ++state)
    {
        auto* definition = script_runtime::New<FrameAnimDef>();
        definition->ConstructWithName(ScriptingStringNew(ControlTexts::kSliderStateNames[state]));
        (*stateAnimations)[state] = definition;
    }
    ScriptingArrayOf<KitTransitionList*>* knobLists = NewButtonTransitionLists();
    stateTransitions = NewKitArray<KitTransitionList*>(kStateCount);
    // The button lists 0, 1 and 2 land in entries 2, 3 and 4; the filled and empty entries are
    // given no list here.
    for (int32_t i = 0; i < kKnobStateCount; ++i)
        (*stateTransitions)[static_cast<size_t>(kFirstKnobState + i)] = (*knobLists)[static_cast<size_t>(i)];
    fillLayerSprites = NewKitArray<SpriteRoot*>(0);
    emptyLayerSprites = NewKitArray<SpriteRoot*>(0);
    knobLayerSprites = NewKitArray<SpriteRoot*>(0);
    SpriteControlBase::Construct();
}

KitTransitionList* UISlider::GetStateTransitions(int32_t state)
{
    return StateEntry(stateTransitions, state);
}

void UISlider::set_Value(float newValue)
{
    const float clamped = api::Mathf::Clamp01(newValue);
    // The comparison is made after clamping: with 1 held, setting 1.4 changes nothing and notifies
    // nobody.
    if (clamped == value)
        return;
    value = clamped;
    UpdateValue();
}

void UISlider::UpdateValue()
{
    // Before the knob exists the new value is held but neither shown nor notified.
    if (!Exists(knob))
        return;
    // The bars meet at the knob's centre, not at the raw value. With width 200 and inset 20 the
    // fractions are 0.1 and 0.8, so values 0, 0.5 and 1 fill 0.1, 0.5 and 0.9 of the bar. The knob
    // takes the raw value, as it has its own start and travel.
    UpdateBars(knobInsetFraction + value * travelFraction);
    knob->SetPosition(value);
    Notify();
}

// Bypasses set_Value, so there is no clamping and no check for an unchanged value, and the knob is
// not positioned again while it is being dragged.
void UISlider::OnKnobMoved(float fraction)
{
    value = fraction;
    UpdateBars(knobInsetFraction + fraction * travelFraction);
    Notify();
}

void UISlider::UpdateBars(float f)
{
    ShowFilledFraction(*this, emptyPartSprite, fillLayerSprites, emptyLayerSprites, f);
}

// Callers store the value and update the bars first, so listeners that read the slider see the new
// state. The named method on the target is invoked before the handler, and either one may be
// absent.
void UISlider::Notify()
{
    if (Exists(invokeTarget))
        invokeTarget->Invoke(invokeMethod, 0.0f);
    if (valueChangedHandler != nullptr)
        valueChangedHandler->Invoke(AsUIObject());
}

// The anchor says where the control's origin lies, so x is the left edge plus the inset and y the
// vertical middle, both seen from that origin. For width 200, height 40 and inset 20, UpperLeft
// gives (20, -20), MiddleCenter (-80, 0) and LowerRight (-180, 20).
api::Vector3 UISlider::GetKnobStartPos(float w, float h)
{
    const float e = knobEdgeInset;
    switch (anchor)
    {
    case AnchorPoint::UpperLeft:
        return {e, -h / 2.0f, 0.0f};
    case AnchorPoint::UpperCenter:
        return {e - w / 2.0f, -h / 2.0f, 0.0f};
    case AnchorPoint::UpperRight:
        return {e - w, -h / 2.0f, 0.0f};
    case AnchorPoint::MiddleLeft:
        return {e, 0.0f, 0.0f};
    case AnchorPoint::MiddleCenter:
    // FrameOffset is placed as if the origin were in the middle.
    case AnchorPoint::FrameOffset:
        return {e - w / 2.0f, 0.0f, 0.0f};
    case AnchorPoint::MiddleRight:
        return {e - w, 0.0f, 0.0f};
    case AnchorPoint::LowerLeft:
        return {e, h / 2.0f, 0.0f};
    case AnchorPoint::LowerCenter:
        return {e - w / 2.0f, h / 2.0f, 0.0f};
    case AnchorPoint::LowerRight:
        return {e - w, h / 2.0f, 0.0f};
    }
    return {0.0f, 0.0f, 0.0f};
}

void UISlider::set_InputEnabled(bool enabled)
{
    inputEnabled = enabled;
    if (Exists(knob))
        knob->set_InputEnabled(enabled);
}

void UISlider::SetInputHandler(PointerInputDelegate* handler)
{
    if (Exists(knob))
        knob->SetInputHandler(handler);
    SpriteControlBase::SetInputHandler(handler);
}

void UISlider::AddInputHandler(PointerInputDelegate* handler)
{
    if (Exists(knob))
        knob->AddInputHandler(handler);
    SpriteControlBase::AddInputHandler(handler);
}

void UISlider::RemoveInputHandler(PointerInputDelegate* handler)
{
    if (Exists(knob))
        knob->RemoveInputHandler(handler);
    SpriteControlBase::RemoveInputHandler(handler);
}

void UISlider::SetSize(float w, float h)
{
    SpriteControlBase::SetSize(w, h);
    // With no knob there is nothing to place yet; MakeKnob works from width and height when it
    // runs.
    if (!Exists(knob))
        return;
    // Start and travel are renewed before the position, so that the unchanged value is applied to
    // the new geometry. A width of 300 with inset 20 gives a travel of 260.
    knob->SetStartPos(GetKnobStartPos(w, h));
    knob->SetMaxTravel(w - 2.0f * knobEdgeInset);
    knob->SetPosition(value);
    if (Exists(emptyPartSprite))
        emptyPartSprite->SetSize(w, h);
}

void UISlider::set_Container(IUIContainer* newContainer)
{
    // The old container is still needed to take the parts out of it, so the base setter runs last.
    // Setting the same container again moves nothing.
    if (newContainer != container)
    {
        MoveBetweenContainers(container, newContainer, emptyPartSprite);
        MoveBetweenContainers(container, newContainer, knob);
    }
    SpriteControlBase::set_Container(newContainer);
}

void UISlider::CopyParts(SpriteRoot* source, ControlCopyParts parts)
{
    SpriteControlBase::CopyParts(source, parts);
    auto* slider = api::AsInstanceOf<UISlider>(source);
    // A source that is not a slider gives only what the base copies.
    if (slider == nullptr)
        return;
    if (HasPart(parts, ControlCopyParts::Callbacks))
    {
        invokeTarget = slider->invokeTarget;
        invokeMethod = slider->invokeMethod;
    }
    if (HasPart(parts, ControlCopyParts::Options))
    {
        defaultValue = slider->defaultValue;
        knobEdgeInset = slider->knobEdgeInset;
        knobQuadOffset = slider->knobQuadOffset;
        knobQuadSize = slider->knobQuadSize;
        knobColliderScale = slider->knobColliderScale;
    }
    // The parts are built by Start in play mode only, so their look is copied only then.
    if (HasPart(parts, ControlCopyParts::Look) && api::Application::get_isPlaying())
    {
        if (Exists(emptyPartSprite))
            emptyPartSprite->CopyFrom(slider->emptyPartSprite);
        if (Exists(knob))
            knob->CopyParts(slider->knob, ControlCopyParts::All);
        knobInsetFraction = slider->knobInsetFraction;
        travelFraction = slider->travelFraction;
    }
    // Comes last so that the bars are drawn with fractions copied above and a notification goes to
    // a target copied above. Going through set_Value, an equal value causes neither.
    if (HasPart(parts, ControlCopyParts::State))
        set_Value(slider->value);
}

void UISlider::Awake()
{
    SpriteControlBase::Awake();
    // Written directly, so nothing is drawn or notified yet; Start does that.
    value = defaultValue;
}

// Builds the knob as a child object and passes on the slider's settings. Start calls it once the
// size is known, and before the first set_Value, which needs a knob to show anything.
void UISlider::MakeKnob()
{
    api::GameObject* own = get_gameObject();
    auto* child = script_runtime::New<api::GameObject>();
    child->ConstructWithName(ScriptingStringNew(
        (script_runtime::StringToUtf8(own->get_name()) + ControlTexts::kKnobSuffix).c_str()));
    api::Transform* childTransform = child->get_transform();
    // The local position, rotation and scale that follow are relative to the parent, so parenting
    // comes first.
    childTransform->set_parentInternal(get_transform());
    childTransform->set_localPosition(GetKnobStartPos(width, height));
    childTransform->set_localRotation(api::Quaternion::get_identity());
    childTransform->set_localScale({1.0f, 1.0f, 1.0f});
    child->set_layer(own->get_layer());
    knob = api::AsInstanceOf<UISliderKnob>(
        child->Internal_AddComponentWithType(api::SystemTypeOf<UISliderKnob>()));

    knob->plane = plane;
    knob->SetOffset(knobQuadOffset);
    knob->persistent = persistent;
    knob->texelInset = texelInset;
    // A batched slider puts its knob in the same manager, one draw layer higher than itself.
    // Without a manager an error is logged and the knob is still set up. An unbatched knob shares
    // the material of the slider's own renderer.
    if (managed && Exists(manager))
    {
        knob->set_Managed(true);
        manager->AddSprite(knob);
        knob->SetDrawLayer(drawLayer + 1);
        knob->SetControlState(static_cast<int32_t>(ButtonState::Pressed));
        knob->SetControlState(static_cast<int32_t>(ButtonState::Normal));
    }
    else if (managed)
    {
        LogKitError(ControlTexts::kNoBatchManagerBefore + script_runtime::StringToUtf8(own->get_name()) +
                    ControlTexts::kNoBatchManagerAfter);
    }
    else if (auto* knobMesh = api::AsInstanceOf<SpriteMesh>(knob->spriteMesh))
    {
        if (auto* renderer = own->GetComponent<api::MeshRenderer>(); Exists(renderer))
            knobMesh->set_Material(renderer->get_sharedMaterial());
    }
    // The explicit quad size is applied only when the knob is not pixel perfect.
    if (pixelPerfect)
        knob->pixelPerfect = true;
    else
        knob->SetSize(knobQuadSize.x, knobQuadSize.y);

    knob->exemptFromClipping = exemptFromClipping;
    knob->SetColor(color);
    knob->SetColliderSizeFactor(knobColliderScale);
    knob->SetSlider(this);
    // The inset is taken off at both ends: width 200 with inset 20 leaves 160, so the knob's
    // centre runs from 20 to 180 along the bar.
    knob->SetMaxTravel(width - 2.0f * knobEdgeInset);
    // Handlers set before this point could not reach the knob, so the one held now is passed on.
    knob->SetInputHandler(inputHandler);
    // The knob counts its states from 0, so its states 0, 1 and 2 come from the slider's entries
    // 2, 3 and 4. The definitions below are shifted in the same way.
    for (int32_t i = 0; i < kKnobStateCount; ++i)
        SetStateEntry(knob->stateTransitions, i, StateEntry(stateTransitions, kFirstKnobState + i));
    // The knob holds the same array as the slider, not a copy. Its layers are parented to the knob
    // so that they travel with it; a null array and missing layers are skipped.
    knob->layers = knobLayerSprites;
    if (knobLayerSprites != nullptr)
        for (uint64_t i = 0; i < knobLayerSprites->length; ++i)
            if (SpriteRoot* layer = (*knobLayerSprites)[i]; Exists(layer))
                layer->get_transform()->set_parentInternal(childTransform);
    // An array that is long enough is kept along with its animations, which are rebuilt in place;
    // only empty entries get a new object.
    if (knob->animations == nullptr || knob->animations->length < static_cast<uint64_t>(kKnobStateCount))
        knob->animations = NewKitArray<UVAnimation*>(static_cast<uint64_t>(kKnobStateCount));
    for (int32_t i = 0; i < kKnobStateCount; ++i)
    {
        UVAnimation*& animation = (*knob->animations)[static_cast<size_t>(i)];
        if (animation == nullptr)
        {
            animation = script_runtime::New<UVAnimation>();
            animation->Construct();
        }
        animation->BuildFromDefinition(StateEntry(stateAnimations, kFirstKnobState + i), i);
    }
    knob->Refresh();
    knob->SetCamera(renderCamera);
    // An earlier Hide could not reach a knob that did not exist, so the current state is handed
    // over.
    knob->Hide(get_IsHidden());
    knob->autoResize = autoResize;
}

void UISlider::Start()
{
    if (started)
        return;
    SpriteControlBase::Start();
    // Index 0 holds the filled part's layers and index 1 the empty part's, matching the state
    // numbers. The knob's layers are left out, since the knob itself takes them.
    layerSprites = NewKitArray<ScriptingArrayOf<SpriteRoot*>*>(2);
    (*layerSprites)[0] = fillLayerSprites;
    (*layerSprites)[1] = emptyLayerSprites;
    if (api::Application::get_isPlaying())
    {
        // The width must not be zero here, and the travel stays non-negative only while the inset
        // is at most half the width. Both fractions are needed by the set_Value below.
        knobInsetFraction = knobEdgeInset / width;
        travelFraction = 1.0f - 2.0f * knobInsetFraction;
        const std::string name = script_runtime::StringToUtf8(get_gameObject()->get_name());
        fillLayerStates = IndexLayerStates(fillLayerSprites, ControlTexts::kFilledLayerStateName, name);
        emptyLayerStates = IndexLayerStates(emptyLayerSprites, ControlTexts::kEmptyLayerStateName, name);
        MakeKnob();
        emptyPartSprite = MakeEmptyPart(*this, StateEntry(stateAnimations, kEmptyState));
        // A container assigned before Start had no parts to take in, so the new ones are sent to
        // it now.
        if (container != nullptr)
        {
            SendChildToContainer(container, knob->get_gameObject(), true);
            SendChildToContainer(container, emptyPartSprite->get_gameObject(), true);
        }
        ShowState(0);
        // Awake already stored defaultValue, and set_Value ignores an equal value. Since -1 lies
        // outside the clamped range, the call below always counts as a change, so the bars and
        // knob are drawn and the listeners are told once.
        value = -1.0f;
        set_Value(defaultValue);
    }
    // Hiding again carries the hidden state to the parts that were created above.
    if (managed && hidden)
        Hide(true);
}

void UISlider::RestoreFrameUVs()
{
    TakeFirstFrame(*this, StateEntry(stateAnimations, 0));
    SpriteControlBase::RestoreFrameUVs();
}

// The strings are the names under which the members are registered, separate from the C++ names.
// Two methods differ: CopyParts is registered as "Copy", and CreateRotated shares the name
// "Create" with Create. The fields are listed in the order of their declaration.
void RegisterUISlider(script_runtime::ImageBuilder& image)
{
    image.Class<UISlider, SpriteControlBase>("", "UISlider")
        .Field<&UISlider::value>("value", kFieldAttributePrivate)
        .Field<&UISlider::invokeTarget>("invokeTarget")
        .Field<&UISlider::invokeMethod>("invokeMethod")
        .Field<&UISlider::defaultValue>("defaultValue")
        .Field<&UISlider::knobEdgeInset>("knobEdgeInset")
        .Field<&UISlider::knobQuadOffset>("knobQuadOffset")
        .Field<&UISlider::knobQuadSize>("knobQuadSize")
        .Field<&UISlider::knobColliderScale>("knobColliderScale")
        .Field<&UISlider::emptyPartSprite>("emptyPartSprite", kFieldAttributePrivate)
        .Field<&UISlider::knob>("knob", kFieldAttributePrivate)
        .Field<&UISlider::stateAnimations>("stateAnimations")
        .Field<&UISlider::stateTransitions>("stateTransitions")
        .Field<&UISlider::fillLayerSprites>("fillLayerSprites")
        .Field<&UISlider::emptyLayerSprites>("emptyLayerSprites")
        .Field<&UISlider::knobLayerSprites>("knobLayerSprites")
        .Field<&UISlider::knobInsetFraction>("knobInsetFraction", kFieldAttributePrivate)
        .Field<&UISlider::travelFraction>("travelFraction", kFieldAttributePrivate)
        .Field<&UISlider::fillLayerStates>("fillLayerStates", kFieldAttributePrivate)
        .Field<&UISlider::emptyLayerStates>("emptyLayerStates", kFieldAttributePrivate)
        .Constructor<&UISlider::Construct>()
        .Method<&UISlider::get_Value>("get_Value")
        .Method<&UISlider::set_Value>("set_Value")
        .Method<&UISlider::get_Knob>("get_Knob")
        .Method<&UISlider::OnKnobMoved>("OnKnobMoved")
        .Method<&UISlider::GetKnobStartPos>("GetKnobStartPos")
        .VirtualMethod<&UISlider::get_States>("get_States")
        .VirtualMethod<&UISlider::set_States>("set_States")
        .VirtualMethod<&UISlider::GetStateTransitions>("GetStateTransitions")
        .VirtualMethod<&UISlider::get_StateTransitions>("get_StateTransitions")
        .VirtualMethod<&UISlider::set_StateTransitions>("set_StateTransitions")
        .VirtualMethod<&UISlider::set_InputEnabled>("set_InputEnabled")
        .VirtualMethod<&UISlider::SetInputHandler>("SetInputHandler")
        .VirtualMethod<&UISlider::AddInputHandler>("AddInputHandler")
        .VirtualMethod<&UISlider::RemoveInputHandler>("RemoveInputHandler")
        .VirtualMethod<&UISlider::SetSize>("SetSize")
        .VirtualMethod<&UISlider::Hide>("Hide")
        .VirtualMethod<&UISlider::SetColor>("SetColor")
        .VirtualMethod<&UISlider::Unclip>("Unclip")
        .VirtualMethod<&UISlider::set_Clipped>("set_Clipped")
        .VirtualMethod<&UISlider::SetClippingRect>("SetClippingRect")
        .VirtualMethod<&UISlider::set_Container>("set_Container")
        .VirtualMethod<&UISlider::CopyParts>("Copy")
        .VirtualMethod<&UISlider::Awake>("Awake")
        .VirtualMethod<&UISlider::Start>("Start")
        .VirtualMethod<&UISlider::RestoreFrameUVs>("RestoreFrameUVs")
        .Method<&UISlider::Create>("Create")
        .Method<&UISlider::CreateRotated>("Create");
}
} // namespace SpriteUI
