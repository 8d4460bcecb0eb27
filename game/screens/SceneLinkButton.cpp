/*
 * Hooks a kit button up to its own handler at start and turns a tap into one of two exits.
 * Activate starts the optional music fade first, then loads the named scene or, failing that, ends
 * the run.
 */
#include "game/screens/SceneLinkButton.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/screens/TitleTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "sprite_ui/controls/UIButton.h"

namespace Morrowcart
{
void SceneLinkButton::Start()
{
    auto* button = Required(GetComponent<SpriteUI::UIButton>());
    // Target and method are filled in separately. A button that already names another target but
    // no method will have "Activate" called on that other target.
    if (OxlenEngine::Object::op_Equality(button->invokeTarget, nullptr))
        button->invokeTarget = this;
    if (button->invokeMethod == nullptr || button->invokeMethod->length == 0)
        button->invokeMethod = NewString("Activate");
}

void SceneLinkButton::Activate()
{
    if (fadeMusic)
        Required(SoundPlayer::get_Instance())->StartFade(0, fadeTime);
    // A scene name wins over endsRun, and the return keeps the run from being ended as well. With
    // no name and endsRun off, nothing follows the fade.
    if (sceneName != nullptr && sceneName->length > 0)
    {
        SceneController::LoadLevelSimple(sceneName);
        return;
    }
    if (endsRun)
        GameStateStore::EndRun(ValueRecord::MakeKind0(4, 6, 16, 0, NewString(TitleTexts::kRunEndText), 40.0f,
                                                      0.2f, 0.05f, 5.0f, 35.0f, 1.0f),
                               0);
}

void RegisterSceneLinkButton(script_runtime::ImageBuilder& image)
{
    image.Class<SceneLinkButton, OxlenEngine::MonoBehaviour>("", "SceneLinkButton")
        .Field<&SceneLinkButton::sceneName>("sceneName")
        .Field<&SceneLinkButton::endsRun>("endsRun")
        .Field<&SceneLinkButton::fadeMusic>("fadeMusic")
        .Field<&SceneLinkButton::fadeTime>("fadeTime")
        .Method<&SceneLinkButton::Start>("Start")
        .Method<&SceneLinkButton::Activate>("Activate");
}
} // namespace Morrowcart
