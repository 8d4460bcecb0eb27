/*
 * Drives a body that picks a prey from the controller's list, moves to it, grabs it and carries it
 * off, or turns for home if the prey is gone. Update steers by the flags hunting, carrying,
 * fleeing, busy and defeated, and stands back while the CarrierGrab coroutine has busy set. Defeat
 * overrides everything: it stops the coroutines, pins the body in place and leaves Update to
 * remove it once out of view. Targets are in local coordinates, where x lies half a field width
 * above the world x.
 */
#include "game/field/CarrierBody.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/CarrierTexts.h"
#include "game/field/ChaseRunner.h"
#include "game/field/FacingChoosers.h"
#include "game/field/FieldBehaviours.h"
#include "game/field/FieldController.h"
#include "game/field/FieldMarkers.h"
#include "game/field/HazardZone.h"
#include "game/flow/SoundPlayer.h"
#include "game/state/ScriptValues.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/coroutines/YieldInstructions.h"
#include "script_api/meshes/MeshComponents.h"
#include "script_api/physics/Collision.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

#include <cmath>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// The field's obstacle layer, whose spheres the carrier steers round.
constexpr int32_t kCarrierObstacleLayer = 14;
constexpr float kGrabSeconds = 1.5f;
constexpr float kCarryOffSeconds = 0.5f;
constexpr float kHurtFlashSeconds = 0.1f;
// How far out the flee target lies: always beyond the screen.
constexpr float kFleeReach = 9999.0f;

template <typename T> bool CarrierCarries(api::GameObject* gameObject)
{
    // A null object and one without the component both give false, so callers need no null test of
    // their own.
    return gameObject != nullptr && api::Object::op_Implicit(gameObject->GetComponent<T>());
}

void CarrierPlay(api::AudioClip* clip)
{
    if (SoundPlayer::instance != nullptr)
        SoundPlayer::instance->PlayOneShot(clip);
}

api::WaitForSeconds* CarrierWait(float seconds)
{
    auto* wait = script_runtime::New<api::WaitForSeconds>();
    wait->Construct(seconds);
    return wait;
}
} // namespace

void CarrierBody::Start()
{
    defeated = false;
    // Targeting its own position keeps the body in place until a prey is found; the same point is
    // kept as the home it returns to.
    target = get_transform()->get_localPosition();
    home = target;
}

bool CarrierBody::IsVisible()
{
    return Required(GetComponent<api::Renderer>())->get_isVisible();
}

void CarrierBody::Update()
{
    auto* body = Required(GetComponent<api::Rigidbody>());
    // Movement comes from MoveStep, so velocity picked up from collisions is cancelled each frame
    // before it can add drift.
    if (!api::Vector3::op_Equality(body->get_velocity(), api::Vector3::get_zero()))
        body->set_velocity(api::Vector3::get_zero());
    // This test must come before the busy one: a grab cut off by Defeat leaves busy true, and the
    // body would then be neither held in place nor removed.
    if (defeated)
    {
        get_transform()->set_localPosition(heldPosition);
        if (!IsVisible())
            Remove(get_gameObject());
        return;
    }
    if (busy)
        return;
    const float halfWidth = FieldController::HalfFieldWidth();
    if (hunting)
    {
        // Once grabbed, the prey is inactive, which GiveUpIfPreyGone would take for gone; the
        // carrying test keeps it from being called then. While the prey is still free, the target
        // stays where the prey stood when it was chosen.
        if (!fleeing && !carrying)
            GiveUpIfPreyGone();
        else if (api::Object::op_Implicit(prey))
        {
            const api::Vector3 at = prey->get_transform()->get_position();
            // World x is shifted into the target's space: with a half width of 400, a prey at x
            // -100 gives a target x of 300.
            target = api::Vector3{at.x + halfWidth, at.y, at.z};
        }
        else
            target = home;
    }
    else
    {
        ScriptingList<FieldObject*>* listed =
            Required(Required(FieldController::get_Instance())->fieldObjects);
        // The first active entry with a FieldTarget in list order is taken, not the nearest. If
        // there is none, the target stays as it was and the next Update searches again.
        for (int32_t index = 0; index < listed->GetCount(); ++index)
        {
            FieldObject* entry = (*listed)[index];
            auto* item = Required(entry)->GetComponent<FieldTarget>();
            if (!api::Object::op_Implicit(item) || !item->get_gameObject()->get_activeInHierarchy())
                continue;
            prey = entry;
            hunting = true;
            const api::Vector3 at = entry->get_transform()->get_position();
            target = api::Vector3{at.x + halfWidth, at.y, at.z};
            break;
        }
    }
    MoveStep();
    AnimateStep();
    if ((fleeing || carrying) && !IsVisible())
        FieldController::ReleaseObject(this);
}

