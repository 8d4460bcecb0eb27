/*
 * Checks the two destination offers of the route screen: how they are rolled, saved, restored,
 * shown, accepted and shared. State passes from one screen to the next through the static store
 * and two saved texts, one for the offers and one for the leg picks. Most tests therefore write or
 * clear the offers text, build a FreshScreen and call Start, which restores offers it can read and
 * rolls new ones otherwise. Where chance matters the random generator is seeded first, so that a
 * run can be repeated.
 */
#include "Runtime/Mono/ScriptingBindings.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/RouteChoiceTexts.h"
#include "game/state/SceneNames.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "support/RouteScreenFixture.h"
#include "support/ToggleListFill.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;

// The recording native is a plain function without a context argument, so its results go to this
// static list. It outlives a test, which is why the sharing test clears it first.
std::vector<std::string>& OpenedLinks()
{
    static std::vector<std::string> links;
    return links;
}

void RecordOpen(BindingString url)
{
    OpenedLinks().push_back(BindingString::ToUtf8(url).c_str());
}

// The slots keep what they resolved; the recording native must not outlive the test.
void ResetBindingSlots()
{
    // A null function makes a slot resolve its native again at the next call. The reset is
    // therefore needed before the recording native is registered, or a slot resolved earlier would
    // bypass it, and once more after use.
    for (std::span<api::NamedBindingSlot> table : api::AllBindingSlotTables())
        for (api::NamedBindingSlot& slot : table)
            slot.slot.function = nullptr;
}

// The route screen in the endless mode, on the route's one entry.
class DestinationOfferTest : public RouteScreenSupport::RouteScreenTest
{
protected:
    void SetUp() override
    {
        RouteScreenSupport::RouteScreenTest::SetUp();
        AddEntry("Camp", 0, {});
        RouteScreenSupport::Store::RunMode = true;
    }

    // Stands for entering the route screen again: the component is new, but it writes to the same
    // fixture labels and reads the same saved texts as the screens before it.
    Morrowcart::PlayScreen* FreshScreen()
    {
        auto* fresh = NewComponent<Morrowcart::PlayScreen>("Route");
        FillScreen(fresh);
        return fresh;
    }
};

TEST(OfferDistanceRangeTest, TheRangeFollowsTheLevelAndTheShortRangeToggle)
{
    struct Case
    {
        int32_t level;
        bool shortRange;
        Morrowcart::OfferRange range;
    };
    // From level 1 to level 3 the low end rises by 100 and the high end by 200. The short range
    // takes 50 off the low end and 100 off the high end, as in 150 to 500 becoming 100 to 400.
    const Case cases[] = {
        {1, false, {150, 500}}, {1, true, {100, 400}}, {3, false, {250, 700}}, {3, true, {200, 600}}};
    for (const Case& c : cases)
    {
        const Morrowcart::OfferRange range = Morrowcart::OfferDistanceRange(c.level, c.shortRange);
        EXPECT_EQ(range.low, c.range.low) << c.level << c.shortRange;
        EXPECT_EQ(range.high, c.range.high) << c.level << c.shortRange;
    }
}

TEST(EscapeDataTextTest, EveryByteButTheUnreservedOnesIsPercentEncoded)
{
    // Encoding works on UTF-8 bytes, so one accented letter gives two escapes, C3 and A9. Besides
    // letters, digits and ~-_. the marks !*'() also stay as they are, while the percent sign
    // itself becomes %25.
    const std::pair<const char*, const char*> cases[] = {
        {"a b&\xC3\xA9~-_.A9", "a%20b%26%C3%A9~-_.A9"},
        {"Zo\xC3\xAB", "Zo%C3%AB"},
        {"!*'()", "!*'()"},
        {"%/?#+=", "%25%2F%3F%23%2B%3D"},
        {"", ""},
    };
    for (const auto& [text, escaped] : cases)
        EXPECT_EQ(Morrowcart::EscapeDataText(text), escaped) << text;
}

