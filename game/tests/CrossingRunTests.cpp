/*
 * Checks how a crossing run decides success, takes its losses and travels to its end. The fixture
 * fills the static store with known supplies and builds a run on an inactive object. A test then
 * goes one of two ways: it hands a fixed roll straight to the outcome code, or it activates the
 * object and steps frames until the run is done. The store keeps its values between the runs of
 * one test, so supplies, picks and condition carry over unless they are set again. Where draws
 * must be repeatable, the global random state is seeded before the code that uses it.
 */
#include "Runtime/player/startup/GlobalRandomState.h"
#include "game/field/CrossingTexts.h"
#include "game/flow/OutcomeRoller.h"
#include "game/flow/StateTextTable.h"
#include "game/state/CategoryEntry.h"
#include "script_api/random/Random.h"
#include "sprite_ui/controls/UIButton.h"
#include "support/CrossingFixture.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
using namespace crossing_test;
using Morrowcart::CrossingDensity;
using Morrowcart::CrossingRun;
using Morrowcart::CrossingSpeed;
namespace Texts = Morrowcart::CrossingTexts;

// A crossing run on an inactive object: its mover at the origin carrying the vehicle (a state sprite of three
// looks on a box collider) and the ferry's extra sprite, its result popup prefab (a kit button), its start at
// x = -100 and its target at x = 300. The party holds 1000 of kind 2, 100 of kind 9 and 40 of kind 8 and
// nothing else; the condition is 80.
class CrossingRunTest : public CrossingTest
{
protected:
    void SetUp() override
    {
        CrossingTest::SetUp();
        Store::Condition = 80;
        HoldOnly({{2, 1000}, {9, 100}, {8, 40}});
    }

