/*
 * Runs a staged field encounter as a state machine: SetState stamps the time and does a state's
 * entry work, and Update steps the current state against that stamp. The opening approach and wait
 * happen once, then turning, settling and the approacher phase follow one another. OnTargetDown
 * leads back to turning until the third knock-down ends the field. Control alternates between the
 * actors: actorB is free while the rotor turns, and actorA or the helper plays the approacher
 * phase. FindActors must run before Begin, since nearly every step uses both actors.
 */
#include "game/field/Kind19Set.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/ActorTexts.h"
#include "game/field/AimingActor.h"
#include "game/field/FieldBehaviours.h"
#include "game/field/FieldController.h"
#include "game/field/Kind19Texts.h"
#include "game/field/PointerActor.h"
#include "game/field/RisingTarget.h"
#include "game/field/SideCharger.h"
#include "game/field/ThreeStageTarget.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/screens/SlideReveal.h"
#include "game/screens/TimedFade.h"
#include "game/screens/YawSpinner.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/math/Mathf.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/random/Random.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSprite.h"

#include <cmath>
#include <vector>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr float kKind19TargetAngle = 170.0f;
constexpr float kKind19WalkDepth = 0.1f;
constexpr float kKind19PlayDepth = -10.0f;
// Player one's actor stands this far above player two's during the approacher phase.
constexpr float kKind19RideHeight = 43.0f;
// Past this angle of the rotor the scene's first picture gives way to the second.
constexpr float kKind19SwapAngle = 27.0f;
// Closer than this to the target angle (or past it) the turn succeeds.
constexpr float kKind19Reach = 5.0f;
constexpr float kKind19FadeSeconds = 2.0f;
constexpr float kKind19SettleSeconds = 2.0f;
constexpr int32_t kKind19ExtraApproachers = 3;
// Indexed by the order of spawning within a wave. Waves have 3, 4 and 5 approachers after 0, 1 and
// 2 knock-downs, so the five entries cover the largest one.
constexpr float kKind19ApproacherSpeeds[] = {40.0f, 50.0f, 70.0f, 40.0f, 50.0f};
constexpr float kKind19EdgeClearance = 400.0f;
constexpr float kKind19EdgeDepth = -15.0f;
constexpr float kKind19MarginFactor = 1.5f;
constexpr int32_t kKind19EdgeDraws = 1000;
// Compared with the count before it is raised, so the value 2 means the third knock-down.
constexpr int32_t kKind19LastKnockDown = 2;
constexpr float kKind19DegreesPerRadian = 57.29578f;

// The numbers are stored in the registered state field. No step uses 2; with that value SetState
// and Update would both fall through to their default branch and do nothing.
enum Kind19Step : int32_t
{
    kKind19ApproachState = 0,
    kKind19WaitState = 1,
    kKind19TurningState = 3,
    kKind19SettleState = 4,
    kKind19ApproacherState = 5,
};

void Kind19Show(api::GameObject* gameObject, bool shown)
{
    Required(gameObject)->SetActive(shown);
}

api::Vector3 Kind19WorldOf(api::GameObject* gameObject)
{
    return Required(gameObject)->get_transform()->get_position();
}
} // namespace

void Kind19Set::Construct()
{
    targetAngle = kKind19TargetAngle;
}

void Kind19Set::Start()
{
    FindActors();
    Begin();
}

void Kind19Set::FindActors()
{
    FieldController* field = Required(FieldController::get_Instance());
    actorA = Required(field->playerObjectA)->GetComponent<AimingActor>();
    actorB = Required(field->playerObjectB)->GetComponent<PointerActor>();
    SpriteUI::StateSpriteBase* sprite = Required(Required(actorB)->GetSprite());
    // Each stage has two animations in a row, and the first of the pair is chosen: stage 3 gives
    // index 6. Pausing right after keeps the sprite from playing on.
    sprite->PlayAnimIndex(GameStateStore::get_StageIndex() * 2);
    sprite->PauseAnim();
}

