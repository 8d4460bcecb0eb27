/*
 * Presses keys on the test's input manager, has the scene controller answer its debug keys once,
 * and checks what changed in the static store or on the actors. The controller's object is never
 * activated, so the call in Answer is the one way its key handling runs. A test first puts in
 * place what its key works on, such as the run or field instance, and later key presses build on
 * the state left by earlier ones. Saved values go to a temporary folder owned by the fixture.
 */
#include "Runtime/testsupport/TemporaryFolder.h"
#include "game/field/DirectionalActor.h"
#include "game/field/FieldController.h"
#include "game/flow/RunController.h"
#include "game/flow/SceneController.h"
#include "game/screens/PhraseList.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/RouteEntry.h"
#include "game/state/StateTexts.h"
#include "support/InputFixture.h"
#include "support/OneLegEntry.h"

#include <initializer_list>
#include <optional>
#include <utility>

namespace
{
namespace api = OxlenEngine;
using Store = Morrowcart::GameStateStore;

// The scene controller's debug keys answered directly, keys down on the input manager; the controller's
// object stays inactive, so nothing else of it runs.
class DebugKeyTest : public InputSceneTest
{
protected:
    void SetUp() override
    {
        InputSceneTest::SetUp();
        Store::InitializeStatics();
        Morrowcart::SceneController::InitializeStatics();
        Morrowcart::RunController::InitializeStatics();
        Morrowcart::FieldController::InitializeStatics();
        Morrowcart::PhraseList::InitializeStatics();
        Morrowcart::PersistenceStore::InitializeStatics(data.Path());
        controller =
            GameBehaviour<Morrowcart::SceneController>(NewGameObject("Controller", false), "SceneController");
        // The location is passed from here because emplace builds the capture inside the standard
        // library, and a location taken there would name that header instead of this file.
        reports.emplace(std::source_location::current());
        reports->IgnoreMode(kReportScriptLog, "the keys log what they change");
        reports->Ignore("which is not a Oxlen engine type", "the game's test image has no mesh classes");
        reports->Ignore("has no font texture in its material", "the test labels have no font texture");
        reports->Ignore("cannot show its text: the scene has no UIManager",
                        "the controls' scene has no kit manager");
        reports->Ignore("No route entry with id ", "a jump beyond the route's entries");
    }
    void TearDown() override
    {
        reports.reset();
        InputSceneTest::TearDown();
    }
    void Answer(std::initializer_list<int32_t> keys)
    {
        for (int32_t key : keys)
            Press(key);
        // The keys are answered before a frame passes, while they still count as just pressed. The
        // frame after the releases clears that state, so the next call sees its own keys alone.
        controller->AnswerDebugKeys();
        for (int32_t key : keys)
            Release(key);
        RunFrame();
    }

    static constexpr int32_t kRightControl = 305;
    static constexpr int32_t kKeyG = 103;
    static constexpr int32_t kKeyH = 104;
    static constexpr int32_t kKeyT = 116;
    static constexpr int32_t kDigitZero = 48;

