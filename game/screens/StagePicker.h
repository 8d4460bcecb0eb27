#pragma once
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct SpriteText;
struct StateSprite;
struct UIProgressBar;
} // namespace SpriteUI

namespace Morrowcart
{
struct ScreenSwitcher;

// The six stages of a run (0 to 5) stepped through before it starts: each with its picture, name,
// description and three rating bars. Stages other than 0 stay closed until the store marks them open or the
// scene opens every option; an open stage shown becomes the store's stage index.
struct StagePicker : OxlenEngine::MonoBehaviour
{
    ScreenSwitcher* switcher;
    ScriptingString* panelName;
    OxlenEngine::GameObject* openObjectA;
    OxlenEngine::GameObject* openObjectB;
    // Animations 0 to 5 show the open stages, 6 to 10 the closed stages 1 to 5.
    SpriteUI::StateSprite* picture;
    int32_t selection;
    SpriteUI::SpriteText* stageNameText;
    SpriteUI::SpriteText* descriptionText;
    SpriteUI::UIProgressBar* bar1;
    SpriteUI::UIProgressBar* bar2;
    SpriteUI::UIProgressBar* bar3;
    OxlenEngine::GameObject* startObject;
    OxlenEngine::GameObject* lockObject;
    SpriteUI::SpriteText* lockText;

    // Stage 4 opens once every goal is done; then the selection shows.
    void Start();
    void Refresh();
    // One stage on or back, wrapping from 5 to 0 and from 0 to 5.
    void Next();
    void Previous();
    void Begin() { StartRun(0); }
    // An endless run travels; an endless set-up goes to the set-up scene; any other run starts its stage with
    // the stage's record in the record scene. Then the store is saved and handed on.
    static void StartRun(int32_t loadMode);
    void ShowPanel();
};

void RegisterStagePicker(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
