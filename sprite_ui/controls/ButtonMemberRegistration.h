#pragma once
#include "Platform/script_runtime/Registration.h"

namespace SpriteUI
{
// The registration runs the kit's buttons (push, toggle and radio, sprite and 3D) share: fields of the same
// names in the same stored order, and members of the same names in the same slot order.

// The fields of SPRITE_UI_CLICK_FIELDS, in their stored order.
template <typename T> void RegisterClickFields(script_runtime::ClassBuilder<T>& builder)
{
    builder.template Field<&T::invokeTarget>("invokeTarget")
        .template Field<&T::invokeMethod>("invokeMethod")
        .template Field<&T::invokeOnEvent>("invokeOnEvent")
        .template Field<&T::invokeDelay>("invokeDelay");
}

// The fields of SPRITE_UI_RADIO_VALUE_FIELDS, in their stored order.
template <typename T> void RegisterRadioValueFields(script_runtime::ClassBuilder<T>& builder)
{
    builder.template Field<&T::value>("value", kFieldAttributePrivate)
        .template Field<&T::groupByParent>("groupByParent")
        .template Field<&T::groupId>("groupId")
        .template Field<&T::group>("group", kFieldAttributePrivate)
        .template Field<&T::defaultValue>("defaultValue")
        .template Field<&T::stateChangePending>("stateChangePending", kFieldAttributePrivate);
}

// A push button's sounds, its press options and the state queued behind the press transition.
template <typename T> void RegisterPushButtonFields(script_runtime::ClassBuilder<T>& builder)
{
    builder.template Field<&T::overSound>("overSound")
        .template Field<&T::clickSound>("clickSound")
        .template Field<&T::repeatWhilePressed>("repeatWhilePressed")
        .template Field<&T::finishPressTransition>("finishPressTransition")
        .template Field<&T::followUpPending>("followUpPending", kFieldAttributePrivate)
        .template Field<&T::queuedTransition>("queuedTransition", kFieldAttributePrivate)
        .template Field<&T::queuedState>("queuedState", kFieldAttributePrivate);
}

// A push button's state and transition members.
template <typename T> void RegisterPushButtonStateMembers(script_runtime::ClassBuilder<T>& builder)
{
    builder.template Method<&T::get_ControlState>("get_ControlState")
        .template VirtualMethod<&T::SetControlState>("SetControlState")
        .template VirtualMethod<&T::SetControlStateShowingEnd>("SetControlState")
        .template Method<&T::GetTransitionIndex>("GetTransitionIndex")
        .template Method<&T::StartTransition>("StartTransition")
        .template Method<&T::QueueTransition>("QueueTransition")
        .template Method<&T::OnQueuedTransitionEnd>("OnQueuedTransitionEnd");
}

// A button's overrides of the control's per-state transitions and texts, its enabled flag, text and input.
template <typename T> void RegisterButtonStateOverrides(script_runtime::ClassBuilder<T>& builder)
{
    builder.template VirtualMethod<&T::GetStateTransitions>("GetStateTransitions")
        .template VirtualMethod<&T::get_StateTransitions>("get_StateTransitions")
        .template VirtualMethod<&T::set_StateTransitions>("set_StateTransitions")
        .template VirtualMethod<&T::GetStateText>("GetStateText")
        .template VirtualMethod<&T::SetStateText>("SetStateText")
        .template VirtualMethod<&T::set_InputEnabled>("set_InputEnabled")
        .template VirtualMethod<&T::set_Text>("set_Text")
        .template VirtualMethod<&T::OnInputRef>("OnInput");
}
} // namespace SpriteUI