void Kind19Set::Begin()
{
    SetState(kKind19ApproachState);
    api::Transform* placed = Required(actorA)->get_transform();
    placed->set_position(Kind19WorldOf(startPoint));
    // Setting the world position also sets the depth, so the walking depth must be put back
    // afterwards.
    HoldActorADepth(kKind19WalkDepth);
    actorA->target = PointFor(actorA, Kind19WorldOf(approachPoint));
    actorA->get_gameObject()->SetActive(true);
    actorA->SetFrozen(true);
    Required(actorB)->SetFrozen(true);
}

// The actors' targets are given in the space of the actor's parent. Without a parent, local and
// world space are the same and the point is returned unchanged.
api::Vector3 Kind19Set::PointFor(api::Component* actor, api::Vector3 world)
{
    api::Transform* parent = Required(actor)->get_transform()->get_parent();
    return parent != nullptr ? parent->InverseTransformPoint(world) : world;
}

// Only the local z changes; x and y are read back and written as they were, so the actor's walk is
// not disturbed.
void Kind19Set::HoldActorADepth(float depth)
{
    api::Transform* held = Required(actorA)->get_transform();
    api::Vector3 position = held->get_localPosition();
    position.z = depth;
    held->set_localPosition(position);
}

void Kind19Set::SetChildControlEnabled(bool enabled)
{
    api::Transform* own = Required(actorB)->get_transform();
    // Only direct children are searched, and the first one with a box collider is switched.
    // Without such a child the call does nothing.
    for (int32_t index = 0; index < own->get_childCount(); ++index)
    {
        if (auto* box = own->GetChild(index)->GetComponent<api::BoxCollider>(); api::Object::op_Implicit(box))
        {
            box->set_enabled(enabled);
            return;
        }
    }
}

// Reverse hides the targets instead of revealing them. EnterSettling hides them, and OnTargetDown
// reveals them again for the next turn.
void Kind19Set::StartWipes(float seconds, float delay, bool reverse)
{
    for (uint64_t index = 0; index < Required(wipeTargets)->length; ++index)
    {
        SlideReveal* wipe = Required((*wipeTargets)[index]);
        if (reverse)
            wipe->HideAfter(seconds, delay);
        else
            wipe->RevealAfter(seconds, delay);
    }
}

void Kind19Set::SetFades(bool on)
{
    for (YawSpinner* spinner : {fadeA, fadeB, fadeC})
        Required(spinner)->spinning = on;
}

void Kind19Set::SetState(int32_t next)
{
    // State and time are set before the entry work, and entering the same state again restarts its
    // clock and repeats that work. The wait state has no entry work, only its time counts.
    state = next;
    stateStart = SceneController::GameTime;
    switch (next)
    {
    case kKind19ApproachState:
        Required(Required(sceneSpriteA)->GetComponent<SlideReveal>())->RevealAfter(3.0f, 2.5f);
        StartWipes(8.0f, 1.5f, false);
        // Without a sound player the clip is left out and the state goes on.
        if (api::Object::op_Implicit(SoundPlayer::instance))
            SoundPlayer::instance->PlayDelayed(liftClip, liftTime);
        break;
    case kKind19TurningState:
        EnterTurning();
        break;
    case kKind19SettleState:
        EnterSettling();
        break;
    case kKind19ApproacherState:
        EnterApproacherPhase();
        break;
    default:
        break;
    }
}

// Reached from the opening wait and again after the first and second knock-down, so it undoes what
// the approacher phase showed: both shown objects and the final object are hidden, and the rotor's
// player, actorB, is released.
void Kind19Set::EnterTurning()
{
    FieldController* field = Required(FieldController::get_Instance());
    field->ShowBannerB();
    Required(sceneSpriteA)->PlayAnimName(NewString(Kind19Texts::kRevealAnim));
    Required(sceneSpriteB)->PlayAnimName(NewString(Kind19Texts::kRevealAnim));
    Kind19Show(shownObjectA, false);
    Kind19Show(shownObjectB, false);
    Kind19Show(finalObject, false);
    SetFades(true);
    for (YawSpinner* spinner : {fadeA, fadeB, fadeC})
        Required(spinner->fade)->FadeIn(kKind19FadeSeconds);
    Required(actorB)->SetFrozen(false);
    SetChildControlEnabled(true);
    Required(Required(actorA)->GetComponent<api::Rigidbody>())->set_velocity(api::Vector3{0.0f, 0.0f, 0.0f});
    // Actor A stays inactive through turning and settling. EnterApproacherPhase brings it back,
    // but only when no helper is out.
    actorA->get_gameObject()->SetActive(false);
    // The helper's collider is off while actorB plays; EnterApproacherPhase enables it again.
    if (field->IsHelperOut())
        Required(Required(field->partnerObject)->GetComponent<api::BoxCollider>())->set_enabled(false);
}

