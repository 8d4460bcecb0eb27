#pragma once
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// The base of the player-driven actors of the play field: the point it moves to, the counters that decide
// when a field ends and the flags the actors' input reads. The actors that aim supply the release, the aim
// marker's placing and the facing.
struct DirectionalActor : OxlenEngine::MonoBehaviour
{
    // The point the actor moves to.
    OxlenEngine::Vector3 target;
    // Heading in degrees: the angle of a direction (x, y) is atan2(y, -x), so 0 points toward -x.
    float heading;
    // 0 walks to the points it is given; any other mode stands and aims freely.
    int32_t mode;
    int32_t remainingTargets;
    int32_t collectGoal;
    int32_t collectCount;
    bool invertDrag;
    bool rawAim;
    bool armoured;
    // The aim is held (its marker shown).
    bool aimShown;
    int32_t carriedCount;
    bool captured;
    bool frozen;
    OxlenEngine::GameObject* aimMarker;

    // The actor's place on the field: its local position.
    virtual OxlenEngine::Vector3 GetPosition();
    // Lets the held aim go in the direction; the base actor has nothing to let go.
    virtual void Shoot(float dx, float dy);
    // Lays the aim marker along the direction; the base actor has no marker layout.
    virtual void PlaceAimDots(OxlenEngine::Vector3 direction);
    // Turns toward the direction (x and y count).
    virtual void FaceToward(OxlenEngine::Vector3 direction);
    virtual void SetFrozen(bool value) { frozen = value; }
    // At most two things are carried.
    bool CanCarry() const { return carriedCount < 2; }
    // (x, y) turned by the degrees.
    static OxlenEngine::Vector2 Rotate2D(float x, float y, float degrees);
};

void RegisterDirectionalActor(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
