#pragma once
#include "script_api/math/Vector2.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// Uncovers a freshly loaded scene tile by tile: a grid of tiles of about 64 world units over the screen, row
// by row from the top-left, removed one per interval of game time over the duration; then the curtain goes.
struct TileCurtain : OxlenEngine::MonoBehaviour
{
    OxlenEngine::GameObject* tilePrefab;
    ScriptingList<OxlenEngine::GameObject*>* tiles;
    bool whiteBackground;
    float nextTime;
    float duration;
    float interval;
    float columns;
    float rows;
    OxlenEngine::Vector2 cellSize;
    float tileCount;

    // Lays the tiles; a screen too small for one tile leaves nothing to uncover and the curtain goes at once.
    void Start();
    // Removes the tiles whose time has come; with none left, the curtain.
    void Update();
    // Lets the prefab and the tiles go.
    void Cleanup();
};

void RegisterTileCurtain(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