    // The store holds the counters given and nothing of the other kinds.
    static void HoldOnly(const std::vector<std::pair<int32_t, int32_t>>& held)
    {
        // The store is static and keeps what an earlier run or case left in it, so the zeros must
        // come before the amounts are added. Supply1 is a float and can't go through the loop of
        // integer pointers.
        Store::Supply1 = 0.0f;
        for (int32_t* counter : {&Store::Supply2, &Store::Supply3, &Store::Supply5, &Store::Supply6,
                                 &Store::Supply7, &Store::Supply8, &Store::Supply9, &Store::Supply12})
            *counter = 0;
        for (const auto& [kind, amount] : held)
            Morrowcart::OutcomeRoller::ApplySupplyChange(kind, false, static_cast<float>(amount));
    }
    // Points run and mover at the new objects, so the other helpers act on the latest run. The
    // run's own start-up waits until a test activates its object, which the tests that use Resolve
    // never do. The conditions object is shared, so a new run also changes what an earlier one
    // would read.
    CrossingRun* NewRun(int32_t method, CrossingDensity density, CrossingSpeed speed)
    {
        conditions->method = method;
        conditions->density = density;
        conditions->speed = speed;
        run = GameBehaviour<CrossingRun>(NewGameObject("Run", false), "CrossingRun");
        run->conditions = conditions;
        mover = NewGameObject("Mover");
        GameObject* vehicle = NewBox("Vehicle", {0.0f, 0.0f, 0.0f}, 10.0f, 0, false);
        run->mainSprite = NewSprite(vehicle, 3, 2);
        Below(vehicle, mover);
        vehicle->Activate();
        // The sprite and the parent are set while the ferry's object is inactive, so both are in
        // place when Activate wakes it. It is left active for each method; hiding it is the run's
        // work.
        GameObject* ferry = NewGameObject("Ferry", false);
        run->extraSprite = NewSprite(ferry, 1, 2);
        Below(ferry, mover);
        ferry->Activate();
        run->mover = Handle<api::GameObject>(mover);
        GameObject* popup = NewPrefabObject("Result");
        Handle<api::GameObject>(popup)->AddComponent<SpriteUI::UIButton>();
        popup->Activate();
        run->resultPrefab = Handle<api::GameObject>(popup);
        run->startPosition = {-100.0f, 0.0f, 0.0f};
        run->targetPosition = {300.0f, 0.0f, 0.0f};
        // An empty array, not null, so there is nothing to show or speed up. A test that needs
        // field objects puts its own array here before resolving.
        run->fieldObjects = Morrowcart::NewArray<Morrowcart::WanderingTarget*>(0);
        return run;
    }
    static void Below(GameObject* child, GameObject* parent)
    {
        Handle<api::GameObject>(child)->get_transform()->set_parent(
            Handle<api::GameObject>(parent)->get_transform());
    }
    // The outcome of the roll, with the loss lists its start makes.
    void Resolve(float roll)
    {
        run->lostKinds = script_runtime::New<ScriptingList<int32_t>>();
        run->lostAmounts = script_runtime::New<ScriptingList<int32_t>>();
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, "the roll, the supply changes and the saves log their lines");
        reports.Ignore("Coroutine couldn't be started", "the saves' hand-off finds the app object inactive");
        run->ResolveOutcomeForRoll(roll);
    }
    static std::vector<int32_t> Listed(ScriptingList<int32_t>* list)
    {
        std::vector<int32_t> items;
        for (int32_t i = 0; i < list->GetCount(); ++i)
            items.push_back((*list)[i]);
        return items;
    }
    static int32_t DeadMembers()
    {
        int32_t dead = 0;
        for (uint64_t slot = 0; slot < kPartySize; ++slot)
            dead += Store::MemberInSlot(slot)->Status == Morrowcart::MemberRecord::kDead ? 1 : 0;
        return dead;
    }
    float MoverX() { return Handle<api::GameObject>(mover)->get_transform()->get_position().x; }
    // Frames until the run is done; the frames it took.
    int RunUntilDone(int limit = 200)
    {
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, "the roll, the supply changes and the saves log their lines");
        reports.Ignore("Coroutine couldn't be started", "the saves' hand-off finds the app object inactive");
        reports.Ignore("cannot show its text", "the popup's kit control has no input manager to show it");
        int frame = 0;
        // The limit keeps a run that never ends from hanging the test. The loop then just stops,
        // so the caller has to check done itself.
        while (!run->done && frame < limit)
        {
            RunFrame();
            ++frame;
        }
        return frame;
    }
    std::string PopupText()
    {
        // The run puts its popup below its own object, while the prefab lies outside it and can't
        // be found by mistake. Without a popup the fixed text makes a comparison fail readably
        // instead of reading through null.
        auto* control = run->GetComponentInChildren<SpriteUI::UIButton>();
        return control != nullptr ? Text(control->get_Text()) : "no popup";
    }

    CrossingRun* run = nullptr;
    GameObject* mover = nullptr;
};

// At this density and speed an unaided ford has a threshold of 0.2, and the roll handed in is 1.0,
// so success can't come from luck. The outcome code puts 0 in place of the roll, which is why
// run->roll reads 0 afterwards.
TEST_F(CrossingRunTest, TheFerryAndTheMethodsWithTheirPerksAlwaysSucceedAndLoseNothing)
{
    auto* guide = script_runtime::New<Morrowcart::CategoryEntry>();
    guide->name = Morrowcart::NewString(Texts::kPerkName0);
    auto* raft = script_runtime::New<Morrowcart::CategoryEntry>();
    raft->name = Morrowcart::NewString(Texts::kPerkName1);
    struct Case
    {
        int32_t method;
        Morrowcart::CategoryEntry* pick3;
        Morrowcart::CategoryEntry* pick1;
    };
    for (const Case& c : {Case{2, nullptr, nullptr}, Case{0, guide, nullptr}, Case{1, nullptr, raft}})
    {
        Store::Pick3 = c.pick3;
        Store::Pick1 = c.pick1;
        NewRun(c.method, CrossingDensity::Packed, CrossingSpeed::Raging);
        Resolve(1.0f);
        EXPECT_TRUE(run->success) << c.method;
        EXPECT_EQ(run->roll, 0.0f) << c.method;
        EXPECT_EQ(run->lostKinds->GetCount(), 0) << c.method;
    }
    EXPECT_EQ(Store::Condition, 80);
    EXPECT_EQ(Store::Supply2, 1000);
    EXPECT_EQ(DeadMembers(), 0);

    // The raft's perk is the category-1 pick's: under method 0 it does not help.
    Store::Pick3 = nullptr;
    // Pick1 still holds the raft from the loop's last case. This run fails and may take supplies,
    // so it has to come after the checks of the store.
    NewRun(0, CrossingDensity::Packed, CrossingSpeed::Raging);
    Resolve(1.0f);
    EXPECT_FALSE(run->success);
}