// The fade-out takes as long as the settling state lasts, 2 seconds. The spinners keep turning
// meanwhile, since SetFades(false) is called only on entering the approacher phase.
void Kind19Set::EnterSettling()
{
    for (YawSpinner* spinner : {fadeA, fadeB, fadeC})
        Required(Required(spinner)->fade)->FadeOut(kKind19FadeSeconds);
    StartWipes(2.5f, 0.5f, true);
    Required(actorB)->SetFrozen(true);
    // The start point is converted for actorB's own parent, which may differ from that of actorA.
    actorB->target = PointFor(actorB, Kind19WorldOf(startPoint));
    SetChildControlEnabled(false);
}

void Kind19Set::EnterApproacherPhase()
{
    FieldController* field = Required(FieldController::get_Instance());
    field->ShowBannerA();
    Required(sceneSpriteB)->RevertToStatic();
    Kind19Show(shownObjectA, true);
    Kind19Show(shownObjectB, true);
    SetFades(false);
    Required(actorB)->target = PointFor(actorB, get_transform()->get_position());
    actorB->SetFrozen(true);
    Required(actorA)->SetFrozen(false);
    SpriteUI::StateSpriteBase* sprite = nullptr;
    // The field's player is handed over here. A helper that is out takes the role and actorA stays
    // inactive; otherwise actorA returns at the start point and plays itself.
    if (field->IsHelperOut())
    {
        api::GameObject* partner = Required(field->partnerObject);
        field->player = partner->GetComponent<DirectionalActor>();
        Required(partner->GetComponent<api::BoxCollider>())->set_enabled(true);
        sprite = Required(field->player)->GetSprite();
    }
    else
    {
        actorA->get_transform()->set_position(Kind19WorldOf(startPoint));
        // Comes after the world position, which would overwrite the depth. The play depth of -10
        // replaces the 0.1 of the opening walk.
        HoldActorADepth(kKind19PlayDepth);
        field->player = actorA;
        actorA->mode = 2;
        actorA->get_gameObject()->SetActive(true);
        sprite = actorA->GetSprite();
    }
    Required(sprite)->PlayAnimName(NewString(ActorTexts::kAimFacings[0]));
    Required(hitTarget)->Disarm();
    // Both stage objects start anew in each phase, because StepApproacherPhase opens the target
    // only when both have become inactive.
    Required(stageObjectA)->Begin();
    Required(stageObjectB)->Begin();
    // The wave grows with the knock-downs: 0 + 3 = 3 approachers in the first phase, then 4, then
    // 5.
    const int32_t count = knockDowns + kKind19ExtraApproachers;
    for (int32_t index = 0; index < count; ++index)
    {
        // SpawnApproacher appends to the list, so its last element is the one just made and gets
        // the speed. One beyond the table would keep the speed of its prefab.
        SpawnApproacher();
        if (index < static_cast<int32_t>(std::size(kKind19ApproacherSpeeds)))
            Required((*approachers)[approachers->GetCount() - 1])->riseSpeed = kKind19ApproacherSpeeds[index];
    }
}

void Kind19Set::Update()
{
    const float elapsed = SceneController::GameTime - stateStart;
    switch (state)
    {
    case kKind19ApproachState:
        HoldActorADepth(kKind19WalkDepth);
        StepApproach();
        break;
    case kKind19WaitState:
        HoldActorADepth(kKind19WalkDepth);
        if (elapsed > revealWait)
        {
            // The wait state is entered only from the opening approach, so this report is made
            // once for each Begin and not on later turns.
            Required(FieldController::get_Instance())->OnSpecialFound();
            SetState(kKind19TurningState);
        }
        break;
    case kKind19TurningState:
        StepTurning();
        break;
    case kKind19SettleState:
        if (elapsed > kKind19SettleSeconds)
            SetState(kKind19ApproacherState);
        break;
    case kKind19ApproacherState:
        StepApproacherPhase();
        break;
    default:
        break;
    }
}

