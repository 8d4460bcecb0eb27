#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "sprite_ui/sprites/ISlicedSprite.h"
#include "sprite_ui/sprites/SpriteMesh.h"

namespace SpriteUI
{
// An own mesh that draws the sprite's frame as a nine-part grid: four corners of fixed texel size, four edges
// and a centre stretched or tiled along each axis (with a tile offset), every piece cut to the sprite's
// current extent, so truncation and clipping cut the grid as they cut a quad. The owner supplies the layout
// as an ISlicedSprite; for another owner it is a plain sprite mesh. Every vertex or UV push rebuilds the
// whole grid; colour and winding changes touch the built mesh only.
struct SlicedSpriteMesh : SpriteMesh
{
    ISlicedSprite* sliced;
    ScriptingList<float>* xs;
    ScriptingList<float>* ys;
    ScriptingList<OxlenEngine::Vector3>* vertexList;
    ScriptingList<OxlenEngine::Vector2>* uvList;
    // One colour per vertex of the last build; none after a build of an empty extent.
    ScriptingArrayOf<OxlenEngine::Color>* vertexColors;
    ScriptingList<int32_t>* triangleList;
    OxlenEngine::Vector2 worldPerUV;

    // The working lists, then the own mesh's construction.
    void Construct();

    void set_Sprite(SpriteRoot* value) override;
    void Init() override;
    void PushVertices() override;
    void PushUVs() override;
    void SetColor(OxlenEngine::Color color) override;
    // Swaps the second and third index of every built triangle, whatever the winding.
    void SetWinding(SpriteWinding winding) override;

    void BuildSlicedMesh();
    // Appends the piece cut to the clip rectangle, its UVs cut in proportion; nothing when the cut is empty.
    void AddClippedQuad(OxlenEngine::Rect piece, OxlenEngine::Rect pieceUV, OxlenEngine::Rect clip);

private:
    // The edges of one axis of the middle: the band's two ends when stretched, else tiles from at or before
    // its start to at or after its end.
    static void BuildEdges(ScriptingList<float>* edges, bool stretched, float start, float end, float offset,
                           float tile);
};

void RegisterSlicedSpriteMesh(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
