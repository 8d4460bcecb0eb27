/*
 * Exercises the achievement grid against a fixed list of 28 avatar entries: what Start builds,
 * what it refreshes on a grid that is already built, and what Close hides and shows. The fixture
 * wires the prefabs, the parent and the label by hand on an inactive object; the two building
 * tests then pick a platform back end, open the panel and call Start themselves. The back end is a
 * static that the marks and the count follow, so it has to be set before Start.
 */
#include "game/screens/AchievementGrid.h"
#include "game/screens/MenuTexts.h"
#include "game/services/AchievementRegistry.h"
#include "game/services/StubPlatformService.h"
#include "support/AvatarListFixture.h"
#include "support/MenuPanelFixture.h"

#include <string>
#include <vector>

namespace lifecycle_test
{
namespace
{
// The grid on a closed object over an avatar list of 28 entries (entry i's key 27 - i, its icon frame i +
// 1): a cell prefab carrying its cell and its done mark as a child, an icon prefab with a sprite of 30
// frames, the grid's parent and its count label.
class AchievementGridTest : public MenuPanelTest
{
protected:
    void SetUp() override
    {
        // The base goes first, since the lifecycle object used on the next line comes from it.
        MenuPanelTest::SetUp();
        lifecycle->achievements = script_runtime::New<Morrowcart::AchievementRegistry>();
        lifecycle->achievements->Construct();
        Morrowcart::AvatarList::InitializeStatics();
        auto* list = NewComponent<Morrowcart::AvatarList>("Avatars");
        list->entries = Morrowcart::NewArray<Morrowcart::AvatarEntry*>(28);
        for (int32_t i = 0; i < 28; ++i)
        {
            auto* entry = script_runtime::New<Morrowcart::AvatarEntry>();
            // The keys run against the entries' order while the icon frames run with it, so the
            // check for frame i + 1 on cell i shows that cells follow the entries and not their
            // keys.
            entry->id = 27 - i;
            entry->iconFrame = i + 1;
            (*list->entries)[static_cast<uint64_t>(i)] = entry;
        }
        api::GameObject* gridObject = NewObject("Grid");
        // Inactive before the component is added, so that no start-up hook of the grid runs while
        // its prefabs, parent and label are still unset.
        gridObject->SetActive(false);
        grid = gridObject->AddComponent<Morrowcart::AchievementGrid>();
        api::GameObject* cellPrefab = NewObject("Cell");
        auto* cell = cellPrefab->AddComponent<Morrowcart::AchievementCell>();
        cell->DoneMark = NewObject("Done");
        // The mark has to be a child of the cell prefab: a copy of the cell then brings its own
        // mark, and switching one cell's mark leaves the others alone.
        cell->DoneMark->get_transform()->set_parent(cellPrefab->get_transform());
        grid->CellPrefab = cellPrefab;
        grid->IconPrefab = NewFramedSprite("Icon")->get_gameObject();
        grid->GridParent = NewObject("Cells");
        grid->CountText = NewLabel();
    }
    // The platform back end: the stub reports nothing done, the scripted one everything.
    void NothingDone()
    {
        Morrowcart::PlatformServices::service =
            Morrowcart::AsPlatformService(script_runtime::New<Morrowcart::StubPlatformService>());
    }
    void AllDone() { Morrowcart::PlatformServices::service = Morrowcart::AsPlatformService(service); }
    std::vector<bool> Marks()
    {
        std::vector<bool> marks;
        // The mark's own active flag is read, so the result doesn't depend on whether the panel or
        // the cell above it is active.
        for (int32_t i = 0; i < grid->Cells->GetCount(); ++i)
            marks.push_back((*grid->Cells)[i]->DoneMark->get_activeSelf());
        return marks;
    }
    static std::string Count(int done)
    {
        return std::string(Morrowcart::MenuTexts::kCountOpening) + std::to_string(done) +
               std::string(Morrowcart::MenuTexts::kCountClosing);
    }

