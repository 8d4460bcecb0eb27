/*
 * Checks how a trading panel rolls, shows, accepts and rerolls a stack of offers, and how its
 * counters and figures follow the store. Offers sit in a list whose last element is the current
 * one; accepting it pays from the supply counters, and an emptied stack leads to the home panel.
 * The list is kept as long as offerKey equals the distance in StoreIntB, so tests either match the
 * key to hold their own offers or raise the distance to force a roll. Rolls draw on the global
 * random state, which the tests that depend on luck seed first.
 */
#include "Runtime/player/startup/GlobalRandomState.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "game/flow/EventPrompt.h"
#include "game/flow/OutcomeRoller.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/flow/TradeOffer.h"
#include "game/flow/TradingPanel.h"
#include "game/flow/TradingTexts.h"
#include "game/services/StubPlatformService.h"
#include "game/state/CategoryEntry.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/math/Color.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/SpriteFrame.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/sprites/UVAnimation.h"
#include "sprite_ui/support/KitArrays.h"
#include "support/EventPromptPrefab.h"
#include "support/ServicesFixture.h"
#include "support/SupplyCounters.h"
#include "support/TestFont.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

namespace
{
using Store = Morrowcart::GameStateStore;
namespace api = OxlenEngine;

// A trading panel with its labels and buttons (each button with a label child), three figures of six poses
// ("pose0" to "pose4" and the named pose), a switcher whose one panel is the home panel, and a saving store:
// every counter 0, the distance 100. The offer label has a camera, so no scene controller is asked.
class TradingPanelTest : public ServicesTest
{
protected:
    // The base fixture takes a step for building its image; these tests have nothing to add to it.
    TradingPanelTest() : ServicesTest([](script_runtime::ImageBuilder&) {}) {}

    void SetUp() override
    {
        ServicesTest::SetUp();
        auto* stub = script_runtime::New<Morrowcart::StubPlatformService>();
        Morrowcart::PlatformServices::service = AsPlatformService(stub);
        // The counters are static, so they are set to 0 before each test fills in what it needs.
        ClearSupplyCounters();
        Store::StoreIntB = 100;
        font = NewTestFontAsset("Font");
        panel = NewComponent<Morrowcart::TradingPanel>("Trading");
        panel->countersLabel = NewTestLabel("Counters", font);
        panel->offerLabel = NewTestLabel("Offer", font);
        panel->offerLabel->set_RenderCamera(panel);
        panel->remainingLabel = NewTestLabel("Remaining", font);
        panel->acceptButton = Button("Accept");
        panel->leaveButton = Button("Leave");
        panel->emptyNote = Button("Empty");
        panel->figures = Morrowcart::NewArray<SpriteUI::StateSpriteBase*>(3);
        for (uint64_t i = 0; i < 3; ++i)
            (*panel->figures)[i] = Figure();
        panel->switcher = NewComponent<Morrowcart::ScreenSwitcher>("Switcher");
        // The switcher's single entry holds the home object, so a test can tell by comparing
        // currentPanel with home whether the panel has been left.
        panel->switcher->entries = Morrowcart::NewArray<Morrowcart::PanelEntry*>(1);
        auto* entry = script_runtime::New<Morrowcart::PanelEntry>();
        home = script_runtime::New<api::GameObject>();
        home->ConstructWithName(S("MainPanel"));
        entry->panelObject = home;
        (*panel->switcher->entries)[0] = entry;
    }