bool CarrierBody::GiveUpIfPreyGone()
{
    // Gone means destroyed or inactive, for instance because another carrier has already hidden
    // the prey. The caller learns from the result whether the hunt was given up.
    if (api::Object::op_Implicit(prey) && prey->get_gameObject()->get_activeInHierarchy())
        return false;
    fleeing = true;
    // The heading is turned round and brought back into 0 to 360: 270 becomes 450 and then 90.
    heading += 180.0f;
    while (heading > 360.0f)
        heading -= 360.0f;
    while (heading < 0.0f)
        heading += 360.0f;
    // hunting stays true, so Update does not search for another prey after giving up; with prey
    // null it keeps the target at home.
    prey = nullptr;
    target = home;
    return true;
}

void CarrierBody::SetFleeTarget()
{
    // Taking the half width off again gives the offset from the field's middle, and the larger of
    // the two offsets picks the axis. An x offset of 30 with y -80 gives down, so y becomes
    // -10079; equal offsets also go vertical.
    const float offset = target.x - FieldController::HalfFieldWidth();
    api::Vector3 direction{};
    if (std::fabs(offset) > std::fabs(target.y))
        direction = offset < 0.0f ? api::Vector3::get_left() : api::Vector3::get_right();
    else
        direction = target.y > 0.0f ? api::Vector3::get_up() : api::Vector3::get_down();
    target = api::Vector3{target.x + direction.x * kFleeReach, target.y + direction.y * kFleeReach,
                          target.z + direction.z * kFleeReach};
}

void CarrierBody::StartGrab()
{
    // The coroutine runs up to its first wait as soon as it is started, so busy is already set
    // when this returns and a second call does nothing.
    if (!busy)
        StartCoroutine_Auto(api::EnumeratorOf(CarrierGrab()));
}

script_runtime::ScriptIterator CarrierBody::CarrierGrab()
{
    Required(GetSprite())->DoAnimName(NewString(CarrierTexts::kGrabAnim));
    busy = true;
    carrying = true;
    co_yield CarrierWait(kGrabSeconds);
    // The prey may have vanished during the wait, so it is checked again before use. Giving up
    // clears both flags here, since otherwise Update would stay blocked by busy.
    if (GiveUpIfPreyGone())
    {
        carrying = false;
        busy = false;
        co_return;
    }
    CarrierPlay(grabClip);
    // The prey moves with the carrier from here on and is hidden; busy lasts another half second,
    // two seconds in all.
    prey->get_transform()->set_parent(get_transform());
    prey->get_gameObject()->SetActive(false);
    co_yield CarrierWait(kCarryOffSeconds);
    SetFleeTarget();
    busy = false;
}

void CarrierBody::OnTriggerEnter(api::Collider* other)
{
    if (defeated)
        return;
    api::GameObject* otherObject = Required(other)->get_gameObject();
    if (otherObject->get_layer() == kCarrierObstacleLayer)
        SetObstacle(otherObject->GetComponent<api::SphereCollider>());
}

void CarrierBody::OnTriggerStay(api::Collider* other)
{
    api::GameObject* otherObject = Required(other)->get_gameObject();
    // The object may be either kind of hazard itself, but of its parent only a HazardArea counts.
    // A root object has no parent, hence the null test.
    if (!CarrierCarries<HazardZone>(otherObject) && !CarrierCarries<HazardArea>(otherObject))
    {
        api::Transform* parent = otherObject->get_transform()->get_parent();
        if (parent == nullptr || !CarrierCarries<HazardArea>(parent->get_gameObject()))
            return;
    }
    // Real time is used, so the interval also runs on while the game's time scale is zero. Staying
    // in the hazard gives one flash and sound per interval; no health is taken here.
    const float now = api::Time::get_realtimeSinceStartup();
    if (now > lastHurtTime + hurtInterval)
    {
        lastHurtTime = now;
        ShowHurt();
    }
}