// The threshold is 0.9 - 0.2 - 0.5 = 0.2, so a roll of 0.85 misses by 0.65. That is above 0.6 and
// costs a member, asks for three kinds, and takes 0.65 * 40 = 26 from the condition, leaving 54.
TEST_F(CrossingRunTest, AFordMissedByMoreThanPointSixLosesAMemberThreeKindsAndTheConditionByFortyTimesTheMiss)
{
    NewRun(0, CrossingDensity::Packed, CrossingSpeed::Raging);
    SeedGlobalRandomState(9);
    Resolve(0.85f);
    EXPECT_FALSE(run->success);
    EXPECT_EQ(run->threshold, 0.9f - 0.2f - 0.5f);
    ASSERT_NE(run->lostMember, nullptr);
    EXPECT_EQ(run->lostMember->Status, Morrowcart::MemberRecord::kDead);
    EXPECT_EQ(DeadMembers(), 1);
    EXPECT_EQ(Store::Condition, 80 - 26);
    const std::vector<int32_t> kinds = Listed(run->lostKinds);
    EXPECT_EQ(std::set<int32_t>(kinds.begin(), kinds.end()), (std::set<int32_t>{2, 8, 9}));
    const std::vector<int32_t> amounts = Listed(run->lostAmounts);
    ASSERT_EQ(amounts.size(), 3u);
    const std::map<int32_t, int32_t> before = {{2, 1000}, {8, 40}, {9, 100}};
    for (size_t i = 0; i < kinds.size(); ++i)
    {
        EXPECT_LT(amounts[i], 0) << kinds[i];
        // A listed amount may be larger than what was held, while the counter stops at 0: a loss
        // of 60 against 40 held would leave 0, not -20. Hence the floor in the expected value.
        EXPECT_EQ(Morrowcart::OutcomeRoller::GetSupply(kinds[i]),
                  std::max(0, before.at(kinds[i]) + amounts[i]))
            << kinds[i];
    }

    // Under the raft the density takes the large penalty and the speed the small one.
    NewRun(1, CrossingDensity::Crowded, CrossingSpeed::Steady);
    Resolve(0.0f);
    EXPECT_EQ(run->threshold, 0.9f - 0.25f - 0.06f);
}

TEST_F(CrossingRunTest, ARollAtTheThresholdSucceedsAndOneJustAboveLosesOneKindAndNoMember)
{
    // 0.9 - 0.2 - 0.5 in single precision lies one step below 0.2.
    float threshold = 0.9f;
    // The steps are stored one by one so that each is rounded to a float, and the run must reach
    // exactly the same value. A literal 0.2f would not do here: it is the next float up and
    // already counts as a miss.
    threshold -= 0.2f;
    threshold -= 0.5f;
    ASSERT_LT(threshold, 0.2f);
    NewRun(0, CrossingDensity::Packed, CrossingSpeed::Raging);
    Resolve(threshold);
    EXPECT_EQ(run->threshold, threshold);
    EXPECT_TRUE(run->success);
    NewRun(0, CrossingDensity::Packed, CrossingSpeed::Raging);
    Resolve(0.2f);
    EXPECT_FALSE(run->success);
    EXPECT_EQ(run->lostKinds->GetCount(), 1);
    EXPECT_EQ(run->lostMember, nullptr);
    EXPECT_EQ(Store::Condition, 80);
    EXPECT_EQ(DeadMembers(), 0);
}

