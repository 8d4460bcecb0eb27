#pragma once
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct UIButton;
struct UIPanelBase;
} // namespace SpriteUI

namespace Morrowcart
{
// One switchable panel: its root object, the control that opens it, the kit panel whose show and hide
// transitions bring it in and take it out, and further openers.
struct PanelEntry : ScriptingObject
{
    OxlenEngine::GameObject* panelObject;
    SpriteUI::UIButton* opener;
    SpriteUI::UIPanelBase* panel;
    ScriptingArrayOf<SpriteUI::UIButton*>* moreOpeners;
};

// Shows a scene's panels one at a time: wires each entry's openers to its numbered shortcuts at start, keeps
// the current and the previous panel for a one-step return, and shows a panel requested before a scene
// change.
struct ScreenSwitcher : OxlenEngine::MonoBehaviour
{
    static constexpr int32_t kShowShortcuts = 27;
    static constexpr int32_t kToggleShortcuts = 37;

    OxlenEngine::GameObject* defaultPanel;
    ScriptingArrayOf<PanelEntry*>* entries;
    OxlenEngine::GameObject* standaloneMarker;
    OxlenEngine::GameObject* currentPanel;
    OxlenEngine::GameObject* previousPanel;
    // Its panels show over the screen: keys and pads stay among the controls of the panel it shows.
    bool holdsFocus;

    // A panel name to show when a switcher of the next scene starts; none when null.
    static inline ScriptingString* requestedPanel;

    static void InitializeStatics();

    // Wires the openers (the toggle shortcut of their entry's index), makes the default panel current when
    // none is, then hides every entry.
    void Start();
    void ShowPanel(OxlenEngine::GameObject* panelObject);
    void ShowIndex(int32_t index);
    void ShowPanelByName(ScriptingString* name);
    // Back while the standalone marker exists and is inactive itself; otherwise ShowIndex.
    void ToggleIndex(int32_t index);
    void Back();
    void HideAll();
    void RememberPrevious();
    void SetStandaloneMarker(bool on);
    void EnsureCurrentActive();
    void ShowFixedPanel();
    void ShowRequestedPanel();
    void ShowCurrent();
    void ShowCurrentUnlessRequested();
    void Cleanup();

    template <int32_t Index> void ShowShortcut() { ShowIndex(Index); }
    // The shortcut of index 3 leaves any panel requested before the scene change behind.
    template <int32_t Index> void ToggleShortcut()
    {
        if constexpr (Index == 3)
            requestedPanel = nullptr;
        ToggleIndex(Index);
    }

private:
    template <typename Match> void Show(Match matches);
};

void RegisterScreenSwitcher(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