void CarrierBody::ShowHurt()
{
    Required(hurtFlash)->SetActive(true);
    StartCoroutine_Auto(api::EnumeratorOf(CarrierHurtFlash()));
    CarrierPlay(hurtClip);
}

script_runtime::ScriptIterator CarrierBody::CarrierHurtFlash()
{
    co_yield CarrierWait(kHurtFlashSeconds);
    if (api::Object::op_Implicit(hurtFlash))
        hurtFlash->SetActive(false);
}

void CarrierBody::OnCollisionEnter(api::Collision* collision)
{
    auto* runner = Required(collision)->get_gameObject()->GetComponent<ChaseRunner>();
    // A runner that is already defeated no longer harms the carrier and is not knocked back.
    if (!api::Object::op_Implicit(runner) || runner->defeated)
        return;
    Defeat();
    runner->KnockBack();
}

void CarrierBody::Defeat()
{
    // Stopping the coroutines first keeps a pending grab from hiding the prey or changing the
    // target after the defeat.
    StopAllCoroutines();
    if (defeated)
        return;
    // During the first wait of a grab carrying is already true while the prey is still visible;
    // activating it then changes nothing.
    if (carrying && api::Object::op_Implicit(prey))
        prey->get_gameObject()->SetActive(true);
    defeated = true;
    Required(GetSprite())->PlayAnimName(NewString(CarrierTexts::kDefeatAnim));
    CarrierPlay(defeatClip);
    // Update writes this position back each frame, so the body stays put until it is out of view.
    heldPosition = get_transform()->get_localPosition();
    api::BoxCollider* box = Required(GetComponentInChildren<api::BoxCollider>());
    box->set_isTrigger(false);
    // The disabled box takes part in no further contacts, so the fallen body blocks and triggers
    // nothing through it.
    box->set_enabled(false);
    FieldController::ReleaseObject(this);
}

void CarrierBody::FaceByAngle(float angle)
{
    // The fleeing flag is part of the choice, so the same angle may give another look on the way
    // home.
    const FacingChoice choice = ChooseEightWayFacing(angle, fleeing);
    facing = choice.index;
    ShowFacing(choice);
}

void RegisterCarrierBody(script_runtime::ImageBuilder& image)
{
    // Defeat and FaceByAngle are registered as virtual, the other methods as plain ones; IsVisible
    // is left out and serves only the code here.
    image.Class<CarrierBody, FieldBody>("", "CarrierBody")
        .Constructor<&CarrierBody::Construct>()
        .Field<&CarrierBody::defeated>("defeated")
        .Field<&CarrierBody::defeatClip>("defeatClip")
        .Field<&CarrierBody::heldPosition>("heldPosition")
        .Field<&CarrierBody::home>("home")
        .Field<&CarrierBody::grabClip>("grabClip")
        .Field<&CarrierBody::prey>("prey")
        .Field<&CarrierBody::hunting>("hunting")
        .Field<&CarrierBody::carrying>("carrying")
        .Field<&CarrierBody::fleeing>("fleeing")
        .Field<&CarrierBody::busy>("busy")
        .Field<&CarrierBody::hurtInterval>("hurtInterval")
        .Field<&CarrierBody::lastHurtTime>("lastHurtTime")
        .Field<&CarrierBody::hurtFlash>("hurtFlash")
        .Field<&CarrierBody::hurtClip>("hurtClip")
        .Method<&CarrierBody::Start>("Start")
        .Method<&CarrierBody::Update>("Update")
        .Method<&CarrierBody::GiveUpIfPreyGone>("GiveUpIfPreyGone")
        .Method<&CarrierBody::SetFleeTarget>("SetFleeTarget")
        .Method<&CarrierBody::StartGrab>("StartGrab")
        .Method<&CarrierBody::OnTriggerEnter>("OnTriggerEnter")
        .Method<&CarrierBody::OnTriggerStay>("OnTriggerStay")
        .Method<&CarrierBody::OnCollisionEnter>("OnCollisionEnter")
        .Method<&CarrierBody::ShowHurt>("ShowHurt")
        .VirtualMethod<&CarrierBody::Defeat>("Defeat")
        .VirtualMethod<&CarrierBody::FaceByAngle>("FaceByAngle")
        .Method<&CarrierBody::CarrierGrab>("CarrierGrab")
        .Method<&CarrierBody::CarrierHurtFlash>("CarrierHurtFlash");
}
} // namespace Morrowcart
