#pragma once
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/registry/PPtr.h"

#include <cstdint>

class MonoBehaviour;

// The process's authorisation state: while requested, the dialog (a hidden game object running the built-in
// script "UserAuthorizationDialog") takes the GUI events instead of the game's GUI behaviours. Nothing in the
// player sets the request, so the dialog stays hidden.
struct UserAuthorizationState
{
    // Not read by the GUI.
    int32_t first = 3;
    int32_t requested = 0;
    PPtr<GameObject> dialog;
};

UserAuthorizationState& GetUserAuthorizationState();

namespace UserAuthorizationDialog
{
// Makes the dialog's game object exist exactly while the state requests it (made once with hide flags 1,
// destroyed at once when no longer requested); the dialog's script behaviour while requested, else null.
MonoBehaviour* SetVisible(UserAuthorizationState& state);
} // namespace UserAuthorizationDialog
