#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct SpriteControlBase;
struct SpriteText;
} // namespace SpriteUI

namespace Morrowcart
{
// The title's menu panel: links to other scenes and panels, and the caption and control of the store's
// toggle option, which opens once the life cycle's stat 26 reaches 1.
struct MainMenuPanel : OxlenEngine::MonoBehaviour
{
    static constexpr int32_t kOptionStat = 26;

    // The behaviour the score table returns to.
    OxlenEngine::MonoBehaviour* menuPanel;
    SpriteUI::SpriteControlBase* optionControl;
    SpriteUI::SpriteText* optionLabel;
    SpriteUI::SpriteText* optionCaption;
    OxlenEngine::GameObject* optionLock;
    SpriteUI::SpriteControlBase* featureControlA;
    SpriteUI::SpriteControlBase* featureControlB;

    static inline MainMenuPanel* Instance;

    static void InitializeStatics() { Instance = nullptr; }
    void Awake() { Instance = this; }
    // Both feature controls usable; the option's caption by its state; the option usable and white (its lock
    // hidden) once stat 26 is 1 or more, else unusable and grey.
    void Refresh();
    static void ToSceneA();
    static void ToSceneB();
    // The option switched, its caption following, and saved with the hand-off.
    void FlipToggleOption();
    // The scene controller's main, achievements or records panel shown, the menu's highlight cleared.
    static void ShowMainPanel();
    static void ShowAchievementsPanel();
    static void ShowRecordsPanel();
    // The score table over the menu: the menu behaviour's object hidden until the table closes.
    void OpenScoreTable();
};

void RegisterMainMenuPanel(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
