#pragma once
#include "Platform/script_runtime/Registration.h"
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/input/KitPhysicsQueries.h"

#include <cstdint>

// The collider of the scene double: a behaviour of the test image ("Tests.ColliderStandIn") holding what a
// collider of any kind holds, so that the kit's controls add, fit and copy colliders that the double's casts
// then hit (boxes only). A test image that lets controls make colliders registers it.
struct ColliderStandIn : OxlenEngine::MonoBehaviour
{
    // A SpriteUI::ColliderKind.
    int32_t kind;
    bool isTrigger;
    OxlenEngine::Vector3 center;
    OxlenEngine::Vector3 size;
    float radius;
    float height;
    int32_t direction;
    OxlenEngine::Object* sharedMesh;
    bool convex;
};

inline void RegisterColliderStandIn(script_runtime::ImageBuilder& image)
{
    image.Class<ColliderStandIn, OxlenEngine::MonoBehaviour>("Tests", "ColliderStandIn")
        .Field<&ColliderStandIn::kind>("kind")
        .Field<&ColliderStandIn::isTrigger>("isTrigger")
        .Field<&ColliderStandIn::center>("center")
        .Field<&ColliderStandIn::size>("size")
        .Field<&ColliderStandIn::radius>("radius")
        .Field<&ColliderStandIn::height>("height")
        .Field<&ColliderStandIn::direction>("direction")
        .Field<&ColliderStandIn::sharedMesh>("sharedMesh")
        .Field<&ColliderStandIn::convex>("convex");
}
