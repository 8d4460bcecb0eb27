/*
 * Plays the second player's board as a state machine on top of the shared fishing base. Update
 * reads the touch phase, steps the current state and then the held fish and the miss flash.
 * SetState first finishes the state being left, then does the entry work of the next one. Casting,
 * reeling and landing themselves are done by the base's methods, which work on the same state.
 */
#include "game/field/FishingPartnerBoard.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/FishingBoardTexts.h"
#include "game/field/GridAimLine.h"
#include "game/flow/SceneController.h"
#include "game/input/InputHub.h"
#include "game/screens/TouchInput.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptValues.h"
#include "script_api/debug/Debug.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr int32_t kPartnerPlayer = 1;
// The landed hook rests this far beyond the shore's reach, on the partner's side of the bank.
constexpr float kPartnerLandingX = 32.0f - 134.0f;
} // namespace

void FishingPartnerBoard::Start()
{
    FishingGameBase::Start();
    MemberRecord* companion = GameStateStore::FirstWellMember();
    if (companion == nullptr)
    {
        api::Debug::Log(NewString(FishingBoardTexts::kNoCompanionLog));
        // With the object switched off the method ends here, so this override sets playerName only
        // when a companion was found.
        get_gameObject()->SetActive(false);
        return;
    }
    playerName = companion->Name;
}

bool FishingPartnerBoard::IsPressed()
{
    return InputHub::get_Instance()->ButtonFirePressed(kPartnerPlayer);
}

bool FishingPartnerBoard::IsReleased()
{
    return InputHub::get_Instance()->ButtonFireReleased(kPartnerPlayer);
}

void FishingPartnerBoard::Update()
{
    TouchInput::GetPhase(0, touchPhase);
    if (state == kReady)
    {
        ApplyRodAngle(restAngle);
        if (IsPressed() && SceneController::get_GameTime() > lastStateTime + inputDelay)
            SetState(kCharging);
    }
    else if (state >= kCharging && state <= kReeling)
        ApplyStateRules();
    else if (state == kLanding && RiseLandedHook())
        SetState(kDone);
    // These two run after the state step and in every state, done included, so they go on while
    // the board waits for the next hour.
    StepHeldFish();
    StepMissFlash();
}

void FishingPartnerBoard::SetState(int32_t next)
{
    // The exit work is picked by the state being left, so it must come before state is
    // overwritten.
    if (state == kCharging)
        ReleaseCast();
    else if (state == kCastFlight)
        PlaceHookAtLanding();
    state = next;
    switch (next)
    {
    case kReady:
        rodAngle = restAngle;
        Required(hook)->SetActive(false);
        break;
    case kCharging:
    case kCastFlight:
    case kSinking:
    case kReeling:
        EnterCastingState(next);
        break;
    case kLanding:
        // The offset is 32 - 134 = -102, so a leftX of 300 gives a landing x of 198.
        EnterLanding(leftX + kPartnerLandingX);
        break;
    case kDone:
        linePhase = 0;
        Required(tensionPanel)->SetActive(false);
        break;
    default:
        break;
    }
}

void RegisterFishingPartnerBoard(script_runtime::ImageBuilder& image)
{
    image.Class<FishingPartnerBoard, FishingGameBase>("", "FishingPartnerBoard")
        .Constructor<&FishingGameBase::Construct>()
        .VirtualMethod<&FishingPartnerBoard::Start>("Start")
        .VirtualMethod<&FishingPartnerBoard::IsPressed>("IsPressed")
        .VirtualMethod<&FishingPartnerBoard::IsReleased>("IsReleased")
        .VirtualMethod<&FishingPartnerBoard::SetState>("SetState")
        .Method<&FishingPartnerBoard::Update>("Update");
}
} // namespace Morrowcart
