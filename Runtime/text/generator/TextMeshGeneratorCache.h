#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/memory/MemoryLabels.h"

#include <cstdint>

class Font;
class Mesh;

// A text laid out once and kept for the frames that draw it again: the settings it was made from, its mesh
// (position, colour and uv0 of every character quad, a sub-mesh per material) and the cursor position of
// every character and of the text's end.
struct GeneratedTextMesh
{
    // The instance ID of the mesh (hide flags 61), made at the first generation.
    int32_t mesh = 0;
    int32_t font = 0;
    Rectf extents;
    // 0 to 8: row (upper, middle, lower) times 3 plus column (left, centre, right).
    int32_t anchor = 0;
    bool pixelCorrect = false;
    float wrapWidth = 0.0f;
    int32_t alignment = 0;
    float lineSpacing = 1.0f;
    float tabSize = 4.0f;
    bool richText = false;
    // 0 and 0 for a bitmap font.
    int32_t fontSize = 0;
    float scale = 1.0f;
    int32_t fontStyle = 0;
    ColorRGBA32 color{0xFF, 0xFF, 0xFF, 0xFF};
    dynamic_array<char16_t> text = dynamic_array<char16_t>(kMemFont);
    dynamic_array<Vector2f> cursors = dynamic_array<Vector2f>(kMemFont);
    int32_t lastUsedFrame = 0;
};

// The text laid out with these settings: the cached entry of equal settings (anchor 9 matches any anchor
// and alignment), else a new one. A null font is the built-in "Arial.ttf"; a bitmap font takes no size or
// style ("Font size and style overrides are only supported for dynamic fonts." when a new entry asks for
// them). Alignment 3 follows the anchor's column. The entry lives until the purge or clear that ends it;
// null only when there is no font at all.
GeneratedTextMesh* GetGeneratedTextMesh(const char16_t* text, int32_t length, Font* font, int32_t anchor,
                                        int32_t alignment, bool richText, bool pixelCorrect,
                                        ColorRGBA32 color, int32_t fontSize, float wrapWidth, float tabSize,
                                        float lineSpacing, float scale, int32_t fontStyle);

// Where the laid-out block starts inside the rectangle for the entry's anchor ((0, 0) from anchor 9 on).
Vector2f GetAnchorOffset(const GeneratedTextMesh& entry, const Rectf& rect);
// The cursor position of a character (below 0: the first; beyond the text: its end) in the rectangle.
Vector2f GetCursorPosition(const GeneratedTextMesh& entry, const Rectf& rect, int32_t index);
// The character whose cursor position is nearest left of the point on the point's line.
int32_t GetCursorIndexAtPosition(const GeneratedTextMesh& entry, const Rectf& rect, const Vector2f& point);

// A new mesh for generated text: reset, woken in load mode 4, with hide flags 61.
Mesh* MakeTextMesh();

// Destroys the entries not asked for in the last five frames.
void PurgeUnusedTextMeshes();
// Destroys every entry.
void ClearTextMeshCache();
