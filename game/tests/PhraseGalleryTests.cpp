/*
 * Drives a paged grid of phrase cells and its detail panel on scene objects built by hand, and
 * compares them with the draw marks in GameStateStore. The marks have to be set before the gallery
 * is shown, because activating it and running one frame builds the cells and reads the marks for
 * the counter and the enabled cells. A cell's index plus pageOffset gives the phrase, and that sum
 * decides the number, the text, the enabled state and whether a tap brings up an extra. The tests
 * call the page and detail methods directly instead of sending input.
 */
#include "game/screens/PhraseGallery.h"
#include "game/screens/PhraseList.h"
#include "game/screens/PhraseTexts.h"
#include "game/screens/StopControls.h"
#include "support/MenuPanelFixture.h"

#include <optional>
#include <string>

namespace lifecycle_test
{
namespace
{
// An awoken phrase list and the gallery on a closed object (the scene controller's gallery root) with its
// labels, page buttons, detail panel and four extras (closed), and a kit button with a label as its cell
// prefab; the interface root beside it. Showing the gallery builds its grid and refreshes it.
class PhraseGalleryTest : public MenuPanelTest
{
protected:
    void SetUp() override
    {
        MenuPanelTest::SetUp();
        reports.emplace(std::source_location::current());
        reports->Ignore("which is not a Oxlen engine type", "the game's test image has no mesh classes");
        reports->Ignore("has no font texture in its material", "the test labels have no font texture");
        reports->Ignore("cannot show its text: the scene has no UIManager",
                        "the cells' scene has no kit manager");
        Morrowcart::PhraseList::InitializeStatics();
        list = NewComponent<Morrowcart::PhraseList>("Phrases");
        api::GameObject* root = NewObject("Gallery");
        // Closed before the component is added, so that the gallery does not wake until Show, when
        // the fields assigned below are in place.
        root->SetActive(false);
        gallery = root->AddComponent<Morrowcart::PhraseGallery>();
        gallery->counterText = NewLabel("Counter");
        gallery->phraseText = NewLabel("Phrase");
        gallery->nextButton = NewButton("Next");
        gallery->previousButton = NewButton("Previous");
        gallery->detailPanel = NewObject("Detail");
        gallery->cellPrefab = NewButton("Cell")->get_gameObject();
        // The addresses of the four fields, so that one loop can fill them. Each field gets a
        // transform, as it is typed as a component and not as a game object.
        api::Component** extras[] = {&gallery->extra0, &gallery->extra1, &gallery->extra2, &gallery->extra3};
        for (api::Component** extra : extras)
            *extra = NewObject("Extra")->get_transform();
        controller->menuPanel5 = root;
        controller->pauseMenuRoot = NewObject("Interface");
    }
    void TearDown() override
    {
        // The capture ends before the base fixture takes the scene apart, so it does not cover
        // reports from that teardown.
        reports.reset();
        MenuPanelTest::TearDown();
    }
    void Show()
    {
        // Activation alone is not enough for the checks: the frame after it lets the gallery
        // finish its grid and refresh.
        gallery->get_gameObject()->SetActive(true);
        RunFrames(1);
    }
    // Marks of the first phrases, as a save shorter than the list leaves them.
    static void MarkPhrases(std::initializer_list<int> drawn, uint64_t length)
    {
        // A new array starts with every mark false. Each index in drawn must be below length; {0,
        // 5} needs a length of at least 6.
        Morrowcart::GameStateStore::UsedPhraseMarks = Morrowcart::NewArray<bool>(length);
        for (int index : drawn)
            (*Morrowcart::GameStateStore::UsedPhraseMarks)[static_cast<uint64_t>(index)] = true;
    }
    // Usable after Show, since the cells do not exist before the grid is built.
    SpriteUI::UIButton* Cell(int32_t i) { return (*gallery->cells)[i]; }
    static bool ShopGrey(api::Component* control) { return LabelColoured(control, Morrowcart::kShopGrey); }
    bool ExtraShown(int32_t i)
    {
        api::Component* extras[] = {gallery->extra0, gallery->extra1, gallery->extra2, gallery->extra3};
        return Active(extras[i]);
    }
    static std::string Counter(int seen)
    {
        // The total is the size of the phrase list, so adding or removing a phrase changes this
        // number here and in the tests below.
        return std::string(Morrowcart::PhraseTexts::kCounterOpening) + std::to_string(seen) +
               std::string(Morrowcart::PhraseTexts::kCounterJoin) + "392";
    }

