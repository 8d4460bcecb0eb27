#pragma once
#include "Platform/script_runtime/Enumerator.h"
#include "script_api/math/Vector2.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// One way between two stops of the route map, drawn as a line of dots on a 3-unit grid: an animated path
// lays one dot per interval of the scene clock, a history path all at once. Unhighlighted, every third dot
// shows; highlighted, all of them with the highlight material. A chained path starts when this one is done.
struct RoutePath : OxlenEngine::MonoBehaviour
{
    OxlenEngine::GameObject* dotPrefab0;
    OxlenEngine::GameObject* dotPrefab1;
    OxlenEngine::GameObject* dotPrefab2;
    OxlenEngine::GameObject* dotPrefab3;
    // 0 normal, 1 outer ring, 2 highlighted.
    int32_t look;
    RoutePath* nextPath;
    float startX;
    float startY;
    float startZ;
    float endX;
    float endY;
    float endZ;
    float dotDepth;
    float dotInterval;
    float lastDotTime;
    int32_t dotsPlaced;
    // Dots remain to be placed.
    bool drawing;
    // The share of the points that is drawn.
    float fraction;
    ScriptingList<OxlenEngine::GameObject*>* dots;
    bool shown;
    ScriptingList<OxlenEngine::Vector2>* points;
    bool highlighted;
    bool history;
    // 1, 2, 3: unhighlighted dots show on 1.
    int32_t dashCounter;

    // Interval 0.02 s, fraction 1, highlighted, dash 1.
    void Construct();

    script_runtime::ScriptIterator Draw(OxlenEngine::GameObject* from, OxlenEngine::GameObject* to)
    {
        return DrawRoutine(from, to);
    }
    // Waits a frame, then lays the points between the two objects' snapped positions and starts drawing.
    script_runtime::ScriptIterator DrawRoutine(OxlenEngine::GameObject* from, OxlenEngine::GameObject* to);
    // Places the dots that are due.
    void Update();
    // Every dot shows with the look-2 material.
    void Highlight();
    // Every third dot shows, with the look-0 material.
    void Unhighlight();
    void AdvanceDashCycle();
    // The prefab of the current look; any look but 1, 2, 3 is look 0's.
    OxlenEngine::GameObject* GetDotPrefab();
    void DestroySelf();
    // The nearest multiple of 3, halves to the even multiple.
    static float SnapToGrid(float value);
    // The grid points of the line from start to end (both on the grid), both ends included: one per 3 units
    // along the longer side (y when the sides are equal), the shorter side's offset snapped to the grid.
    static void AddGridLine(ScriptingList<OxlenEngine::Vector2>& points, OxlenEngine::Vector2 start,
                            OxlenEngine::Vector2 end);

private:
    void PlaceDot(int32_t index);
};

void RegisterRoutePath(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
