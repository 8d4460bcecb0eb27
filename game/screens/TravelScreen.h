#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct SpriteControlBase;
}

namespace Morrowcart
{
struct PartyStatusPanel;
struct ScreenSwitcher;
struct TravelStatsText;

// The screen shown while the party travels: its go button sets the run moving and cycles the status label,
// its stop button halts the run and fades over to the stop panel, its pause button stops time and opens the
// pause menu. It refreshes the run's status display or its stats text after each turn.
struct TravelScreen : OxlenEngine::MonoBehaviour
{
    PartyStatusPanel* statusDisplay;
    TravelStatsText* statsText;
    ScreenSwitcher* stopSwitcher;
    ScriptingString* stopPanelName;
    // Shown only while no scripted run is played.
    OxlenEngine::GameObject* practiceHiddenObject;
    // Hidden outside the run mode.
    OxlenEngine::GameObject* runModeObject;
    SpriteUI::SpriteControlBase* statusLabel;
    OxlenEngine::GameObject* practiceHiddenObjectB;
    bool labelAnimating;
    // Seconds of the scene clock between two label texts.
    float labelInterval;
    float labelChangedAt;

    // labelInterval 0.2.
    void Construct();
    // The run set active, its turns' timer started when it was not, the status display refreshed.
    void Start();
    // The label's next text of the cycle strictly after its interval (a text not of the cycle gives the
    // first).
    void Update();
    void StartTravel();
    void StartLabelAnimation();
    // The run stopped and faded over to the stop panel; goal 13 starts again.
    void StopTravel();
    void StopLabelAnimation();
    void ShowUiRoot();
    void OpenPauseMenu();
    void RefreshPracticeHiddenObject();
    // The status display while it is active, otherwise the stats text while it is.
    void RefreshStatus();
};

void RegisterTravelScreen(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
