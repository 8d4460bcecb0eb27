#pragma once
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// The root of everything that stands or moves on the play field: objects are placed by their local position
// under the field, and their depth follows their height on it.
struct FieldObject : OxlenEngine::MonoBehaviour
{
    // Radius per unit of horizontal scale.
    float sizeFactor;
    // A content mark of the kind-16 waves' pool prefabs: the wave avoids flagged ones for a while after it
    // drew one.
    bool flagged;

    virtual OxlenEngine::Vector3 GetPosition();
    virtual void SetPosition(OxlenEngine::Vector3 position);
    // (x, y) at the depth of that height.
    virtual OxlenEngine::Vector3 MakePosition(float x, float y);
    // Destroys the object; this object's own game object leaves the controller's list first.
    virtual void Remove(OxlenEngine::GameObject* target);

    float GetRadius();
    // A square test around the world position (bounds inclusive, z ignored).
    bool IsNear(OxlenEngine::Vector3 point, float margin);
    // IsNear's test of the point against a world position and the reach (the radius plus the margin).
    static bool IsWithin(OxlenEngine::Vector3 position, float reach, OxlenEngine::Vector3 point);
    // (collider bounds centre y + y) / field height; the object must carry a collider.
    float DepthFor(float y);
    static OxlenEngine::Vector3 ClampToField(OxlenEngine::Vector3 position);
};

void RegisterFieldObject(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