// The number of kinds lost grows with the miss, and the kinds held cap it. A roll of 0.7 misses by
// 0.5 and asks for three, but gets two when only kinds 3 and 12 are held, and none when nothing
// is.
TEST_F(CrossingRunTest, TheLossesTakeOnlyHeldKindsEachOnceAsManyAsTheMissAsksWhileAnyAreLeft)
{
    // Misses of 0.3 and 0.5 under the ford at density 3 and speed 3: two and three kinds.
    struct Case
    {
        float roll;
        std::vector<std::pair<int32_t, int32_t>> held;
        size_t losses;
    };
    const Case cases[] = {{0.5f, {{2, 1000}, {9, 100}, {8, 40}}, 2},
                          {0.7f, {{2, 1000}, {9, 100}, {8, 40}}, 3},
                          {0.7f, {{3, 5}, {12, 6}}, 2},
                          {0.7f, {}, 0}};
    for (const Case& c : cases)
    {
        HoldOnly(c.held);
        NewRun(0, CrossingDensity::Packed, CrossingSpeed::Raging);
        Resolve(c.roll);
        const std::vector<int32_t> kinds = Listed(run->lostKinds);
        EXPECT_EQ(kinds.size(), c.losses) << c.roll;
        EXPECT_EQ(std::set<int32_t>(kinds.begin(), kinds.end()).size(), kinds.size()) << "each kind once";
        for (const int32_t kind : kinds)
            EXPECT_TRUE(
                std::any_of(c.held.begin(), c.held.end(), [&](const auto& h) { return h.first == kind; }))
                << kind;
    }
}

TEST_F(CrossingRunTest, TheFieldObjectsAreShownByTheDensityAndSpedUpByTheSpeed)
{
    struct Case
    {
        CrossingDensity density;
        CrossingSpeed speed;
        float share;
        float factor;
    };
    const Case cases[] = {{CrossingDensity::Sparse, CrossingSpeed::Still, 0.25f, 0.8f},
                          {CrossingDensity::Scattered, CrossingSpeed::Steady, 0.5f, 1.0f},
                          {CrossingDensity::Crowded, CrossingSpeed::Swift, 0.75f, 1.2f},
                          {CrossingDensity::Packed, CrossingSpeed::Raging, 1.0f, 1.4f}};
    uint64_t seed = 20;
    for (const Case& c : cases)
    {
        NewRun(2, c.density, c.speed);
        run->fieldObjects = Morrowcart::NewArray<Morrowcart::WanderingTarget*>(8);
        for (uint64_t i = 0; i < 8; ++i)
            (*run->fieldObjects)[i] = NewFieldObject({static_cast<float>(i) * 20.0f, 0.0f, 0.0f});
        // The expected draws are taken first, then the same seed is set again for the run. They
        // match if the run draws once for each object, in array order, before it uses the random
        // state for anything else; one more draw in front would shift them all.
        SeedGlobalRandomState(++seed);
        std::vector<bool> shown;
        for (int i = 0; i < 8; ++i)
            shown.push_back(api::Random::get_value() < c.share);
        SeedGlobalRandomState(seed);
        Resolve(0.5f);
        for (uint64_t i = 0; i < 8; ++i)
        {
            Morrowcart::WanderingTarget* target = (*run->fieldObjects)[i];
            EXPECT_EQ(target->get_gameObject()->get_activeSelf(), shown[i]) << c.share << " " << i;
            EXPECT_FLOAT_EQ(target->wanderSpeed, 80.0f * c.factor);
        }
    }
}

