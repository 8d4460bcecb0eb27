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
}

namespace Morrowcart
{
// The help screen: pages 0 to 20, each opened by its button. Pages 0, 1 and 9 are objects of their own (0
// and 1 with an extra object); the others are texts in one label, some joined from several texts or chosen
// by the game state.
struct HelpPagesPanel : OxlenEngine::MonoBehaviour
{
    static constexpr int32_t kHandlerCount = 21;
    // The page each handler shows, in the order of the handler list.
    static constexpr int32_t kHandlerPages[kHandlerCount] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9, 10,
                                                             11, 13, 12, 14, 15, 16, 17, 20, 19, 18};

    OxlenEngine::GameObject* pageObjectA;
    OxlenEngine::GameObject* pageObjectB;
    OxlenEngine::GameObject* pageObjectC;
    OxlenEngine::GameObject* textPageObject;
    SpriteUI::SpriteText* pageText;
    OxlenEngine::GameObject* shownObject;
    // The last of the three page objects shown.
    OxlenEngine::GameObject* lastPageObject;
    OxlenEngine::GameObject* extraObjectB;
    OxlenEngine::GameObject* extraObjectA;

    void Init();
    // The shown page hidden and the page's object shown; a text page's label set first. Page 17 makes the
    // input hub when there is none; a number without a page shows the text page as it stands.
    void ShowPage(int32_t page);
    template <int32_t Index> void SelectHandler() { ShowPage(kHandlerPages[Index]); }
    // The last page object shown again (page 0, 1 or 9); page 0 when none was.
    void Reopen();
    static void Close();
};

void RegisterHelpPagesPanel(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
