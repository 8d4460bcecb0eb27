/*
 * Shows the party's remaining lives and lets the members beyond the first shoot down runners that
 * enter the trigger. Awake counts the lives, and Start draws the icons and figures from that count
 * through Refresh, which also sets the pace of the shots. A runner that enters is shot at once if
 * a shot is ready, and otherwise queued for Update to take in order of entry. Once a life is lost,
 * Update works through the queue without waiting for the interval.
 */
#include "game/field/LivesHud.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/ChaseRunner.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptValues.h"
#include "script_api/physics/PhysicsComponents.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/text/SpriteText.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// The seconds one figure needs between two shots; the figures beyond the first share them.
constexpr float kGuardSeconds = 4.0f;

bool WithTheParty(const MemberRecord* member)
{
    return member->Status == MemberRecord::kWell || member->Status == MemberRecord::kUnderCondition;
}

// The live runner the collider carries, or null (a destroyed collider, no runner, a defeated one).
ChaseRunner* LiveRunner(api::Collider* collider)
{
    // The engine's own test also catches an object that was destroyed while the reference to it is
    // still non-null, which can happen to a collider that waited in the queue.
    if (!api::Object::op_Implicit(collider))
        return nullptr;
    auto* runner = collider->get_gameObject()->GetComponent<ChaseRunner>();
    if (!api::Object::op_Implicit(runner) || runner->defeated)
        return nullptr;
    return runner;
}
} // namespace

void LivesHud::CountLives()
{
    ScriptingArrayOf<MemberRecord*>* members = Required(GameStateStore::Members);
    lives = 0;
    // The first member is the fallback, so there is a name to show even when nobody counts; the
    // list must therefore hold at least one member.
    shownMember = Required((*members)[0]);
    for (uint64_t index = 0; index < members->length; ++index)
    {
        MemberRecord* member = Required((*members)[index]);
        if (!WithTheParty(member))
            continue;
        ++lives;
        // The last counted member wins. If the first and third of three members count, lives is 2
        // and the third is shown.
        shownMember = member;
    }
}

void LivesHud::Awake()
{
    // The queue must exist before the first trigger event or Update, as both use it without a
    // check.
    waitingRunners = script_runtime::New<ScriptingList<api::Collider*>>();
    CountLives();
    if (lives >= 2)
        SceneController::LifeLossCount = 0;
    Required(nameText)->set_Text(shownMember->Name);
}

// Updates the count and the name only. Icons, figures and the shot interval keep their old values
// until Refresh runs.
void LivesHud::Recount()
{
    CountLives();
    Required(nameText)->set_Text(shownMember->Name);
}

void LivesHud::Start()
{
    Required(flagObject)->SetActive(SceneController::FieldFlag);
    for (uint64_t index = 0; index < Required(carriedIcons)->length; ++index)
        Required((*carriedIcons)[index])->Hide(true);
    for (uint64_t index = 0; index < Required(shotSprites)->length; ++index)
        Required((*shotSprites)[index])->PlayAnimIndex(0);
    Refresh();
}

void LivesHud::Refresh()
{
    const int32_t stage = GameStateStore::get_StageIndex();
    for (uint64_t index = 0; index < Required(lifeIcons)->length; ++index)
        Required((*lifeIcons)[index])->PlayAnimIndex(1);
    // All icons were set to animation 1 above; the first ones now go back to 0, one per life. The
    // second bound covers more lives than icons.
    for (int32_t index = 0; index < lives && static_cast<uint64_t>(index) < lifeIcons->length; ++index)
        (*lifeIcons)[static_cast<uint64_t>(index)]->PlayAnimIndex(0);
    Required(stageSprite)->PlayAnimIndex(stage);
    for (uint64_t index = 0; index < Required(memberFigures)->length; ++index)
    {
        SpriteUI::StateSpriteBase* figure = Required((*memberFigures)[index]);
        // Figure 0 stands for the second life, hence the offset: with 3 lives figures 0 and 1 play
        // the stage's look and the rest are hidden.
        if (lives >= static_cast<int32_t>(index) + 2)
            figure->PlayAnimIndex(stage);
        else
            figure->Hide(true);
    }
    RecomputeInterval();
}

void LivesHud::RecomputeInterval()
{
    // Three lives give 4 / 2 = 2 seconds, two lives give 4. One life divides by zero and none
    // gives a negative value, but IsShotReady rejects fewer than two lives before it reads the
    // interval.
    shotInterval = kGuardSeconds / static_cast<float>(lives - 1);
}

