#pragma once
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// An endless row of copies of one tile over the screen's width, moved sideways while the party travels;
// a tile that leaves one side moves over to the other. Its speed is scaled by the level of a fade on its
// object when it has one. The tiles are made once by Build and only moved afterwards.
struct ScrollingTileRow : OxlenEngine::MonoBehaviour
{
    // Units per second; positive moves right.
    float Speed;
    // Carries a state sprite.
    OxlenEngine::GameObject* TilePrefab;
    ScriptingList<OxlenEngine::GameObject*>* Tiles;
    int32_t TileCount;
    float TileWidth;
    // Neighbouring tiles lie TileWidth - 1 / OverlapDivisor apart.
    float OverlapDivisor;
    // How far beyond the screen's edge a tile wraps.
    float WrapMargin;
    float OffsetY;
    float OffsetZ;
    // Move at Speed at all times instead of following the run.
    bool AlwaysScroll;
    // The tiles' transforms in the order of Tiles, kept by Build so that a frame reaches them directly.
    ScriptingList<OxlenEngine::Transform*>* tileTransforms;

    // Speed 400, OverlapDivisor 1.
    void Construct();

    // The tiles, right to left from the screen's right edge, each playing its first animation.
    void Build();
    // One frame's move and the wraps; without AlwaysScroll only while the run controller waits on the road.
    void Scroll();
    // Speed, times the level of the object's fade when it has one.
    float GetSpeed();
};

// A tile row whose tiles all play the current terrain's animation, or, in visibility mode, show only while
// the run is blocked.
struct TerrainTileStrip : ScrollingTileRow
{
    // The animation names by terrain code 0 to 9.
    static inline ScriptingArrayOf<ScriptingString*>* TerrainAnimNames;

    // In the endless mode, read the second endless terrain code.
    bool UseSecondCode;
    bool VisibilityMode;

    static void InitializeStatics();

    void Start();
    void Update();
    void UpdateLook();
    // Every tile's sprite plays the named animation.
    void PlayOnAll(ScriptingString* animationName);
};

void RegisterScrollingTileRows(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
