/*
 * Runs a tapping race in which the climber, the pursuer and the thrower are driven from one
 * per-frame Update. Taps arrive through CountTap, which moves the climber by way of AdvancePose;
 * Update then compares world heights and sets one-way flags: pursuerReleased, farAhead, reachedTop
 * and closingStarted. Each flag opens a later stage and is not cleared here, so a shrinking lead
 * cannot undo a stage. The last flag stops taps and starts the coroutine ClimbRaceClosing, which
 * ends the field while Update goes on running beside it.
 */
#include "game/field/ClimbRace.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/ChaseRunner.h"
#include "game/field/ClimbRaceTexts.h"
#include "game/field/FieldController.h"
#include "game/field/ThrowerBody.h"
#include "game/flow/SceneController.h"
#include "game/flow/ShakeEffect.h"
#include "game/flow/SoundPlayer.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/coroutines/YieldInstructions.h"
#include "script_api/math/Mathf.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSprite.h"

#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// The lossMarkers array must hold at least this many entries, or Prepare raises an index error.
constexpr int32_t kClimbLossMarkers = 4;
constexpr float kClimbTapShake = 0.5f;
constexpr float kClimbTapShakeDecay = 0.3f;
// Below this world height of the climber the set stands still.
constexpr float kClimbSinkFloor = 54.0f;
// Between this lead and kClimbFarLead the pursuer is free but its speed is not yet set here.
constexpr float kClimbReleaseLead = 100.0f;
constexpr float kClimbFarLead = 300.0f;
// The pursuer's speed: the top speed times the lead over this span, between half and all of it.
constexpr float kClimbPursuerTopSpeed = 80.0f;
// A lead of 300 gives 0.6 and a speed of 48; a lead of 200 gives 0.4, raised to 0.5 and so 40;
// from 500 on it is the full 80.
constexpr float kClimbLeadSpan = 500.0f;
// Compared with the climber's local y, which does not change when a parent moves, while the leads
// and the sinking use world heights.
constexpr float kClimbTopHeight = 1500.0f;
constexpr float kClimbTopSlowdown = 0.75f;
constexpr float kClimbThrowerHeight = 1600.0f;
// The pursuer's facing while held: up-left.
constexpr int32_t kClimbHeldFacing = 7;
constexpr int32_t kClimbHeldFrame = 1;

api::WaitForSeconds* ClimbWait(float seconds)
{
    auto* wait = script_runtime::New<api::WaitForSeconds>();
    wait->Construct(seconds);
    return wait;
}

float ClimbWorldHeight(api::Component* component)
{
    return Required(component)->get_transform()->get_position().y;
}

// Freezes a sprite in an animation: it has to be started first, since the pause acts on what is
// playing.
void ClimbPause(SpriteUI::StateSpriteBase* sprite, std::string_view animation)
{
    Required(sprite)->PlayAnimName(NewString(animation));
    sprite->PauseAnim();
}
} // namespace

void ClimbRace::Construct()
{
    // A value outside the pose cycle, so the first change of pose can be told from the later ones.
    climbState = -1;
}

void ClimbRace::Start()
{
    HoldThrower();
    Prepare();
}

void ClimbRace::HoldThrower()
{
    Required(thrower)->keepWalking = true;
}

void ClimbRace::ApplySkin()
{
    // The stored number picks the animation. AdvancePose and the closing then choose frames within
    // it, so a look needs frames 0 to 3.
    Required(climberSprite)->PlayAnimIndex(GameStateStore::get_StoreIntA());
}

void ClimbRace::Prepare()
{
    ApplySkin();
    // With its own place as target the thrower has nowhere to walk until Update sets a height for
    // it.
    Required(thrower)->target = thrower->get_transform()->get_localPosition();
    thrower->arrived = false;
    const int32_t lost = SceneController::LifeLossCount;
    LogLine(std::string(ClimbRaceTexts::kLivesLostLog) + std::to_string(lost));
    for (int32_t index = 0; index < kClimbLossMarkers; ++index)
    {
        if (static_cast<uint64_t>(index) >= Required(lossMarkers)->length)
            RaiseIndexOutOfRange();
        // With 2 lives lost, markers 0 and 1 are shown and 2 and 3 hidden; 4 or more show them
        // all.
        Required((*lossMarkers)[static_cast<uint64_t>(index)])->SetActive(lost > index);
    }
}

