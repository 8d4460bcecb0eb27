#include "sprite_ui/controls/UI3DRadioButton.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "script_api/application/Application.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/ButtonMemberRegistration.h"
#include "sprite_ui/controls/ButtonSupport.h"
#include "sprite_ui/controls/ControlTexts.h"
#include "sprite_ui/controls/RadioButtonSupport.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/support/KitColliders.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/text/SpriteText.h"
#include "sprite_ui/tweens/KitTransition.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
constexpr int32_t kOn = static_cast<int32_t>(RadioState::On);
constexpr int32_t kOff = static_cast<int32_t>(RadioState::Off);
constexpr int32_t k3DRadioDisabled = static_cast<int32_t>(RadioState::Disabled);
} // namespace

void UI3DRadioButton::Construct()
{
    groupByParent = true;
    stateNames = NewKitArray<ScriptingString*>(kRadioStateCount);
    for (int32_t state = 0; state < kRadioStateCount; ++state)
        (*stateNames)[static_cast<size_t>(state)] = ScriptingStringNew(ControlTexts::kRadioStateNames[state]);
    stateTransitions = NewRadioTransitionLists();
    stateLabels = NewKeepTexts(kRadioStateCount);
    invokeMethod = ScriptingStringNew("");
    invokeOnEvent = PointerEvent::Tap;
    ControlBase::Construct();
}

void UI3DRadioButton::set_Value(bool newValue)
{
    const bool previous = value;
    value = newValue;
    if (value)
        TurnOffOthersInGroup(group, this);
    ApplyState();
    if (previous != value && valueChangedHandler != nullptr)
        valueChangedHandler->Invoke(AsUIObject());
}

void UI3DRadioButton::ApplyState()
{
    const int32_t previous = controlState;
    controlState = RadioStateFor(get_InputEnabled(), value);
    if (!get_gameObject()->get_activeInHierarchy())
    {
        stateChangePending = true;
        return;
    }
    ApplyStateText(controlState);
    if (runningTransition != nullptr)
        runningTransition->End();
    StartStateTransition(controlState, previous);
}

void UI3DRadioButton::StartStateTransition(int32_t newState, int32_t previousState)
{
    const bool second = (newState == k3DRadioDisabled && previousState == kOff) ||
                        ((newState == kOn || newState == kOff) && previousState == k3DRadioDisabled);
    runningTransition = ButtonTransitionOf(stateTransitions, newState, second ? 1 : 0);
    if (runningTransition != nullptr)
        runningTransition->Start();
}

void UI3DRadioButton::ShowDisabled()
{
    if (stateNames != nullptr && stateNames->length > 0)
        ApplyStateText(static_cast<int32_t>(stateNames->length) - 1);
    if (runningTransition != nullptr)
        runningTransition->End();
    StartStateTransition(k3DRadioDisabled, controlState);
    controlState = k3DRadioDisabled;
}

void UI3DRadioButton::SetGroup(int32_t id)
{
    JoinRadioGroup(this, group, groupId, id);
    if (value)
        TurnOffOthersInGroup(group, this);
}

void UI3DRadioButton::SetGroupOfObject(api::GameObject* gameObject)
{
    SetGroup(gameObject->get_transform()->GetHashCode());
}

ScriptingString* UI3DRadioButton::GetStateText(int32_t state)
{
    return StateEntry(stateLabels, state);
}

void UI3DRadioButton::SetStateText(int32_t state, ScriptingString* text)
{
    SetShownStateText(*this, stateLabels, state, text, controlState);
}

void UI3DRadioButton::set_InputEnabled(bool enabled)
{
    SetRadioInputEnabled(*this, enabled);
}

void UI3DRadioButton::set_Text(ScriptingString* text)
{
    const bool hadTextChild = Exists(textChild);
    ControlBase::set_Text(text);
    JoinNewTextChild(hadTextChild, textChild, stateTransitions);
}

void UI3DRadioButton::OnInputRef(POINTER_INFO& ptr)
{
    if (!PassesInputGuard(
            *this, ptr, [this] { return !inputEnabled; },
            [this](POINTER_INFO& record) { ControlBase::OnInputRef(record); }))
        return;
    ClickRadioOnInvokeEvent(*this, ptr);
    ControlBase::OnInputRef(ptr);
}