// The time since the state began splits the opening in two. With an approachTime of 3 and a
// liftTime of 4, the actor walks until second 3, the object is lifted until second 7, and then the
// cover is hidden, the actor is sent back to the start point and the wait begins.
void Kind19Set::StepApproach()
{
    const float elapsed = SceneController::GameTime - stateStart;
    if (elapsed < approachTime)
    {
        // The target is worked out anew in each frame, so the actor follows the approach point
        // even if it or the actor's parent moves.
        actorA->target = PointFor(actorA, Kind19WorldOf(approachPoint));
        return;
    }
    if (elapsed < approachTime + liftTime)
    {
        // Scaled by the frame time, the lift covers about liftSpeed times liftTime in total,
        // whatever the frame rate.
        Required(liftedObject)
            ->get_transform()
            ->Translate(api::Vector3{0.0f, liftSpeed * api::Time::get_deltaTime(), 0.0f});
        return;
    }
    Kind19Show(liftCover, false);
    actorA->target = PointFor(actorA, Kind19WorldOf(startPoint));
    SetState(kKind19WaitState);
}

void Kind19Set::StepTurning()
{
    const float angle = Required(rotor)->get_transform()->get_eulerAngles().y;
    api::GameObject* firstPicture = Required(sceneSpriteA)->get_gameObject();
    // The first picture's active flag doubles as the mark that the swap is still due. Nothing here
    // switches that picture on again, so later turns skip the block.
    if (firstPicture->get_activeSelf() && angle > kKind19SwapAngle)
    {
        // The first picture's object goes, so that the swap runs once.
        firstPicture->SetActive(false);
        Required(sceneSpriteB)->get_gameObject()->SetActive(true);
        sceneSpriteB->Hide(false);
        sceneSpriteB->PlayAnimName(NewString(Kind19Texts::kRevealAnim));
        api::Transform* holder = sceneSpriteA->get_transform();
        Required(attachedObject)->get_transform()->SetParent(holder);
        Required(shownObjectA)->get_transform()->SetParent(holder);
    }
    // The difference is signed and wraps at a full circle. With a target of 170, a rotor at 160
    // gives 10 and goes on, one at 166 gives 4 and succeeds, and one at 175 gives -5 and succeeds
    // too.
    const float lag = api::Mathf::DeltaAngle(angle, targetAngle);
    if (lag < kKind19Reach)
    {
        // The next target lies half a turn further: 170, 350, then 530. The sum may pass 360
        // because DeltaAngle treats 530 like 170.
        targetAngle += 180.0f;
        SetState(kKind19SettleState);
        // Leaving here keeps an item from being launched in the frame that ends the turn.
        return;
    }
    const float now = SceneController::GameTime;
    // Hidden items come out only while the rotor is still more than popAngle short of the target,
    // and at most one per popInterval. The last pop's time carries over from one turn to the next.
    if (lag > popAngle && now > lastPopTime + popInterval)
    {
        lastPopTime = now;
        PopRandomHidden();
    }
}

void Kind19Set::StepApproacherPhase()
{
    api::Transform* held = Required(actorA)->get_transform();
    const api::Vector3 below = Required(actorB)->get_transform()->get_localPosition();
    // Actor A keeps its x and rides 43 above actorB: with actorB at y -100 it stands at -57. This
    // happens in each frame of the phase, also while the helper plays and actorA is inactive.
    held->set_localPosition(
        api::Vector3{held->get_localPosition().x, below.y + kKind19RideHeight, kKind19PlayDepth});
    auto* box = Required(Required(hitTarget)->GetComponent<api::BoxCollider>());
    // The disabled collider is part of the test, so once it has been enabled the final animation
    // and object are not started again in the following frames.
    if (!Required(stageObjectA)->get_gameObject()->get_activeSelf() &&
        !Required(stageObjectB)->get_gameObject()->get_activeSelf() && !box->get_enabled())
    {
        box->set_enabled(true);
        Required(sceneSpriteB)->PlayAnimName(NewString(Kind19Texts::kFinalAnim));
        Kind19Show(finalObject, true);
    }
}

