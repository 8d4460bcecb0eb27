#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Collider;
}

namespace SpriteUI
{
struct StateSpriteBase;
}

namespace Morrowcart
{
struct Chaser;

// The arcade run's chasers: a fixed pool of maxActive copies of the prefab, made at the start; every
// spawnInterval seconds, while fewer than maxActive are in play, the first pooled one is placed at a random
// point of the spawn area (the bonus area in bonus mode). Recycled chasers go back to the end of the pool.
struct ChaserSpawner : OxlenEngine::MonoBehaviour
{
    OxlenEngine::GameObject* chaserPrefab;
    OxlenEngine::Collider* normalArea;
    OxlenEngine::Collider* bonusArea;
    bool bonusMode;
    int32_t maxActive;
    ScriptingList<Chaser*>* active;
    ScriptingList<Chaser*>* pool;
    float spawnInterval;
    float spawnTimer;

    static inline ChaserSpawner* Instance;

    static void InitializeStatics() { Instance = nullptr; }
    static ChaserSpawner* get_Instance() { return Instance; }
    // The instance, the timer at a full interval, and the pool of maxActive inactive copies.
    void Start();
    // The timer runs down; once it has, and while a slot is free, a chaser is placed and the timer restarts.
    // With every slot taken the timer stays run down, so that the first freed slot fills at once.
    void Update();
    // Out of play, inactive with its children, and back at the end of the pool; a chaser already pooled is
    // left as it is, so that one removed twice in one contact is pooled once.
    void Recycle(Chaser* chaser);
};

// A creature that runs at the vehicle while it is nearer than 80, pulled upright and held to its speed; once
// the vehicle has left it more than 150 behind (on the side fixed when it was placed: ahead of the vehicle
// before bonus mode, behind it after) it goes back to the pool, else it stands with its animation stopped.
struct Chaser : OxlenEngine::MonoBehaviour
{
    float runForce;
    float uprightFactor;
    float maxSpeed;
    SpriteUI::StateSpriteBase* sprite;
    bool bonusAtSpawn;

    void Start();
    // Every placement takes the spawner's bonus mode as the side on which the chaser is left behind.
    void OnEnable();
    void Update();

private:
    void Pursue(float vehicleX);
};

// A trigger on a chaser: a collider with the removal tag recycles the chaser, and the vehicle going faster
// than 20 runs it over, leaving a splat where the trigger is.
struct CrashHandler : OxlenEngine::MonoBehaviour
{
    OxlenEngine::Object* splatPrefab;
    OxlenEngine::GameObject* chaserObject;

    void OnTriggerEnter(OxlenEngine::Collider* other);
};

void RegisterChaserSpawner(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
