/*
 * Fills the static game-state store with a made-up run when a debug build starts a scene and no
 * usable run is there. Start first decides whether anything has to be done and makes the services
 * if their life-cycle object is missing. It then writes the store in an order that matters: the
 * first two member slots are emptied before names are added, and the leader's name depends on the
 * look drawn just before it. At the end it hides the scene controller's resume prompt.
 */
#include "game/screens/TestRunSetup.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/SceneController.h"
#include "game/screens/SetupTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/debug/Debug.h"
#include "script_api/random/Random.h"

namespace Morrowcart
{
namespace
{
namespace api = OxlenEngine;

constexpr int32_t kTestHighCounter = 5700;
constexpr int32_t kTestStartHour = 12;
constexpr int32_t kTestFieldMode = 4;

// Gives back a reference to the slot, so a caller can replace the stored pointer as well as read
// it. Slot 1 of a one-element array raises instead of reaching past the end.
MemberRecord*& TestRunSlot(uint64_t slot)
{
    ScriptingArrayOf<MemberRecord*>* members = Required(GameStateStore::Members);
    if (slot >= members->length)
        RaiseIndexOutOfRange();
    return (*members)[slot];
}

// Tests every step from the array down to the length of the name, so a store that has not been
// filled yet reads as having no leader. A member with an empty name counts as none too.
bool HasNamedTestLeader()
{
    ScriptingArrayOf<MemberRecord*>* members = GameStateStore::Members;
    if (members == nullptr || members->length < 1 || (*members)[0] == nullptr)
        return false;
    const ScriptingString* name = (*members)[0]->Name;
    return name != nullptr && name->length > 0;
}
} // namespace

void TestRunSetup::Construct()
{
    spareFlag = true;
}

void TestRunSetup::Start()
{
    if (!api::Debug::get_isDebugBuild())
        return;
    // A named leader or a scripted run each counts as a prepared run; with either one, set-up goes
    // on only if the life-cycle object is missing.
    const bool noLeader = !HasNamedTestLeader();
    // The life-cycle object is asked only when a prepared run is found, as the condition reads; its getter
    // logs when it is missing.
    if (!((noLeader && !GameStateStore::ScriptedRun) || AppLifecycle::get_Instance() == nullptr))
        return;
    // The condition above may have passed on the missing run alone, so the life cycle is asked for
    // here again, and services that exist are not made twice.
    if (AppLifecycle::get_Instance() == nullptr)
        api::Object::Instantiate(servicesPrefab);
    TestRunSlot(0) = nullptr;
    TestRunSlot(1) = nullptr;
    GameStateStore::set_Supply1(0.0f);
    GameStateStore::set_StoreIntB(highCounter ? kTestHighCounter : 0);
    if (endless)
        GameStateStore::RunMode = true;

    LogLine(SetupTexts::kTestRunLog);
    // Doubling the draw keeps the look even: draws of 2 and 3 give the looks 4 and 6, which choose
    // the first of the two leader names below.
    GameStateStore::set_StoreIntA(api::Random::RandomRangeInt(0, 4) * 2);
    GameStateStore::set_StageIndex(api::Random::RandomRangeInt(0, 5));
    const int32_t look = GameStateStore::get_StoreIntA();
    GameStateStore::AddMemberName(
        NewString(look == 4 || look == 6 ? SetupTexts::kTestNameA : SetupTexts::kTestNameB));
    for (std::string_view name : SetupTexts::kTestCompanionNames)
        GameStateStore::AddMemberName(NewString(name));
    GameStateStore::ChooseOption2();
    SceneController::FieldSetupMode = kTestFieldMode;
    // Has to follow the naming, since slot 0 was emptied above.
    if (killLeader)
        Required(TestRunSlot(0))->Kill();

    if (GameStateStore::get_Supply1() == 0.0f)
    {
        LogLine(SetupTexts::kTestSuppliesLog);
        GameStateStore::set_Supply1(30.0f);
        GameStateStore::set_Supply2(150);
        GameStateStore::set_Supply3(2);
        GameStateStore::set_Supply5(1);
        GameStateStore::set_Supply6(1);
        GameStateStore::set_Supply7(1);
        GameStateStore::set_Supply8(200);
        GameStateStore::set_Supply9(50);
        GameStateStore::set_Supply12(20);
    }
    // With highCounter the counter is 5700, so the hour keeps the value the store already has.
    if (GameStateStore::get_StoreIntB() == 0)
        GameStateStore::set_StoreIntC(kTestStartHour);
    GameStateStore::ClearSlotTexts(true);
    Required(Required(SceneController::Instance)->resumePrompt)->SetActive(false);
}

void RegisterTestRunSetup(script_runtime::ImageBuilder& image)
{
    image.Class<TestRunSetup, OxlenEngine::MonoBehaviour>("", "TestRunSetup")
        .Field<&TestRunSetup::servicesPrefab>("servicesPrefab")
        .Field<&TestRunSetup::killLeader>("killLeader")
        .Field<&TestRunSetup::highCounter>("highCounter")
        .Field<&TestRunSetup::endless>("endless")
        .Field<&TestRunSetup::spareFlag>("spareFlag")
        .Constructor<&TestRunSetup::Construct>()
        .Method<&TestRunSetup::Start>("Start");
}
} // namespace Morrowcart
