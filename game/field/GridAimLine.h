#pragma once
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Material;
}

namespace Morrowcart
{
// A pixel-style line of square sprite segments on a grid, from a start object to an end object, its minor
// axis stepping like a digital line; a second line runs between two further objects, its far end riding on
// the main line's seventh segment. The end object is put a fixed length from the start by a direction or an
// angle. Segments are kept on a free list and reused by the next drawing.
struct GridAimLine : OxlenEngine::MonoBehaviour
{
    OxlenEngine::Object* reference;
    // Carries a kit sprite.
    OxlenEngine::GameObject* segmentPrefab;
    // The first two segments of the main line.
    OxlenEngine::Material* headMaterial;
    OxlenEngine::Material* bodyMaterial;
    // The second line takes the element at the store's StoreIntA from each list.
    ScriptingArrayOf<OxlenEngine::Material*>* choiceList1;
    ScriptingArrayOf<OxlenEngine::Material*>* choiceList2;
    ScriptingArrayOf<OxlenEngine::Material*>* choiceList3;
    ScriptingArrayOf<OxlenEngine::Material*>* choiceList4;
    ScriptingArrayOf<OxlenEngine::Material*>* choiceList5;
    ScriptingArrayOf<OxlenEngine::Material*>* choiceList6;
    OxlenEngine::GameObject* startObject;
    OxlenEngine::GameObject* endObject;
    OxlenEngine::GameObject* secondStart;
    OxlenEngine::GameObject* secondEnd;
    // From the start object to the end object.
    float length;
    // The cell size in world units.
    int32_t grid;
    ScriptingList<OxlenEngine::Material*>* secondMaterials;
    // One material per cell of the main line.
    ScriptingList<OxlenEngine::Material*>* mainMaterials;
    ScriptingList<OxlenEngine::GameObject*>* activeSegments;
    ScriptingList<OxlenEngine::GameObject*>* freeSegments;
    // The end object's place at the last drawing.
    OxlenEngine::Vector3 lastEnd;

    // Length 99, grid 9.
    void Construct();

    float Snap(float value);
    // Puts the end object on the grid at the length from the start, opposite the direction; its new place.
    OxlenEngine::Vector3 SetDirection(float x, float y);
    // The end lies at the angle in degrees from the start.
    OxlenEngine::Vector3 SetAngle(float degrees);
    // Snaps the four ends onto the grid, chooses the materials and draws.
    void Start();
    // Draws again once the end object has moved.
    void Update();
    // Hands every segment back to the free list and draws both lines.
    void Redraw();
    // Lays one segment per grid point of the line between the two objects, as long as materials last, at the
    // first object's depth less the offset; with follow, the second line's end takes the seventh segment's
    // place.
    void Draw(ScriptingList<OxlenEngine::Material*>* materials, OxlenEngine::GameObject* from,
              OxlenEngine::GameObject* to, bool follow, float zOffset);
    // The first free segment, shown again, or a new copy of the prefab.
    OxlenEngine::GameObject* TakeSegment();
};

void RegisterGridAimLine(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
