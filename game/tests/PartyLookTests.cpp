/*
 * Checks the panels that turn the stored stage and picks into sprite animations, bars and icons,
 * and the animator that follows the run's state. The fixture supplies five sprites and a stage
 * index; the tests put entries into the store's pick slots, enable a component and read back what
 * its sprites show. Components that read their fields on enable are added to inactive objects,
 * filled in, and then activated. Most sprites have a frame rate of 0, so a frame number changes
 * only when the code sets it.
 */
#include "game/flow/RunController.h"
#include "game/screens/PartyLook.h"
#include "game/screens/PartyLookTexts.h"
#include "game/state/CategoryEntry.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UIProgressBar.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/sprites/UVAnimation.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/LifecycleFixture.h"
#include "support/SetupScreenSprites.h"
#include "support/TestFont.h"

#include <string>

namespace lifecycle_test
{
namespace
{
using Store = Morrowcart::GameStateStore;

// The look's five sprites, each with six still animations "0" to "5" of four frames; the store's stage
// index 3.
class PartyLookTest : public LifecycleTest
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        Store::StageIndex = 3;
        for (SpriteUI::StateSprite*& sprite : sprites)
            sprite = NewNamedAnimationSprite("Look", {"0", "1", "2", "3", "4", "5"}, 0.0f);
    }
    // A template because both panel types carry the same sprite fields without the test needing a
    // common base. The order here is the order in which Looks prints them.
    template <typename Panel> void GiveSprites(Panel& panel)
    {
        panel.stageSprite = sprites[0];
        panel.layerA = sprites[1];
        panel.layerB = sprites[2];
        panel.layerC = sprites[3];
        panel.layerD = sprites[4];
    }
    // The detail popup's name label shows the entry's text and its text label shows the entry's
    // name, so the two strings are kept different.
    static Morrowcart::CategoryEntry* Entry(int32_t category, std::string_view text, int32_t frame = 0)
    {
        auto* entry = script_runtime::New<Morrowcart::CategoryEntry>();
        entry->category = category;
        entry->text = S(std::string(text));
        entry->name = S(std::string(text) + " described");
        entry->frame = frame;
        return entry;
    }
    // A sprite's animation and frame as "<animation>/<frame>".
    static std::string Look(SpriteUI::StateSprite* sprite)
    {
        // A sprite that has not played anything yet has no current animation and is written as
        // "-".
        SpriteUI::UVAnimation* animation = sprite->GetCurAnim();
        return animation == nullptr
                   ? "-"
                   : CurrentAnimationName(sprite) + "/" + std::to_string(animation->get_CurrentFrame());
    }
    // Each sprite is followed by a space, so the expected strings end with one too.
    std::string Looks() const
    {
        std::string shown;
        for (SpriteUI::StateSprite* sprite : sprites)
            shown += Look(sprite) + " ";
        return shown;
    }

    SpriteUI::StateSprite* sprites[5] = {};
};

TEST_F(PartyLookTest, TheRoutineWaitsAFrameThenShowsTheStageAndEachLayersPickByItsTable)
{
    // Layer A a listed pick, B an unlisted one, C and D none; pick 3 is never looked at.
    Store::Pick1 = Entry(1, Morrowcart::PartyLookTexts::kTableA[1]);
    // Pick 1 feeds layer A and pick 0 feeds layer B; the numbers do not follow the order of the
    // layers.
    Store::Pick0 = Entry(0, "Not listed");
    Store::Pick3 = Entry(3, Morrowcart::PartyLookTexts::kTableB[2]);
    auto* panel = NewComponent<Morrowcart::PartyLookPanel>("Look");
    GiveSprites(*panel);
    // The routine is stepped by hand, so the state before and after its one-frame wait can be read
    // separately.
    script_runtime::ScriptEnumerator* routine = panel->MakePartyLookRoutine().GetEnumerator();
    ASSERT_TRUE(routine->MoveNext());
    EXPECT_EQ(Looks(), "- - - - - ");
    EXPECT_FALSE(routine->MoveNext());
    // The stage sprite plays animation 3. Layer A found its pick at table index 1, hence animation
    // 2. An unlisted pick gives animation 0 but still frame 3, which tells it apart from a layer
    // with no pick at 0/0.
    EXPECT_EQ(Looks(), "3/0 2/3 0/3 0/0 0/0 ");
    // The number is the table index plus one, so index 1 gives 2 and index 4 gives 5, leaving 0
    // for no pick. The first argument chooses the table: 0 is A and 3 is D.
    EXPECT_EQ(Morrowcart::PartyLookNumber(0, Store::Pick1), 2);
    EXPECT_EQ(Morrowcart::PartyLookNumber(3, Entry(4, Morrowcart::PartyLookTexts::kTableD[4])), 5);
    EXPECT_EQ(Morrowcart::PartyLookNumber(1, nullptr), 0);
}

