/*
 * Shows the drawn phrases as a paged grid of numbered buttons. The grid is built once, as Awake;
 * Refresh, run as Start and again from OnEnable, then recounts the store's marks and redraws the
 * page. Paging only moves pageOffset and refills the same 21 buttons. A tap reaches ShowPhrase
 * through a handler known by name, which adds the offset to the cell number. Texts and count come
 * from the PhraseList instance, so a list must have awoken before the first Refresh.
 */
#include "game/screens/PhraseGallery.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "game/flow/SceneController.h"
#include "game/screens/MenuPanelParts.h"
#include "game/screens/PhraseList.h"
#include "game/screens/PhraseTexts.h"
#include "game/screens/StopControls.h"
#include "game/screens/TitleTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/math/Quaternion.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// The grid runs right and down from its top left cell: cell 8 is row 1, column 1, at x -360 + 120
// = -240 and y 220 - 156 = 64.
constexpr float kFirstCellX = -360.0f;
constexpr float kCellStepX = 120.0f;
constexpr float kFirstCellY = 220.0f;
constexpr float kCellStepY = 156.0f;
constexpr float kCellDepth = -200.0f;

PhraseList* Phrases()
{
    return Required(PhraseList::get_Instance());
}

// The store's marks, grown to cover every phrase of the list.
ScriptingArrayOf<bool>* CoveringMarks()
{
    // Growing the marks first lets callers index them by any valid phrase index, even when the
    // stored array was shorter than the list.
    return GameStateStore::CoverPhraseMarks(Phrases()->get_Count());
}
} // namespace

void PhraseGallery::BuildGrid()
{
    cells = script_runtime::New<ScriptingList<SpriteUI::UIButton*>>();
    // k counts row by row and equals the button's position in cells, so handler k and FillPage's
    // cell k are the same button.
    int32_t k = 0;
    for (int32_t row = 0; row < kRows; ++row)
        for (int32_t column = 0; column < kColumns; ++column)
        {
            const api::Vector3 position{kFirstCellX + kCellStepX * static_cast<float>(column),
                                        kFirstCellY - kCellStepY * static_cast<float>(row), kCellDepth};
            auto* copy = Required(api::CastTo<api::GameObject>(api::Object::InstantiatePlaced(
                Required(cellPrefab), position, api::Quaternion::get_identity())));
            copy->get_transform()->set_parent(get_transform());
            auto* button = Required(copy->GetComponent<SpriteUI::UIButton>());
            button->invokeTarget = this;
            button->invokeMethod =
                NewString(std::string(PhraseTexts::kCellHandlerPrefix) + std::to_string(k));
            cells->Add(button);
            ++k;
        }
}

// Leaves pageOffset alone, so a gallery shown again returns to the page it was on.
void PhraseGallery::Refresh()
{
    ScriptingArrayOf<bool>* marks = CoveringMarks();
    int32_t seen = 0;
    for (uint64_t i = 0; i < marks->length; ++i)
        seen += (*marks)[i] ? 1 : 0;
    Required(counterText)
        ->set_Text(NewString(std::string(PhraseTexts::kCounterOpening) + std::to_string(seen) +
                             std::string(PhraseTexts::kCounterJoin) +
                             std::to_string(Phrases()->get_Count())));
    FillPage();
    UpdatePageButtons();
    Required(detailPanel)->SetActive(false);
    for (int32_t i = 0; i < kExtraCount; ++i)
        ExtraObject(i)->SetActive(false);
}

void PhraseGallery::OnEnable()
{
    if (cells != nullptr)
        Refresh();
}

void PhraseGallery::FillPage()
{
    const int32_t count = Phrases()->get_Count();
    ScriptingArrayOf<bool>* marks = CoveringMarks();
    for (int32_t i = 0; i < kPageSize; ++i)
    {
        SpriteUI::UIButton* cell = Required((*Required(cells))[i]);
        // With 392 phrases the last page starts at offset 378: cells 0 to 13 show the numbers 379
        // to 392 and the other seven are hidden.
        const int32_t index = pageOffset + i;
        if (index < count)
        {
            cell->get_gameObject()->SetActive(true);
            // A phrase not yet drawn keeps its number on show but takes no input, so ShowPhrase
            // need not look at the marks.
            cell->set_InputEnabled((*marks)[static_cast<uint64_t>(index)]);
            cell->set_Text(NewString(std::to_string(index + 1)));
        }
        else
            cell->get_gameObject()->SetActive(false);
    }
}