void ClimbRace::CountTap()
{
    if (closingStarted)
        return;
    tapped = true;
    const int32_t before = tapCount;
    tapCount += 1;
    // The count before this tap is tested, so 2 means this is the third. Past the top the count
    // just runs on, and taps only shake.
    if (before == 2 && !reachedTop)
    {
        tapCount = 0;
        AdvancePose();
    }
    Required(shake)->Shake(kClimbTapShake, kClimbTapShakeDecay);
}

// Moves one pose on. From -1 the third tap gives 1, the sixth 2, the ninth 3 with a step up; after
// that 3 leads back to 1, so each further step takes nine more taps.
void ClimbRace::AdvancePose()
{
    switch (climbState)
    {
    case -1:
        // The sprite's frame is left as it is here; the later cases set theirs.
        climbState = 1;
        break;
    case 1:
        climbState = 2;
        Required(climberSprite)->SetCurFrame(2);
        break;
    case 2:
        climbState = 3;
        Required(climberSprite)->SetCurFrame(3);
        Required(climber)->get_transform()->Translate(api::Vector3{0.0f, climbStep, 0.0f});
        // Later steps pass through this case too, so the flag keeps the objects and the music to
        // the first one.
        if (!revealed)
        {
            revealed = true;
            for (int32_t index = 0; index < Required(revealObjects)->GetCount(); ++index)
                Required((*revealObjects)[index])->SetActive(true);
            // The sound player may be absent, and then the race goes on without the music.
            if (api::Object::op_Implicit(SoundPlayer::instance))
                SoundPlayer::instance->PlayMusicNow(Required(FieldController::get_Instance())->runnerClip, 0);
        }
        break;
    case 3:
        climbState = 1;
        Required(climberSprite)->SetCurFrame(1);
        break;
    default:
        break;
    }
}

// Called every frame until the release, so the hold is renewed each time. The caller must have
// checked pursuer, which is used here without a check.
void ClimbRace::HoldPursuer()
{
    pursuer->heldPosition = pursuer->get_transform()->get_localPosition();
    pursuer->defeated = true;
    SpriteUI::StateSpriteBase* sprite = Required(pursuer->GetSprite());
    sprite->PlayAnimName(NewString(ClimbRaceTexts::kPursuerHoldAnim));
    sprite->SetCurFrame(kClimbHeldFrame);
    sprite->PauseAnim();
    pursuer->facing = kClimbHeldFacing;
    pursuer->leader = Required(climber)->get_transform();
}

void ClimbRace::Update()
{
    Required(stageSprite)->PlayAnimIndex(GameStateStore::get_StageIndex());
    const float climberHeight = ClimbWorldHeight(Required(climber)->get_transform());
    // The sinking grows with height: at height 200, sinkRate 0.1 and a frame of 0.02 s the set
    // moves down 0.4. It slows as the climber nears the floor value, which keeps the climber in
    // reach of the view's lower part without a jump.
    if (climberHeight > kClimbSinkFloor)
        get_transform()->Translate(
            api::Vector3{0.0f, -sinkRate * climberHeight * api::Time::get_deltaTime(), 0.0f});

    const float pursuerHeight = ClimbWorldHeight(Required(pursuer));
    if (!pursuerReleased)
    {
        // With the climber at 400, a pursuer at 300 is still held and one at 299 is let go.
        if (pursuerHeight < climberHeight - kClimbReleaseLead)
        {
            pursuerReleased = true;
            pursuer->defeated = false;
            api::Transform* turned = pursuer->get_transform();
            api::Vector3 scale = turned->get_localScale();
            // Mirrored once, under the flag; repeated each frame it would flip back and forth.
            scale.x = -scale.x;
            turned->set_localScale(scale);
        }
        else
            HoldPursuer();
    }

    // Stays set even if the pursuer catches up, so the speed rule below keeps applying with its
    // lower limit of half speed.
    if (!farAhead && pursuerHeight < climberHeight - kClimbFarLead)
        farAhead = true;
    if (farAhead && !closingStarted)
        pursuer->speed = kClimbPursuerTopSpeed *
                         api::Mathf::ClampFloat((climberHeight - pursuerHeight) / kClimbLeadSpan, 0.5f, 1.0f);

    if (!reachedTop && climber->get_transform()->get_localPosition().y > kClimbTopHeight)
    {
        reachedTop = true;
        pursuer->speed *= kClimbTopSlowdown;
        const api::Vector3 standing = Required(thrower)->get_transform()->get_localPosition();
        // Only the height changes, so the thrower goes straight up or down from where it stands.
        thrower->target = api::Vector3{standing.x, kClimbThrowerHeight, standing.z};
        // Cleared with the new target; an arrival left over from the old one would start the
        // closing in this same frame.
        thrower->arrived = false;
    }
    if (farAhead && reachedTop && !closingStarted && Required(thrower)->arrived)
    {
        // Set before the coroutine starts, so that it starts once, taps are ignored from now on
        // and the pursuer's speed is no longer adjusted.
        closingStarted = true;
        thrower->ThrowAt(pursuer->get_gameObject());
        Closing();
    }

    // Repeated each frame while the flag is set, so another animation started on the thrower does
    // not last.
    if (throwerPosed)
        ClimbPause(Required(thrower)->GetSprite(), ClimbRaceTexts::kThrowerPoseAnim);
}

