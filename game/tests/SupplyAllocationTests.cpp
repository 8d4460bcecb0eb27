/*
 * Checks how supply points move from a shared pool into rows, and what finishing the allocation
 * writes to the game state. A row's Plus and Minus change its own count and the pool's used points
 * at once, while the enabled state of the buttons follows only in Update, of the rows and of the
 * panel. The tests therefore call Start and Update by hand and read the buttons after that. Rows
 * and panel find the pool themselves in Start, so the pool has to exist first. The run's state is
 * static, and each test sets the values it depends on.
 */
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/tags/TagManager.h"
#include "game/screens/SetupTexts.h"
#include "game/screens/SupplyAllocation.h"
#include "script_api/math/Color.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UIProgressBar.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/LifecycleFixture.h"
#include "support/LoaderPrefab.h"
#include "support/TestFont.h"

#include <gtest/gtest.h>

#include <string>

namespace lifecycle_test
{
namespace
{
using Store = Morrowcart::GameStateStore;
// The same number registers the tag's name and marks the row objects, so that a search by the
// tag's name finds them.
constexpr uint32_t kSupplyRowTagNumber = TagManager::kFirstUserTag;

// The pool on its object of the pool's name, rows made on closed objects tagged as supply rows (a kit bar,
// kit plus and minus buttons, a label), the finish button with its label on the panel's object; the tag
// manager knows the rows' tag.
class SupplyAllocationTest : public LifecycleTest
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        TagManager* tags = Produce<TagManager>();
        tags->Reset();
        tags->RegisterTag(kSupplyRowTagNumber, Morrowcart::SetupTexts::kSupplyRowTag);
        // The tag manager is put in its slot before Awaken and before any row is tagged.
        SetManagerInSlot(kTagManagerSlot, tags);
        Awaken();
        font = NewTestFontAsset("Font");
        pool = NewComponent<Morrowcart::PointPool>(Morrowcart::SetupTexts::kPointPoolObjectName.data());
        pool->remainingText = NewTestLabel("Remaining", font);
        finish = NewComponent<SpriteUI::UIButton>("Finish");
        // The label is a child of the button because FinishWhite and FinishGrey look for it among
        // the button's children.
        NewTestLabel("Finish label", font)->get_transform()->set_parent(finish->get_transform());
        panel = finish->get_gameObject()->AddComponent<Morrowcart::SupplyAllocationPanel>();
    }
    void TearDown() override
    {
        LifecycleTest::TearDown();
        // The slot is emptied last, so the tag manager is still in place while the base fixture
        // tears down.
        SetManagerInSlot(kTagManagerSlot, nullptr);
    }

    // A started row of the kind buying the amount a point.
    Morrowcart::SupplyAllocationRow* NewRow(int32_t kind, int32_t amount)
    {
        api::GameObject* rowObject = NewObject("Row");
        // The object stays inactive until its references, kind and amount are set, so nothing that
        // runs on activation meets a half-filled row.
        rowObject->SetActive(false);
        static_cast<GameObject*>(rowObject->GetCachedPtr())->SetTag(kSupplyRowTagNumber);
        auto* row = rowObject->AddComponent<Morrowcart::SupplyAllocationRow>();
        row->bar = NewComponent<SpriteUI::UIProgressBar>("Bar");
        row->plusButton = NewComponent<SpriteUI::UIButton>("Plus")->get_gameObject();
        row->minusButton = NewComponent<SpriteUI::UIButton>("Minus")->get_gameObject();
        row->valueText = NewTestLabel("Value", font);
        row->kind = kind;
        row->amount = amount;
        rowObject->SetActive(true);
        row->Start();
        return row;
    }
    static bool PlusEnabled(Morrowcart::SupplyAllocationRow* row)
    {
        // The row holds the button's game object, so the enabled state is read from the UIButton
        // component on it.
        return row->plusButton->GetComponent<SpriteUI::UIButton>()->get_InputEnabled();
    }
    static bool MinusEnabled(Morrowcart::SupplyAllocationRow* row)
    {
        return row->minusButton->GetComponent<SpriteUI::UIButton>()->get_InputEnabled();
    }
    bool FinishWhite()
    {
        // The comparison is exact: a colour still on its way to white would not count.
        const api::Color c = finish->GetComponentInChildren<SpriteUI::SpriteText>()->color;
        return c.r == 1.0f && c.g == 1.0f && c.b == 1.0f;
    }
    bool FinishGrey()
    {
        const api::Color c = finish->GetComponentInChildren<SpriteUI::SpriteText>()->color;
        return c.r == 0.5686275f && c.g == 0.5686275f && c.b == 0.5686275f;
    }

    api::TextAsset* font = nullptr;
    Morrowcart::PointPool* pool = nullptr;
    SpriteUI::UIButton* finish = nullptr;
    Morrowcart::SupplyAllocationPanel* panel = nullptr;
};

