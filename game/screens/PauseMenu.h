#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// The handlers of the in-game menu, the scene controller's pause menu root: resume, back to the title, a
// share link of the party's names, two fixed web links, the four sub-panels and quitting. The kit's buttons
// call them by name.
struct PauseMenu : OxlenEngine::MonoBehaviour
{
    // The share button: shown only while the platform allows sharing and the share option is on.
    OxlenEngine::GameObject* shareObject;
    OxlenEngine::GameObject* startHiddenObject;

    void Start();
    // The run resumed (the time scale back to 1) when there is one, the menu root hidden and the pause
    // cleared.
    static void Resume();
    // Time running again, the title loaded, the menu closed and the scene clock's rate back to 1.
    void ReturnToTitle();
    // The link prefix followed by the escaped members text and share suffix.
    void OpenMembersShareLink();
    void OpenLinkOne();
    // In a debug build the debug panel instead of the link.
    void OpenLinkTwo();
    // The sub-panel shown in place of the menu root.
    void ShowOptions();
    void ShowAchievements();
    void ShowRecords();
    void ShowHelp();
    void QuitApp();
    // The five members' names joined: "<0> leads <1>, <2>, <3> and <4> along the road to Morrowcart.".
    static ScriptingString* BuildMembersText();
};

void RegisterPauseMenu(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