TEST_F(DestinationOfferTest, DrawnDistancesFollowTheRunLevelAndShorteningTakesFifty)
{
    struct Case
    {
        int32_t travelled;
        int32_t low;
        int32_t high;
    };
    // Distance travelled sets the level here: 0 gives the level 1 range, while 4001 and 6000 both
    // give the level 3 range.
    for (const Case c : {Case{0, 150, 500}, Case{4001, 250, 700}, Case{6000, 250, 700}})
    {
        SCOPED_TRACE(c.travelled);
        RouteScreenSupport::Store::StoreIntB = c.travelled;
        SeedGlobalRandomState(11);
        bool sawShortened = false;
        for (int round = 0; round < 60; ++round)
        {
            // Without clearing the saved offers, every round after the first would restore the
            // same pair instead of rolling.
            StoreText(Morrowcart::RouteScreenTexts::kOffersKeyPrefix, "");
            Morrowcart::PlayScreen* offers = FreshScreen();
            offers->Start();
            for (uint64_t i = 0; i < 2; ++i)
            {
                const bool shortened = (*offers->offerShortened)[i];
                // A shortened offer keeps its distance with 50 already taken off, so a draw of 180
                // is stored as 130 and may lie below the range. Adding the 50 back recovers the
                // draw, which includes the low end but not the high end.
                const int32_t drawn = (*offers->offerDistance)[i] + (shortened ? 50 : 0);
                sawShortened = sawShortened || shortened;
                EXPECT_GE(drawn, c.low);
                EXPECT_LT(drawn, c.high);
            }
        }
        // Makes sure the correction by 50 was used at least once; otherwise the range checks would
        // prove nothing about shortened offers.
        EXPECT_TRUE(sawShortened);
    }
}

TEST_F(DestinationOfferTest, TheLastOffersKindFlagBiasesHowOftenAnOfferUsesItsCategory)
{
    // The bias works against repetition: after an offer that used its category about a fifth of
    // the new ones do, after one that did not about four fifths.
    for (const auto& [lastKind, share] : {std::pair{true, 0.2}, std::pair{false, 0.8}})
    {
        SCOPED_TRACE(lastKind);
        RouteScreenSupport::Store::ScheduledFlag = lastKind;
        SeedGlobalRandomState(21);
        int usesCategory = 0;
        constexpr int kRounds = 200;
        for (int round = 0; round < kRounds; ++round)
        {
            StoreText(Morrowcart::RouteScreenTexts::kOffersKeyPrefix, "");
            Morrowcart::PlayScreen* offers = FreshScreen();
            offers->BuildOffers();
            usesCategory +=
                ((*offers->offerUsesCategory)[0] ? 1 : 0) + ((*offers->offerUsesCategory)[1] ? 1 : 0);
        }
        // 200 rounds of two offers give 400 samples. For independent draws at 0.2 or 0.8 the
        // standard deviation is 0.02, so 0.07 leaves room for chance yet keeps the two shares well
        // apart.
        EXPECT_NEAR(static_cast<double>(usesCategory) / (2.0 * kRounds), share, 0.07);
    }
}

TEST_F(DestinationOfferTest, ARolledStayIsSavedAndARestoredStayShowsTheSavedNamesWithoutDrawing)
{
    SeedGlobalRandomState(4);
    screen->Start();
    const std::string first = Label(offerName0);
    const std::string second = Label(offerName1);
    EXPECT_FALSE(first.empty());
    const std::string saved = Saved(Morrowcart::RouteScreenTexts::kOffersKeyPrefix);
    // Eight fields: for each offer its category flag, distance and shortened flag, then the two
    // names.
    EXPECT_EQ(Morrowcart::SeparatedFields(saved, Morrowcart::RouteScreenTexts::kFieldSeparator).size(), 8u);
    EXPECT_NE(Saved(Morrowcart::RouteScreenTexts::kLegPicksKeyPrefix), "");

    // Blank labels and a missing word list leave the saved text as the only source for the names,
    // so a screen that rolled again could not pass.
    offerName0->set_Text(S(""));
    offerName1->set_Text(S(""));
    Morrowcart::NameGenerator::Words = nullptr;
    Morrowcart::PlayScreen* restored = FreshScreen();
    EXPECT_TRUE(DrawsNothing([&] { restored->Start(); }));
    EXPECT_EQ(Label(offerName0), first);
    EXPECT_EQ(Label(offerName1), second);
    EXPECT_EQ(Saved(Morrowcart::RouteScreenTexts::kOffersKeyPrefix), saved);
}

