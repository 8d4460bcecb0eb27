#pragma once
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
struct DirectionalActor;

// A flag on a field actor that the debug keys flip: with the second actor's flag set, its hazard collisions
// hit the other object instead of itself.
struct ActorDebugFlag : OxlenEngine::MonoBehaviour
{
    bool enabled;
};

// Runs one play field: the live controller is the static instance; its area kind chooses the field's set-up.
struct FieldController : OxlenEngine::MonoBehaviour
{
    DirectionalActor* player;
    OxlenEngine::GameObject* playerObjectA;
    OxlenEngine::GameObject* playerObjectB;
    // 0 to 20; kinds 5, 12, 13 and 16 hand the field's input to the pan target.
    int32_t areaKind;
    // Carries the pan target that the field listeners move while the field's input is locked.
    OxlenEngine::GameObject* panObject;

    static inline FieldController* Instance;
    // The actors take touch, key and stick aiming only while it is set.
    static inline bool AimInputOpen;

    // No controller; aim input open.
    static void InitializeStatics();
    void Awake();
    static FieldController* get_Instance() { return Instance; }
    // Whether the area kind locks the field's player input (5, 12, 13, 16).
    bool LocksPlayerInput() const;
};

void RegisterFieldController(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
