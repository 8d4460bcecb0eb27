#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Enumerator.h"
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
struct UIProgressBar;
} // namespace SpriteUI

namespace Morrowcart
{
struct CategoryEntry;

// The number of the pick's text in the name table of a layer (0 for layer A to 3 for layer D): 1, 2, ... in
// the table's order, 0 for a text the table lacks and for no text.
int32_t PartyLookNumber(int32_t layer, const CategoryEntry* pick);

// The party's look, one frame after it starts: the stage sprite plays the stage's animation; layers A to D
// play the animation of picks 1, 0, 2 and 4 by their tables and show the stage's frame of it, or animation 0
// without a pick. Pick 3 changes nothing.
script_runtime::ScriptIterator PartyLookRoutine(SpriteUI::StateSpriteBase* stageSprite,
                                                SpriteUI::StateSpriteBase* layerA,
                                                SpriteUI::StateSpriteBase* layerB,
                                                SpriteUI::StateSpriteBase* layerC,
                                                SpriteUI::StateSpriteBase* layerD);

// The party's look with the stage's three ratings as bars.
struct PartyLookPanel : OxlenEngine::MonoBehaviour
{
    // Shown unless the run is in endless mode.
    OxlenEngine::GameObject* startObject;
    SpriteUI::StateSpriteBase* stageSprite;
    SpriteUI::StateSpriteBase* layerA;
    SpriteUI::StateSpriteBase* layerB;
    SpriteUI::StateSpriteBase* layerC;
    SpriteUI::StateSpriteBase* layerD;
    OxlenEngine::GameObject* extraObject;
    SpriteUI::UIProgressBar* barA;
    SpriteUI::UIProgressBar* barB;
    SpriteUI::UIProgressBar* barC;

    script_runtime::ScriptIterator MakePartyLookRoutine();
    void Start();
};

// The party's look with the five picks as slot icons (picks 1, 0, 2, 3 and 4 in slot order) and a popup of
// the pick tapped.
struct PartyPicksPanel : OxlenEngine::MonoBehaviour
{
    OxlenEngine::GameObject* detailPopup;
    SpriteUI::SpriteText* detailNameLabel;
    SpriteUI::SpriteText* detailTextLabel;
    SpriteUI::StateSpriteBase* detailIcon;
    float detailIconX;
    float detailIconY;
    float detailIconZ;
    ScriptingArrayOf<SpriteUI::SpriteControlBase*>* slotButtons;
    OxlenEngine::GameObject* iconPrefab;
    // Made at the start, one per slot.
    ScriptingArrayOf<SpriteUI::StateSpriteBase*>* slotIcons;
    SpriteUI::StateSpriteBase* stageSprite;
    SpriteUI::StateSpriteBase* layerA;
    SpriteUI::StateSpriteBase* layerB;
    SpriteUI::StateSpriteBase* layerC;
    SpriteUI::StateSpriteBase* layerD;

    script_runtime::ScriptIterator MakePartyLookRoutine();
    void Start();
    void OnEnable();
    void RefreshSlots();
    void ShowPickDetail(CategoryEntry* entry);
    void ShowPick1Detail();
    void ShowPick0Detail();
    void ShowPick2Detail();
    void ShowPick3Detail();
    void ShowPick4Detail();
};

// A sprite that plays the stage's animation while the run waits between turns and pauses otherwise.
struct StageAnimator : OxlenEngine::MonoBehaviour
{
    SpriteUI::StateSpriteBase* sprite;

    void Awake();
    void Start();
    void Update();
};

void RegisterPartyLook(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
