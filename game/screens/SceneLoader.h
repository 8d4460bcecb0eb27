#pragma once
#include "Platform/script_runtime/Enumerator.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct SimpleSprite;
}

namespace Morrowcart
{
struct ScreenSwitcher;

// The cover every level change and some panel changes go behind: strips that grow down over the screen over
// the fade time of the scene clock, then the level is loaded (ordinarily, additively over the hub, or by
// showing the hub again) or the panel is switched, and the loader destroys itself.
struct SceneLoader : OxlenEngine::MonoBehaviour
{
    OxlenEngine::Object* stripPrefab;
    ScriptingList<SpriteUI::SimpleSprite*>* strips;
    // -1 while no fade has started.
    float startTime;
    float duration;
    ScriptingString* levelName;
    ScreenSwitcher* panelSwitcher;
    OxlenEngine::GameObject* panelToShow;
    int32_t stripCount;
    bool finished;

    // startTime -1, duration 1, 16 strips.
    void Construct();

    // Builds the strips, top first, each showing nothing yet.
    void Start();
    void LoadLevel(ScriptingString* name) { LoadLevelWith(name, false); }
    // skipFade: the fade counts as over, so the next update loads.
    void LoadLevelWith(ScriptingString* name, bool skipFade);
    void FadeToPanel(ScreenSwitcher* switcher, OxlenEngine::GameObject* panel);
    void Update();
    // Sets finished one frame later.
    script_runtime::ScriptIterator FinishNextFrame();

private:
    void LoadChosenWay();
};

void RegisterSceneLoader(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