TEST_F(SupplyAllocationTest, ThePoolHoldsThePointsOfTheRunsLevel)
{
    struct Case
    {
        // Copied to RunMode. When true, the distance decides the points and the option does not:
        // {true, 4, 0} gives 18, where option 4 alone would give 4.
        bool endless;
        int32_t option;
        int32_t distance;
        int32_t points;
    };
    // Level 5 leaves the pool as it is (7); in the endless mode the level follows the distance.
    const Case cases[] = {{false, 1, 0, 18}, {false, 2, 0, 12}, {false, 3, 0, 8},    {false, 4, 0, 4},
                          {false, 5, 0, 7},  {true, 4, 0, 18},  {true, 1, 2500, 12}, {true, 1, 7000, 4}};
    for (const Case& c : cases)
    {
        Store::RunMode = c.endless;
        Store::StartOption = c.option;
        Store::StoreIntB = c.distance;
        // Both fields are set again for each case. The 7 shows when Start leaves max alone, and
        // the 3 used points show that the label holds what remains: 18 gives "15", and the
        // untouched 7 gives "4".
        pool->max = 7;
        pool->used = 3;
        pool->Start();
        pool->Update();
        EXPECT_EQ(pool->max, c.points) << c.option << " " << c.distance;
        EXPECT_EQ(Text(pool->remainingText->get_Text()), std::to_string(c.points - 3)) << c.option;
    }
}

TEST_F(SupplyAllocationTest, PointsMoveBetweenThePoolAndARowWhoseBarAndValueFollow)
{
    Store::StartOption = 1;
    pool->Start();
    Morrowcart::SupplyAllocationRow* row = NewRow(2, 25);
    // The test never assigns the row's pool, so this shows that Start found it.
    EXPECT_EQ(row->pool, pool);
    // The bar is (count + 0.1) / 10.1, so it is never quite empty: 0 points give 0.0099, 5 give
    // 5.1 / 10.1 = 0.505, and 10 give exactly 1.
    EXPECT_NEAR(row->bar->get_Value(), 0.00990099f, 1e-6f);
    // Minus at 0 does nothing.
    row->Minus();
    EXPECT_EQ(row->count, 0);
    EXPECT_EQ(pool->used, 0);
    for (int i = 0; i < 5; ++i)
        row->Plus();
    EXPECT_EQ(row->count, 5);
    EXPECT_EQ(pool->used, 5);
    EXPECT_NEAR(row->bar->get_Value(), 5.0f / 10.1f + 0.00990099f, 1e-6f);
    EXPECT_NEAR(row->bar->get_Value(), 0.50495046f, 1e-6f);
    // The label shows count times amount, 5 * 25 = 125, and not the points spent.
    EXPECT_EQ(Text(row->valueText->get_Text()), "125");
    row->Minus();
    EXPECT_EQ(row->count, 4);
    EXPECT_EQ(pool->used, 4);
    EXPECT_EQ(Text(row->valueText->get_Text()), "100");

    // Ten points are a row's most: its plus is disabled while the pool still has points.
    for (int i = 0; i < 8; ++i)
        row->Plus();
    // Twelve presses were asked for in all, 4 held plus 8 more, and the row stopped at 10. The
    // pool has 18 points, so 8 are left and the row's own limit is what disables its plus.
    row->Update();
    EXPECT_EQ(row->count, 10);
    EXPECT_EQ(pool->used, 10);
    EXPECT_NEAR(row->bar->get_Value(), 1.0f, 1e-6f);
    EXPECT_FALSE(PlusEnabled(row));
    EXPECT_TRUE(MinusEnabled(row));
}

TEST_F(SupplyAllocationTest, AFullPoolDisablesEveryPlusAndEnablesTheFinishInWhite)
{
    Store::StartOption = 3;
    pool->Start();
    // Eight points are fewer than the ten a row can take, so in this test the pool runs out before
    // the row is full.
    ASSERT_EQ(pool->max, 8);
    Morrowcart::SupplyAllocationRow* first = NewRow(2, 25);
    Morrowcart::SupplyAllocationRow* second = NewRow(9, 10);
    panel->Start();
    EXPECT_EQ(panel->pool, pool);
    // The pool is shared, so both rows need an Update after a change made through only one of
    // them; the panel needs its own for the finish button.
    first->Update();
    second->Update();
    panel->Update();
    EXPECT_TRUE(PlusEnabled(first));
    EXPECT_FALSE(MinusEnabled(first));
    EXPECT_FALSE(finish->get_InputEnabled());
    EXPECT_TRUE(FinishGrey());

    for (int i = 0; i < 8; ++i)
        first->Plus();
    first->Update();
    second->Update();
    panel->Update();
    EXPECT_EQ(pool->used, 8);
    EXPECT_EQ(Text(first->valueText->get_Text()), "200");
    EXPECT_FALSE(PlusEnabled(first));
    EXPECT_FALSE(PlusEnabled(second));
    EXPECT_TRUE(MinusEnabled(first));
    // The second row's minus stays disabled although the pool is full: it depends on the row's own
    // count, which is 0.
    EXPECT_FALSE(MinusEnabled(second));
    EXPECT_TRUE(finish->get_InputEnabled());
    EXPECT_TRUE(FinishWhite());
    // A ninth plus changes nothing.
    first->Plus();
    // The methods are called directly, past the disabled buttons, so Plus itself has to refuse
    // when the pool is empty.
    second->Plus();
    EXPECT_EQ(first->count, 8);
    EXPECT_EQ(second->count, 0);
    EXPECT_EQ(pool->used, 8);

    // A point given back: the pluses and the finish follow.
    first->Minus();
    // Giving back one point lowers used from 8 to 7, which is enough to enable both pluses and to
    // close the finish again.
    first->Update();
    second->Update();
    panel->Update();
    EXPECT_TRUE(PlusEnabled(first));
    EXPECT_TRUE(PlusEnabled(second));
    EXPECT_FALSE(finish->get_InputEnabled());
    EXPECT_TRUE(FinishGrey());
}

