/*
 * Loads the scene named by kJumpScene when the button's Go runs; the register function binds Go
 * under the name the button calls it by.
 */
#include "game/field/SceneJumpButton.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/FieldSetTexts.h"
#include "game/flow/SceneController.h"
#include "game/state/ScriptValues.h"

namespace Morrowcart
{
void SceneJumpButton::Go()
{
    SceneController::LoadLevel(NewString(FieldSetTexts::kJumpScene), true);
}

void RegisterSceneJumpButton(script_runtime::ImageBuilder& image)
{
    image.Class<SceneJumpButton, OxlenEngine::MonoBehaviour>("", "SceneJumpButton")
        .Method<&SceneJumpButton::Go>("Go");
}
} // namespace Morrowcart
