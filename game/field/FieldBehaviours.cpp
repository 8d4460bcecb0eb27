/*
 * Runs the small behaviours of the field: traps, obstacles, items, a hit counter and the pause.
 * Contact handlers look for one kind of component after another on the object that touched them,
 * and the first kind found decides what happens. An item passes from here to the actor or helper
 * that accepts it, and is either removed or kept hidden under its carrier. Traps compare times
 * with SceneController::GameTime, so Start must have set their start before Update can judge it.
 * RegisterFieldBehaviours makes the classes known to the script runtime.
 */
#include "game/field/FieldBehaviours.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/AimingActor.h"
#include "game/field/CarrierBody.h"
#include "game/field/ChaseRunner.h"
#include "game/field/DirectionalActor.h"
#include "game/field/EightWayActor.h"
#include "game/field/FieldController.h"
#include "game/field/Kind19Set.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/input/InputHub.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/audio/Audio.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/random/Random.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// The trap's delay is scaled once by a draw between these.
constexpr float kTrapDelayLow = 0.4f;
constexpr float kTrapDelayHigh = 1.1f;
// The animation an armed trap plays, and how far it comes toward the viewer.
constexpr int32_t kTrapArmedAnimation = 1;
constexpr float kTrapLift = -10.0f;
// Player one's pause action (15, the menu button).
constexpr int32_t kPausePlayer = 0;
constexpr ButtonAction kPauseAction = ButtonAction::Menu;

// Without a sound player the effect is skipped and the caller carries on.
void PlayEffect(api::AudioClip* clip)
{
    if (api::Object::op_Implicit(SoundPlayer::instance))
        SoundPlayer::instance->PlayOneShot(clip);
}
} // namespace

void TimedTrap::Start()
{
    // The scaled value replaces the setting, so Update's arming and removal times both use it. A
    // delay of 10 becomes something between 4 and 11; linger isn't scaled.
    delay *= api::Random::Range(kTrapDelayLow, kTrapDelayHigh);
    startTime = SceneController::GameTime;
}

void TimedTrap::Update()
{
    const float clock = SceneController::GameTime;
    if (!armed)
    {
        // With a start of 100, a scaled delay of 3 and a linger of 2, the trap arms in the first
        // frame past 103 and is destroyed in the first past 105.
        if (clock <= startTime + delay)
            return;
        armed = true;
        PlayEffect(armClip);
        Required(GetComponent<SpriteUI::StateSpriteBase>())->PlayAnimIndex(kTrapArmedAnimation);
        // OnTriggerEnter doesn't test armed, so a trap has to enter the field with this sphere
        // switched off if it is to do nothing before this point.
        Required(GetComponent<api::SphereCollider>())->set_enabled(true);
        get_transform()->Translate(api::Vector3{0.0f, 0.0f, kTrapLift});
        return;
    }
    // Counted from the planned arming time, not from the frame that armed it, so a late frame
    // shortens the armed time. The return above still leaves the trap at least until the next
    // Update.
    if (clock > startTime + delay + linger)
        api::Object::DestroyNow(get_gameObject());
}

void TimedTrap::OnTriggerEnter(api::Collider* other)
{
    api::GameObject* otherObject = Required(other)->get_gameObject();
    // An aiming actor is looked for first, and its Defeat is called without asking for its state.
    // A runner already defeated is passed over, so it isn't defeated twice.
    if (auto* actor = otherObject->GetComponent<AimingActor>(); api::Object::op_Implicit(actor))
        actor->Defeat();
    else if (auto* runner = otherObject->GetComponent<ChaseRunner>();
             api::Object::op_Implicit(runner) && !runner->defeated)
        runner->Defeat();
}

void FieldObstacle::Start()
{
    PlaceAtDepth();
    // Obstacles without an avoid prefab end here, so only those with one need a box collider.
    if (!api::Object::op_Implicit(avoidPrefab))
        return;
    auto* box = Required(GetComponent<api::BoxCollider>());
    api::GameObject* avoid = api::Object::Instantiate(avoidPrefab);
    api::Transform* placed = avoid->get_transform();
    // The box's centre is given in the obstacle's own space, so the copy must be its child before
    // the local position is written.
    placed->SetParent(get_transform(), false);
    placed->set_localPosition(box->get_center());
    const api::Vector3 size = box->get_size();
    // A box of 3 by 2 gives a radius of 10, well beyond the box itself, so that steering can begin
    // before contact.
    Required(avoid->GetComponent<api::SphereCollider>())->set_radius((size.x + size.y) * 2.0f);
}

void FieldObstacle::PlaceAtDepth()
{
    const api::Vector3 position = GetPosition();
    SetPosition(MakePosition(position.x, position.y));
    // Read after the move, so home holds the new depth too.
    home = get_transform()->get_position();
}

api::Vector3 FieldObstacle::MakePosition(float x, float y)
{
    // The offset is added to the depth for y, so two obstacles at the same height can still stand
    // one before the other.
    return api::Vector3{x, y, DepthFor(y) + depthOffset};
}

void FieldTarget::PlaceAtDepth()
{
    const api::Vector3 position = GetPosition();
    SetPosition(MakePosition(position.x, position.y));
}

void FieldTarget::AddTally()
{
    // Deliver doesn't call this itself; an item is counted when someone asks it to.
    FieldController::AddToTally(kind, amount);
}