// Returns at once; the waits happen in the coroutine.
void ClimbRace::Closing()
{
    StartCoroutine_Auto(api::EnumeratorOf(ClimbRaceClosing()));
}

// The waits add up to 7.7 seconds.
script_runtime::ScriptIterator ClimbRace::ClimbRaceClosing()
{
    co_yield ClimbWait(1.0f);
    Required(climberSprite)->SetCurFrame(0);
    co_yield ClimbWait(1.0f);
    throwerPosed = true;
    Required(thrower)->standStill = true;
    ClimbPause(thrower->GetSprite(), ClimbRaceTexts::kThrowerPoseAnim);
    co_yield ClimbWait(0.5f);
    Required(finaleObject)->SetActive(true);
    co_yield ClimbWait(3.0f);
    Required(finaleObject)->SetActive(false);
    co_yield ClimbWait(0.2f);
    // Cleared before the rest animation, or the next Update would put the pose back.
    throwerPosed = false;
    ClimbPause(Required(thrower)->GetSprite(), ClimbRaceTexts::kThrowerRestAnim);
    co_yield ClimbWait(2.0f);
    FieldController::EndField(true);
}

void RegisterClimbRace(script_runtime::ImageBuilder& image)
{
    // These names are how members are found from outside the code, OnTap among them, so renaming
    // one means changing whatever refers to it.
    image.Class<ClimbRace, api::MonoBehaviour>("", "ClimbRace")
        .Constructor<&ClimbRace::Construct>()
        .Field<&ClimbRace::climber>("climber")
        .Field<&ClimbRace::climberSprite>("climberSprite")
        .Field<&ClimbRace::shake>("shake")
        .Field<&ClimbRace::climbStep>("climbStep")
        .Field<&ClimbRace::sinkRate>("sinkRate")
        .Field<&ClimbRace::stageSprite>("stageSprite")
        .Field<&ClimbRace::thrower>("thrower")
        .Field<&ClimbRace::lossMarkers>("lossMarkers")
        .Field<&ClimbRace::revealObjects>("revealObjects")
        .Field<&ClimbRace::pursuer>("pursuer")
        .Field<&ClimbRace::finaleObject>("finaleObject")
        .Field<&ClimbRace::tapped>("tapped")
        .Field<&ClimbRace::tapCount>("tapCount")
        .Field<&ClimbRace::climbState>("climbState")
        .Field<&ClimbRace::revealed>("revealed")
        .Field<&ClimbRace::pursuerReleased>("pursuerReleased")
        .Field<&ClimbRace::farAhead>("farAhead")
        .Field<&ClimbRace::closingStarted>("closingStarted")
        .Field<&ClimbRace::reachedTop>("reachedTop")
        .Field<&ClimbRace::throwerPosed>("throwerPosed")
        .Method<&ClimbRace::Start>("Start")
        .Method<&ClimbRace::HoldThrower>("HoldThrower")
        .Method<&ClimbRace::ApplySkin>("ApplySkin")
        .Method<&ClimbRace::Prepare>("Prepare")
        .Method<&ClimbRace::OnTap>("OnTap")
        .Method<&ClimbRace::CountTap>("CountTap")
        .Method<&ClimbRace::Update>("Update")
        .Method<&ClimbRace::Closing>("Closing")
        .Method<&ClimbRace::ClimbRaceClosing>("ClimbRaceClosing");
}
} // namespace Morrowcart
