/*
 * Fills a set of slots with throwers at random and keeps a list of them so that their target can
 * be changed later. Begin has to come first, because it creates the list that SpawnThrowers and
 * Retarget use. Whether a slot is taken is not stored but read from the slot's children, so
 * parenting a thrower to the slot is what occupies it.
 */
#include "game/field/SpawnSlotHelper.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/CreatureTexts.h"
#include "game/field/DirectionalActor.h"
#include "game/field/Thrower.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/random/Random.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// The set's pictures, of which Begin shows one.
constexpr int32_t kSlotPictures = 5;
// At most this many throwers are listed.
constexpr int32_t kMostThrowers = 10;
// A full row would keep the slot draw going for ever: after this many draws without a free slot the spawn
// call ends.
constexpr int32_t kMostSlotDraws = 1000;
} // namespace

void SpawnSlotHelper::Begin(int32_t count, DirectionalActor* target)
{
    // The upper bound is exclusive, so the index runs from 0 to 4.
    Required(slotSprite)->PlayAnimIndex(api::Random::RandomRangeInt(0, kSlotPictures));
    throwers = script_runtime::New<ScriptingList<api::GameObject*>>();
    SpawnThrowers(count, target);
}

bool SpawnSlotHelper::IsSlotFree(api::GameObject* slot)
{
    api::Transform* slotTransform = Required(slot)->get_transform();
    // Only direct children with a Thrower count; other children leave the slot free.
    for (int32_t index = 0; index < slotTransform->get_childCount(); ++index)
        if (api::Object::op_Implicit(slotTransform->GetChild(index)->GetComponent<Thrower>()))
            return false;
    return true;
}

void SpawnSlotHelper::SpawnThrowers(int32_t count, DirectionalActor* target)
{
    const auto slots = static_cast<int32_t>(Required(spawnSlots)->length);
    for (int32_t spawned = 0; spawned < count; ++spawned)
    {
        // The cap is on the list, not on this call: with 8 listed and a count of 5, two are added
        // and the call returns.
        if (Required(throwers)->GetCount() > kMostThrowers - 1)
            return;
        api::GameObject* slot = nullptr;
        for (int32_t draw = 0; draw < kMostSlotDraws && slot == nullptr; ++draw)
        {
            api::GameObject* drawn =
                (*spawnSlots)[static_cast<size_t>(api::Random::RandomRangeInt(0, slots))];
            if (IsSlotFree(drawn))
                slot = drawn;
        }
        // Throwers placed earlier in this call stay; only the rest of the count is given up.
        if (slot == nullptr)
        {
            LogErrorLine(CreatureTexts::kNoFreeSlotError);
            return;
        }
        api::Transform* slotTransform = slot->get_transform();
        auto* placed = api::CastTo<api::GameObject>(api::Object::InstantiatePlaced(
            Required(throwerPrefab), slotTransform->get_position(), api::Quaternion::get_identity()));
        // Has to happen before the next draw, or IsSlotFree would still report this slot as free.
        placed->get_transform()->set_parent(slotTransform);
        Required(placed->GetComponent<Thrower>())->targetActor = target;
        throwers->Add(placed);
    }
}

void SpawnSlotHelper::Retarget(DirectionalActor* target)
{
    for (int32_t index = 0; index < Required(throwers)->GetCount(); ++index)
    {
        api::GameObject* listed = (*throwers)[index];
        // A listed thrower may have been destroyed since; its entry stays in the list and is
        // skipped.
        if (api::Object::op_Implicit(listed))
            Required(listed->GetComponent<Thrower>())->targetActor = target;
    }
}

// Drops references only and destroys no thrower. Afterwards the prefab and the slots have to be
// set again, and Begin run, before anything can spawn.
void SpawnSlotHelper::Reset()
{
    playerStart = nullptr;
    throwerPrefab = nullptr;
    spawnSlots = nullptr;
    throwers = nullptr;
}

void RegisterSpawnSlotHelper(script_runtime::ImageBuilder& image)
{
    image.Class<SpawnSlotHelper, api::MonoBehaviour>("", "SpawnSlotHelper")
        .Field<&SpawnSlotHelper::slotSprite>("slotSprite")
        .Field<&SpawnSlotHelper::playerStart>("playerStart")
        .Field<&SpawnSlotHelper::partnerStart>("partnerStart")
        .Field<&SpawnSlotHelper::throwerPrefab>("throwerPrefab")
        .Field<&SpawnSlotHelper::spawnSlots>("spawnSlots")
        .Field<&SpawnSlotHelper::throwers>("throwers")
        .Method<&SpawnSlotHelper::Begin>("Begin")
        .Method<&SpawnSlotHelper::SpawnThrowers>("SpawnThrowers")
        .Method<&SpawnSlotHelper::Retarget>("Retarget")
        .Method<&SpawnSlotHelper::Reset>("Reset");
}
} // namespace Morrowcart
