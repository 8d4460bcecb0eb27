#include "sprite_ui/controls/UI3DToggleButton.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "script_api/application/Application.h"
#include "sprite_ui/controls/ButtonMemberRegistration.h"
#include "sprite_ui/controls/ButtonSupport.h"
#include "sprite_ui/controls/ControlTexts.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/support/KitClickSounds.h"
#include "sprite_ui/support/KitColliders.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/support/KitStrings.h"
#include "sprite_ui/text/SpriteText.h"
#include "sprite_ui/tweens/KitTransition.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
constexpr int32_t kStateTextCount = 4;
} // namespace

void UI3DToggleButton::Construct()
{
    stateNames = NewKitArray<ScriptingString*>(2);
    (*stateNames)[0] = ScriptingStringNew(ControlTexts::kToggleFirstStateName);
    (*stateNames)[1] = ScriptingStringNew(ControlTexts::kButtonStateNames[3]);
    stateTransitions = NewToggleTransitionLists();
    stateLabels = NewKeepTexts(kStateTextCount);
    invokeMethod = ScriptingStringNew("");
    invokeOnEvent = PointerEvent::Tap;
    ControlBase::Construct();
}

ScriptingString* UI3DToggleButton::get_StateName()
{
    return StateEntry(stateNames, stateIndex);
}

void UI3DToggleButton::SetToggleState(int32_t state)
{
    const int32_t cycle = stateNames != nullptr ? static_cast<int32_t>(stateNames->length) - 1 : 0;
    stateIndex = cycle != 0 ? state % cycle : state;
    ApplyStateText(stateIndex);
    EndRunningAndStart(*this, FirstTransitionOf(*this, stateIndex));
}

void UI3DToggleButton::SetToggleStateNamed(ScriptingString* stateName)
{
    if (stateNames == nullptr)
        return;
    for (uint64_t i = 0; i < stateNames->length; ++i)
        if (NamesEqual((*stateNames)[i], stateName))
        {
            SetToggleState(static_cast<int32_t>(i));
            return;
        }
}

int32_t UI3DToggleButton::ToggleState()
{
    SetToggleState(stateIndex + 1);
    if (valueChangedHandler != nullptr)
        valueChangedHandler->Invoke(AsUIObject());
    return stateIndex;
}

void UI3DToggleButton::ShowDisabled()
{
    const int32_t last = stateNames != nullptr ? static_cast<int32_t>(stateNames->length) - 1 : -1;
    if (last < 0)
        return;
    ApplyStateText(last);
    EndRunningAndStart(*this, FirstTransitionOf(*this, last));
}

ScriptingString* UI3DToggleButton::GetStateText(int32_t state)
{
    return StateEntry(stateLabels, state);
}

void UI3DToggleButton::SetStateText(int32_t state, ScriptingString* text)
{
    SetShownStateText(*this, stateLabels, state, text, stateIndex);
}

void UI3DToggleButton::set_InputEnabled(bool enabled)
{
    inputEnabled = enabled;
    if (enabled)
        SetToggleState(stateIndex);
    else
        ShowDisabled();
}

void UI3DToggleButton::set_Text(ScriptingString* text)
{
    const bool hadTextChild = Exists(textChild);
    ControlBase::set_Text(text);
    if (hadTextChild || !Exists(textChild) || !api::Application::get_isPlaying() || stateNames == nullptr)
        return;
    api::GameObject* child = textChild->get_gameObject();
    for (int32_t state = 0; state < static_cast<int32_t>(stateNames->length); ++state)
        if (KitTransition* transition = FirstTransitionOf(*this, state))
            transition->AddSubSubject(child);
}

void UI3DToggleButton::OnInputRef(POINTER_INFO& ptr)
{
    if (!PassesInputGuard(
            *this, ptr, [this] { return !inputEnabled; },
            [this](POINTER_INFO& record) { ControlBase::OnInputRef(record); }))
        return;
    if (ptr.evt == PointerEvent::Tap)
    {
        ToggleState();
        PlayClickSound(clickSound);
    }
    if (ptr.evt == invokeOnEvent && Exists(invokeTarget))
        invokeTarget->Invoke(invokeMethod, invokeDelay);
    ControlBase::OnInputRef(ptr);
}

void UI3DToggleButton::Awake()
{
    ControlBase::Awake();
    stateIndex = defaultState;
}

void UI3DToggleButton::Start()
{
    ControlBase::Start();
    if (!api::Application::get_isPlaying())
        return;
    api::GameObject* own = get_gameObject();
    api::GameObject* child = Exists(textChild) ? textChild->get_gameObject() : nullptr;
    const int32_t count = stateNames != nullptr ? static_cast<int32_t>(stateNames->length) : 0;
    for (int32_t state = 0; state < count; ++state)
        if (KitTransition* transition = FirstTransitionOf(*this, state))
        {
            transition->set_MainSubject(own);
            if (child != nullptr)
                transition->AddSubSubject(child);
        }
    if (ColliderOf(own) == nullptr)
        CreateCollider();
}

void UI3DToggleButton::CopyFrom(IUIObject* other, ControlCopyParts parts)
{
    ControlBase::CopyFrom(other, parts);
    auto* toggle = api::AsInstanceOf<UI3DToggleButton>(static_cast<ScriptingObject*>(other));
    if (toggle == nullptr)
        return;
    if (HasPart(parts, ControlCopyParts::Options))
        defaultState = toggle->defaultState;
    if (HasPart(parts, ControlCopyParts::State))
    {
        runningTransition = toggle->runningTransition;
        if (api::Application::get_isPlaying())
            SetToggleState(toggle->stateIndex);
    }
    CopyClickParts(*this, *toggle, parts);
}

void RegisterUI3DToggleButton(script_runtime::ImageBuilder& image)
{
    auto builder =
        image.Class<UI3DToggleButton, ControlBase>("", "UI3DToggleButton")
            .Field<&UI3DToggleButton::stateIndex>("stateIndex", kFieldAttributePrivate)
            .Field<&UI3DToggleButton::defaultState>("defaultState")
            .Field<&UI3DToggleButton::stateNames>("stateNames")
            .Field<&UI3DToggleButton::stateTransitions>("stateTransitions")
            .Field<&UI3DToggleButton::runningTransition>("runningTransition", kFieldAttributePrivate)
            .Field<&UI3DToggleButton::stateLabels>("stateLabels");
    RegisterClickFields(builder);
    builder.Field<&UI3DToggleButton::clickSound>("clickSound")
        .Constructor<&UI3DToggleButton::Construct>()
        .Method<&UI3DToggleButton::get_StateNum>("get_StateNum")
        .Method<&UI3DToggleButton::get_StateName>("get_StateName")
        .Method<&UI3DToggleButton::get_States>("get_States")
        .Method<&UI3DToggleButton::SetToggleState>("SetToggleState")
        .Method<&UI3DToggleButton::SetToggleStateNamed>("SetToggleState")
        .Method<&UI3DToggleButton::ToggleState>("ToggleState")
        .Method<&UI3DToggleButton::ShowDisabled>("ShowDisabled")
        .VirtualMethod<&UI3DToggleButton::get_StateNames>("get_StateNames");
    RegisterButtonStateOverrides(builder);
    builder.VirtualMethod<&UI3DToggleButton::Awake>("Awake")
        .VirtualMethod<&UI3DToggleButton::Start>("Start")
        .VirtualMethod<&UI3DToggleButton::CopyFrom>("CopyFrom")
        .Method<&UI3DToggleButton::Create>("Create")
        .Method<&UI3DToggleButton::CreateRotated>("Create");
}
} // namespace SpriteUI