TEST_F(DestinationOfferTest, SavedOffersShowTheirDetailsAndACorruptFieldRollsNewOffers)
{
    reports->Ignore("A saved offer field does not read: new offers", "the corrupt field rolls new offers");
    // The first offer uses its category and shows the first pick, Salt; the second does not and
    // shows the fourth, Fairs. Wolves and Rope belong to the choices not taken and must not
    // appear. The flags are written in mixed case because reading them ignores case.
    StoreText(Morrowcart::RouteScreenTexts::kLegPicksKeyPrefix, "Salt|Wolves|Rope|Fairs|");
    StoreText(Morrowcart::RouteScreenTexts::kOffersKeyPrefix,
              "true|320|False|FALSE|180|TRUE|Harrowgate|Lune|");
    screen->Start();
    EXPECT_EQ(Label(offerName0), "Harrowgate");
    EXPECT_EQ(Label(offerInfo0), "320 miles\nWanted there: Salt");
    EXPECT_EQ(Label(offerInfo1), "180 miles\nKnown for: Fairs" +
                                     Morrowcart::GreenNote(Morrowcart::RouteScreenTexts::kHighlightNote));

    // Only the first field is bad, yet the whole text is dropped: a half-restored pair would mix
    // old and new offers.
    StoreText(Morrowcart::RouteScreenTexts::kOffersKeyPrefix,
              "maybe|320|False|False|180|True|Harrowgate|Lune|");
    Morrowcart::PlayScreen* corrupt = FreshScreen();
    corrupt->Start();
    EXPECT_NE(Label(offerName0), "Harrowgate");
    // The new roll must also replace the corrupt text, or the next screen would roll once more.
    // Reading it back has to give what the labels and the screen's own arrays hold.
    const Morrowcart::OfferFields saved = Morrowcart::ReadOfferFields(
        Saved(Morrowcart::RouteScreenTexts::kOffersKeyPrefix), Morrowcart::RouteScreenTexts::kFieldSeparator);
    EXPECT_FALSE(saved.unreadable);
    EXPECT_EQ(saved.name[0], Label(offerName0));
    EXPECT_EQ(saved.distance[1], (*corrupt->offerDistance)[1]);
}

TEST_F(DestinationOfferTest, TheOffersTextReadsByPositionAndLogsANinthField)
{
    ScriptingArrayOf<bool>* uses = nullptr;
    ScriptingArrayOf<int32_t>* distance = nullptr;
    ScriptingArrayOf<bool>* shortened = nullptr;
    ScriptingArrayOf<ScriptingString*>* names = nullptr;
    ReportCapture capture;
    capture.Ignore("A saved route choice holds a field too many", "the ninth field, counted below");
    capture.Ignore("which is not a Oxlen engine type", "the game's test image has no mesh classes");
    capture.Ignore(std::string(Morrowcart::RouteScreenTexts::kReadOffersLog),
                   "the parser logs the text it reads");
    // Ten fields for eight places: the surplus does not make the parse fail, and a negative
    // distance is taken as it stands. Only the ninth field is logged, so the tenth adds no second
    // error.
    EXPECT_TRUE(Morrowcart::PlayScreen::ParseOffers(S("True|250|true|False|-40|False|A|B|extra|tail"), uses,
                                                    distance, shortened, names));
    EXPECT_TRUE((*uses)[0]);
    EXPECT_FALSE((*uses)[1]);
    EXPECT_EQ((*distance)[0], 250);
    EXPECT_EQ((*distance)[1], -40);
    EXPECT_TRUE((*shortened)[0]);
    EXPECT_EQ(Text((*names)[1]), "B");
    size_t errors = 0;
    for (const ReportCapture::Report& report : capture.Reports())
        errors += report.text.find(Morrowcart::RouteScreenTexts::kExtraFieldLog) != std::string::npos ? 1 : 0;
    EXPECT_EQ(errors, 1u);

    // The parse stops at the unreadable distance and returns false, but the out arrays are still
    // set: the flag before it is kept, and the distance reads 0, not the 250 of the earlier call.
    // Callers must go by the result, not by the arrays.
    EXPECT_FALSE(Morrowcart::PlayScreen::ParseOffers(S("True|2x0|"), uses, distance, shortened, names));
    EXPECT_TRUE((*uses)[0]);
    EXPECT_EQ((*distance)[0], 0);
}

