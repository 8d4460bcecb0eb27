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
struct UIButton;
} // namespace SpriteUI

namespace Morrowcart
{
struct ScreenSwitcher;

// The named toggles before a run: one button and on-marker per entry of the toggle list. A first tap on an
// entry shows its info line (or, while it is closed, the goals it still needs); a second tap on the entry
// shown, once open, switches it. The chosen toggles are stored as the panel continues.
struct ToggleListPanel : OxlenEngine::MonoBehaviour
{
    static constexpr int32_t kHandlerCount = 10;

    ScreenSwitcher* switcher;
    ScriptingString* continuePanel;
    ScriptingString* confirmPanel;
    // The entry whose info shows; -1 for none.
    int32_t current;
    ScriptingArrayOf<SpriteUI::UIButton*>* entryButtons;
    ScriptingArrayOf<OxlenEngine::GameObject*>* markers;
    OxlenEngine::GameObject* infoPanel;
    SpriteUI::SpriteText* infoText;

    // Closed entries' labels grey, each button captioned with its entry's name and wired to the handler of
    // its index, each marker showing its entry's flag; no entry current, the info hidden.
    void Init();
    void Select(int32_t index);
    template <int32_t Index> void SelectHandler() { Select(Index); }
    // A new endless run begins with option 2, saved, and the confirm panel shows.
    void Confirm();
    // The toggles that are on stored and handed on, and the continue panel shows.
    void Continue();
    // The scene's main panel; and the switcher's panel the list lies on closes, so that the screen it was
    // opened from shows again.
    void Back();
};

void RegisterToggleListPanel(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
