#include "sprite_ui/controls/UI3DButton.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "script_api/application/Application.h"
#include "sprite_ui/controls/ButtonMemberRegistration.h"
#include "sprite_ui/controls/ButtonSupport.h"
#include "sprite_ui/controls/ControlTexts.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/support/KitColliders.h"
#include "sprite_ui/support/KitMethods.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/support/OwnClipSound.h"
#include "sprite_ui/text/SpriteText.h"
#include "sprite_ui/tweens/KitAnimationPump.h"
#include "sprite_ui/tweens/KitTransition.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
constexpr int32_t k3DNormal = 0;
constexpr int32_t k3DPressed = 2;
constexpr int32_t kDisabled = 3;
} // namespace

void UI3DButton::Construct()
{
    stateNames = NewKitArray<ScriptingString*>(kButtonStateCount);
    for (int32_t state = 0; state < kButtonStateCount; ++state)
        (*stateNames)[static_cast<size_t>(state)] =
            ScriptingStringNew(ControlTexts::kButtonStateNames[state]);
    stateTransitions = NewButtonTransitionLists();
    stateTexts = NewKeepTexts(kButtonStateCount);
    invokeMethod = ScriptingStringNew("");
    invokeOnEvent = PointerEvent::Tap;
    ControlBase::Construct();
}

ScriptingString* UI3DButton::GetStateText(int32_t state)
{
    return StateEntry(stateTexts, state);
}

void UI3DButton::SetStateText(int32_t state, ScriptingString* value)
{
    SetShownStateText(*this, stateTexts, state, value, controlState);
}

int32_t UI3DButton::GetTransitionIndex(int32_t newState, int32_t previousState)
{
    return ButtonTransitionIndex(newState, previousState);
}

void UI3DButton::SetControlStateShowingEnd(int32_t state, bool showEnd)
{
    if (state == controlState)
        return;
    if (finishPressTransition && IsPressTransitionRunning(stateTransitions, runningTransition))
    {
        if (!showEnd)
            QueueTransition(state);
        return;
    }
    const int32_t previous = controlState;
    controlState = state;
    ApplyStateText(state);
    inputEnabled = state != kDisabled;
    if (showEnd)
        return;
    if (runningTransition != nullptr)
        runningTransition->End();
    StartTransition(state, previous);
}

void UI3DButton::StartTransition(int32_t state, int32_t previousState)
{
    runningTransition = ButtonTransitionOf(stateTransitions, state, GetTransitionIndex(state, previousState));
    if (runningTransition != nullptr)
        runningTransition->Start();
}

void UI3DButton::QueueTransition(int32_t state)
{
    if (destroyed)
        return;
    queuedTransition = ButtonTransitionOf(stateTransitions, state, GetTransitionIndex(state, k3DPressed));
    queuedState = state;
    if (!followUpPending)
        runningTransition->AddTransitionEndDelegate(QueuedEndDelegate());
    followUpPending = true;
}

void UI3DButton::OnQueuedTransitionEnd(KitTransition* transition)
{
    FinishQueuedTransition(*this, transition);
}

TransitionEndDelegate* UI3DButton::QueuedEndDelegate()
{
    return NewDelegateTo<TransitionEndDelegate, UI3DButton>(this, "OnQueuedTransitionEnd");
}

void UI3DButton::set_InputEnabled(bool value)
{
    inputEnabled = value;
    SetControlState(value ? k3DNormal : kDisabled);
}

void UI3DButton::set_Text(ScriptingString* value)
{
    const bool hadTextChild = Exists(textChild);
    ControlBase::set_Text(value);
    JoinNewTextChild(hadTextChild, textChild, stateTransitions);
}

void UI3DButton::OnInputRef(POINTER_INFO& ptr)
{
    bool withSound = false;
    if (!ButtonInputClicks(
            *this, ptr, [this] { return !inputEnabled; },
            [this](POINTER_INFO& record) { ControlBase::OnInputRef(record); }, withSound))
        return;
    if (withSound)
        PlayOwnClip(clickSound);
    if (Exists(invokeTarget))
        invokeTarget->Invoke(invokeMethod, invokeDelay);
    if (valueChangedHandler != nullptr)
        valueChangedHandler->Invoke(AsUIObject());
}

void UI3DButton::Start()
{
    if (started)
        return;
    started = true;
    ControlBase::Start();
    if (!api::Application::get_isPlaying())
        return;
    api::GameObject* own = get_gameObject();
    AimTransitionsAtButton(stateTransitions, own, textChild);
    if (ColliderOf(own) == nullptr)
        CreateCollider();
}

void UI3DButton::OnEnable()
{
    ControlBase::OnEnable();
    ShowPushButtonStateAtEnable(*this);
}

void UI3DButton::OnDisable()
{
    ControlBase::OnDisable();
    SettleButtonTransitions(*this);
}

void UI3DButton::CopyFrom(IUIObject* other, ControlCopyParts parts)
{
    ControlBase::CopyFrom(other, parts);
    auto* button = api::AsInstanceOf<UI3DButton>(static_cast<ScriptingObject*>(other));
    if (button != nullptr)
        CopyPushButtonParts(*this, *button, parts);
}

void RegisterUI3DButton(script_runtime::ImageBuilder& image)
{
    auto builder = image.Class<UI3DButton, ControlBase>("", "UI3DButton")
                       .Field<&UI3DButton::controlState>("controlState", kFieldAttributePrivate)
                       .Field<&UI3DButton::stateNames>("stateNames")
                       .Field<&UI3DButton::stateTransitions>("stateTransitions")
                       .Field<&UI3DButton::runningTransition>("runningTransition", kFieldAttributePrivate)
                       .Field<&UI3DButton::stateTexts>("stateTexts");
    RegisterClickFields(builder);
    RegisterPushButtonFields(builder);
    builder.Field<&UI3DButton::started>("started", kFieldAttributePrivate)
        .Constructor<&UI3DButton::Construct>();
    RegisterPushButtonStateMembers(builder);
    builder.VirtualMethod<&UI3DButton::get_StateNames>("get_StateNames");
    RegisterButtonStateOverrides(builder);
    builder.VirtualMethod<&UI3DButton::Start>("Start")
        .VirtualMethod<&UI3DButton::OnEnable>("OnEnable")
        .VirtualMethod<&UI3DButton::OnDisable>("OnDisable")
        .VirtualMethod<&UI3DButton::CopyFrom>("CopyFrom")
        .Method<&UI3DButton::Create>("Create")
        .Method<&UI3DButton::CreateRotated>("Create");
    ScriptingClass* button = builder.Get();
    image.Enum<ButtonState3D>("UI3DButton", "ButtonState").NestedIn(button);
}
} // namespace SpriteUI
