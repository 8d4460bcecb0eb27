/*
 * Holds the push button's life cycle, input, click and registration. Construct makes the arrays
 * that are indexed by ButtonState; Start, in play mode, looks up which animation of each layer
 * belongs to which state and stores the result in layerStateIndices. ShowLayers reads that table
 * whenever a state is applied. A pointer event goes through OnInputRef, which ends in Click when
 * the shared button handling reports one.
 */
#include "sprite_ui/controls/UIButton.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/application/Application.h"
#include "sprite_ui/controls/ButtonMemberRegistration.h"
#include "sprite_ui/controls/ButtonSupport.h"
#include "sprite_ui/controls/ControlTexts.h"
#include "sprite_ui/controls/LayerLooks.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/support/KitClickSounds.h"
#include "sprite_ui/support/KitColliders.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/support/KitStrings.h"
#include "sprite_ui/text/SpriteText.h"
#include "sprite_ui/tweens/KitAnimationPump.h"
#include "sprite_ui/tweens/KitTransition.h"

#include <string>

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
constexpr int32_t kStateCount = kButtonStateCount;
} // namespace

void UIButton::Construct()
{
    stateAnimations = NewKitArray<FrameAnimDef*>(kStateCount);
    for (int32_t state = 0; state < kStateCount; ++state)
    {
        auto* definition = script_runtime::New<FrameAnimDef>();
        // Start looks up the layers' animations by these same names, so a layer follows a state
        // only if it has an animation named like it.
        definition->ConstructWithName(ScriptingStringNew(ControlTexts::kButtonStateNames[state]));
        (*stateAnimations)[static_cast<size_t>(state)] = definition;
    }
    stateTransitions = NewButtonTransitionLists();
    stateTexts = NewKeepTexts(kStateCount);
    layers = NewKitArray<SpriteRoot*>(0);
    invokeMethod = ScriptingStringNew("");
    invokeOnEvent = PointerEvent::Tap;
    SpriteControlBase::Construct();
}

ScriptingString* UIButton::GetStateText(int32_t state)
{
    return StateEntry(stateTexts, state);
}

void UIButton::SetStateText(int32_t state, ScriptingString* value)
{
    SetShownStateText(*this, stateTexts, state, value, controlState);
}

// Switching input on moves a disabled button to Normal but leaves an enabled one as it is, so a
// repeated call does not knock it out of Over or Pressed.
void UIButton::set_InputEnabled(bool value)
{
    const bool wasEnabled = inputEnabled;
    // Written directly because SetControlStateShowingEnd returns before setting inputEnabled when
    // the state is unchanged or the change is queued.
    inputEnabled = value;
    if (value)
    {
        if (!wasEnabled)
            SetControlState(static_cast<int32_t>(ButtonState::Normal));
        return;
    }
    SetControlState(static_cast<int32_t>(ButtonState::Disabled));
}

void UIButton::set_Text(ScriptingString* value)
{
    // Read before the base call, which may add the text child; afterwards a new child could not be
    // told from an old one.
    const bool hadTextChild = Exists(textChild);
    SpriteControlBase::set_Text(value);
    JoinNewTextChild(hadTextChild, textChild, stateTransitions);
}

void UIButton::OnInputRef(POINTER_INFO& ptr)
{
    bool withSound = false;
    // The qualified base call inside the callback is not virtual, so it does not come back into
    // this override or a subclass's.
    if (ButtonInputClicks(
            *this, ptr, [this] { return !inputEnabled || hidden; },
            [this](POINTER_INFO& record) { SpriteControlBase::OnInputRef(record); }, withSound))
        Click(withSound);
}

void UIButton::Click(bool withSound)
{
    if (withSound)
        PlayClickSound(clickSound);
    // The method is called by name after invokeDelay, so with a delay above zero the value-changed
    // handler below runs before it.
    if (Exists(invokeTarget))
        invokeTarget->Invoke(invokeMethod, invokeDelay);
    if (valueChangedHandler != nullptr)
        valueChangedHandler->Invoke(AsUIObject());
}

void UIButton::CopyParts(SpriteRoot* source, ControlCopyParts parts)
{
    SpriteControlBase::CopyParts(source, parts);
    // A source that is some other kind of control still passes on the parts copied by the base
    // call; only the button's own parts are left out.
    auto* button = api::AsInstanceOf<UIButton>(source);
    if (button != nullptr)
        CopyPushButtonParts(*this, *button, parts);
}