TEST_F(SupplyAllocationTest,
       FinishWritesTheRowsSuppliesAndTheLackFlagsSpendsThePendingRecordThenLoadsTheNextScene)
{
    InstallLoaderPrefab();
    Store::StartOption = 1;
    pool->Start();
    struct Case
    {
        int32_t step;
        std::string_view level;
        int32_t stepAfter;
        int32_t intBAfter;
    };
    // Both set-ups end with the allocation and travel follows, from the route's start.
    const Case cases[] = {{100, Morrowcart::SetupTexts::kTravelScene, 100, 0},
                          {1, Morrowcart::SetupTexts::kTravelScene, 15, 0}};
    for (const Case& c : cases)
    {
        // The starting values tell replacing from adding: Supply1 goes from 5 to 3, which is one
        // point of the oil row at 3 a point, and not to 8.
        Store::Supply1 = 5.0f;
        Store::Supply2 = 0;
        Store::Supply9 = 0;
        Store::Supply12 = 3;
        Store::StoreFlagC = true;
        Store::StoreFlagD = true;
        Store::ScriptedRun = true;
        Store::ScriptedStep = c.step;
        Store::StoreIntB = 40;
        // The set-up's pending end-of-run record, the practice's, left by the cart's confirm.
        Store::set_ResumeText(S("The cart rolls out of the yard."));
        Morrowcart::SceneController::CurrentLevelName = S("");
        // Each pass spends 8 + 1 + 1 = 10 of the 18 points. Without this reset the second pass
        // would have 8 left, all taken by the food row, and the oil row would get none.
        pool->used = 0;
        Morrowcart::SupplyAllocationRow* food = NewRow(2, 25);
        for (int i = 0; i < 8; ++i)
            food->Plus();
        Morrowcart::SupplyAllocationRow* oil = NewRow(1, 3);
        oil->Plus();
        // A row left at 0 points, so that Supply9 stays at 0.
        NewRow(9, 10);
        // A row of a kind without a counter changes nothing.
        NewRow(11, 10)->Plus();
        {
            ReportCapture reports;
            reports.IgnoreMode(kReportScriptLog, "the save and the load log their steps");
            // Finish is static and gets no panel or rows handed to it, so the rows must be active
            // and tagged when it runs.
            Morrowcart::SupplyAllocationPanel::Finish();
        }
        EXPECT_EQ(Store::Supply2, 200) << c.step;
        EXPECT_EQ(Store::Supply1, 3.0f) << c.step;
        EXPECT_EQ(Store::Supply9, 0) << c.step;
        // This supply goes from 3 to 10 although no row here has the kind 12.
        EXPECT_EQ(Store::Supply12, 10) << c.step;
        // Both flags start as true. With these supplies only StoreFlagD is cleared, and StoreFlagC
        // has to survive.
        EXPECT_FALSE(Store::StoreFlagD) << c.step;
        EXPECT_TRUE(Store::StoreFlagC) << c.step;
        // Step 1 moves on to 15, while step 100 stays as it is; the scripted run ends in both
        // cases.
        EXPECT_EQ(Store::ScriptedStep, c.stepAfter) << c.step;
        EXPECT_FALSE(Store::ScriptedRun) << c.step;
        EXPECT_EQ(Store::StoreIntB, c.intBAfter) << c.step;
        EXPECT_EQ(Text(Store::get_ResumeText()), "") << c.step;
        EXPECT_EQ(Text(Morrowcart::SceneController::CurrentLevelName), c.level) << c.step;
        // The rows of this pass are closed so that the next Finish does not find them by their tag
        // beside the new ones of the same kinds.
        ScriptingArrayOf<api::GameObject*>* rows = api::GameObject::FindGameObjectsWithTag(S("SupplyRow"));
        for (uint64_t i = 0; i < rows->length; ++i)
            (*rows)[i]->SetActive(false);
    }
}
} // namespace
} // namespace lifecycle_test