TEST_F(DestinationOfferTest, OnlyASecondAcceptanceOrLaterRollsTheEventThatMayEndTheRun)
{
    for (const int32_t passedBefore : {0, 1})
    {
        SCOPED_TRACE(passedBefore);
        int ended = 0;
        for (uint32_t seed = 1; seed <= 30; ++seed)
        {
            // The history holds the numbers 0 up to passedBefore less one, so the accept below has
            // to append passedBefore itself.
            RouteScreenSupport::Store::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
            for (int32_t i = 0; i < passedBefore; ++i)
                RouteScreenSupport::Store::EntryHistory->Add(i);
            RouteScreenSupport::Store::OutcomeRecord = nullptr;
            RouteScreenSupport::Store::ScheduledAt = 0;
            // Readable saved offers let Start restore instead of rolling, so the two names and
            // distances are the same for every seed.
            StoreText(Morrowcart::RouteScreenTexts::kOffersKeyPrefix,
                      "True|320|False|False|180|True|Harrowgate|Lune|");
            Morrowcart::PlayScreen* offers = FreshScreen();
            offers->Start();
            // Seeded after Start so that the seed alone decides the rolls made by AcceptOffer.
            SeedGlobalRandomState(seed);
            offers->AcceptOffer(0);
            EXPECT_EQ(RouteScreenSupport::Store::TurnState, 4);
            ASSERT_EQ(RouteScreenSupport::Store::EntryHistory->GetCount(), passedBefore + 1);
            EXPECT_EQ((*RouteScreenSupport::Store::EntryHistory)[passedBefore], passedBefore);
            EXPECT_TRUE(RouteScreenSupport::Store::ScheduledFlag);
            // Accepting clears both saved texts; if they stayed, the next stop would restore the
            // offers of this one.
            EXPECT_EQ(Saved(Morrowcart::RouteScreenTexts::kOffersKeyPrefix), "");
            EXPECT_EQ(Saved(Morrowcart::RouteScreenTexts::kLegPicksKeyPrefix), "");
            // An outcome record means that the event ended the run. Its kind must then be 12, and
            // the accept has still done everything checked above.
            if (RouteScreenSupport::Store::OutcomeRecord != nullptr)
            {
                EXPECT_EQ(RouteScreenSupport::Store::OutcomeRecord->Kind, 12);
                ++ended;
            }
        }
        // Over 30 seeds a first acceptance may never end the run, while a second must do so at
        // least once, which also shows that the roll is reached.
        if (passedBefore == 0)
            EXPECT_EQ(ended, 0);
        else
            EXPECT_GT(ended, 0);
    }
}
// The offers belong to the stay: once one is accepted they hide on the road, where a second accept changes
// nothing, and the next stop shows two offers rolled for its own stay.
TEST_F(DestinationOfferTest, AcceptedOffersHideOnTheRoadAndTheNextStopRollsItsOwn)
{
    RouteScreenSupport::Store::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
    StoreText(Morrowcart::RouteScreenTexts::kOffersKeyPrefix,
              "True|320|False|False|180|True|Harrowgate|Lune|");
    Morrowcart::PlayScreen* offers = FreshScreen();
    offers->Start();
    ASSERT_TRUE(offersRoot->get_activeSelf());
    // The history is empty before this accept, so it rolls no event and the turn state is sure to
    // be 4.
    SeedGlobalRandomState(2);
    offers->AcceptOffer(0);
    ASSERT_EQ(RouteScreenSupport::Store::TurnState, 4);
    RouteScreenSupport::Store::TurnState = 0;
    offers->Update();
    EXPECT_FALSE(offersRoot->get_activeSelf());

    // Kept before the second accept, which names the other offer: had it been taken, the
    // destination, the stored name and the history count would all change.
    const int32_t destination = RouteScreenSupport::Store::ScheduledAt;
    offers->AcceptOffer(1);
    EXPECT_EQ(Text(static_cast<ScriptingString*>(RouteScreenSupport::Store::ScheduledObject)), "Harrowgate");
    EXPECT_EQ(RouteScreenSupport::Store::ScheduledAt, destination);
    EXPECT_EQ(RouteScreenSupport::Store::EntryHistory->GetCount(), 1);

    // Leaving the road makes Update roll a new pair on the same screen, without another Start, and
    // save it. The old names must not come back.
    RouteScreenSupport::Store::TurnState = 1;
    offers->Update();
    EXPECT_TRUE(offersRoot->get_activeSelf());
    EXPECT_NE(Text(offerName0->get_Text()), "Harrowgate");
    EXPECT_NE(Text(offerName1->get_Text()), "Lune");
    EXPECT_NE(Saved(Morrowcart::RouteScreenTexts::kOffersKeyPrefix), "");
}

