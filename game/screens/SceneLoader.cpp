/*
 * Hides a level or panel change behind strips that grow over the screen. Start builds the strips,
 * LoadLevelWith or FadeToPanel records what is wanted and stamps startTime, and Update drives the
 * rest from the scene clock. While the time runs, Update only lengthens the strips; once it is
 * over, it switches the panel or hands the level name to LoadChosenWay. Both ways lead to the
 * finished flag, on which Update destroys the loader's object.
 */
#include "game/screens/SceneLoader.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/math/Color.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/SimpleSprite.h"
#include "sprite_ui/support/KitCameras.h"

#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// Taken off the start time to make a fade count as over, so it has to stay larger than any
// duration in use.
constexpr float kSkippedFade = 999.0f;
// The strips are full once this share of the fade time has passed; the rest is a hold on the covered screen.
constexpr float kCoverShare = 0.9f;

bool HasLoaderText(ScriptingString* text)
{
    return text != nullptr && text->length > 0;
}

// A null text matches no name, not even an empty one.
bool IsName(ScriptingString* text, std::string_view name)
{
    return text != nullptr && Utf8(text) == name;
}
} // namespace

void SceneLoader::Construct()
{
    startTime = -1.0f;
    duration = 1.0f;
    stripCount = 16;
}

void SceneLoader::Start()
{
    // The strips share the screen height equally and are placed by their centres, from the top
    // edge down. With a height of 320 and 16 strips each is 20 high; the first is centred at 160 -
    // 0 - 10 = 150 and the last at 160 - 300 - 10 = -150.
    const api::Vector2 extent = SceneController::ScreenExtent;
    strips = script_runtime::New<ScriptingList<SpriteUI::SimpleSprite*>>();
    const float height = extent.y / static_cast<float>(stripCount);
    api::Transform* own = get_transform();
    const float z = own->get_position().z;
    for (int32_t i = 0; i < stripCount; ++i)
    {
        const api::Vector3 position{0.0f, extent.y / 2.0f - height * static_cast<float>(i) - height / 2.0f,
                                    z};
        auto* strip = api::CastTo<api::GameObject>(
            api::Object::InstantiatePlaced(stripPrefab, position, api::Quaternion::get_identity()));
        SpriteUI::SimpleSprite* sprite = Required(Required(strip)->GetComponent<SpriteUI::SimpleSprite>());
        sprite->get_transform()->set_localScale({extent.x, height, 0.0f});
        sprite->TruncateBottom(0.0f);
        // As children of the loader, the strips go away with its object when Update destroys it.
        strip->get_transform()->set_parent(own);
        strips->Add(sprite);
    }
}

// With the clock at 20 and duration 1, a normal call loads once the clock is past 21. A skipped
// fade sets startTime to -979, so the limit of -978 is already behind.
void SceneLoader::LoadLevelWith(ScriptingString* name, bool skipFade)
{
    levelName = name;
    startTime = SceneController::GameTime - (skipFade ? kSkippedFade : 0.0f);
}

// levelName is left as it was; Update looks at the panel pair first.
void SceneLoader::FadeToPanel(ScreenSwitcher* switcher, api::GameObject* panel)
{
    panelSwitcher = switcher;
    panelToShow = panel;
    startTime = SceneController::GameTime;
}

void SceneLoader::Update()
{
    const float now = SceneController::GameTime;
    if (now > startTime + duration)
    {
        // The panel is shown only if both the switcher and the panel still exist; otherwise a
        // level name, if there is one, decides.
        if (api::Object::op_Implicit(panelSwitcher) && api::Object::op_Implicit(panelToShow))
            panelSwitcher->ShowPanel(panelToShow);
        else if (HasLoaderText(levelName))
            LoadChosenWay();
        api::Component* camera =
            SceneController::Instance != nullptr ? SceneController::get_MainObject() : nullptr;
        if (api::Camera* live = SpriteUI::CameraOf(camera))
            live->set_backgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
        // LoadChosenWay sets finished itself, so a level change destroys the loader further down
        // in this same update. Without a level name the flag comes from the coroutine, and the
        // loader stays for another frame.
        if (!HasLoaderText(levelName))
            StartCoroutine_Auto(api::EnumeratorOf(FinishNextFrame()));
    }
    if (finished)
    {
        api::Object::DestroyNow(get_gameObject());
        return;
    }
    if (startTime == -1.0f)
        return;
    // With duration 1, progress is 0.5 after 0.45 and reaches 1 at 0.9. It is passed on unclamped
    // and grows to about 1.11 by the end of the fade.
    const float progress = (now - startTime) / (duration * kCoverShare);
    for (int32_t i = 0; i < stripCount; ++i)
        (*Required(strips))[i]->TruncateBottom(progress);
}