// Counts a knock-down. The first and second clear the wave and begin another turn; the third ends
// the field at once and leaves the approachers as they are. The approacher list must exist by
// then, which a first SpawnApproacher ensures.
void Kind19Set::OnTargetDown()
{
    const int32_t before = knockDowns;
    knockDowns += 1;
    if (before == kKind19LastKnockDown)
    {
        FieldController::EndField(true);
        return;
    }
    for (int32_t index = 0; index < Required(approachers)->GetCount(); ++index)
        Required((*approachers)[index])->StartSinking();
    // The old wave is only told to sink, not destroyed here. Emptying the list makes the next
    // wave's spacing test ignore it and keeps a later call from sinking it twice.
    approachers->Clear();
    StartWipes(8.0f, 1.5f, false);
    SetState(kKind19TurningState);
}

// Draws evenly among the items that are still idle. Collecting them first means one draw is
// enough, and when none is idle the call does nothing.
void Kind19Set::PopRandomHidden()
{
    std::vector<SideCharger*> waiting;
    for (uint64_t index = 0; index < Required(hiddenItems)->length; ++index)
        if (SideCharger* charger = Required((*hiddenItems)[index]); charger->state == SideChargerState::Idle)
            waiting.push_back(charger);
    if (waiting.empty())
        return;
    waiting[static_cast<size_t>(api::Random::RandomRangeInt(0, static_cast<int32_t>(waiting.size())))]
        ->Launch();
}

// Returns a point beyond the left, right or upper edge by the margin, in the local space
// SpawnApproacher places it in.
api::Vector3 Kind19Set::RandomEdgePoint(float margin)
{
    const float halfWidth = FieldController::HalfFieldWidth();
    const float halfHeight = FieldController::HalfFieldHeight();
    const float length = FieldController::FieldLength();
    // One draw over width and height together picks the edge in proportion to its size. With half
    // sizes 300 and 200, r runs from -500 to 500; beyond 300 either way, 40 percent of the time, a
    // side is taken, else the top.
    const float r = api::Random::Range(-halfWidth - halfHeight, halfWidth + halfHeight);
    float x = 0.0f;
    float y = 0.0f;
    if (r < -halfWidth || r > halfWidth)
    {
        // Side points lie in the upper half only. Left and right are equally likely, and the right
        // edge is that of the whole field: for length 1000, half width 300 and margin 20, x is
        // -320 or 720.
        y = api::Random::Range(0.0f, halfHeight);
        x = api::Random::Range(0.0f, 10.0f) > 5.0f ? -halfWidth - margin : length - halfWidth + margin;
    }
    else
    {
        x = api::Random::Range(-halfWidth, length - halfWidth);
        y = halfHeight + margin;
    }
    return api::Vector3{x, y, kKind19EdgeDepth};
}

void Kind19Set::SpawnApproacher()
{
    auto* clone = api::Object::Instantiate(Required(approacherPrefab));
    api::Transform* placed = clone->get_transform();
    // The parent is set first, because the point is later written as a local position under it.
    placed->SetParent(get_transform());
    const float spriteHeight = Required(clone->GetComponent<SpriteUI::StateSprite>())->height;
    // One and a half times the sprite's height at this object's scale: height 40 at scale 2 gives
    // a margin of 120.
    const float margin = spriteHeight * get_transform()->get_lossyScale().y * kKind19MarginFactor;
    if (approachers == nullptr)
        approachers = script_runtime::New<ScriptingList<RisingTarget*>>();
    api::Vector3 point{};
    bool free = false;
    // The draws are bounded so that a crowded edge cannot hang the game. If all 1000 fail, an
    // error is logged and the last point drawn is used all the same.
    for (int32_t draw = 0; draw < kKind19EdgeDraws && !free; ++draw)
    {
        point = RandomEdgePoint(margin);
        // Points less than 400 from the middle in x are refused, those on the upper edge included.
        // The distance to the approachers in the list is tested only for the rest.
        free = std::fabs(point.x) >= kKind19EdgeClearance;
        for (int32_t index = 0; free && index < approachers->GetCount(); ++index)
        {
            const api::Vector3 other = Required((*approachers)[index])->get_transform()->get_localPosition();
            const float dx = point.x - other.x;
            const float dy = point.y - other.y;
            const float dz = point.z - other.z;
            free = std::sqrt(dx * dx + dy * dy + dz * dz) >= approacherSpacing;
        }
    }
    if (!free)
        LogErrorLine(Kind19Texts::kNoEdgePointError);
    placed->set_localPosition(point);
    // Turns the clone about z towards actorA. From the point (400, 400) with the actor at (0, 0),
    // the angle is -135 degrees.
    const api::Vector3 facing = Required(actorA)->get_transform()->get_localPosition();
    placed->Rotate(0.0f, 0.0f,
                   api::Mathf::Atan2(facing.y - point.y, facing.x - point.x) * kKind19DegreesPerRadian);
    // Added only now, so the clone was not measured against itself. It has to go to the end, where
    // EnterApproacherPhase looks for it.
    approachers->Add(Required(clone->GetComponent<RisingTarget>()));
}

