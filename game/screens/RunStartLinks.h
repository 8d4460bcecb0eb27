#pragma once
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
struct ScreenSwitcher;

// The small button behaviours beside the stage picker that start a run, set its start option or move between
// panels and scenes. Showing a panel is the behaviour's switcher showing the panel of its panel name.

// Sets the run's start option 1 to 4, then shows the next panel.
struct StartOptionPanel : OxlenEngine::MonoBehaviour
{
    ScreenSwitcher* switcher;
    ScriptingString* panelName;

    void ChooseOption1();
    void ChooseOption2();
    void ChooseOption3();
    void ChooseOption4();
    void ShowNext();
};

struct PanelLink : OxlenEngine::MonoBehaviour
{
    ScreenSwitcher* switcher;
    ScriptingString* panelName;

    void Show() { ShowPanel(); }
    void ShowPanel();
};

struct ModeLink : OxlenEngine::MonoBehaviour
{
    ScreenSwitcher* switcher;
    ScriptingString* panelName;

    void Show();
};

// The launch's ammunition refilled, then the launch's scene.
struct RefillLoader : OxlenEngine::MonoBehaviour
{
    void Load();
};

// The run scene's ways on: to travel, back to the set-up scene, or ending with the launch record.
struct RunSceneLinks : OxlenEngine::MonoBehaviour
{
    void ToTravel();
    void ToSetup();
    void EndWithRecord();
};

void RegisterRunStartLinks(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
