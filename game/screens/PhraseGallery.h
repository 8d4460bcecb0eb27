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
// The gallery of the phrase list: numbered buttons, 21 to a page in three rows of seven, each enabled only
// for a phrase the store marks as drawn; a tap opens the phrase in the detail panel, where the first four
// phrases show an extra object before the panel closes. A counter shows the phrases seen of all. Its root is
// the scene controller's gallery root, which another screen shows in place of the interface root.
struct PhraseGallery : OxlenEngine::MonoBehaviour
{
    static constexpr int32_t kRows = 3;
    static constexpr int32_t kColumns = 7;
    static constexpr int32_t kPageSize = kRows * kColumns;
    static constexpr int32_t kExtraCount = 4;

    SpriteUI::SpriteText* counterText;
    SpriteUI::UIButton* nextButton;
    SpriteUI::UIButton* previousButton;
    OxlenEngine::GameObject* detailPanel;
    SpriteUI::SpriteText* phraseText;
    OxlenEngine::GameObject* cellPrefab;
    ScriptingList<SpriteUI::UIButton*>* cells;
    // The phrase in cell 0.
    int32_t pageOffset;
    int32_t selectedIndex;
    bool extraShown;
    // The extra objects of phrases 0 to 3.
    OxlenEngine::Component* extra0;
    OxlenEngine::Component* extra1;
    OxlenEngine::Component* extra2;
    OxlenEngine::Component* extra3;

    // The 21 cells cloned below the gallery, each invoking its handler on the gallery.
    void BuildGrid();
    // The counter, the page and its buttons; the detail panel and the extras closed.
    void Refresh();
    // Refreshes again each time the gallery is shown once its grid exists.
    void OnEnable();
    void FillPage();
    void UpdatePageButtons();
    void NextPage();
    void PreviousPage();
    template <int32_t Index> void SelectHandler() { ShowPhrase(Index); }
    void ShowPhrase(int32_t cell);
    // The selected phrase's extra first (phrases 0 to 3), otherwise the panel closed.
    void OnDetailTapped();
    // The gallery root hidden; outside the title the interface root shown again.
    void Close();

private:
    OxlenEngine::GameObject* ExtraObject(int32_t index);
};

void RegisterPhraseGallery(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