// The offers show where the party stands at its destination (the run's start, a stop reached); a run
// continued on the road between two stops has none to take until it arrives.
TEST_F(DestinationOfferTest, TheOffersShowOnlyWhereThePartyStandsAtItsDestination)
{
    struct Case
    {
        const char* name;
        int32_t travelled;
        int32_t destination;
        bool shown;
    };
    // The offers show when travelled equals destination, which covers 0 and 0 at the start as well
    // as 300 and 300 at a stop. At 150 of 300 both the offers and the map stay hidden.
    const Case cases[] = {
        {"start", 0, 0, true}, {"on the road", 150, 300, false}, {"at the stop", 300, 300, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RouteScreenSupport::Store::StoreIntB = c.travelled;
        RouteScreenSupport::Store::ScheduledAt = c.destination;
        RouteScreenSupport::Store::TurnState = c.shown ? 2 : 0;
        Morrowcart::PlayScreen* offers = FreshScreen();
        offers->Start();
        offers->Update();
        EXPECT_EQ(offersRoot->get_activeSelf(), c.shown);
        EXPECT_FALSE(mapRoot->get_activeSelf());
    }
}

TEST_F(DestinationOfferTest, TheShortRangeToggleDrawsTheShorterDistances)
{
    // The toggle is found by its name, so this text has to match the one the screen looks up.
    FillToggleList(NewComponent<Morrowcart::NamedToggleList>("Toggles"), {{"Short legs", true}});
    SeedGlobalRandomState(5);
    for (int round = 0; round < 40; ++round)
    {
        StoreText(Morrowcart::RouteScreenTexts::kOffersKeyPrefix, "");
        Morrowcart::PlayScreen* offers = FreshScreen();
        offers->Start();
        for (uint64_t i = 0; i < 2; ++i)
        {
            const int32_t drawn = (*offers->offerDistance)[i] + ((*offers->offerShortened)[i] ? 50 : 0);
            // These are the level 1 bounds with the short range on. Without the toggle the draws
            // would run from 150 to 500, so over 40 rounds some would be expected at 400 or more.
            EXPECT_GE(drawn, 100);
            EXPECT_LT(drawn, 400);
        }
    }
}

TEST_F(DestinationOfferTest, AnEventRollOfZeroDepartsOnlyWhileTheEventBlockToggleIsListedAndOff)
{
    auto* toggles = NewComponent<Morrowcart::NamedToggleList>("Toggles");
    enum class Block
    {
        Off,
        On,
        Unlisted,
        NoList
    };
    // Per seed the phase of each case; the draws are the same in all four.
    int departures = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed)
    {
        // The seed is set again for each case just before the accept, so the four cases meet the
        // same rolls and differ in the toggle alone.
        for (Block block : {Block::Off, Block::On, Block::Unlisted, Block::NoList})
        {
            SCOPED_TRACE(std::to_string(seed) + " " + std::to_string(static_cast<int>(block)));
            if (block == Block::NoList)
                Morrowcart::NamedToggleList::Instance = nullptr;
            else
                FillToggleList(toggles,
                               {{block == Block::Unlisted ? "Other" : "No detours", block == Block::On}});
            RouteScreenSupport::Store::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
            // One earlier entry makes the accept below the second, the first one that rolls an
            // event.
            RouteScreenSupport::Store::EntryHistory->Add(0);
            // Cleared so that a scene name left by an earlier case cannot pass for a departure in
            // this one.
            Morrowcart::SceneController::CurrentLevelName = nullptr;
            RouteScreenSupport::Store::ScheduledAt = 0;
            StoreText(Morrowcart::RouteScreenTexts::kOffersKeyPrefix,
                      "True|320|False|False|180|True|Harrowgate|Lune|");
            Morrowcart::PlayScreen* offers = FreshScreen();
            offers->Start();
            SeedGlobalRandomState(seed);
            offers->AcceptOffer(0);
            // State 3 and a load of the departure scene must come together: either one without the
            // other fails the next check.
            const bool departed = RouteScreenSupport::Store::TurnState == 3;
            EXPECT_EQ(departed, Morrowcart::SceneController::CurrentLevelName != nullptr &&
                                    Text(Morrowcart::SceneController::CurrentLevelName) ==
                                        Morrowcart::SceneNames::kDeparture);
            // A toggle that is on, a list without it and no list at all lead to the same result,
            // so an unlisted toggle does not count as off.
            if (block != Block::Off)
            {
                EXPECT_EQ(RouteScreenSupport::Store::TurnState, 4);
            }
            departures += departed ? 1 : 0;
        }
    }
    // Guards against an empty pass: if no seed rolled zero with the toggle off, the checks above
    // would never have seen a departure.
    EXPECT_GT(departures, 0);
}