    SpriteUI::UIButton* Button(const char* name)
    {
        auto* button = NewComponent<SpriteUI::UIButton>(name);
        // The label is stored as textChild, through which AcceptColour reads it, and is also made
        // a child of the button.
        button->textChild = NewTestLabel((std::string(name) + "Label").c_str(), font);
        button->textChild->get_transform()->set_parent(button->get_transform());
        return button;
    }
    static SpriteUI::StateSprite* Figure()
    {
        auto* gameObject = script_runtime::New<api::GameObject>();
        gameObject->ConstructWithName(S("Figure"));
        // The object stays off until its states are filled and goes on only afterwards, so the
        // sprite never becomes active with an empty or half-filled list.
        gameObject->SetActive(false);
        auto* sprite = gameObject->AddComponent<SpriteUI::StateSprite>();
        sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(6);
        for (size_t i = 0; i < 6; ++i)
        {
            auto* definition = script_runtime::New<SpriteUI::FrameAnimDef>();
            // Indices 0 to 4 become "pose0" to "pose4"; index 5 takes the named pose, which the
            // tests expect only when ToggleOption is on.
            definition->ConstructWithName(
                i < 5 ? S(("pose" + std::to_string(i)).c_str())
                      : Morrowcart::NewString(Morrowcart::TradingTexts::kPoseAnimation));
            definition->framesPerSecond = 10.0f;
            definition->frameObjects = SpriteUI::NewKitArray<SpriteUI::SpriteFrameObject*>(2);
            for (size_t f = 0; f < 2; ++f)
            {
                auto* frame = script_runtime::New<SpriteUI::SpriteFrameObject>();
                frame->ConstructDefault();
                (*definition->frameObjects)[f] = frame;
            }
            (*sprite->states)[i] = definition;
        }
        gameObject->SetActive(true);
        return sprite;
    }
    // An offer of 5 of kind 3 for the amount of kind 2.
    static Morrowcart::TradeOffer* Offer(int32_t payAmount)
    {
        auto* offer = script_runtime::New<Morrowcart::TradeOffer>();
        // The pay amount is part of the text, so the offer label tells which offer is on top:
        // Offer(30) reads "offer 30".
        offer->Text = Morrowcart::NewString("offer " + std::to_string(payAmount));
        offer->ReceiveKind = 3;
        offer->ReceiveAmount = 5;
        offer->PayKind = 2;
        offer->PayAmount = payAmount;
        return offer;
    }
    // The offers, the last one on top; rolled for the current distance.
    void Offers(std::initializer_list<int32_t> payAmounts)
    {
        // The list is filled in the order given and its last element is the current offer: {1, 2,
        // 3} shows "offer 3" first.
        panel->offers = script_runtime::New<ScriptingList<Morrowcart::TradeOffer*>>();
        for (int32_t amount : payAmounts)
            panel->offers->Add(Offer(amount));
        // Matching the key to the present distance makes RefreshOffers keep these offers. With
        // another key it would roll new ones over them.
        panel->offerKey = Store::StoreIntB;
    }
    bool AcceptEnabled() { return panel->acceptButton->get_InputEnabled(); }
    api::Color AcceptColour() { return panel->acceptButton->textChild->color; }
    std::string Label(SpriteUI::SpriteText* label) { return Text(label->get_Text()); }
    // Reads the name through the current animation, so it may be used only for a figure that has
    // been dealt a pose.
    std::string PoseOf(int index) { return Text((*panel->figures)[index]->GetCurAnim()->name); }

