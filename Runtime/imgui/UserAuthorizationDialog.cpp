/*
 * Holds one request state for the process and brings a dialog game object into line with it on
 * each SetVisible call: made when requested and absent, destroyed when no longer requested,
 * otherwise left as it is.
 */
#include "Runtime/imgui/UserAuthorizationDialog.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/DestroyObject.h"

namespace
{
constexpr uint32_t kDialogHideFlags = 1;
} // namespace

UserAuthorizationState& GetUserAuthorizationState()
{
    static UserAuthorizationState state;
    return state;
}

MonoBehaviour* UserAuthorizationDialog::SetVisible(UserAuthorizationState& state)
{
    GameObject* dialog = state.dialog;
    if (state.requested == 0)
    {
        if (dialog != nullptr)
        {
            DestroyObjectImmediate(dialog, false);
            // Cleared so that the next request sees no dialog and makes a new one.
            state.dialog = nullptr;
        }
        return nullptr;
    }
    if (dialog == nullptr)
    {
        dialog = &CreateGameObject("", "Transform", "UserAuthorizationDialog", nullptr);
        state.dialog = dialog;
        dialog->SetHideFlags(kDialogHideFlags);
    }
    return DynamicCast<MonoBehaviour>(dialog->FindComponentExact(ClassID::MonoBehaviour));
}