// The way from -100 to 300 is 400 units, and a frame of 1/8 s at 40 a second moves 5. The mover
// can pass its target by up to one step, hence the bounds 300 and 306.
TEST_F(CrossingRunTest,
       TheFerryTravelsToItsTargetInTenSecondsBobbingAndEndsOnceWithItsPopupAndEverythingStill)
{
    NewRun(2, CrossingDensity::Sparse, CrossingSpeed::Still);
    Store::StageIndex = 2;
    // This object hangs below the mover and is not in run->fieldObjects, which stays empty, so its
    // stop at the end can't come through that array.
    Morrowcart::WanderingTarget* carried = NewFieldObject({50.0f, 0.0f, 0.0f});
    Below(static_cast<GameObject*>(carried->get_gameObject()->GetCachedPtr()), mover);
    RunFrame();
    run->get_gameObject()->SetActive(true);
    EXPECT_TRUE(run->extraSprite->get_gameObject()->get_activeSelf());
    EXPECT_EQ(Text(run->mainSprite->GetCurAnim()->name), "A2");

    const float vehicleY = run->mainSprite->get_transform()->get_localPosition().y;
    std::set<float> bobbed;
    int frames = 0;
    {
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, "the roll logs its line");
        reports.Ignore("cannot show its text", "the popup's kit control has no input manager to show it");
        while (!run->done && frames < 200)
        {
            RunFrame();
            ++frames;
            bobbed.insert(run->mainSprite->get_transform()->get_localPosition().y - vehicleY);
        }
    }
    ASSERT_TRUE(run->done);
    EXPECT_TRUE(run->success);
    // 400 units at 40 a second: 10 s of 1/8 s frames, and the end's frame.
    EXPECT_NEAR(frames, 81, 1);
    EXPECT_GE(MoverX(), 300.0f);
    EXPECT_LT(MoverX(), 306.0f);
    EXPECT_EQ(bobbed, (std::set<float>{0.0f, 3.0f}));
    EXPECT_EQ(PopupText(), Texts::kSuccessTexts[2]);
    EXPECT_FALSE(run->mainSprite->GetComponent<api::Collider>()->get_enabled());
    EXPECT_FALSE(run->mainSprite->get_IsAnimating());
    EXPECT_EQ(carried->wanderSpeed, 0.0f);

    // The end comes once: the mover stays and no second popup is made.
    RunFrame();
    EXPECT_EQ(run->GetComponentsInChildren<SpriteUI::UIButton>()->length, 1u);
    EXPECT_GE(MoverX(), 300.0f);
    EXPECT_LT(MoverX(), 306.0f);
}

// With the threshold at 0.2, a roll above 0.85 misses by more than 0.65: a member is lost and
// three kinds are asked for, of which two are held. The mover stops at x = 0 or within one step
// past it.
TEST_F(CrossingRunTest, AFailedFordStopsAtZeroAndListsOnlyTheLossesThatLeftSomethingWithTheLostMember)
{
    // Kind 8 at 5 is emptied by any loss; kind 2 keeps some.
    HoldOnly({{2, 1000}, {8, 5}});
    NewRun(0, CrossingDensity::Packed, CrossingSpeed::Raging);
    RunFrame();
    uint64_t seed = 1;
    for (;; ++seed)
    {
        // Looks for the first seed whose first draw lies above 0.85. The state is then seeded
        // again, so the run, whose first draw on waking is its roll, gets the same value. A draw
        // added before the roll would break this.
        SeedGlobalRandomState(seed);
        if (api::Random::Range(0.0f, 1.0f) > 0.85f)
            break;
    }
    SeedGlobalRandomState(seed);
    run->get_gameObject()->SetActive(true);
    EXPECT_FALSE(run->extraSprite->get_gameObject()->get_activeSelf());
    RunUntilDone();
    ASSERT_TRUE(run->done);
    ASSERT_FALSE(run->success);
    EXPECT_GE(MoverX(), 0.0f);
    EXPECT_LT(MoverX(), 6.0f);
    ASSERT_EQ(Listed(run->lostKinds).size(), 2u);
    ASSERT_NE(run->lostMember, nullptr);
    EXPECT_EQ(Store::Supply8, 0);
    // The two kinds can be listed in either order. Kind 8 is in the lists as well but not in the
    // text, because nothing of it was left.
    const int32_t kind2Index = (*run->lostKinds)[0] == 2 ? 0 : 1;
    const int32_t lost2 = -(*run->lostAmounts)[kind2Index];
    const std::string expected = std::string(Texts::kFailureOpening) + std::string(Texts::kLossSeparator) +
                                 std::to_string(lost2) + std::string(Texts::kLossConnector) +
                                 Text(Morrowcart::OutcomeRoller::GetUnitNoun(2, static_cast<float>(-lost2))) +
                                 std::string(Texts::kMemberLostStart) + Text(run->lostMember->Name) +
                                 std::string(Texts::kMemberLostMiddle) +
                                 Text(Morrowcart::StateTextTable::GetStageText()) +
                                 std::string(Texts::kMemberLostEnd);
    EXPECT_EQ(PopupText(), expected);
}
} // namespace