void RegisterKind19Set(script_runtime::ImageBuilder& image)
{
    // The placing, entry and step helpers are not registered, so the runtime knows only the
    // methods named here.
    image.Class<Kind19Set, api::MonoBehaviour>("", "Kind19Set")
        .Constructor<&Kind19Set::Construct>()
        .Field<&Kind19Set::state>("state")
        .Field<&Kind19Set::knockDowns>("knockDowns")
        .Field<&Kind19Set::startPoint>("startPoint")
        .Field<&Kind19Set::approachPoint>("approachPoint")
        .Field<&Kind19Set::actorA>("actorA")
        .Field<&Kind19Set::actorB>("actorB")
        .Field<&Kind19Set::sceneSpriteA>("sceneSpriteA")
        .Field<&Kind19Set::sceneSpriteB>("sceneSpriteB")
        .Field<&Kind19Set::shownObjectA>("shownObjectA")
        .Field<&Kind19Set::shownObjectB>("shownObjectB")
        .Field<&Kind19Set::attachedObject>("attachedObject")
        .Field<&Kind19Set::finalObject>("finalObject")
        .Field<&Kind19Set::liftClip>("liftClip")
        .Field<&Kind19Set::fadeA>("fadeA")
        .Field<&Kind19Set::fadeB>("fadeB")
        .Field<&Kind19Set::fadeC>("fadeC")
        .Field<&Kind19Set::targetAngle>("targetAngle")
        .Field<&Kind19Set::popAngle>("popAngle")
        .Field<&Kind19Set::rotor>("rotor")
        .Field<&Kind19Set::hiddenItems>("hiddenItems")
        .Field<&Kind19Set::wipeTargets>("wipeTargets")
        .Field<&Kind19Set::approacherPrefab>("approacherPrefab")
        .Field<&Kind19Set::approachers>("approachers")
        .Field<&Kind19Set::hitTarget>("hitTarget")
        .Field<&Kind19Set::stageObjectA>("stageObjectA")
        .Field<&Kind19Set::stageObjectB>("stageObjectB")
        .Field<&Kind19Set::popInterval>("popInterval")
        .Field<&Kind19Set::lastPopTime>("lastPopTime")
        .Field<&Kind19Set::approacherSpacing>("approacherSpacing")
        .Field<&Kind19Set::approachTime>("approachTime")
        .Field<&Kind19Set::liftTime>("liftTime")
        .Field<&Kind19Set::revealWait>("revealWait")
        .Field<&Kind19Set::stateStart>("stateStart")
        .Field<&Kind19Set::liftSpeed>("liftSpeed")
        .Field<&Kind19Set::liftedObject>("liftedObject")
        .Field<&Kind19Set::liftCover>("liftCover")
        .Method<&Kind19Set::Start>("Start")
        .Method<&Kind19Set::FindActors>("FindActors")
        .Method<&Kind19Set::Begin>("Begin")
        .Method<&Kind19Set::SetState>("SetState")
        .Method<&Kind19Set::Update>("Update")
        .Method<&Kind19Set::OnTargetDown>("OnTargetDown")
        .Method<&Kind19Set::PopRandomHidden>("PopRandomHidden")
        .Method<&Kind19Set::SpawnApproacher>("SpawnApproacher")
        .Method<&Kind19Set::RandomEdgePoint>("RandomEdgePoint");
}
} // namespace Morrowcart