void UI3DRadioButton::Awake()
{
    ControlBase::Awake();
    value = defaultValue;
}

void UI3DRadioButton::Start()
{
    ControlBase::Start();
    controlState = RadioStateFor(get_InputEnabled(), value);
    if (api::Application::get_isPlaying())
    {
        api::GameObject* own = get_gameObject();
        AimTransitionsAtButton(stateTransitions, own, textChild);
        if (ColliderOf(own) == nullptr)
            CreateCollider();
    }
    set_Value(value);
    SetGroup(StartGroupId(get_transform(), groupByParent, groupId));
}

void UI3DRadioButton::OnEnable()
{
    ControlBase::OnEnable();
    if (!stateChangePending)
        return;
    ApplyState();
    stateChangePending = false;
}

void UI3DRadioButton::OnDestroy()
{
    ControlBase::OnDestroy();
    LeaveRadioGroup(this, group);
}

void UI3DRadioButton::CopyFrom(IUIObject* other, ControlCopyParts parts)
{
    ControlBase::CopyFrom(other, parts);
    auto* radio = api::AsInstanceOf<UI3DRadioButton>(static_cast<ScriptingObject*>(other));
    if (radio == nullptr)
        return;
    if (HasPart(parts, ControlCopyParts::Options))
    {
        group = radio->group;
        defaultValue = radio->defaultValue;
    }
    if (HasPart(parts, ControlCopyParts::State))
    {
        runningTransition = radio->runningTransition;
        if (api::Application::get_isPlaying())
            set_Value(radio->value);
    }
    CopyClickParts(*this, *radio, parts);
}

void RegisterUI3DRadioButton(script_runtime::ImageBuilder& image)
{
    auto builder = image.Class<UI3DRadioButton, ControlBase>("", "UI3DRadioButton")
                       .Implements(script_runtime::ClassOf<IRadioButton>())
                       .Field<&UI3DRadioButton::controlState>("controlState", kFieldAttributePrivate);
    RegisterRadioValueFields(builder);
    builder.Field<&UI3DRadioButton::stateNames>("stateNames")
        .Field<&UI3DRadioButton::stateTransitions>("stateTransitions")
        .Field<&UI3DRadioButton::runningTransition>("runningTransition", kFieldAttributePrivate)
        .Field<&UI3DRadioButton::stateLabels>("stateLabels");
    RegisterClickFields(builder);
    builder.Field<&UI3DRadioButton::clickSound>("clickSound")
        .Constructor<&UI3DRadioButton::Construct>()
        .Method<&UI3DRadioButton::get_Value>("get_Value")
        .Method<&UI3DRadioButton::set_Value>("set_Value")
        .Method<&UI3DRadioButton::ApplyState>("ApplyState")
        .Method<&UI3DRadioButton::StartStateTransition>("StartStateTransition")
        .Method<&UI3DRadioButton::ShowDisabled>("ShowDisabled")
        .Method<&UI3DRadioButton::SetGroup>("SetGroup")
        .Method<&UI3DRadioButton::SetGroupOfObject>("SetGroup")
        .Method<&UI3DRadioButton::get_States>("get_States")
        .VirtualMethod<&UI3DRadioButton::get_StateNames>("get_StateNames");
    RegisterButtonStateOverrides(builder);
    builder.VirtualMethod<&UI3DRadioButton::Awake>("Awake")
        .VirtualMethod<&UI3DRadioButton::Start>("Start")
        .VirtualMethod<&UI3DRadioButton::OnEnable>("OnEnable")
        .VirtualMethod<&UI3DRadioButton::OnDestroy>("OnDestroy")
        .VirtualMethod<&UI3DRadioButton::CopyFrom>("CopyFrom")
        .Method<&UI3DRadioButton::Create>("Create")
        .Method<&UI3DRadioButton::CreateRotated>("Create");
    ScriptingClass* radio = builder.Get();
    image.Enum<RadioState3D>("UI3DRadioButton", "RadioState").NestedIn(radio);
    RegisterRadioButtonCalls<UI3DRadioButton>();
}
} // namespace SpriteUI