TEST_F(DestinationOfferTest, SharingOpensTheLinkPrefixWithBothShownNamesEscaped)
{
    ResetBindingSlots();
    RegisterBinding("OxlenEngine.Application::OpenURL", reinterpret_cast<const void*>(&RecordOpen));
    OpenedLinks().clear();
    // The prefix is static and shared with other tests, so it is kept here and put back before the
    // first ASSERT, which could leave the test early. The binding slots are reset ahead of it for
    // the same reason.
    ScriptingString* const linkPrefix = Morrowcart::AppLifecycle::linkPrefix;
    Morrowcart::AppLifecycle::linkPrefix = S("https://share.test/?t=");
    offerName0->set_Text(S("Ash Oak"));
    offerName1->set_Text(S("Lune"));
    screen->ShareOffers();
    ResetBindingSlots();
    Morrowcart::AppLifecycle::linkPrefix = linkPrefix;
    ASSERT_EQ(OpenedLinks().size(), 1u);
    // The text may open with any one of the leads and no seed is set, so the opened link is
    // compared with the link for each lead. The prefix goes in as it is; only the text after it is
    // escaped.
    std::vector<std::string> expected;
    for (std::string_view lead : Morrowcart::RouteScreenTexts::kShareLeads)
        expected.push_back("https://share.test/?t=" +
                           Morrowcart::EscapeDataText(
                               std::string(lead) + std::string(Morrowcart::RouteScreenTexts::kShareMidA) +
                               "Ash Oak" + std::string(Morrowcart::RouteScreenTexts::kShareMidB) + "Lune" +
                               std::string(Morrowcart::RouteScreenTexts::kShareTail)));
    EXPECT_NE(std::find(expected.begin(), expected.end(), OpenedLinks()[0]), expected.end())
        << OpenedLinks()[0];
    // Checks the escaping apart from EscapeDataText, which also built the expected links: the
    // space in the first name must arrive as %20.
    EXPECT_NE(OpenedLinks()[0].find("Ash%20Oak"), std::string::npos);
}
} // namespace
