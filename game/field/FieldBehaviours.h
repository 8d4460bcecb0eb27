#pragma once
#include "game/field/FieldObject.h"
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct AudioClip;
struct Collider;
} // namespace OxlenEngine

namespace Morrowcart
{
struct DirectionalActor;
struct Kind19Set;

// A trap of the field: it arms after its delay (drawn once between 0.4 and 1.1 of the setting), then
// defeats the actors and live runners that touch it, and is gone linger seconds after it armed.
struct TimedTrap : OxlenEngine::MonoBehaviour
{
    OxlenEngine::AudioClip* armClip;
    float delay;
    float linger;
    float startTime;
    bool armed;

    void Start();
    // Arming plays the clip and animation 1, switches the sphere on and moves the trap 10 toward the viewer;
    // nothing else that frame. Once armed, the trap is destroyed after its linger.
    void Update();
    void OnTriggerEnter(OxlenEngine::Collider* other);
};

// Holds one reference until it is cleared.
struct ClearableLink : OxlenEngine::MonoBehaviour
{
    OxlenEngine::Object* link;

    void Clear() { link = nullptr; }
};

// A fixed object of the field (scenery and the practice copies) standing at the depth of its height plus its
// offset; its avoid prefab's copy gives the moving creatures a sphere to steer round.
struct FieldObstacle : FieldObject
{
    // The terrain indices 0 to 3 the scenery choice matches (the first at the primary terrain's chance).
    int32_t terrainTagA;
    int32_t terrainTagB;
    // Shots fly through the obstacle.
    bool shotsPass;
    OxlenEngine::Vector3 home;
    float depthOffset;
    OxlenEngine::GameObject* avoidPrefab;

    // Stands at its depth; the avoid prefab's copy goes to the centre of the box collider with a sphere of
    // radius (box x + box y) × 2.
    void Start();
    // The position at its depth; home is the world position it then has.
    void PlaceAtDepth();
    OxlenEngine::Vector3 MakePosition(float x, float y) override;
};

// An item of the field: the player's actor takes it (tallied by its kind and amount), the companion carries
// it or a carrier grabs it.
struct FieldTarget : FieldObject
{
    OxlenEngine::AudioClip* clip;
    // The tally's source kind 0 to 3.
    int32_t kind;
    int32_t amount;

    void PlaceAtDepth();
    void AddTally();
    // The first that matches: an aiming actor takes the item.
    void OnTriggerEnter(OxlenEngine::Collider* other);
    // The actor takes the item, its clip plays and the item removes its object.
    void Deliver(DirectionalActor* actor);
};

// Counts the shots that hit it and tells the kind-19 sequence of the third; it never resets itself.
struct HitCounter : OxlenEngine::MonoBehaviour
{
    Kind19Set* sequence;
    int32_t hits;

    // The box collider off and the count back to 0.
    void Disarm();
    void RegisterHit();
};

// Pauses the field from player one's pause action or the app object's pause: the field's interface hides,
// the scene clock stops, the scene's menu root shows and the music pauses.
struct FieldPauseHook : OxlenEngine::MonoBehaviour
{
    static inline FieldPauseHook* Instance;
    // The in-field interface, hidden while paused.
    OxlenEngine::GameObject* fieldUi;

    static void InitializeStatics() { Instance = nullptr; }
    static FieldPauseHook* get_Instance() { return Instance; }
    void Awake() { Instance = this; }
    // The field's scene goes: no later scene's resume reaches its interface.
    void OnDestroy()
    {
        if (Instance == this)
            Instance = nullptr;
    }
    void Update();
    // Nothing during a practice run or while the field's interface is hidden already.
    void Pause();
};

void RegisterFieldBehaviours(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
