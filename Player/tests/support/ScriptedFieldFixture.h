#pragma once
#include "Platform/UIKit/TouchDispatcher.h"
#include "Runtime/player/startup/GlobalRandomState.h"
#include "game/field/AimingActor.h"
#include "game/field/ClimbRace.h"
#include "game/field/FieldBehaviours.h"
#include "game/field/FieldController.h"
#include "game/field/FieldHud.h"
#include "game/field/Kind19Set.h"
#include "game/field/PointerActor.h"
#include "game/field/RisingTarget.h"
#include "game/field/RotorCrank.h"
#include "game/field/ThreeStageTarget.h"
#include "game/state/GameStateStore.h"
#include "game/state/LookupTexts.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "script_api/application/Application.h"
#include "script_api/math/Mathf.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "support/EighthTurnKeys.h"
#include "support/GameScenesFixture.h"
#include "support/InjectedKeys.h"
#include "support/InputRecorder.h"
#include "support/RunViewPoints.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The fingers and keys that play the scripted fields (kind 19 and 20) on a player fixture that has a view
// (`view`, its camera 768 world units high and centred on the origin) and fingers (`fingers`): taps on the
// climb race's control, the strokes that turn the kind-19 rotor, player two's aim and fire.
template <typename Fixture> class ScriptedFieldPlay : public Fixture
{
protected:
    using Fixture::fingers;
    using Fixture::Now;
    using Fixture::RunFrame;
    using Fixture::view;

    // A finger's tap on the world point: down in one frame, up in the next.
    void TapAt(OxlenEngine::Vector3 at) { PlayerBundleTest::TapAt(fingers, view->Over(at.x, at.y)); }

    // Taps on the climb race's control beside the climber until the climber is at the top (at most the
    // taps); false, with a failure, when the control stood out of the view's height at a tap.
    bool TapTheClimbToTheTop(Morrowcart::ClimbRace& race, int taps = 200)
    {
        auto* control = race.climber->GetComponentInChildren<SpriteUI::UIButton>();
        if (control == nullptr)
        {
            ADD_FAILURE() << "the climber has no control";
            return false;
        }
        for (int tap = 0; tap < taps && !race.reachedTop; ++tap)
        {
            const OxlenEngine::Vector3 at = control->get_transform()->get_position();
            if (std::abs(at.y) >= 384.0f)
            {
                ADD_FAILURE() << "the control is out of view at tap " << tap;
                return false;
            }
            TapAt(at);
        }
        return race.reachedTop;
    }

    // A finger on player B strokes it up to 280 above the middle and down to 280 below, 4 units a frame, at
    // most three strokes while the sequence turns, and lifts: player B's control cranks the rotor forward as
    // it rises and slips as it sinks. The rotor's angle in the frame the first picture went (the second
    // picture's swap), -1 when it did not go.
    float DragTheRotorThroughItsTurn(Morrowcart::Kind19Set& set)
    {
        OxlenEngine::Transform* pointer = set.actorB->get_transform();
        OxlenEngine::GameObject* firstPicture = set.sceneSpriteA->get_gameObject();
        const int32_t turning = set.state;
        float height = pointer->get_position().y;
        fingers.ContactBegan(2, view->Over(pointer->get_position().x, height), Now());
        float swappedAt = -1.0f;
        const auto moveTo = [&](float end)
        {
            while (set.state == turning && height != end)
            {
                height = end > height ? std::min(height + 4.0f, end) : std::max(height - 4.0f, end);
                fingers.ContactMoved(2, view->Over(pointer->get_position().x, height), Now());
                RunFrame();
                if (swappedAt < 0.0f && !firstPicture->get_activeSelf())
                    swappedAt = set.rotor->get_transform()->get_eulerAngles().y;
            }
        };
        for (int stroke = 0; stroke < 3 && set.state == turning; ++stroke)
        {
            moveTo(280.0f);
            moveTo(-280.0f);
        }
        fingers.ContactEnded(2, view->Over(pointer->get_position().x, height), Now());
        return swappedAt;
    }

    // The kind-19 sequence's turning state and its approacher phase.
    static constexpr int32_t kTurningState = 3;
    static constexpr int32_t kApproacherPhase = 5;

    // Player B stroked by a finger until the sequence's turn ends with player B within 10 units of the
    // height: the finger sinks (the crank slips) to where the rest of the turn is a rise that ends at the
    // height, and rises; when that lies below 280 under the middle, a short stroke up from there turns the
    // part that does not fit first. The finger moves 4 units a frame; player B stops up to a step (its speed
    // times the frame time) short of it, so every stroke is longer than that. The finger lifts at the end.
    void TurnTheRotorEndingAt(Morrowcart::Kind19Set& set, float height)
    {
        OxlenEngine::Transform* pointer = set.actorB->get_transform();
        OxlenEngine::Transform* rotor = set.rotor->get_transform();
        const float rate = set.rotor->GetComponent<Morrowcart::RotorCrank>()->degreesPerUnit;
        const int32_t turning = set.state;
        float at = pointer->get_position().y;
        fingers.ContactBegan(2, view->Over(pointer->get_position().x, at), Now());
        const auto moveTo = [&](float end)
        {
            while (set.state == turning && at != end)
            {
                at = end > at ? std::min(at + 4.0f, end) : std::max(at - 4.0f, end);
                fingers.ContactMoved(2, view->Over(pointer->get_position().x, at), Now());
                RunFrame();
            }
        };
        const float lowest = -280.0f;
        for (int stroke = 0; stroke < 6 && set.state == turning; ++stroke)
        {
            // The turn ends once its target is less than 5 degrees ahead.
            const float ahead = OxlenEngine::Mathf::DeltaAngle(rotor->get_eulerAngles().y, set.targetAngle);
            const float from = height - ((ahead - 5.0f) / rate + 1.0f) - 9.0f;
            if (from < lowest)
            {
                moveTo(lowest);
                moveTo(lowest + (lowest - from) + 40.0f);
                continue;
            }
            moveTo(from);
            moveTo(-lowest);
        }
        fingers.ContactEnded(2, view->Over(pointer->get_position().x, at), Now());
    }

    // Player two's aim keys (I, J, K, L: up, left, down, right) for the eighth of a turn the direction
    // falls in.
    static std::vector<SDL_Keycode> AimKeysToward(OxlenEngine::Vector3 from, OxlenEngine::Vector3 to)
    {
        return EighthTurnKeys(to.x - from.x, to.y - from.y, SDLK_l, SDLK_j, SDLK_i, SDLK_k);
    }

    // Whether player two's partner is still in play: a captured partner is taken off the field, and a lost
    // field's scene goes.
    static bool InPlay(OxlenEngine::GameObject& partner)
    {
        return OxlenEngine::Object::op_Implicit(&partner) && partner.get_activeSelf();
    }

    // Player two's partner aims at the target with its keys and fires with right Shift each time its reload
    // bar is full, until the check holds or the partner is taken (at most the shots), then lets the last
    // shots fly; the keys are let go after.
    bool FireAt(OxlenEngine::GameObject& partner, OxlenEngine::GameObject& target,
                const std::function<bool()>& done, int shots = 6)
    {
        const std::vector<SDL_Keycode> keys =
            AimKeysToward(partner.get_transform()->get_position(), target.get_transform()->get_position());
        const auto over = [&] { return !InPlay(partner) || done(); };
        for (SDL_Keycode key : keys)
            InjectKey(SDL_KEYDOWN, key);
        RunFrame();
        for (int shot = 0; shot < shots && !over(); ++shot)
        {
            // The bar fills in half a second at the road's rate, in 2 s in the slowest play mode.
            for (int frame = 0; frame < 400 && !Morrowcart::FieldController::BarBFull && !over(); ++frame)
                RunFrame();
            if (over())
                break;
            InjectKey(SDL_KEYDOWN, SDLK_RSHIFT);
            RunFrame();
            InjectKey(SDL_KEYUP, SDLK_RSHIFT);
        }
        // The last shots' flight across the view.
        for (int frame = 0; frame < 12 && !over(); ++frame)
            RunFrame();
        for (SDL_Keycode key : keys)
            InjectKey(SDL_KEYUP, key);
        RunFrame();
        return InPlay(partner) && done();
    }

    // A shot at the target from player one's actor: bar A refilled, a finger drags from the actor toward the
    // target, 24 units a frame for two frames, and lifts.
    void DragAShotAt(Morrowcart::AimingActor& actor, OxlenEngine::GameObject& target)
    {
        for (int frame = 0; frame < 400 && !Morrowcart::FieldController::BarAFull; ++frame)
            RunFrame();
        const OxlenEngine::Vector3 from = actor.get_transform()->get_position();
        const OxlenEngine::Vector3 to = target.get_transform()->get_position();
        const float length = std::hypot(to.x - from.x, to.y - from.y);
        const float dx = length > 0.0f ? (to.x - from.x) / length : 1.0f;
        const float dy = length > 0.0f ? (to.y - from.y) / length : 0.0f;
        CGPoint at = view->Over(from.x, from.y);
        fingers.ContactBegan(2, at, Now());
        RunFrame();
        for (int frame = 1; frame <= 2; ++frame)
        {
            const float reach = 24.0f * static_cast<float>(frame);
            at = view->Over(from.x + dx * reach, from.y + dy * reach);
            fingers.ContactMoved(2, at, Now());
            RunFrame();
        }
        fingers.ContactEnded(2, at, Now());
        RunFrame();
    }

    // The kind-19 approacher nearest the actor when it is nearer than the reach; null otherwise.
    static OxlenEngine::GameObject* ApproacherWithin(Morrowcart::Kind19Set& set, OxlenEngine::Vector3 at,
                                                     float reach)
    {
        OxlenEngine::GameObject* nearest = nullptr;
        float best = reach;
        for (int32_t index = 0; index < set.approachers->GetCount(); ++index)
        {
            Morrowcart::RisingTarget* approacher = (*set.approachers)[index];
            if (!OxlenEngine::Object::op_Implicit(approacher) || approacher->pushed)
                continue;
            const OxlenEngine::Vector3 there = approacher->get_transform()->get_position();
            if (const float distance = std::hypot(there.x - at.x, there.y - at.y); distance < best)
            {
                best = distance;
                nearest = approacher->get_gameObject();
            }
        }
        return nearest;
    }

    // Player one's actor shoots at the target by a finger's drags until the check holds or the actor is taken
    // (at most the shots at the target), first pushing back any approacher that came near (at most the
    // pushes), then lets the last shots fly.
    bool DragShotsAt(Morrowcart::Kind19Set& set, OxlenEngine::GameObject& target,
                     const std::function<bool()>& done, int shots = 6, int pushes = 12)
    {
        Morrowcart::AimingActor& actor = *set.actorA;
        OxlenEngine::GameObject& shooter = *actor.get_gameObject();
        const auto over = [&] { return !InPlay(shooter) || done(); };
        while (shots > 0 && !over())
        {
            OxlenEngine::GameObject* near =
                pushes > 0 ? ApproacherWithin(set, actor.get_transform()->get_position(), 250.0f) : nullptr;
            DragAShotAt(actor, near != nullptr ? *near : target);
            (near != nullptr ? pushes : shots) -= 1;
        }
        for (int frame = 0; frame < 12 && !over(); ++frame)
            RunFrame();
        // A knock-down but the last turns the sequence again, which puts the actor away.
        return done();
    }

    // The shooter of the kind-19 field's rounds: its object, how far above player B it rides, and its aim and
    // fire at a target until the check holds (false when the target stood or the shooter was taken).
    struct Kind19Shooter
    {
        OxlenEngine::GameObject* object;
        float rise;
        std::function<bool(OxlenEngine::GameObject&, const std::function<bool()>&)> fireAt;
    };

    // The kind-19 field's three rounds: each turns the rotor to its target with player B ending where the
    // shooter, riding above it, is level with the three targets (player B at the start's x: level with the
    // targets' row; player B walking to the set's middle, as it does in a turn after the first: below the hit
    // target by the stage targets' distance from it, for the diagonals and straight up); a turn that ends at
    // once (the rotor already past its new target) leaves player B where it stood. Then the shooter shoots
    // down both three-stage targets and the hit target, whose third hit is the round's knock-down. The shots
    // spend the store's ammunition (at least 27 of them). True once the field has ended on its kind-19 won
    // panel.
    bool PlayTheKind19Rounds(Morrowcart::FieldController& field, const Kind19Shooter& shooter)
    {
        Morrowcart::Kind19Set& set = *field.kind19Set;
        OxlenEngine::GameObject& hit = *set.hitTarget->get_gameObject();
        const float row = hit.get_transform()->get_position().y;
        for (int round = 0; round < 3; ++round)
        {
            // A turn that ends at once (the rotor already past its new target) leaves player B where it was.
            for (int frame = 0; frame < 200 && set.state != kTurningState && set.state != kApproacherPhase;
                 ++frame)
                RunFrame();
            if (set.state == kTurningState)
            {
                // Player B walks to its target's x while it turns: below the hit target, or along the row.
                OxlenEngine::Transform* pointer = set.actorB->get_transform();
                const float walksTo = pointer->get_parent()->TransformPoint(set.actorB->target).x;
                const bool belowTheHitTarget =
                    std::abs(walksTo - hit.get_transform()->get_position().x) < 1.0f;
                const float stageTargetReach = std::abs(set.stageObjectA->get_transform()->get_position().x -
                                                        hit.get_transform()->get_position().x);
                TurnTheRotorEndingAt(set, row - shooter.rise - (belowTheHitTarget ? stageTargetReach : 0.0f));
            }
            for (int frame = 0; frame < 40 && set.state != kApproacherPhase; ++frame)
                RunFrame();
            if (set.state != kApproacherPhase)
            {
                ADD_FAILURE() << "round " << round << " did not open the approacher phase";
                return false;
            }
            for (Morrowcart::ThreeStageTarget* stage : {set.stageObjectA, set.stageObjectB})
            {
                OxlenEngine::GameObject& stageObject = *stage->get_gameObject();
                if (!shooter.fireAt(stageObject, [&] { return !stageObject.get_activeSelf(); }))
                {
                    ADD_FAILURE() << "round " << round << ": a three-stage target stood"
                                  << (InPlay(*shooter.object) ? "" : ", its shooter taken by an approacher");
                    return false;
                }
            }
            // The hit target's third hit is the round's knock-down: the turning again, or the field's end.
            const auto knockedDown = [&]
            { return set.state != kApproacherPhase || !field.get_gameObject()->get_activeSelf(); };
            if (!shooter.fireAt(hit, knockedDown))
            {
                ADD_FAILURE() << "round " << round << ": the hit target stood"
                              << (InPlay(*shooter.object) ? "" : ", its shooter taken by an approacher");
                return false;
            }
        }
        return !field.get_gameObject()->get_activeSelf() && field.hud->kind19WonPanel->get_activeSelf();
    }

    // The kind-19 field, just started, won by player B's strokes and player two's keys: right Shift calls
    // player two's partner onto player B, and the partner's eight-way aim and fire play the rounds.
    bool WinTheKind19Field(Morrowcart::FieldController& field)
    {
        OxlenEngine::GameObject& partner = *field.partnerObject;
        InjectKey(SDL_KEYDOWN, SDLK_RSHIFT);
        RunFrame();
        InjectKey(SDL_KEYUP, SDLK_RSHIFT);
        RunFrame();
        if (!partner.get_activeSelf())
        {
            ADD_FAILURE() << "right Shift did not call player two's partner";
            return false;
        }
        // The partner rides this far above player B.
        const float rise = partner.get_transform()->get_position().y -
                           field.kind19Set->actorB->get_transform()->get_position().y;
        return PlayTheKind19Rounds(
            field, {&partner, rise, [&](OxlenEngine::GameObject& target, const std::function<bool()>& done) {
                        return FireAt(partner, target, done);
                    }});
    }

    // The kind-19 field, just started, won by the leader alone (no companion is out): player B's strokes
    // turn the rotor, and player one's actor, riding 43 above player B in the approacher phase, plays the
    // rounds by a finger's drags.
    bool WinTheKind19FieldAlone(Morrowcart::FieldController& field)
    {
        Morrowcart::AimingActor& actor = *field.kind19Set->actorA;
        OxlenEngine::Transform* parent = field.kind19Set->actorB->get_transform()->get_parent();
        const float rise = 43.0f * (parent != nullptr ? parent->get_lossyScale().y : 1.0f);
        return PlayTheKind19Rounds(field,
                                   {actor.get_gameObject(), rise,
                                    [&](OxlenEngine::GameObject& target, const std::function<bool()>& done)
                                    { return DragShotsAt(*field.kind19Set, target, done); }});
    }
};

