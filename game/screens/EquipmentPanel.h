#pragma once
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
struct NamedFlagList;

// The party's cart: its variant's look with an overlay for each set fitting (the named flags at list
// positions 0 to 7), the set fittings on three buttons, and a popup of the one tapped.
struct EquipmentPanel : OxlenEngine::MonoBehaviour
{
    OxlenEngine::GameObject* detailPopup;
    SpriteUI::SpriteText* detailNameLabel;
    SpriteUI::SpriteText* detailTextLabel;
    SpriteUI::SpriteControlBase* entryButtonA;
    SpriteUI::SpriteControlBase* entryButtonB;
    SpriteUI::SpriteControlBase* entryButtonC;
    SpriteUI::StateSpriteBase* vehicleSprite;
    OxlenEngine::GameObject* variantObjectA;
    OxlenEngine::GameObject* variantObjectB;
    // One per list position 0 to 7.
    ScriptingArrayOf<SpriteUI::StateSpriteBase*>* overlays;
    // Optional: shown exactly when the platform's panel flag is set.
    OxlenEngine::GameObject* platformObject;
    NamedFlagList* flagList;

    void Awake();
    void Start();
    void Refresh();
    void RefreshButtons();
    // A list shorter than eight shows no overlay past its end.
    void RefreshLook();
    void ShowFirstDetail();
    void ShowSecondDetail();
    void ShowThirdDetail();
    void ShowDetail(ScriptingString* entryName);
    void ClearReferences();
};

void RegisterEquipmentPanel(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
