#pragma once
#include "script_api/audio/Audio.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct SpriteControlBase;
struct SpriteText;
struct UIButton;
} // namespace SpriteUI

namespace Morrowcart
{
struct ScreenSwitcher;

// A starting set-up of the roster: the nine supply amounts (kinds 1, 12, 2, 3, 8, 7, 6, 5, 9), up to two
// category picks and two named flags (empty texts when none), and the goals done from which it opens.
struct RosterEntry : ScriptingObject
{
    ScriptingString* name;
    int32_t supply1;
    int32_t supply12;
    int32_t supply2;
    int32_t supply3;
    int32_t supply8;
    int32_t supply7;
    int32_t supply6;
    int32_t supply5;
    int32_t supply9;
    ScriptingString* pick1;
    ScriptingString* pick2;
    ScriptingString* flag1;
    ScriptingString* flag2;
    int32_t required;

    // The amounts 16, 10, 200, 5, 200, 2, 2, 2 and 0, open from the start.
    void Construct();
};

// The small popup of an ability: its title and description, with a sound.
struct InfoPopup : OxlenEngine::MonoBehaviour
{
    OxlenEngine::AudioClip* clip;
    SpriteUI::SpriteText* titleText;
    SpriteUI::SpriteText* bodyText;

    void PlaySound();
    void Close();
    void ClearRefs();
};

// The roster of starting set-ups before a run: one button and highlight per entry; a selected entry shows
// its name and either the goals it still needs or its amounts and ability controls. Confirming an open entry
// copies its set-up into the game state, saves and goes on to the next panel.
struct RosterPanel : OxlenEngine::MonoBehaviour
{
    static constexpr int32_t kHandlerCount = 20;

    ScreenSwitcher* switcher;
    ScriptingString* nextPanel;
    ScriptingList<RosterEntry*>* entries;
    int32_t selected;
    ScriptingArrayOf<SpriteUI::UIButton*>* entryButtons;
    ScriptingArrayOf<SpriteUI::UIButton*>* highlights;
    SpriteUI::SpriteText* nameText;
    SpriteUI::SpriteText* amountsText;
    SpriteUI::SpriteText* abilityHeader1;
    SpriteUI::SpriteText* abilityHeader2;
    SpriteUI::SpriteControlBase* abilityControl1;
    SpriteUI::SpriteControlBase* abilityControl2;
    SpriteUI::SpriteControlBase* abilityControl3;
    OxlenEngine::GameObject* detailsObject;
    OxlenEngine::GameObject* lockObject;
    SpriteUI::SpriteText* lockText;
    InfoPopup* infoPopup;

    // Closed entries' labels grey, every highlight off, the buttons and highlights wired to the handlers of
    // their index; then entry 0 selected.
    void Init();
    void Select(int32_t index);
    template <int32_t Index> void SelectHandler() { Select(Index); }
    // The first ability control: the first pick's description, or without picks the first flag's.
    void ShowAbility1();
    // The second: the second pick's, or without picks the second flag's.
    void ShowAbility2();
    // The third: the first flag's.
    void ShowAbility3();
    void ShowInfo(ScriptingString* title, ScriptingString* body);
    // The selected entry's amounts, picks and flags into the game state, saved, then the next panel; nothing
    // while the selected entry is closed.
    void Confirm();
    // The scene's main panel; and the switcher's panel the roster lies on closes, so that the screen it was
    // opened from shows again.
    void Back();

private:
    RosterEntry* SelectedEntry();
    void ShowAbilities(RosterEntry* entry);
    // The pick's category entry, or without a pick the flag's list entry, shown in the popup.
    void ShowPickOrFlag(ScriptingString* pick, ScriptingString* flag);
    void ShowFlag(ScriptingString* flag);
};

void RegisterRosterPanel(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
