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
struct UIRadioButton;
} // namespace SpriteUI

namespace Morrowcart
{
// The detail prefab's view of one achievement: its labels, its achieved marker and where its icon goes.
struct AchievementDetailView : OxlenEngine::MonoBehaviour
{
    SpriteUI::SpriteText* titleLabel;
    SpriteUI::SpriteText* textLabel;
    SpriteUI::SpriteText* extraLabel;
    OxlenEngine::GameObject* achievedMarker;
    float iconX;
    float iconY;
};

// One achievement entry of the avatar list shown in a copy of the detail prefab, with its achieved state as
// the platform reports it. The copy stands below the popup object, and there is one at a time: a show
// replaces the copy shown before, and the close that hides the popup removes it.
struct AchievementDetail : OxlenEngine::MonoBehaviour
{
    int32_t entryIndex;
    OxlenEngine::GameObject* popupObject;
    OxlenEngine::GameObject* detailPrefab;
    OxlenEngine::GameObject* iconPrefab;
    // The copy of the detail prefab now shown, or null.
    OxlenEngine::GameObject* shownDetail;

    void Show();
    void Close();
    void ClearReferences();

private:
    void RemoveShownDetail();
};

// The run's second setting (the consumption level 0 to 2) on three radio buttons.
struct SettingTwoPicker : OxlenEngine::MonoBehaviour
{
    SpriteUI::UIRadioButton* buttonZero;
    SpriteUI::UIRadioButton* buttonOne;
    SpriteUI::UIRadioButton* buttonTwo;

    // Checks the button of the current setting; another value checks none.
    void Start();
    // Each sets the level and saves.
    void ChooseZero();
    void ChooseOne();
    void ChooseTwo();
    void ClearReferences();
};

// A number label placed halfway between two heights.
struct MidpointLabel : OxlenEngine::MonoBehaviour
{
    SpriteUI::SpriteText* label;
    float low;
    float high;
    int32_t number;

    void Place();
};

void RegisterSmallPanels(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