void PhraseGallery::UpdatePageButtons()
{
    const int32_t count = Phrases()->get_Count();
    // With 392 phrases, offset 357 still allows a next page (357 + 21 = 378), while offset 378
    // does not (399).
    SetUsable(Required(nextButton), !(count < pageOffset + kPageSize));
    SetUsable(Required(previousButton), !(pageOffset - kPageSize < 0));
}

// Neither paging method checks the range; both rely on UpdatePageButtons having disabled the
// button that would leave the list.
void PhraseGallery::NextPage()
{
    pageOffset += kPageSize;
    FillPage();
    UpdatePageButtons();
}

void PhraseGallery::PreviousPage()
{
    pageOffset -= kPageSize;
    FillPage();
    UpdatePageButtons();
}

void PhraseGallery::ShowPhrase(int32_t cell)
{
    // On the second page (offset 21) cell 3 selects phrase 24, whose button reads 25.
    selectedIndex = cell + pageOffset;
    Required(detailPanel)->SetActive(true);
    Required(phraseText)->set_Text(Phrases()->GetPhrase(selectedIndex));
}

void PhraseGallery::OnDetailTapped()
{
    // For phrase 2 the first tap shows extra2 and the second closes everything; for phrase 10 the
    // first tap already closes the panel.
    if (selectedIndex >= 0 && selectedIndex < kExtraCount && !extraShown)
    {
        ExtraObject(selectedIndex)->SetActive(true);
        extraShown = true;
        return;
    }
    Required(detailPanel)->SetActive(false);
    extraShown = false;
    for (int32_t i = 0; i < kExtraCount; ++i)
        ExtraObject(i)->SetActive(false);
}

void PhraseGallery::Close()
{
    Required(SceneController::get_GalleryRoot())->SetActive(false);
    // In the title scene the interface root is left as it is.
    if (Utf8(SceneController::get_LoadedLevelName()) != TitleTexts::kTitleScene)
        Required(SceneController::get_UiRoot())->SetActive(true);
}

// The index is not checked here; callers keep it within 0 to 3.
api::GameObject* PhraseGallery::ExtraObject(int32_t index)
{
    api::Component* const extras[kExtraCount] = {extra0, extra1, extra2, extra3};
    return Required(Required(extras[index])->get_gameObject());
}

void RegisterPhraseGallery(script_runtime::ImageBuilder& image)
{
    // BuildGrid and Refresh are each registered twice, under the engine's event name (Awake,
    // Start) and under their own.
    auto gallery = image.Class<PhraseGallery, api::MonoBehaviour>("", "PhraseGallery");
    gallery.Field<&PhraseGallery::counterText>("counterText")
        .Field<&PhraseGallery::nextButton>("nextButton")
        .Field<&PhraseGallery::previousButton>("previousButton")
        .Field<&PhraseGallery::detailPanel>("detailPanel")
        .Field<&PhraseGallery::phraseText>("phraseText")
        .Field<&PhraseGallery::cellPrefab>("cellPrefab")
        .Field<&PhraseGallery::cells>("cells")
        .Field<&PhraseGallery::pageOffset>("pageOffset")
        .Field<&PhraseGallery::selectedIndex>("selectedIndex")
        .Field<&PhraseGallery::extraShown>("extraShown")
        .Field<&PhraseGallery::extra0>("extra0")
        .Field<&PhraseGallery::extra1>("extra1")
        .Field<&PhraseGallery::extra2>("extra2")
        .Field<&PhraseGallery::extra3>("extra3")
        .Method<&PhraseGallery::BuildGrid>("Awake")
        .Method<&PhraseGallery::BuildGrid>("BuildGrid")
        .Method<&PhraseGallery::Refresh>("Start")
        .Method<&PhraseGallery::Refresh>("Refresh")
        .Method<&PhraseGallery::OnEnable>("OnEnable")
        .Method<&PhraseGallery::FillPage>("FillPage")
        .Method<&PhraseGallery::UpdatePageButtons>("UpdatePageButtons")
        .Method<&PhraseGallery::NextPage>("NextPage")
        .Method<&PhraseGallery::PreviousPage>("PreviousPage")
        .Method<&PhraseGallery::ShowPhrase>("ShowPhrase")
        .Method<&PhraseGallery::OnDetailTapped>("OnDetailTapped")
        .Method<&PhraseGallery::Close>("Close");
    // Handlers for cells 0 to 20, built on the prefix that BuildGrid writes into each button's
    // invokeMethod; the two must stay in step or taps find no handler.
    RegisterSelectHandlers<PhraseGallery>(gallery, PhraseTexts::kCellHandlerPrefix,
                                          std::make_integer_sequence<int32_t, PhraseGallery::kPageSize>());
}
} // namespace Morrowcart
