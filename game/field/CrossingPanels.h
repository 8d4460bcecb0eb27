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
} // namespace SpriteUI

namespace Morrowcart
{
struct CrossingConditions;
struct ScreenSwitcher;

// Shows the crossing's conditions by name with the warning and the party's perks, lets the party wait an
// hour for new conditions, and chooses method 0 or 1.
struct CrossingInfoPanel : OxlenEngine::MonoBehaviour
{
    CrossingConditions* conditions;
    SpriteUI::SpriteText* densityText;
    SpriteUI::SpriteText* speedText;
    OxlenEngine::GameObject* warningObject;
    SpriteUI::SpriteText* perkText0;
    SpriteUI::SpriteText* perkText1;
    bool waiting;
    ScreenSwitcher* switcher;
    OxlenEngine::GameObject* nextPanel;

    void Start();
    // Once the hour's panel has closed: the conditions rolled again and only the two names rewritten.
    void Update();
    // A one-hour time skip of turn-event kind 2.
    void Wait();
    void ChooseMethod0();
    // The store's method-1 count, up to 4; achievement 19 each time it stands at 4.
    void ChooseMethod1();

private:
    void ShowLevels();
};

// The sentence naming both levels in lower case.
struct CrossingDescription : OxlenEngine::MonoBehaviour
{
    CrossingConditions* conditions;
    SpriteUI::SpriteText* label;

    void Start();
    void ClearReferences();
};

// The ferry: method 2 for 20 of supply kind 9 and four hours of waiting; greyed out and unusable below 50.
struct PaidCrossingOption : OxlenEngine::MonoBehaviour
{
    CrossingConditions* conditions;
    ScreenSwitcher* switcher;
    OxlenEngine::GameObject* nextPanel;
    bool waiting;
    SpriteUI::SpriteControlBase* button;

    void Start();
    // Once the four hours' panel has closed: method 2 and the next panel.
    void Update();
    void Choose();
};

// Leaves the crossing for the hub at route step 4, saved.
struct CrossingExitButton : OxlenEngine::MonoBehaviour
{
    OxlenEngine::AudioClip* clip;

    void PlayClick();
    void Leave();
    void ClearClip();
};

void RegisterCrossingPanels(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