void FieldTarget::OnTriggerEnter(api::Collider* other)
{
    api::GameObject* otherObject = Required(other)->get_gameObject();
    if (auto* actor = otherObject->GetComponent<AimingActor>(); api::Object::op_Implicit(actor))
    {
        Deliver(actor);
        return;
    }
    if (auto* helper = otherObject->GetComponent<EightWayActor>(); api::Object::op_Implicit(helper))
    {
        // A helper whose hands are full refuses. The item then stays where it is, without a sound,
        // and isn't offered to a carrier.
        if (!helper->TakeTargetItem(this))
            return;
        PlayEffect(clip);
        // The item is hidden rather than removed, because the helper keeps a pointer to it and may
        // still hand it over.
        get_transform()->SetParent(helper->get_transform());
        get_gameObject()->SetActive(false);
        return;
    }
    // The carrier is only told to start its grab; the item itself changes nothing here.
    if (auto* carrier = otherObject->GetComponent<CarrierBody>(); api::Object::op_Implicit(carrier))
        carrier->StartGrab();
}

void FieldTarget::Deliver(DirectionalActor* actor)
{
    // The actor gets the item while its object still exists; Remove has to stay last.
    Required(actor)->ReceiveItem(this);
    PlayEffect(clip);
    Remove(get_gameObject());
}

void HitCounter::Disarm()
{
    Required(GetComponent<api::BoxCollider>())->set_enabled(false);
    hits = 0;
}

void HitCounter::RegisterHit()
{
    // Hits one and two find 0 and 1, the third finds 2 and reports, and later ones find 3 or more
    // and don't. The new count is stored before the call, so a Disarm made during OnTargetDown
    // keeps its 0.
    const int32_t before = hits;
    hits += 1;
    if (before == 2)
        Required(sequence)->OnTargetDown();
}

void FieldPauseHook::Update()
{
    // Asked in each Update, so the input hub must exist as long as this behaviour runs.
    if (InputHub::get_Instance()->GetActionDown(kPausePlayer, kPauseAction))
        Pause();
}

void FieldPauseHook::Pause()
{
    // Hiding fieldUi below also marks the pause as running: a second call finds it inactive and
    // does nothing until something shows it again. In a scripted run fieldUi isn't looked at, so
    // it may be unset there.
    if (GameStateStore::ScriptedRun || !Required(fieldUi)->get_activeSelf())
        return;
    fieldUi->SetActive(false);
    SceneController::set_RateFactor(0.0f);
    Required(SceneController::get_UiRoot())->SetActive(true);
    if (api::Object::op_Implicit(SoundPlayer::instance))
        SoundPlayer::instance->PauseMusic();
}

// MakePosition is entered as a virtual method because FieldObstacle overrides it; the quoted names
// are the ones the runtime knows the members by.
void RegisterFieldBehaviours(script_runtime::ImageBuilder& image)
{
    image.Class<TimedTrap, api::MonoBehaviour>("", "TimedTrap")
        .Field<&TimedTrap::armClip>("armClip")
        .Field<&TimedTrap::delay>("delay")
        .Field<&TimedTrap::linger>("linger")
        .Field<&TimedTrap::startTime>("startTime")
        .Field<&TimedTrap::armed>("armed")
        .Method<&TimedTrap::Start>("Start")
        .Method<&TimedTrap::Update>("Update")
        .Method<&TimedTrap::OnTriggerEnter>("OnTriggerEnter");
    image.Class<ClearableLink, api::MonoBehaviour>("", "ClearableLink")
        .Field<&ClearableLink::link>("link")
        .Method<&ClearableLink::Clear>("Clear");
    image.Class<FieldObstacle, FieldObject>("", "FieldObstacle")
        .Field<&FieldObstacle::terrainTagA>("terrainTagA")
        .Field<&FieldObstacle::terrainTagB>("terrainTagB")
        .Field<&FieldObstacle::shotsPass>("shotsPass")
        .Field<&FieldObstacle::home>("home")
        .Field<&FieldObstacle::depthOffset>("depthOffset")
        .Field<&FieldObstacle::avoidPrefab>("avoidPrefab")
        .Method<&FieldObstacle::Start>("Start")
        .Method<&FieldObstacle::PlaceAtDepth>("PlaceAtDepth")
        .VirtualMethod<&FieldObstacle::MakePosition>("MakePosition");
    image.Class<FieldTarget, FieldObject>("", "FieldTarget")
        .Field<&FieldTarget::clip>("clip")
        .Field<&FieldTarget::kind>("kind")
        .Field<&FieldTarget::amount>("amount")
        .Method<&FieldTarget::PlaceAtDepth>("PlaceAtDepth")
        .Method<&FieldTarget::AddTally>("AddTally")
        .Method<&FieldTarget::OnTriggerEnter>("OnTriggerEnter")
        .Method<&FieldTarget::Deliver>("Deliver");
    image.Class<HitCounter, api::MonoBehaviour>("", "HitCounter")
        .Field<&HitCounter::sequence>("sequence")
        .Field<&HitCounter::hits>("hits")
        .Method<&HitCounter::Disarm>("Disarm")
        .Method<&HitCounter::RegisterHit>("RegisterHit");
    image.Class<FieldPauseHook, api::MonoBehaviour>("", "FieldPauseHook")
        .StaticField("Instance", &FieldPauseHook::Instance)
        .Field<&FieldPauseHook::fieldUi>("fieldUi")
        .Method<&FieldPauseHook::get_Instance>("get_Instance")
        .Method<&FieldPauseHook::Awake>("Awake")
        .Method<&FieldPauseHook::OnDestroy>("OnDestroy")
        .Method<&FieldPauseHook::Update>("Update")
        .Method<&FieldPauseHook::Pause>("Pause");
    // Until an Awake has run, get_Instance answers null.
    FieldPauseHook::InitializeStatics();
}
} // namespace Morrowcart
