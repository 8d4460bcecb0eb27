#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct SpriteControlBase;
}

namespace Morrowcart
{
// The settings panel: the two players' control modes (player 1: 0 to 3, 3 the shared pad; player 2: 0 to 2)
// and the store's toggle option, shown on labels; the panel's controls invoke the cycles and the toggle by
// name.
struct OptionToggles : OxlenEngine::MonoBehaviour
{
    SpriteUI::SpriteControlBase* playerOneLabel;
    SpriteUI::SpriteControlBase* playerTwoLabel;
    OxlenEngine::GameObject* sharedPadObject;
    OxlenEngine::GameObject* startHiddenObject;
    SpriteUI::SpriteControlBase* flagLabel;

    // Shows both modes; with the shared pad mode player 2's label is hidden and the shared-pad object shown.
    void Start();
    void CycleModeOne();
    void CycleModeTwo();
    // Flips the toggle option, shows it, saves it and hands the save on.
    void ToggleFlag();
    // Back to the first menu panel; both modes saved.
    void Close();

private:
    void ShowSharedPad(bool on);
};

void RegisterOptionToggles(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
