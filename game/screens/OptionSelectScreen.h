#pragma once
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct SpriteRoot;
struct SpriteText;
struct StateSprite;
} // namespace SpriteUI

namespace Morrowcart
{
struct ScreenSwitcher;

// A new run's cart: ten buttons stand for the options 0, 2, 4, 6, 8, 9, 10, 11, 13 and 16, each with a
// highlight and a portrait; pressing the highlighted button again steps to a variant (1, 3, 5, 7, 12, 14,
// 15). Options above 7 stay locked until the store's unlock flag of the option is set; a locked option shows
// the locked look and how it is unlocked, and cannot be chosen. The chosen option is the store's StoreIntA.
struct OptionSelectScreen : OxlenEngine::MonoBehaviour
{
    // One per button: the highlighted one white, the others clear.
    ScriptingArrayOf<SpriteUI::SpriteRoot*>* highlights;
    SpriteUI::SpriteRoot* currentHighlight;
    ScriptingArrayOf<SpriteUI::StateSprite*>* portraits;
    SpriteUI::StateSprite* currentPortrait;
    // Shown while the option shown can be chosen.
    OxlenEngine::GameObject* confirmObject;
    // Plays the animation numbered by the option, or the locked animation.
    SpriteUI::StateSprite* previewSprite;
    SpriteUI::SpriteText* descriptionText;
    SpriteUI::SpriteText* lockedText;
    OxlenEngine::GameObject* lockedNotice;
    // Presses of the button already highlighted: 0, 1, 2, then 0 again.
    int32_t repeatCount;
    ScreenSwitcher* switcher;
    OxlenEngine::GameObject* endPanel;
    OxlenEngine::GameObject* endlessPanel;

    // Every highlight clear, the first button's highlight and portrait current; option 11 unlocked when the
    // platform reports its achievement complete.
    void Start();
    // Option 0 shown; the locked options' portraits play the locked animation.
    void OnEnable();
    // The current portrait mirrored while its animation runs backwards.
    void Update();
    void Select(int32_t button, int32_t option);
    void SelectOption0() { Select(0, 0); }
    void SelectOption1() { Select(1, 2); }
    void SelectOption2() { Select(2, 4); }
    void SelectOption3() { Select(3, 6); }
    void SelectOption4() { Select(4, 8); }
    void SelectOption5() { Select(5, 9); }
    void SelectOption6() { Select(6, 10); }
    void SelectOption7() { Select(7, 11); }
    void SelectOption8() { Select(8, 13); }
    void SelectOption9() { Select(9, 16); }
    // The endless set-up goes on to its panel, a game brought to its end offers the end panel, any other run
    // departs.
    void Confirm();
    // Options above 7 whose unlock flag is clear, unless the scene opens every option.
    static bool IsLocked(int32_t option);
};

// A panel of the set-up: the endless set-up, or the departure that ends the set-up.
struct DepartPanel : OxlenEngine::MonoBehaviour
{
    ScreenSwitcher* switcher;
    OxlenEngine::GameObject* endlessPanel;

    void StartEndlessSetup();
    // The music fades out and the set-up ends with the departure record.
    static void Depart();
};

void RegisterOptionSelectScreen(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