    Morrowcart::PhraseList* list = nullptr;
    Morrowcart::PhraseGallery* gallery = nullptr;
    std::optional<ReportCapture> reports;
};

TEST_F(PhraseGalleryTest, TheGridIsThreeRowsOfSevenCellsEachInvokingItsHandlerOnTheGallery)
{
    MarkPhrases({}, 392);
    Show();
    ASSERT_EQ(gallery->cells->GetCount(), 21);
    EXPECT_EQ(gallery->get_transform()->get_childCount(), 21);
    for (int32_t k = 0; k < 21; ++k)
    {
        SpriteUI::UIButton* cell = Cell(k);
        const api::Vector3 at = cell->get_transform()->get_position();
        // Columns are k % 7 and rows k / 7, filled from the top left. Cell 20 is column 6 of row
        // 2: x is -360 + 720 = 360 and y is 220 - 312 = -92. These are small whole numbers, which
        // floats hold exactly, so they can be compared with EXPECT_EQ.
        EXPECT_EQ(at.x, -360.0f + 120.0f * static_cast<float>(k % 7)) << k;
        EXPECT_EQ(at.y, 220.0f - 156.0f * static_cast<float>(k / 7)) << k;
        EXPECT_EQ(at.z, -200.0f) << k;
        EXPECT_EQ(cell->get_transform()->get_parent(), gallery->get_transform()) << k;
        EXPECT_EQ(cell->invokeTarget, gallery) << k;
        // The handler is found by its name at run time. Renaming one of the ShowCell methods would
        // still compile but leave its cell without effect.
        EXPECT_EQ(Text(cell->invokeMethod), "ShowCell" + std::to_string(k)) << k;
    }
    // The handler a cell names opens its phrase.
    gallery->pageOffset = 21;
    ASSERT_TRUE(CallByName(gallery, "ShowCell20"));
    // Cell 20 on the page that starts at 21 opens phrase 41.
    EXPECT_EQ(gallery->selectedIndex, 41);
    EXPECT_TRUE(gallery->detailPanel->get_activeSelf());
    EXPECT_EQ(Shown(gallery->phraseText), Text(list->GetPhrase(41)));
}

TEST_F(PhraseGalleryTest, TheFirstPageNumbersItsCellsEnablesOnlyDrawnPhrasesAndAShortMarkArrayIsGrown)
{
    MarkPhrases({0, 5}, 6);
    Show();
    // The array is grown to the list's length with its old marks kept, as the counter of 2 and the
    // enabled cells 0 and 5 show. Without the growth, cell 6 would read past the end.
    EXPECT_EQ(Morrowcart::GameStateStore::UsedPhraseMarks->length, 392u);
    EXPECT_EQ(Shown(gallery->counterText), Counter(2));
    for (int32_t i = 0; i < 21; ++i)
    {
        EXPECT_TRUE(Active(Cell(i))) << i;
        // Numbers on the cells count from 1 while phrase indices count from 0.
        EXPECT_EQ(Text(Cell(i)->get_Text()), std::to_string(i + 1)) << i;
        EXPECT_EQ(Cell(i)->get_InputEnabled(), i == 0 || i == 5) << i;
    }
    EXPECT_FALSE(gallery->previousButton->get_InputEnabled());
    EXPECT_TRUE(ShopGrey(gallery->previousButton));
    EXPECT_TRUE(gallery->nextButton->get_InputEnabled());
    EXPECT_TRUE(White(gallery->nextButton));
    EXPECT_FALSE(gallery->detailPanel->get_activeSelf());
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_FALSE(ExtraShown(i)) << i;
}

TEST_F(PhraseGalleryTest, TheLastPageStartsAt378WithFourteenCellsAndNextDisabledAndPreviousGoesBack)
{
    MarkPhrases({390}, 392);
    Show();
    // Eighteen presses of 21 phrases each reach 378. Of the 392 phrases 14 are left, so cells 14
    // to 20 are closed and next is disabled.
    for (int page = 1; page < 19; ++page)
        gallery->NextPage();
    EXPECT_EQ(gallery->pageOffset, 378);
    for (int32_t i = 0; i < 21; ++i)
    {
        EXPECT_EQ(Active(Cell(i)), i < 14) << i;
        if (i < 14)
        {
            EXPECT_EQ(Text(Cell(i)->get_Text()), std::to_string(379 + i)) << i;
        }
    }
    // Phrase 390 is cell 12 here, as 390 - 378 = 12. Cell 13 holds the undrawn phrase 391.
    EXPECT_TRUE(Cell(12)->get_InputEnabled());
    EXPECT_FALSE(Cell(13)->get_InputEnabled());
    EXPECT_FALSE(gallery->nextButton->get_InputEnabled());
    EXPECT_TRUE(ShopGrey(gallery->nextButton));
    EXPECT_TRUE(gallery->previousButton->get_InputEnabled());
    EXPECT_TRUE(White(gallery->previousButton));

    gallery->PreviousPage();
    EXPECT_EQ(gallery->pageOffset, 357);
    // Cells closed on the short last page must open again: cell 20 now stands for phrase 357 + 20
    // and shows 378.
    EXPECT_TRUE(Active(Cell(20)));
    EXPECT_EQ(Text(Cell(20)->get_Text()), "378");
    EXPECT_TRUE(gallery->nextButton->get_InputEnabled());
}

TEST_F(PhraseGalleryTest, ATapShowsTheExtraOfTheFirstFourPhrasesBeforeClosingAndClosesOtherPhrasesAtOnce)
{
    MarkPhrases({}, 392);
    Show();
    // The argument is a cell index, to which pageOffset is added. No phrase is marked, so opening
    // the detail does not depend on the mark; only the cell's enabled state does.
    gallery->ShowPhrase(2);
    EXPECT_EQ(Shown(gallery->phraseText), Text(list->GetPhrase(2)));
    gallery->OnDetailTapped();
    EXPECT_TRUE(gallery->detailPanel->get_activeSelf());
    EXPECT_TRUE(ExtraShown(2));
    EXPECT_TRUE(gallery->extraShown);
    gallery->OnDetailTapped();
    EXPECT_FALSE(gallery->detailPanel->get_activeSelf());
    EXPECT_FALSE(ExtraShown(2));
    EXPECT_FALSE(gallery->extraShown);

    // Phrase 10, and cell 2 of the second page (phrase 23): the first tap closes.
    for (int32_t page : {0, 21})
    {
        gallery->pageOffset = page;
        // Cell 2 would have an extra on the first page. With an offset of 21 it means phrase 23,
        // so the choice must go by the phrase number and not by the cell.
        gallery->ShowPhrase(page == 0 ? 10 : 2);
        gallery->OnDetailTapped();
        EXPECT_FALSE(gallery->detailPanel->get_activeSelf()) << page;
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_FALSE(ExtraShown(i)) << page;
    }
}

TEST_F(PhraseGalleryTest, ClosingHidesTheGalleryAndShowingItAgainRefreshesItOnItsPage)
{
    MarkPhrases({}, 392);
    Show();
    gallery->NextPage();
    gallery->ShowPhrase(0);
    for (const char* level : {"Menu", "Run"})
    {
        InScene(level);
        // Closed by hand first, so that an open root after Close can only be the work of Close. In
        // the level "Menu" it must stay closed, in "Run" it must open.
        controller->pauseMenuRoot->SetActive(false);
        gallery->Close();
        EXPECT_FALSE(gallery->get_gameObject()->get_activeSelf()) << level;
        EXPECT_EQ(controller->pauseMenuRoot->get_activeSelf(), std::string(level) != "Menu") << level;
        gallery->get_gameObject()->SetActive(true);
    }
    // The mark for phrase 22 is set while the gallery is closed. Cell 1 on the page starting at 21
    // can be enabled below only if showing the gallery reads the marks again and keeps the page.
    gallery->Close();
    (*Morrowcart::GameStateStore::UsedPhraseMarks)[22] = true;
    Show();
    EXPECT_EQ(gallery->pageOffset, 21);
    EXPECT_EQ(Shown(gallery->counterText), Counter(1));
    EXPECT_TRUE(Cell(1)->get_InputEnabled());
    EXPECT_FALSE(gallery->detailPanel->get_activeSelf());
}
} // namespace
} // namespace lifecycle_test
