/*
 * Folds the running game's state into one 64-bit number, so two moments can be compared with a
 * single equality test. GameStateHash feeds one running BitsHash in a fixed sequence: save text,
 * scene objects, store values, members, then the clock. Each scene object first gets a BitsHash of
 * its own, and only those finished values, sorted, enter the main one. The sequence is part of the
 * result: adding, dropping or reordering a value changes the hash, so hashes are comparable only
 * when the same sequence made them. Unequal hashes prove a difference, while equal ones make
 * sameness very likely.
 */
#pragma once
#include "Runtime/foundation/math/Quaternion.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/objects/transform/Transform.h"
#include "game/flow/SceneController.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/PersistenceStore.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// A 64-bit FNV-1a hash of the bytes added, in their order.
class BitsHash
{
public:
    void Add(const void* bytes, size_t count)
    {
        const auto* at = static_cast<const unsigned char*>(bytes);
        // The product wraps modulo 2^64, which unsigned arithmetic defines. XOR comes before the
        // multiplication, as FNV-1a requires; swapping them would give different hashes.
        for (size_t index = 0; index < count; ++index)
            m_Value = (m_Value ^ at[index]) * 1099511628211ull;
    }
    // The length goes in ahead of the characters, so neighbouring texts cannot run together: "ab"
    // then "c" hashes differently from "a" then "bc", and an empty text still leaves its mark.
    void Add(std::string_view text)
    {
        const uint64_t size = text.size();
        Add(&size, sizeof(size));
        Add(text.data(), text.size());
    }
    // Hashes the number's bytes as stored, so its type's width counts and 0.0f differs from -0.0f.
    // Pass plain scalars only: a struct's padding bytes could vary between equal values.
    template <typename Number> void AddNumber(Number number) { Add(&number, sizeof(number)); }
    void AddVector(const Vector3f& vector)
    {
        for (const float coordinate : {vector.x, vector.y, vector.z})
            AddNumber(coordinate);
    }

    uint64_t Value() const { return m_Value; }

private:
    // The start is non-zero because from zero, leading zero bytes would leave the hash at zero and
    // go unnoticed.
    uint64_t m_Value = 14695981039346656037ull;
};

// The game's state as a road reaches it, hashed: the loaded slot's save text as the game last wrote it,
// every scene game object's name, active flag and local transform (in a sorted order: the hash does not
// depend on the order the object registry lists them in), the store's values and the travellers' health
// and status, and the scene clock.
inline uint64_t GameStateHash()
{
    using Store = Morrowcart::GameStateStore;
    BitsHash hash;
    // A slot without a saved text hashes the same as one whose text is empty.
    hash.Add(Morrowcart::PersistenceStore::GetString(
                 Morrowcart::SlotKey(Morrowcart::StateTexts::kRunTextPrefix, Store::StoreIntD))
                 .value_or(""));

    dynamic_array<Object*> gameObjects(kMemTempAlloc);
    FindObjectsOfClass(ClassID::GameObject, gameObjects, true);
    std::vector<uint64_t> objects;
    for (Object* object : gameObjects)
    {
        if (object->IsPersistent())
            continue;
        const auto* gameObject = static_cast<const GameObject*>(object);
        BitsHash one;
        one.Add(std::string_view(gameObject->GetName()));
        // This is the object's own flag, so deactivating a parent changes the parent's hash and
        // not its children's.
        one.AddNumber(gameObject->IsSelfActive());
        if (const Transform* transform = gameObject->GetTransformComponent())
        {
            // Values are relative to the parent, and the parent itself is not hashed: moving a
            // parent alters one entry, and reparenting with unchanged local values alters none.
            one.AddVector(transform->GetLocalPosition());
            const Quaternionf& rotation = transform->GetLocalRotation();
            for (const float part : {rotation.x, rotation.y, rotation.z, rotation.w})
                one.AddNumber(part);
            one.AddVector(transform->GetLocalScale());
        }
        objects.push_back(one.Value());
    }
    // Duplicates stay in the list, so two identical objects count twice and removing one changes
    // the result.
    std::sort(objects.begin(), objects.end());
    for (const uint64_t object : objects)
        hash.AddNumber(object);

    hash.AddNumber(Store::Supply1);
    // A braced list in a range-for needs one common element type, so a value of another type must
    // be added separately.
    for (const int32_t value : {Store::StoreIntD,
                                Store::ScriptedStep,
                                Store::StartOption,
                                Store::Condition,
                                Store::Supply12,
                                Store::Supply2,
                                Store::Supply3,
                                Store::Supply5,
                                Store::Supply6,
                                Store::Supply7,
                                Store::Supply8,
                                Store::Supply9,
                                Store::StoreIntA,
                                Store::StageIndex,
                                Store::TravelLevel,
                                Store::ConsumptionLevel,
                                Store::StoreIntB,
                                Store::EntryIndex,
                                Store::StoreIntE,
                                Store::StoreIntC,
                                Store::HoursElapsed,
                                Store::EffectKind,
                                Store::EffectHours,
                                Store::TurnState,
                                Store::StoreIntI,
                                Store::StoreIntJ,
                                Store::ScheduledAt,
                                Store::ScheduledCountdown,
                                Store::LoadedSlot,
                                Store::RunRecordValue,
                                Store::EndlessRecordValue,
                                Store::LaunchCount})
        hash.AddNumber(value);
    for (const bool flag :
         {Store::ScriptedRunMark, Store::ScriptedRun, Store::RunMode, Store::ExtraConsumption,
          Store::StoreFlagA, Store::StoreFlagB, Store::StoreFlagC, Store::StoreFlagD})
        hash.AddNumber(flag);
    // A null array adds nothing, just like an empty one.
    for (uint64_t index = 0; Store::Members != nullptr && index < Store::Members->length; ++index)
    {
        const Morrowcart::MemberRecord* member = (*Store::Members)[index];
        // The presence flag keeps empty places visible: a null followed by a member hashes
        // differently from that member followed by a null.
        hash.AddNumber(member != nullptr);
        if (member == nullptr)
            continue;
        hash.AddNumber(member->Health);
        hash.AddNumber(member->Status);
    }
    // The clock enters bit for bit, so even the smallest timing difference changes the hash.
    hash.AddNumber(Morrowcart::SceneController::GameTime);
    return hash.Value();
}
