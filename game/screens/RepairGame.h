#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Enumerator.h"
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
struct StateSpriteBase;
} // namespace SpriteUI

namespace Morrowcart
{
struct PartyStatusPanel;

// One combo of the repair game: the heights of the first and the last target of the streak and its length.
struct ComboPopup : OxlenEngine::MonoBehaviour
{
    float firstY;
    float lastY;
    int32_t count;
};

// The stop's repair by a timing game: the player spends 1, 2, 4 or 8 spare parts (supply 12); that many
// targets light up on a track, and for each a marker slides in from the left at a random speed until a press
// (touch 0 beginning, or a join action of player 0 or 1) stops it. Each stop is rated by its distance from
// its target, good stops in a row make combos, and the cart's condition rises by the score times the
// amount's maximum gain, plus the combos.
struct RepairGame : OxlenEngine::MonoBehaviour
{
    OxlenEngine::GameObject* playArea;
    OxlenEngine::GameObject* menu;
    OxlenEngine::GameObject* comboPopupPrefab;
    ScriptingList<ComboPopup*>* comboPopups;
    // Use 1, 2, 4 and 8.
    ScriptingArrayOf<SpriteUI::SpriteControlBase*>* amountButtons;
    SpriteUI::SpriteText* statusLabel;
    SpriteUI::SpriteText* partsLabel;
    PartyStatusPanel* statusPanel;
    float markerSpeedMin;
    float markerSpeedMax;
    SpriteUI::SpriteText* countdownLabel;
    ScriptingArrayOf<OxlenEngine::GameObject*>* targets;
    ScriptingArrayOf<OxlenEngine::GameObject*>* markers;
    // The parts of the current or the last game.
    int32_t amount;
    SpriteUI::StateSpriteBase* hitFlash;
    SpriteUI::SpriteText* ratingLabel;
    SpriteUI::SpriteText* overallLabel;
    SpriteUI::SpriteText* resultLabel;
    OxlenEngine::GameObject* resultPanel;
    OxlenEngine::AudioClip* tickClip;
    OxlenEngine::AudioClip* goClip;
    OxlenEngine::AudioClip* hitClip;
    OxlenEngine::AudioClip* missClip;

    // An empty combo list.
    void Construct();
    void Start();
    void UseOne() { Begin(1); }
    void UseTwo() { Begin(2); }
    void UseFour() { Begin(4); }
    void UseEight() { Begin(8); }
    // The result panel's button: the scene's sequence starts and the game goes back to its menu.
    void Continue();
    // The condition gained by a perfect game of the amount.
    int32_t GetMaxGain();
    // The preview of the gain and the amounts the parts allow; the status line when no repair is possible.
    void Refresh();
    void ShowFullyRepaired();
    void ShowNoParts();
    // Pays the parts, lays the targets and markers out and runs the game.
    void Begin(int32_t parts);
    script_runtime::ScriptIterator MakeGameRoutine();

private:
    // Touch 0 beginning, or a join action of player 0 or 1.
    static bool Pressed();
    OxlenEngine::GameObject* Target(int32_t index) const;
    OxlenEngine::GameObject* Marker(int32_t index) const;
};

void RegisterRepairGame(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