bool LivesHud::IsShotReady() const
{
    return lives >= 2 && lastShotTime + shotInterval < SceneController::get_GameTime();
}

void LivesHud::FireShot()
{
    if (SoundPlayer* sounds = SoundPlayer::instance)
        sounds->PlayOneShot(shotClip);
    lastShotTime = SceneController::get_GameTime();
    // Cycles through the figures beyond the first: with 4 lives 0, 1, 2, 0. Comparing with >= also
    // brings an index left too high by a drop in lives back to 0.
    shotIndex = shotIndex >= lives - 2 ? 0 : shotIndex + 1;
    // Start leaves these sprites on animation 0, so the stage looks are shifted up by one.
    Required((*Required(shotSprites))[static_cast<uint64_t>(shotIndex)])
        ->PlayAnimIndex(GameStateStore::get_StageIndex() + 1);
}

// Shoots the first live runner in the queue and returns whether there was one. The shot runner's
// entry stays at the front; the next call drops it once the runner counts as defeated.
bool LivesHud::DefeatNextWaiting()
{
    while (waitingRunners->GetCount() > 0)
    {
        ChaseRunner* runner = LiveRunner((*waitingRunners)[0]);
        if (runner == nullptr)
        {
            waitingRunners->RemoveAt(0);
            continue;
        }
        runner->Defeat();
        FireShot();
        return true;
    }
    return false;
}

void LivesHud::Update()
{
    // Clears whatever speed physics gave the body since the last frame.
    Required(GetComponent<api::Rigidbody>())->set_velocity(api::Vector3::get_zero());
    if (lifeLost)
    {
        // Every waiting runner falls this frame. A shot runner that still stands ends the pass, so that a
        // runner whose defeat does not hold cannot keep the frame from ending.
        while (lifeLost && DefeatNextWaiting())
            if (LiveRunner((*waitingRunners)[0]) != nullptr)
                break;
        return;
    }
    // With nobody waiting, the ready shot is kept for the next runner that enters.
    if (IsShotReady() && waitingRunners->GetCount() > 0)
        DefeatNextWaiting();
}

void LivesHud::OnTriggerEnter(api::Collider* other)
{
    ChaseRunner* runner = LiveRunner(other);
    if (runner == nullptr)
        return;
    // A ready shot goes to the newcomer, even ahead of runners already waiting.
    if (IsShotReady())
    {
        runner->Defeat();
        FireShot();
    }
    // Tested again after the shot, so a runner that was not shot, or still stands after Defeat,
    // joins the queue. A collider that enters twice is listed twice; the spare entry is dropped
    // once its runner is defeated.
    if (!runner->defeated)
        waitingRunners->Add(other);
}

void RegisterLivesHud(script_runtime::ImageBuilder& image)
{
    // The shot and queue helpers are not registered; the methods above call them directly.
    image.Class<LivesHud, api::MonoBehaviour>("", "LivesHud")
        .Field<&LivesHud::respawnMarker>("respawnMarker")
        .Field<&LivesHud::lifeIcons>("lifeIcons")
        .Field<&LivesHud::stageSprite>("stageSprite")
        .Field<&LivesHud::memberFigures>("memberFigures")
        .Field<&LivesHud::shotSprites>("shotSprites")
        .Field<&LivesHud::carriedIcons>("carriedIcons")
        .Field<&LivesHud::goalText>("goalText")
        .Field<&LivesHud::nameText>("nameText")
        .Field<&LivesHud::pinnedObject>("pinnedObject")
        .Field<&LivesHud::flagObject>("flagObject")
        .Field<&LivesHud::shownMember>("shownMember")
        .Field<&LivesHud::shotInterval>("shotInterval")
        .Field<&LivesHud::lastShotTime>("lastShotTime")
        .Field<&LivesHud::shotIndex>("shotIndex")
        .Field<&LivesHud::shotClip>("shotClip")
        .Field<&LivesHud::waitingRunners>("waitingRunners")
        .Field<&LivesHud::lives>("lives")
        .Field<&LivesHud::lifeLost>("lifeLost")
        .Method<&LivesHud::Awake>("Awake")
        .Method<&LivesHud::Start>("Start")
        .Method<&LivesHud::Refresh>("Refresh")
        .Method<&LivesHud::Update>("Update")
        .Method<&LivesHud::OnTriggerEnter>("OnTriggerEnter")
        .Method<&LivesHud::Recount>("Recount")
        .Method<&LivesHud::RecomputeInterval>("RecomputeInterval");
}
} // namespace Morrowcart