// The player on the game's field scene with a view and fingers for a party of five, every draw seeded with
// the seed.
template <uint64_t Seed> class SeededFieldScene : public GameScenesTest
{
protected:
    void SetUp() override
    {
        GameScenesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        view.emplace();
        SeedGlobalRandomState(Seed);
        Morrowcart::GameStateStore::EnsureMembers();
        for (uint64_t index = 0; index < 5; ++index)
            (*Morrowcart::GameStateStore::Members)[index]->Status = Morrowcart::MemberRecord::kWell;
    }

    std::optional<RunViewPoints> view;
    InjectedFingers fingers;
};

using ScriptedFieldScene = SeededFieldScene<19>;

// The player on the game's field scene "Road" opened by the area record of a scripted field (kind 19 or 20)
// for a party of five, played by the scripted fields' fingers and keys.
class ScriptedFieldTest : public ScriptedFieldPlay<ScriptedFieldScene>
{
protected:
    // The field of the kind's record, loaded and started, one frame on.
    Morrowcart::FieldController* StartField(int32_t kind)
    {
        Morrowcart::GameStateStore::OutcomeRecord = Morrowcart::ValueRecord::Make(
            kind, 0, 0, 1, 1, Morrowcart::NewString("Scripted"), 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f);
        OxlenEngine::Application::LoadLevel(Morrowcart::NewString(Morrowcart::LookupTexts::kLevelL3));
        Morrowcart::FieldController* field = nullptr;
        for (int frame = 0; frame < 40 && (field == nullptr || field->startTime == 0.0f); ++frame)
        {
            RunFrame();
            field = Morrowcart::FieldController::get_Instance();
        }
        RunFrame();
        return field;
    }
};