void UIButton::Start()
{
    // A second run would replace the layer table and add the layer objects to the transitions
    // again.
    if (started)
        return;
    SpriteControlBase::Start();
    // Outside play mode none of this is set up, and Start itself leaves layerStateIndices
    // untouched.
    if (api::Application::get_isPlaying())
    {
        // The single entry is the layers array itself, not a copy of its elements.
        layerSprites = NewKitArray<ScriptingArrayOf<SpriteRoot*>*>(1);
        (*layerSprites)[0] = layers;
        AimTransitionsAtButton(stateTransitions, get_gameObject(), textChild);
        const uint64_t layerCount = layers != nullptr ? layers->length : 0;
        // One flat table with four entries per layer: layer 2 in Pressed (2) is at 2 * 4 + 2 = 10.
        // Without layers it is empty.
        layerStateIndices = NewKitArray<int32_t>(layerCount * kStateCount);
        for (uint64_t i = 0; i < layerCount; ++i)
        {
            SpriteRoot* layer = (*layers)[i];
            for (int32_t state = 0; state < kStateCount; ++state)
                (*layerStateIndices)[i * kStateCount + static_cast<uint64_t>(state)] = -1;
            // The layer's four entries are already -1 here, so skipping a missing layer leaves it
            // with no state to show, and the layers after it are still set up.
            if (!Exists(layer))
            {
                LogKitError(ControlTexts::kNullLayerBefore +
                            script_runtime::StringToUtf8(get_gameObject()->get_name()) +
                            ControlTexts::kNullLayerAfter);
                continue;
            }
            for (int32_t state = 0; state < kStateCount; ++state)
            {
                const int32_t index =
                    layer->IndexOfAnim(ScriptingStringNew(ControlTexts::kButtonStateNames[state]));
                (*layerStateIndices)[i * kStateCount + static_cast<uint64_t>(state)] = index;
                if (index == -1)
                    continue;
                api::GameObject* layerObject = layer->get_gameObject();
                // The layer's object joins only the transitions listed under a state it has an
                // animation for. A layer with an animation for Pressed alone takes no part in the
                // transitions into Over.
                ForEachButtonTransition(stateTransitions,
                                        [&](int32_t transitionState, KitTransition* transition)
                                        {
                                            if (transitionState == state)
                                                transition->AddSubSubject(layerObject);
                                        });
            }
        }
        // Has to follow the loop, since it reads the indices just stored.
        ShowLayers(controlState);
        // A collider already on the object is kept.
        if (ColliderOf(get_gameObject()) == nullptr)
            CreateCollider();
        ShowState(controlState);
    }
    // Comes after the state and layers have been shown, and also runs outside play mode, so a
    // managed button that was hidden ends Start hidden.
    if (managed && hidden)
        Hide(true);
}

void UIButton::ShowLayers(int32_t state)
{
    // States can change before Start has made the table, and a state outside 0 to 3, such as the
    // -1 of controlState, would read another layer's entry or leave the array.
    if (layerStateIndices == nullptr || state < 0 || state >= kStateCount)
        return;
    ShowLayerLooks(
        layers,
        [&](uint64_t i) { return (*layerStateIndices)[i * kStateCount + static_cast<uint64_t>(state)]; },
        hidden);
}

void UIButton::OnEnable()
{
    SpriteControlBase::OnEnable();
    ShowPushButtonStateAtEnable(*this);
}

void UIButton::OnDisable()
{
    SpriteControlBase::OnDisable();
    SettleButtonTransitions(*this);
}

void UIButton::RestoreFrameUVs()
{
    // The Normal entry is taken first so that the base call runs with its frame in place.
    TakeFirstFrame(*this, StateEntry(stateAnimations, 0));
    SpriteControlBase::RestoreFrameUVs();
}

void RegisterUIButton(script_runtime::ImageBuilder& image)
{
    auto builder = image.Class<UIButton, SpriteControlBase>("", "UIButton")
                       .Field<&UIButton::controlState>("controlState", kFieldAttributePrivate)
                       .Field<&UIButton::stateAnimations>("stateAnimations")
                       .Field<&UIButton::stateTransitions>("stateTransitions")
                       .Field<&UIButton::runningTransition>("runningTransition", kFieldAttributePrivate)
                       .Field<&UIButton::stateTexts>("stateTexts")
                       .Field<&UIButton::layers>("layers");
    RegisterClickFields(builder);
    RegisterPushButtonFields(builder);
    builder.Field<&UIButton::layerStateIndices>("layerStateIndices", kFieldAttributePrivate)
        .Constructor<&UIButton::Construct>();
    RegisterPushButtonStateMembers(builder);
    builder.VirtualMethod<&UIButton::get_States>("get_States")
        .VirtualMethod<&UIButton::set_States>("set_States");
    RegisterButtonStateOverrides(builder);
    builder.VirtualMethod<&UIButton::CopyParts>("Copy")
        .VirtualMethod<&UIButton::Start>("Start")
        .VirtualMethod<&UIButton::OnEnable>("OnEnable")
        .VirtualMethod<&UIButton::OnDisable>("OnDisable")
        .VirtualMethod<&UIButton::RestoreFrameUVs>("RestoreFrameUVs")
        .VirtualMethod<&UIButton::IsAvailable>("IsAvailable")
        .Method<&UIButton::Create>("Create")
        .Method<&UIButton::CreateRotated>("Create");
    // The class has to exist before the enum can be nested in it.
    ScriptingClass* button = builder.Get();
    image.Enum<ButtonState>("UIButton", "ButtonState").NestedIn(button);
}
} // namespace SpriteUI