    api::TextAsset* font = nullptr;
    Morrowcart::TradingPanel* panel = nullptr;
    api::GameObject* home = nullptr;
};

TEST_F(TradingPanelTest, AnOfferThePlayerCannotPayIsGreyAndRefusedUntilEnoughIsHeld)
{
    // Twenty held against a price of thirty: the offer stays visible, but the button is off and
    // its label grey.
    Store::Supply2 = 20;
    Offers({30});
    panel->RefreshOffers();
    EXPECT_EQ(Label(panel->offerLabel), "offer 30");
    EXPECT_FALSE(panel->acceptButton->get_IsHidden());
    EXPECT_FALSE(AcceptEnabled());
    EXPECT_NEAR(AcceptColour().r, 145.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(AcceptColour().b, 145.0f / 255.0f, 1e-6f);

    // Called by name, accepting changes nothing and shows the offer again.
    panel->AcceptOffer();
    // A refused offer must stay on the stack and leave both counters as they were, so that it can
    // still be taken later.
    EXPECT_EQ(Store::Supply2, 20);
    EXPECT_EQ(Store::Supply3, 0);
    EXPECT_EQ(panel->offers->GetCount(), 1);

    // Exactly the price is enough. The panel is shown again because the button's state was worked
    // out for the old stock.
    Store::Supply2 = 30;
    panel->ShowCurrentOffer();
    EXPECT_TRUE(AcceptEnabled());
    EXPECT_EQ(AcceptColour().r, 1.0f);
    // The flag is raised first so that the check below proves the trade lowers it; left at false,
    // it would pass without any trade.
    Store::StoreFlagB = true;
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the game logs its steps; the test reads those it checks");
    panel->AcceptOffer();
    // The trade takes all 30 of kind 2 and adds the offer's 5 of kind 3 to an empty counter.
    EXPECT_EQ(Store::Supply2, 0);
    EXPECT_EQ(Store::Supply3, 5);
    EXPECT_FALSE(Store::StoreFlagB);
    // Without a tracker the goal step is left out after its getter's line.
    EXPECT_EQ(reports.Reports()[0].text, "No progress tracker in the scene");
}

TEST_F(TradingPanelTest, TheRemainingLabelCountsFurtherOffersAndTheLastAcceptedLeavesTheTradedOutState)
{
    Store::Supply2 = 100;
    Offers({1, 2, 3});
    panel->ShowCurrentOffer();
    // The label leaves out the offer on show: three on the stack read as 2 more, then 1 with a
    // suffix of its own, then an empty text.
    EXPECT_EQ(Label(panel->remainingLabel), "2" + std::string(Morrowcart::TradingTexts::kMoreSuffix));
    EXPECT_EQ(Text(panel->leaveButton->get_Text()), Morrowcart::TradingTexts::kLeaveCaptions[1]);
    EXPECT_TRUE(panel->emptyNote->get_IsHidden());
    ReportCapture reports;
    panel->AcceptOffer();
    EXPECT_EQ(Label(panel->offerLabel), "offer 2");
    EXPECT_EQ(Label(panel->remainingLabel), "1" + std::string(Morrowcart::TradingTexts::kOneMoreSuffix));
    panel->AcceptOffer();
    EXPECT_EQ(Label(panel->remainingLabel), "");
    // With the last offer on show the label is empty but not hidden; it is hidden only once the
    // stack has run out.
    EXPECT_FALSE(panel->remainingLabel->IsHidden());

    panel->AcceptOffer();
    // The three offers cost 3, 2 and 1 of kind 2, which takes 100 down to 94.
    EXPECT_EQ(Store::Supply2, 94);
    EXPECT_EQ(Label(panel->offerLabel), Morrowcart::TradingTexts::kTradedOut);
    EXPECT_TRUE(panel->acceptButton->get_IsHidden());
    EXPECT_TRUE(panel->remainingLabel->IsHidden());
    EXPECT_FALSE(panel->emptyNote->get_IsHidden());
    EXPECT_EQ(Text(panel->emptyNote->get_Text()), Morrowcart::TradingTexts::kEmptyNote);
    EXPECT_EQ(panel->emptyNote->textChild->characterSize, 40.0f);
    EXPECT_EQ(Text(panel->leaveButton->get_Text()), Morrowcart::TradingTexts::kLeaveCaptions[0]);
    // Taking the last offer does not leave the panel yet, so the player still gets to see the
    // traded-out text.
    EXPECT_EQ(panel->switcher->currentPanel, nullptr);

    // Only the next step on an empty stack shows the home panel; nothing is traded.
    panel->AcceptOffer();
    EXPECT_EQ(panel->switcher->currentPanel, home);
    EXPECT_EQ(Store::Supply2, 94);
    reports.IgnoreMode(kReportScriptLog, "the trade logs its offers and saves");
}

TEST_F(TradingPanelTest, RollsGiveNoneToThreeOffersByTheChancesAndThePickRaisesTheFloor)
{
    const struct
    {
        // The pairs sit on either side of each threshold, and a threshold belongs to the lower
        // count: 0.3 still gives no offer and 0.31 gives one, 0.9 gives two and 0.91 three.
        float roll;
        int32_t offers;
    } cases[] = {{0.0f, 0}, {0.3f, 0}, {0.31f, 1}, {0.7f, 1}, {0.71f, 2}, {0.9f, 2}, {0.91f, 3}, {1.0f, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(panel->OfferCount(c.roll), c.offers) << c.roll;

    EXPECT_EQ(Morrowcart::TradingPanel::OfferFloor(), 0.0f);
    auto* pick = script_runtime::New<Morrowcart::CategoryEntry>();
    pick->category = 4;
    pick->name = Morrowcart::NewString("Someone else");
    // The first pick has the right category but another name, and the floor stays 0. It is the
    // name that raises it to 0.2.
    Store::Pick4 = pick;
    EXPECT_EQ(Morrowcart::TradingPanel::OfferFloor(), 0.0f);
    pick->name = Morrowcart::NewString(Morrowcart::TradingTexts::kOfferFloorPick);
    EXPECT_EQ(Morrowcart::TradingPanel::OfferFloor(), 0.2f);
}

TEST_F(TradingPanelTest, ARerollRunsTheScenesSequenceAndRollsOnceThePromptHasEndedTheFrameAfterItStarts)
{
    // The prefab has to be in place before the first prompt is spawned.
    InstallEventPromptPrefab();
    api::GameObject* prompt = Morrowcart::SceneController::SpawnEventPrompt(4, 7);
    Morrowcart::EventPrompt* values = prompt->GetComponent<Morrowcart::EventPrompt>();
    EXPECT_EQ(values->valueA, 4);
    EXPECT_EQ(values->valueB, 7);
    EXPECT_TRUE(prompt->get_activeInHierarchy());
    EXPECT_TRUE(Morrowcart::SceneController::EventPromptOpen);
    // After two frames the prompt has ended by itself: the open flag is down and the object is
    // destroyed, which op_Implicit reports as false.
    RunFrames(2);
    EXPECT_FALSE(Morrowcart::SceneController::EventPromptOpen);
    EXPECT_FALSE(api::Object::op_Implicit(prompt));
    // A prompt removed before its frame, as a scene's unloading removes it, ends the sequence as well.
    api::Object::DestroyNow(Morrowcart::SceneController::SpawnEventPrompt(1, 3));
    // One frame is enough for the flag to drop here. If it stayed up after an early removal, a
    // reroll waiting for the prompt's end would never come.
    RunFrames(1);
    EXPECT_FALSE(Morrowcart::SceneController::EventPromptOpen);

    // The panel's frames are its Update, called by hand.
    panel->set_enabled(false);
    Offers({1});
    // The list object itself is compared, not its contents, because a fresh roll may give the same
    // number of offers or none.
    ScriptingList<Morrowcart::TradeOffer*>* before = panel->offers;
    panel->RequestReroll();
    EXPECT_TRUE(Morrowcart::SceneController::EventPromptOpen);
    RunFrames(1);
    panel->Update();
    // After one frame the prompt is still open, so Update must keep the old list and leave the
    // request pending. The roll comes with the Update after the second frame.
    EXPECT_EQ(panel->offers, before);
    EXPECT_TRUE(panel->refreshPending);
    RunFrames(1);
    panel->Update();
    EXPECT_FALSE(panel->refreshPending);
    EXPECT_NE(panel->offers, before);
}

TEST_F(TradingPanelTest, EnablingRollsOnlyWhenTheDistanceChangedAndDealsDistinctPoses)
{
    Store::Supply9 = 5;
    SeedGlobalRandomState(4);
    int rolled = 0;
    // A roll may give no offer at all, so the distance is raised until one does, at most 20 times.
    // Without the raise, RefreshOffers would keep the empty list.
    for (int attempt = 0; attempt < 20 && rolled == 0; ++attempt)
    {
        ++Store::StoreIntB;
        panel->RefreshOffers();
        rolled = panel->offers->GetCount();
    }
    ASSERT_GT(rolled, 0);
    EXPECT_EQ(panel->offerKey, Store::StoreIntB);
    ScriptingList<Morrowcart::TradeOffer*>* kept = panel->offers;
    // With rolled offers on the list, index rolled - 1 is the top one, whose text the label has to
    // show.
    Morrowcart::TradeOffer* top = (*kept)[rolled - 1];
    EXPECT_NE(top->PayKind, top->ReceiveKind);
    EXPECT_EQ(Label(panel->offerLabel), Text(top->Text));

    // The distance stands still here, so these calls deal new poses each time but must leave the
    // list alone, as the check after the loop shows. Three names in the set mean no two figures
    // share a pose.
    for (int again = 0; again < 10; ++again)
    {
        panel->RefreshOffers();
        std::set<std::string> poses = {PoseOf(0), PoseOf(1), PoseOf(2)};
        EXPECT_EQ(poses.size(), 3u);
        EXPECT_EQ(poses.count(std::string(Morrowcart::TradingTexts::kPoseAnimation)), 0u);
    }
    EXPECT_EQ(panel->offers, kept);
    ++Store::StoreIntB;
    panel->RefreshOffers();
    EXPECT_NE(panel->offers, kept);

    // With the option on, the second pose is the named one.
    Store::ToggleOption = true;
    // The named pose takes the place of "pose1" among the five on offer. Which figure gets it is
    // left to chance, so one hit on figure 0 in 30 deals is enough, while "pose1" must be absent
    // every time.
    bool named = false;
    for (int again = 0; again < 30; ++again)
    {
        panel->RefreshOffers();
        named = named || PoseOf(0) == Morrowcart::TradingTexts::kPoseAnimation;
        EXPECT_NE(PoseOf(0), "pose1");
    }
    EXPECT_TRUE(named);
}

TEST_F(TradingPanelTest, OnlyFiveFiguresGetPosesSoASixthDoesNotWaitForeverForAFreeOne)
{
    // One figure more than there are poses to deal. As no two figures share a pose, a search for a
    // free one for the sixth could not end.
    panel->figures = Morrowcart::NewArray<SpriteUI::StateSpriteBase*>(6);
    for (uint64_t i = 0; i < 6; ++i)
        (*panel->figures)[i] = Figure();
    panel->DealPoses();
    std::set<std::string> poses;
    for (int i = 0; i < 5; ++i)
        poses.insert(PoseOf(i));
    EXPECT_EQ(poses.size(), 5u);
    // The sixth figure is left without an animation, so the animation itself is checked and not
    // its name through PoseOf.
    EXPECT_EQ((*panel->figures)[5]->GetCurAnim(), nullptr);
}

TEST_F(TradingPanelTest, NoOfferShowsTheNoOfferTextWhichTheEmptyStateKeeps)
{
    SeedGlobalRandomState(9);
    for (int attempt = 0; attempt < 40; ++attempt)
    {
        // Each try needs a new distance to roll again; the loop stops at the first roll without
        // offers, and the assertion after it fails if 40 tries bring none.
        ++Store::StoreIntB;
        panel->RefreshOffers();
        if (panel->offers->GetCount() == 0)
            break;
    }
    ASSERT_EQ(panel->offers->GetCount(), 0);
    // An empty roll has a text of its own, apart from the traded-out text that follows the last
    // accepted offer.
    EXPECT_EQ(Label(panel->offerLabel), Morrowcart::TradingTexts::kNoOffer);
    EXPECT_TRUE(panel->acceptButton->get_IsHidden());
}

TEST_F(TradingPanelTest, TheCountersShowTheNineKindsInOrderWithTheEmptyOnesTagged)
{
    Store::Supply1 = 12.5f;
    Store::Supply12 = 3;
    Store::Supply9 = 40;
    panel->ShowCounters();
    const std::string white = Text(api::Color{1.0f, 1.0f, 1.0f, 1.0f}.ToString());
    // Empty kinds are told apart by the colour tag before their number, so the tag is built from
    // the same colour the panel should use.
    const std::string empty =
        Text(api::Color{126.0f / 255.0f, 57.0f / 255.0f, 82.0f / 255.0f, 1.0f}.ToString());
    const std::string s(Morrowcart::TradingTexts::kCounterSeparator);
    // Kinds 1 and 12 come first and kind 9 last, with the six empty kinds between them.
    EXPECT_EQ(Label(panel->countersLabel), white + "12.5" + s + white + "3" + s + empty + "0" + s + empty +
                                               "0" + s + empty + "0" + s + empty + "0" + s + empty + "0" + s +
                                               empty + "0" + s + white + "40");
    // The panel's frame keeps them current.
    Store::Supply2 = 7;
    panel->Update();
    // Looks for the tagged number anywhere in the text: ShowCounters is not called again, so the 7
    // can only come from Update.
    EXPECT_NE(Label(panel->countersLabel).find(white + "7"), std::string::npos);
}

TEST_F(TradingPanelTest, TheReceiveKindGoesToWhatIsLackingAndThePaidKindDiffers)
{
    // The seed makes the counts below repeatable, although they are checked against ranges.
    SeedGlobalRandomState(21);
    // Everything held but kind 8: kind 8 or, half the time, a random kind.
    for (int32_t kind : {1, 2, 3, 5, 6, 7, 9, 12})
        SetSupplyCounter(kind, 10);
    int eights = 0;
    for (int i = 0; i < 400; ++i)
        eights += Morrowcart::TradeOffer::PickReceiveKind() == 8 ? 1 : 0;
    // Half the picks go straight to kind 8 and the other half spread over nine kinds, so its share
    // is 1/2 + 1/18 = 5/9, or about 222 of 400. The bounds are 200 and 266.
    EXPECT_GT(eights, 400 / 2);
    EXPECT_LT(eights, 400 * 2 / 3);
    // Kind 7 lacking but covered by the pick of category 2: never a preferred kind.
    Store::Supply8 = 10;
    Store::Supply7 = 0;
    auto* pick = script_runtime::New<Morrowcart::CategoryEntry>();
    pick->name = Morrowcart::NewString(Morrowcart::TradingTexts::kKind7Pick);
    Store::Pick2 = pick;
    int sevens = 0;
    for (int i = 0; i < 900; ++i)
        sevens += Morrowcart::TradeOffer::PickReceiveKind() == 7 ? 1 : 0;
    // An even draw gives kind 7 about 100 of 900 picks, and 40 more are allowed for chance. Were
    // it preferred as kind 8 was above, it would come to about 500.
    EXPECT_LT(sevens, 900 / 9 + 40);
    // Every sentence of the four openings reads whole: a quote it opens is closed, and none closes unopened.
    std::set<std::string_view> openings;
    // Fifty offers are built so that each opening turns up at least once. The set keeps one entry
    // per opening, and its size must equal the number of openings in the end.
    for (int i = 0; i < 50; ++i)
    {
        auto* offer = script_runtime::New<Morrowcart::TradeOffer>();
        offer->Construct();
        EXPECT_NE(offer->PayKind, offer->ReceiveKind);
        const std::string text = Text(offer->Text);
        EXPECT_GT(text.size(), 10u);
        // An even number of quote marks is what closed pairs come to; the text is printed on
        // failure to show which sentence broke.
        EXPECT_EQ(std::count(text.begin(), text.end(), '"') % 2, 0) << text;
        for (const std::string_view opening : Morrowcart::TradingTexts::kOpenings)
            if (text.starts_with(opening))
                openings.insert(opening);
    }
    EXPECT_EQ(openings.size(), std::size(Morrowcart::TradingTexts::kOpenings));
}
} // namespace