script_runtime::ScriptIterator SceneLoader::FinishNextFrame()
{
    co_yield nullptr;
    finished = true;
}

// A level is added beside the hub only when the hub is the loaded level, the run is not scripted,
// and the target is neither the menu nor the game-over scene. In every other case the new level
// replaces the current one. Each path sets finished, so the request is made once.
void SceneLoader::LoadChosenWay()
{
    ScriptingString* current = api::Application::get_loadedLevelName();
    const bool additive = IsName(current, SceneTexts::kHubScene) && !GameStateStore::ScriptedRun &&
                          !IsName(levelName, SceneTexts::kMenuScene) &&
                          !IsName(levelName, SceneTexts::kGameOverScene);
    if (!additive)
    {
        // One request: a level the build lacks is reported once and the loader then leaves the screen to
        // the scene it covered, instead of asking again every frame.
        api::Application::LoadLevelAsync(levelName, -1, false, true);
        finished = true;
        api::Resources::UnloadUnusedAssets();
        return;
    }
    ScriptingString* levelRootName = NewString(SceneTexts::kLevelRootName);
    api::GameObject* levelRoot = api::GameObject::Find(levelRootName);
    // Going back to the hub loads nothing: it was only hidden, so the level's root is removed and
    // the hub root is switched on again.
    if (IsName(levelName, SceneTexts::kHubScene))
    {
        api::Object::DestroyImmediateNow(levelRoot);
        if (api::Object::op_Implicit(SceneController::HubRoot))
            SceneController::HubRoot->SetActive(true);
        else
            LogErrorLine(SceneTexts::kNoHubRootLog);
    }
    else
    {
        // The previous level's root is removed at once, before the load, so that it does not stand
        // beside the new level.
        if (api::Object::op_Implicit(levelRoot))
            api::Object::DestroyImmediateNow(api::GameObject::Find(levelRootName));
        api::Application::LoadLevelAdditive(levelName);
        // The hub root is looked up by name once and then kept in SceneController. The way back
        // above relies on that reference and does not search again, so it has to be stored before
        // the hub is hidden.
        api::GameObject* hubRoot = SceneController::HubRoot;
        if (!api::Object::op_Implicit(hubRoot))
        {
            hubRoot = api::GameObject::Find(NewString(SceneTexts::kHubRootName));
            if (api::Object::op_Implicit(hubRoot))
                SceneController::HubRoot = hubRoot;
        }
        if (api::Object::op_Implicit(hubRoot))
            hubRoot->SetActive(false);
    }
    finished = true;
    api::Resources::UnloadUnusedAssets();
}

void RegisterSceneLoader(script_runtime::ImageBuilder& image)
{
    // LoadLevel and LoadLevelWith share the script name "LoadLevel", as its one-argument and
    // two-argument forms.
    image.Class<SceneLoader, api::MonoBehaviour>("", "SceneLoader")
        .Field<&SceneLoader::stripPrefab>("stripPrefab")
        .Field<&SceneLoader::strips>("strips")
        .Field<&SceneLoader::startTime>("startTime")
        .Field<&SceneLoader::duration>("duration")
        .Field<&SceneLoader::levelName>("levelName")
        .Field<&SceneLoader::panelSwitcher>("panelSwitcher")
        .Field<&SceneLoader::panelToShow>("panelToShow")
        .Field<&SceneLoader::stripCount>("stripCount")
        .Field<&SceneLoader::finished>("finished")
        .Constructor<&SceneLoader::Construct>()
        .Method<&SceneLoader::Start>("Start")
        .Method<&SceneLoader::LoadLevel>("LoadLevel")
        .Method<&SceneLoader::LoadLevelWith>("LoadLevel")
        .Method<&SceneLoader::FadeToPanel>("FadeToPanel")
        .Method<&SceneLoader::Update>("Update")
        .Method<&SceneLoader::FinishNextFrame>("FinishNextFrame");
}
} // namespace Morrowcart