    TemporaryFolder data;
    Morrowcart::SceneController* controller = nullptr;
    std::optional<ReportCapture> reports;
};

// Key 3 gives 1234 * 3 / 10 = 370; cutting the tenth to 123 first would give 369. The 470 is the
// length 500 of the leg that leads to entry 7, less 30.
TEST_F(DebugKeyTest, TheDigitsJumpAlongTheRouteOrSetTheRunModesCounters)
{
    auto* run = GameBehaviour<Morrowcart::RunController>(NewGameObject("Run", false), "RunController");
    run->routeLength = 1234;
    run->routeEntries = script_runtime::New<ScriptingList<Morrowcart::RouteEntry*>>();
    run->routeEntries->Add(Morrowcart::OneLegEntry("Stop", 1, 7, 500));
    run->routeEntries->Add(Morrowcart::OneLegEntry("Stop", 7, 8, 90));
    Morrowcart::RunController::instance = run;
    Store::StartOption = 1;

    // Key 3: a tenth of the route three times, the queued list [6], entry 7, the leg from entry 1 less 30.
    Answer({kDigitZero + 3});
    EXPECT_EQ(Store::StoreIntB, 370);
    ASSERT_EQ(Store::EntryHistory->GetCount(), 1);
    EXPECT_EQ((*Store::EntryHistory)[0], 6);
    EXPECT_EQ(Store::EntryIndex, 7);
    EXPECT_EQ(Store::StoreIntE, 470);
    // Nine tenths of this route would be 1110, but key 9 uses the fixed 5660. The position and the
    // history change even though the entry they lead to is not found.
    Answer({kDigitZero + 9});
    EXPECT_EQ(Store::StoreIntB, 5660);
    EXPECT_EQ((*Store::EntryHistory)[0], 19);
    EXPECT_EQ(Store::EntryIndex, 7) << "entry 20 is not on the route";

    Store::RunMode = true;
    Answer({kDigitZero + 4});
    EXPECT_EQ(Store::StoreIntB, 4444);
    Answer({kDigitZero});
    EXPECT_EQ(Store::StoreIntB, 0);
    // With right control the digits advance the progress entries; without a tracker nothing changes.
    Answer({kRightControl, kDigitZero + 2});
    EXPECT_EQ(Store::StoreIntB, 0);
}

// The player starts without armour and the partner with it, so the one key has to turn one on and
// the other off; setting both to the same value would fail.
TEST_F(DebugKeyTest, GFlipsTheArmourOfThePlayerAndThePartnerAndHCyclesTheStartOption)
{
    // Not awake: the debug keys need only the instance, not a woken and started field.
    GameObject* fieldObject = NewGameObject("Field", false);
    auto* field = GameBehaviour<Morrowcart::FieldController>(fieldObject, "FieldController");
    Morrowcart::FieldController::Instance = field;
    GameObject* player = NewGameObject("Player A");
    GameObject* other = NewGameObject("Player B");
    GameObject* partner = NewGameObject("Partner");
    auto* actorA = GameBehaviour<Morrowcart::DirectionalActor>(player, "DirectionalActor");
    auto* actorB = GameBehaviour<Morrowcart::DirectionalActor>(other, "DirectionalActor");
    auto* partnerActor = GameBehaviour<Morrowcart::DirectionalActor>(partner, "DirectionalActor");
    field->playerObjectA = Handle<api::GameObject>(player);
    field->playerObjectB = Handle<api::GameObject>(other);
    field->partnerObject = Handle<api::GameObject>(partner);
    partnerActor->armoured = true;
    Answer({kKeyG});
    EXPECT_TRUE(actorA->armoured);
    EXPECT_FALSE(partnerActor->armoured);
    EXPECT_FALSE(actorB->armoured) << "player B is not flipped";

    for (const auto& [start, next] : {std::pair{1, 2}, {2, 3}, {3, 4}, {4, 1}})
    {
        Store::StartOption = start;
        Answer({kKeyH});
        EXPECT_EQ(Store::StartOption, next) << start;
    }
}

// Two marks are left to set in the second part, far fewer than the fifty of the first. They lie at
// index 2 and at the very end, so the search in order has to reach the last phrase.
TEST_F(DebugKeyTest, TMarksFiftyRandomPhrasesWhileManyAreUnusedAndTheNextOnesInOrderOtherwise)
{
    auto* phrases = GameBehaviour<Morrowcart::PhraseList>(NewGameObject("Phrases"), "PhraseList");
    const int32_t count = phrases->get_Count();
    ASSERT_EQ(count, Morrowcart::PhraseList::kAuthoredCount);
    // A short array (an older save's) is grown to the list before the marks go in.
    Store::UsedPhraseMarks = Morrowcart::NewArray<bool>(3);
    (*Store::UsedPhraseMarks)[1] = true;
    // Reads the array through the store on each call, because the key replaces the short array
    // with a longer one. The 51 below is the old mark plus fifty new ones, so no pick fell on a
    // used phrase.
    auto marked = [&]
    {
        int32_t set = 0;
        for (uint64_t i = 0; i < Store::UsedPhraseMarks->length; ++i)
            set += (*Store::UsedPhraseMarks)[i] ? 1 : 0;
        return set;
    };
    Answer({kKeyT});
    ASSERT_EQ(Store::UsedPhraseMarks->length, static_cast<uint64_t>(count));
    EXPECT_TRUE((*Store::UsedPhraseMarks)[1]);
    EXPECT_EQ(marked(), 51);
    EXPECT_EQ(Morrowcart::PersistenceStore::GetString(Morrowcart::StateTexts::kPhraseMarksKey)->size(),
              static_cast<size_t>(count));

    // Few unused: the first unused ones, in order.
    for (int32_t i = 0; i < count; ++i)
        (*Store::UsedPhraseMarks)[static_cast<uint64_t>(i)] = i != 2 && i != count - 1;
    Answer({kKeyT});
    EXPECT_EQ(marked(), count);
}
} // namespace