    Morrowcart::AchievementGrid* grid = nullptr;
};

TEST_F(AchievementGridTest, StartBuildsFourRowsOfSevenCellsWithTheirIconsBelowTheParent)
{
    NothingDone();
    EXPECT_EQ(grid->OriginX, -423.0f);
    EXPECT_EQ(grid->OriginY, 210.0f);
    EXPECT_EQ(grid->Step, 141.0f);
    grid->get_gameObject()->SetActive(true);
    grid->Start();
    ASSERT_EQ(grid->Cells->GetCount(), 28);
    EXPECT_EQ(grid->GridParent->get_transform()->get_childCount(), 28);
    for (int32_t i = 0; i < 28; ++i)
    {
        Morrowcart::AchievementCell* cell = (*grid->Cells)[i];
        EXPECT_EQ(cell->Index, i);
        const api::Vector3 at = cell->get_transform()->get_position();
        // Seven cells fill a row from the left and rows go downwards. Cell 9 is in column 2 of row
        // 1: x = -423 + 282 = -141 and y = 210 - 141 = 69.
        EXPECT_EQ(at.x, -423.0f + 141.0f * static_cast<float>(i % 7)) << i;
        EXPECT_EQ(at.y, 210.0f - 141.0f * static_cast<float>(i / 7)) << i;
        EXPECT_EQ(at.z, -200.0f) << i;
        EXPECT_EQ(cell->get_transform()->get_parent(), grid->GridParent->get_transform());
        // The cell's copy of the mark, and its icon showing the entry's frame at the cell's place.
        EXPECT_EQ(cell->DoneMark->get_transform()->get_parent(), cell->get_transform()) << i;
        auto* icon = cell->GetComponentInChildren<SpriteUI::StateSprite>();
        ASSERT_NE(icon, nullptr) << i;
        EXPECT_EQ(icon->GetCurAnim()->get_CurrentFrame(), i + 1) << i;
        EXPECT_EQ(icon->get_transform()->get_position().x, at.x) << i;
    }
    EXPECT_EQ(Marks(), std::vector<bool>(28, false));
    EXPECT_EQ(Shown(grid->CountText), Count(0));
}

TEST_F(AchievementGridTest, AllDoneMarksEveryCellAndABuiltGridOnlyRefreshesItsMarks)
{
    AllDone();
    grid->get_gameObject()->SetActive(true);
    grid->Start();
    EXPECT_EQ(Marks(), std::vector<bool>(28, true));
    EXPECT_EQ(Shown(grid->CountText), Count(28));

    NothingDone();
    // With Built set, Start has to keep the 28 cells and children and read the marks again from
    // the back end just swapped in: all true before, all false now.
    grid->Built = true;
    grid->Start();
    EXPECT_EQ(grid->Cells->GetCount(), 28);
    EXPECT_EQ(grid->GridParent->get_transform()->get_childCount(), 28);
    EXPECT_EQ(Marks(), std::vector<bool>(28, false));
    EXPECT_EQ(Shown(grid->CountText), Count(0));

    grid->ClearRefs();
    EXPECT_EQ(grid->Cells, nullptr);
    EXPECT_EQ(grid->IconPrefab, nullptr);
}

TEST_F(AchievementGridTest, CloseHidesThePanelAndOutsideTheTitleBringsTheMenuBack)
{
    controller->menuPanel4 = grid->get_gameObject();
    controller->pauseMenuRoot = NewObject("Pause");
    for (const char* level : {"Menu", "Run"})
    {
        InScene(level);
        grid->get_gameObject()->SetActive(true);
        // Hidden again on each pass, so that a pause menu found active after Close was shown by
        // Close itself.
        controller->pauseMenuRoot->SetActive(false);
        Morrowcart::AchievementGrid::Close();
        EXPECT_FALSE(grid->get_gameObject()->get_activeSelf()) << level;
        EXPECT_EQ(controller->pauseMenuRoot->get_activeSelf(), std::string(level) != "Menu") << level;
    }
}
} // namespace
} // namespace lifecycle_test
