/*
 * Moves a catchable creature and turns hits into a stun, then a catch. Update tests its cases in a
 * fixed order, caught, special look, stunned, walking, and the first that applies ends the frame.
 * Defeat switches between them through armed, waitUntil and caught; once caught is set, Update
 * only pins the creature until it can be removed.
 */
#include "game/field/CatchableCreature.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/CreatureTexts.h"
#include "game/field/DirectionalActor.h"
#include "game/field/FieldController.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/ProgressTracker.h"
#include "game/state/ScriptValues.h"
#include "script_api/meshes/MeshComponents.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr int32_t kCatchAchievements[] = {1, 13};
constexpr int32_t kCatchProgressEntries[] = {1, 5};
} // namespace

void CatchableCreature::Construct()
{
    FieldBody::Construct();
    // Level time does not go below zero, so -1 is a deadline already passed.
    waitUntil = -1.0f;
}

void CatchableCreature::Update()
{
    auto* rigid = GetComponent<api::Rigidbody>();
    const bool hasBody = api::Object::op_Implicit(rigid);
    // Done ahead of all the cases below, so a leftover push does not move a caught or stunned
    // creature either.
    if (hasBody && api::Vector3::SqrMagnitude(rigid->get_velocity()) > 0.0f)
        rigid->set_velocity(api::Vector3::get_zero());
    if (caught)
    {
        get_transform()->set_localPosition(pinned);
        if (!Required(GetComponent<api::Renderer>())->get_isVisible())
            Remove(get_gameObject());
        return;
    }
    SpriteUI::StateSpriteBase* own = Required(GetSprite());
    // Tested before the stun, so a creature with this look stands on every update until it is
    // caught.
    if (specialAnimations && own->GetAnim(NewString(CreatureTexts::kSpecialAnim)) != nullptr)
    {
        own->DoAnimName(
            NewString(lastStep.y > 0.0f ? CreatureTexts::kSpecialAnim : CreatureTexts::kSpecialLowAnim));
        if (hasBody)
            rigid->set_velocity(api::Vector3::get_zero());
        target = get_transform()->get_localPosition();
        MoveStep();
        return;
    }
    // A hit at level time 12 with a stunTime of 3 gives a waitUntil of 15, and updates before 15
    // take no step. Afterwards armed stays set: the creature walks again, but the next hit catches
    // it.
    if (armed && api::Time::get_timeSinceLevelLoad() < waitUntil)
    {
        target = NextTarget();
        return;
    }
    // This step uses the target from the previous update; the one chosen below serves the next.
    MoveStep();
    AnimateStep();
    target = NextTarget();
}

void CatchableCreature::Defeat()
{
    if (caught)
        return;
    // The stun's end is not tested, so a second hit catches the creature even while it is still
    // stunned.
    if (!armed)
    {
        armed = true;
        waitUntil = api::Time::get_timeSinceLevelLoad() + stunTime;
        return;
    }
    caught = true;
    Required(GetSprite())->PlayAnimName(NewString(CreatureTexts::kDownAnim));
    pinned = get_transform()->get_localPosition();
    Required(linkedActor)->CountCollected();
    api::BoxCollider* box = Required(GetComponentInChildren<api::BoxCollider>());
    box->set_isTrigger(false);
    box->set_enabled(false);
    FieldController::ReleaseObject(this);
    FieldController::OnObjectGone();
    // Either singleton may be absent; its counts are then skipped and the catch still stands.
    if (AppLifecycle* lifecycle = AppLifecycle::get_Instance())
        for (const int32_t key : kCatchAchievements)
            lifecycle->AdvanceAchievement(key);
    if (ProgressTracker* tracker = ProgressTracker::get_Instance())
        for (const int32_t entry : kCatchProgressEntries)
            tracker->AdvanceByOne(entry, false);
}

void RegisterCatchableCreature(script_runtime::ImageBuilder& image)
{
    image.Class<CatchableCreature, FieldBody>("", "CatchableCreature")
        .Constructor<&CatchableCreature::Construct>()
        .Field<&CatchableCreature::linkedActor>("linkedActor")
        .Field<&CatchableCreature::caught>("caught")
        .Field<&CatchableCreature::pinned>("pinned")
        .Field<&CatchableCreature::specialAnimations>("specialAnimations")
        .Field<&CatchableCreature::armed>("armed")
        .Field<&CatchableCreature::waitUntil>("waitUntil")
        .Field<&CatchableCreature::stunTime>("stunTime")
        .Method<&CatchableCreature::Update>("Update")
        .VirtualMethod<&CatchableCreature::Defeat>("Defeat");
}
} // namespace Morrowcart
