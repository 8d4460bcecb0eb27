#pragma once
#include "Platform/script_runtime/Enumerator.h"
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
struct SaveSlotScreen;
struct ScreenSwitcher;

// The title scene's main menu: five buttons slide in from below, a short flash marks their arrival and the
// main panel shows; afterwards the messages the achievement registry and the progress tracker left for the
// title are shown once each on the slot screen's message panel.
struct TitleMenu : OxlenEngine::MonoBehaviour
{
    ScreenSwitcher* switcher;
    OxlenEngine::GameObject* menuPanelA;
    OxlenEngine::GameObject* menuPanelB;
    SaveSlotScreen* slotScreen;
    OxlenEngine::GameObject* leftButton;
    OxlenEngine::GameObject* rightButton;
    OxlenEngine::GameObject* extraObject;
    // While either is active the slide does not run.
    OxlenEngine::GameObject* mainPanel;
    OxlenEngine::GameObject* subPanel;
    OxlenEngine::GameObject* introCover;
    OxlenEngine::GameObject* startHidden;
    ScriptingArrayOf<OxlenEngine::GameObject*>* menuButtons;
    // The buttons' places at rest, recorded as the menu is enabled.
    ScriptingArrayOf<OxlenEngine::Vector3>* buttonHomes;
    OxlenEngine::GameObject* flash;
    float flashTime;
    float flashStart;
    float slideSpeed;
    bool introDone;

    static inline TitleMenu* Instance;
    static void InitializeStatics() { Instance = nullptr; }
    static TitleMenu* get_Instance() { return Instance; }

    // flashTime and flashStart 0.1.
    void Construct();
    void Awake();
    void Start();
    // Each button's place recorded as its home, then the button moved off by its offset.
    void PrepareIntro();
    void Update();
    // Hides the flash one frame after it starts.
    script_runtime::ScriptIterator FlashRoutine();

    void OpenDebugPanel();
    void ShowPanelA();
    void ShowPanelB();
    void OpenOptions();
    void Quit();

private:
    // The pending message shown on the slot screen and emptied.
    void ShowPending(ScriptingString*& message);
};

void RegisterTitleMenu(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
