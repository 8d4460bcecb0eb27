#pragma once
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct StateSpriteBase;
}

namespace Morrowcart
{
struct DirectionalActor;

// The set of area kind 11: a row of spawn slots in which throwers appear and throw at a target actor, at
// most ten of them; the start points of the player and the partner.
struct SpawnSlotHelper : OxlenEngine::MonoBehaviour
{
    // The set's picture.
    SpriteUI::StateSpriteBase* slotSprite;
    OxlenEngine::GameObject* playerStart;
    OxlenEngine::GameObject* partnerStart;
    OxlenEngine::GameObject* throwerPrefab;
    ScriptingArrayOf<OxlenEngine::GameObject*>* spawnSlots;
    // The throwers spawned, in spawn order; shot ones stay listed once destroyed.
    ScriptingList<OxlenEngine::GameObject*>* throwers;

    // One of the set's five pictures, a new list and the first throwers.
    void Begin(int32_t count, DirectionalActor* target);
    // Up to count throwers, each in a free slot drawn at random and aimed at the target, while fewer than ten
    // are listed. When no free slot comes up in 1000 draws, the call ends with an error.
    void SpawnThrowers(int32_t count, DirectionalActor* target);
    // Every listed thrower still there aims at the target.
    void Retarget(DirectionalActor* target);
    // Forgets the player's start, the prefab, the slots and the throwers.
    void Reset();

    // The slot holds no thrower among its children.
    static bool IsSlotFree(OxlenEngine::GameObject* slot);
};

void RegisterSpawnSlotHelper(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
