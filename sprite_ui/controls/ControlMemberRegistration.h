/*
 * Records on a class builder the fields and methods that two control classes hold in common, so
 * one list gives both the same script-visible members. Each helper chains its entries on the
 * builder it is handed and keeps no state of its own. The order in which a caller runs the
 * helpers, and the order of entries inside each, is the order in which the builder receives them.
 * A control class therefore has to run the text helpers ahead of the input and handler ones for
 * the entries to match its layout. A type that lacks a listed member fails to compile when the
 * helper is instantiated for it.
 */
#pragma once
#include "Platform/script_runtime/Registration.h"

namespace SpriteUI
{
// Registers the members of IUIObject and IDragDropObject that both control bases implement alike (the
// helper's members forwarded, the drag settings, the user data, the control and focus answers).
template <typename T> void RegisterControlInterfaceMembers(script_runtime::ClassBuilder<T>& builder)
{
    // The member pointer and the script name are two separate arguments: renaming the C++ member
    // leaves the script name as it was, and nothing here checks that the two agree. A property
    // appears as its two accessors, so get_DropMask and set_DropMask are separate entries and a
    // new property needs both. These go through Method rather than VirtualMethod, which keeps them
    // apart from the slot-ordered lists further down. The template keyword is required on each
    // link because the builder's type depends on T.
    builder.template Method<&T::ClaimByContainer>("ClaimByContainer")
        .template Method<&T::ApplyStateText>("ApplyStateText")
        .template Method<&T::get_UserData>("get_UserData")
        .template Method<&T::set_UserData>("set_UserData")
        .template Method<&T::GetControl>("GetControl")
        .template Method<&T::WantsFocus>("WantsFocus")
        .template Method<&T::get_IsDraggable>("get_IsDraggable")
        .template Method<&T::set_IsDraggable>("set_IsDraggable")
        .template Method<&T::get_DropMask>("get_DropMask")
        .template Method<&T::set_DropMask>("set_DropMask")
        .template Method<&T::get_DragOffset>("get_DragOffset")
        .template Method<&T::set_DragOffset>("set_DragOffset")
        .template Method<&T::get_DragEasing>("get_DragEasing")
        .template Method<&T::set_DragEasing>("set_DragEasing")
        .template Method<&T::get_DragEasingDuration>("get_DragEasingDuration")
        .template Method<&T::set_DragEasingDuration>("set_DragEasingDuration")
        .template Method<&T::get_IsDragging>("get_IsDragging")
        .template Method<&T::set_IsDragging>("set_IsDragging")
        .template Method<&T::get_DropTarget>("get_DropTarget")
        .template Method<&T::set_DropTarget>("set_DropTarget")
        .template Method<&T::get_DropHandled>("get_DropHandled")
        .template Method<&T::set_DropHandled>("set_DropHandled")
        .template Method<&T::get_UseDefaultReturn>("get_UseDefaultReturn")
        .template Method<&T::set_UseDefaultReturn>("set_UseDefaultReturn")
        .template Method<&T::UpdateDragPosition>("UpdateDragPosition")
        .template Method<&T::DefaultUpdateDragPosition>("DefaultUpdateDragPosition")
        .template Method<&T::SetPositionUpdater>("SetPositionUpdater")
        .template Method<&T::CancelDrag>("CancelDrag")
        .template Method<&T::EndReturn>("EndReturn")
        .template Method<&T::StartReturnAnimation>("StartReturnAnimation")
        .template Method<&T::OnDragDropEvent>("OnDragDropEvent")
        .template Method<&T::AddDragDropHandler>("AddDragDropHandler")
        .template Method<&T::RemoveDragDropHandler>("RemoveDragDropHandler")
        .template Method<&T::SetDragDropHandler>("SetDragDropHandler")
        .template Method<&T::SetInternalHandler>("SetInternalHandler")
        .template Method<&T::AddInternalHandler>("AddInternalHandler")
        .template Method<&T::RemoveInternalHandler>("RemoveInternalHandler")
        .template Method<&T::GetInternalHandler>("GetInternalHandler");
}

// The fields of SPRITE_UI_CONTROL_TEXT_FIELDS, in their stored order.
template <typename T> void RegisterControlTextFields(script_runtime::ClassBuilder<T>& builder)
{
    // No attribute is passed for these, unlike the first entries of the input fields. Adding,
    // removing or moving a field in the macro calls for the same change at the same place here,
    // since the chain repeats the stored order by hand.
    builder.template Field<&T::text>("text")
        .template Field<&T::textChild>("textChild")
        .template Field<&T::textDepthOffset>("textDepthOffset")
        .template Field<&T::textInCollider>("textInCollider")
        .template Field<&T::textAnchor>("textAnchor")
        .template Field<&T::textAlignment>("textAlignment");
}

// The fields of SPRITE_UI_CONTROL_INPUT_FIELDS, which both control bases store last, in their stored order.
template <typename T> void RegisterControlInputFields(script_runtime::ClassBuilder<T>& builder)
{
    // The first five entries are the control's own wiring and carry the private attribute; the
    // five drag settings after them are registered without it. Keep a new field's attribute in
    // line with the group it belongs to, and its position in line with the macro.
    builder.template Field<&T::inputEnabled>("inputEnabled", kFieldAttributePrivate)
        .template Field<&T::container>("container", kFieldAttributePrivate)
        .template Field<&T::inputHandler>("inputHandler", kFieldAttributePrivate)
        .template Field<&T::valueChangedHandler>("valueChangedHandler", kFieldAttributePrivate)
        .template Field<&T::dragHelper>("dragHelper", kFieldAttributePrivate)
        .template Field<&T::draggable>("draggable")
        .template Field<&T::dropMask>("dropMask")
        .template Field<&T::dragOffset>("dragOffset")
        .template Field<&T::dragEasing>("dragEasing")
        .template Field<&T::dragEasingDuration>("dragEasingDuration");
}

// The members of SPRITE_UI_CONTROL_TEXT_MEMBERS, which open both control bases' virtual slots.
template <typename T> void RegisterControlTextMembers(script_runtime::ClassBuilder<T>& builder)
{
    // Slot order matters here: an entry inserted ahead of get_Text would shift each virtual member
    // registered after it, including those added later by RegisterControlHandlerMembers.
    builder.template VirtualMethod<&T::get_Text>("get_Text")
        .template VirtualMethod<&T::set_Text>("set_Text")
        .template VirtualMethod<&T::get_TextInCollider>("get_TextInCollider")
        .template VirtualMethod<&T::set_TextInCollider>("set_TextInCollider");
}

// The virtual input members of SPRITE_UI_CONTROL_HANDLER_MEMBERS, in their slot order.
template <typename T> void RegisterControlHandlerMembers(script_runtime::ClassBuilder<T>& builder)
{
    // The last two entries share the script name OnInput but bind different C++ members, OnInput
    // and OnInputRef. A lookup by name alone therefore finds two candidates, and the signature has
    // to tell them apart. Their relative order is part of the slot order too, so they cannot be
    // swapped.
    builder.template VirtualMethod<&T::get_InputEnabled>("get_InputEnabled")
        .template VirtualMethod<&T::set_InputEnabled>("set_InputEnabled")
        .template VirtualMethod<&T::get_ReleasePointersOnDisable>("get_ReleasePointersOnDisable")
        .template VirtualMethod<&T::set_ReleasePointersOnDisable>("set_ReleasePointersOnDisable")
        .template VirtualMethod<&T::get_Container>("get_Container")
        .template VirtualMethod<&T::set_Container>("set_Container")
        .template VirtualMethod<&T::SetInputHandler>("SetInputHandler")
        .template VirtualMethod<&T::AddInputHandler>("AddInputHandler")
        .template VirtualMethod<&T::RemoveInputHandler>("RemoveInputHandler")
        .template VirtualMethod<&T::SetValueChangedHandler>("SetValueChangedHandler")
        .template VirtualMethod<&T::AddValueChangedHandler>("AddValueChangedHandler")
        .template VirtualMethod<&T::RemoveValueChangedHandler>("RemoveValueChangedHandler")
        .template VirtualMethod<&T::OnInput>("OnInput")
        .template VirtualMethod<&T::OnInputRef>("OnInput");
}
} // namespace SpriteUI