TEST_F(PartyLookTest, TheLookPanelSetsItsBarsByTheStageValuesAndItsSpritesAtHeight78)
{
    struct Case
    {
        int32_t stage;
        bool endless;
        float bars[3];
    } cases[] = {
        {0, false, {0.0f, 0.0f, 1.0f}}, {2, true, {0.8f, 0.4f, 1.0f}}, {5, false, {0.0f, 0.6f, 1.0f}}};
    for (const Case& c : cases)
    {
        Store::StageIndex = c.stage;
        Store::RunMode = c.endless;
        api::GameObject* panelObject = NewObject("Look Panel");
        // Enabling the panel starts its work, so the object stays inactive until the sprites,
        // objects and bars are assigned.
        panelObject->SetActive(false);
        auto* panel = panelObject->AddComponent<Morrowcart::PartyLookPanel>();
        GiveSprites(*panel);
        panel->startObject = NewObject("Start");
        // Both objects start hidden, so finding one active proves that the panel showed it. The
        // start object must stay hidden in an endless run.
        panel->startObject->SetActive(false);
        panel->extraObject = NewObject("Extra");
        panel->extraObject->SetActive(false);
        // Looping over the addresses of the fields lets one statement fill all three bars.
        for (SpriteUI::UIProgressBar** bar : {&panel->barA, &panel->barB, &panel->barC})
            *bar = NewComponent<SpriteUI::UIProgressBar>("Bar");
        sprites[2]->get_transform()->set_position({5.0f, 10.0f, 7.0f});
        panelObject->SetActive(true);
        // The look's routine waits a frame before it sets the sprites, so a single frame might not
        // be enough.
        RunFrames(2);
        EXPECT_EQ(panel->startObject->get_activeSelf(), !c.endless) << c.stage;
        EXPECT_TRUE(panel->extraObject->get_activeSelf());
        EXPECT_FLOAT_EQ(panel->barA->get_Value(), c.bars[0]) << c.stage;
        EXPECT_FLOAT_EQ(panel->barB->get_Value(), c.bars[1]) << c.stage;
        EXPECT_FLOAT_EQ(panel->barC->get_Value(), c.bars[2]) << c.stage;
        // The height of 10 is replaced by 78, while x and z keep the values given above.
        const api::Vector3 placed = sprites[2]->get_transform()->get_position();
        EXPECT_EQ(placed.x, 5.0f);
        EXPECT_EQ(placed.y, 78.0f);
        EXPECT_EQ(placed.z, 7.0f);
        EXPECT_EQ(Look(sprites[0]), std::to_string(c.stage) + "/0");
    }
}

