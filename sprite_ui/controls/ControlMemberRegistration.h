#pragma once
#include "Platform/script_runtime/Registration.h"

namespace SpriteUI
{
// Registers the members of IUIObject and IDragDropObject that both control bases implement alike (the
// helper's members forwarded, the drag settings, the user data, the control and focus answers).
template <typename T> void RegisterControlInterfaceMembers(script_runtime::ClassBuilder<T>& builder)
{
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
} // namespace SpriteUI