TEST_F(PartyLookTest, ThePicksPanelFillsItsSlotsFromThePicksAndShowsTheOneTapped)
{
    ReportCapture reports;
    reports.Ignore("which is not a Oxlen engine type",
                   "the icons' copies ask for mesh classes the test lacks");
    // The two frames differ from each other and from the default 0, so an icon showing the wrong
    // entry or none is noticed.
    Store::Pick0 = Entry(0, "Salt", 2);
    Store::Pick4 = Entry(4, "Dog", 1);
    api::GameObject* panelObject = NewObject("Picks");
    panelObject->SetActive(false);
    auto* panel = panelObject->AddComponent<Morrowcart::PartyPicksPanel>();
    GiveSprites(*panel);
    panel->detailPopup = NewObject("Detail");
    api::TextAsset* font = NewTestFontAsset("Font");
    panel->detailNameLabel = NewTestLabel("Name", font);
    panel->detailTextLabel = NewTestLabel("Text", font);
    panel->iconPrefab = NewNamedAnimationSprite("Icon", {"Picks"}, 0.0f)->get_gameObject();
    panel->slotButtons = Morrowcart::NewArray<SpriteUI::SpriteControlBase*>(5);
    for (uint64_t slot = 0; slot < 5; ++slot)
        (*panel->slotButtons)[slot] = NewComponent<SpriteUI::UIButton>("Slot");
    panel->detailIconZ = -3.0f;
    panelObject->SetActive(true);
    RunFrames(2);
    ASSERT_NE(panel->slotIcons, nullptr);
    EXPECT_FALSE(panel->detailPopup->get_activeSelf());
    EXPECT_EQ(panel->detailIcon->get_transform()->get_parent(), panel->detailPopup->get_transform());
    // Slots in the order of picks 1, 0, 2, 3, 4: the second and the fifth hold picks.
    std::string enabled;
    for (uint64_t slot = 0; slot < 5; ++slot)
        enabled += (*panel->slotButtons)[slot]->get_InputEnabled() ? "+" : "-";
    // Pick 0 sits in the second slot and pick 4 in the fifth; buttons of empty slots take no
    // input.
    EXPECT_EQ(enabled, "-+--+");
    EXPECT_EQ((*panel->slotIcons)[1]->GetCurAnim()->get_CurrentFrame(), 2);
    EXPECT_EQ((*panel->slotIcons)[4]->GetCurAnim()->get_CurrentFrame(), 1);
    // The look's routine ran with the panel's enable.
    EXPECT_EQ(Look(sprites[2]), "1/3");

    panel->ShowPick4Detail();
    EXPECT_TRUE(panel->detailPopup->get_activeSelf());
    EXPECT_EQ(Text(panel->detailNameLabel->get_Text()), "Dog");
    EXPECT_EQ(Text(panel->detailTextLabel->get_Text()), "Dog described");
    EXPECT_EQ(panel->detailIcon->GetCurAnim()->get_CurrentFrame(), 1);
    // Pick 1 is empty, so asking for its detail closes the popup that pick 4 opened.
    panel->ShowPick1Detail();
    EXPECT_FALSE(panel->detailPopup->get_activeSelf());
}

TEST_F(PartyLookTest, TheStageAnimatorPlaysWhileTheRunWaitsAndPausesOtherwise)
{
    Morrowcart::RunController::instance = script_runtime::New<Morrowcart::RunController>();
    Morrowcart::RunController::instance->state = 0;
    // A running animation: ten frames a second.
    sprites[0] = NewNamedAnimationSprite("Animated", {"0", "1", "2", "3", "4", "5"});
    api::GameObject* animated = sprites[0]->get_gameObject();
    // Inactive while the component is added, so the animator starts with the activation below,
    // after the stage index and run state are set.
    animated->SetActive(false);
    auto* animator = animated->AddComponent<Morrowcart::StageAnimator>();
    animated->SetActive(true);
    RunFrames(1);
    // The test does not assign this field: the animator finds the sprite on its own object.
    EXPECT_EQ(animator->sprite, sprites[0]);
    EXPECT_EQ(CurrentAnimationName(sprites[0]), "3");
    // State 0 pauses the animation, state 2 lets it play and state 3 pauses it again. Each change
    // needs a frame to be noticed.
    EXPECT_FALSE(sprites[0]->get_IsAnimating());
    Morrowcart::RunController::instance->state = 2;
    RunFrames(1);
    EXPECT_TRUE(sprites[0]->get_IsAnimating());
    Morrowcart::RunController::instance->state = 3;
    RunFrames(1);
    EXPECT_FALSE(sprites[0]->get_IsAnimating());
    // The instance is static and would outlive this test, so it is given up here.
    Morrowcart::RunController::instance = nullptr;
}
} // namespace
} // namespace lifecycle_test
