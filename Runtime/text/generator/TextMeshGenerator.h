#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/text/generator/UIVertex.h"
#include "Runtime/text/richtext/RichTextTags.h"
#include "Runtime/text/richtext/TextFormatStack.h"

#include <cstdint>

class Font;

// One vertex of a text mesh as the mesh holds it: position, colour and uv0 (24 bytes), white and at zero by
// default, the same three values a UIVertex has.
struct TextMeshVertex
{
    Vector3f position;
    ColorRGBA32 color{0xFF, 0xFF, 0xFF, 0xFF};
    Vector2f uv0;
};
static_assert(sizeof(TextMeshVertex) == 24, "a text mesh's vertex is its position, colour and uv0");

// What one layout of text is made from. The vertex buffer belongs to the caller; its size bounds the number
// of characters laid out (four vertices per character and four for the end of the text).
struct TextMeshGeneratorSettings
{
    const char16_t* text = nullptr;
    int32_t length = 0;
    // Never null: callers put a default font in.
    Font* font = nullptr;
    ColorRGBA32 color{0xFF, 0xFF, 0xFF, 0xFF};
    // 0: the font's own size.
    int32_t fontSize = 0;
    // A width above 0 wraps lines at it; the height is the bottom limit.
    Vector2f box;
    bool richText = false;
    // Bold 1, italic 2.
    int32_t fontStyle = 0;
    float sizeTagScale = 1.0f;
    float lineSpacing = 1.0f;
    float scale = 1.0f;
    // 0 left, 1 centre, 2 right; other values leave lines where they are.
    int32_t alignment = 0;
    int32_t tabSize = 4;
    bool pixelCorrect = false;
    bool keepGoingPastBottom = false;
    dynamic_array<UIVertex>* vertices = nullptr;
    // Used instead of vertices when set, meshVertexCount records: a caller that keeps only a mesh's three
    // values (the text mesh cache) has them written into records less than half the size, its mesh's own
    // storage when that interleaves them so. The records need no initial values: every record written has
    // all three written (those of an empty quad at their defaults); the caller sets the ones past
    // GetVertexCount().
    TextMeshVertex* meshVertices = nullptr;
    size_t meshVertexCount = 0;
};

// A finished line: its first character and its height.
struct TextLineInfo
{
    int32_t start = 0;
    float height = 0.0f;
};

// Lays one text out in one font: four vertices per character position (the positions of every quad, colour
// and uv of visible glyphs and image quads), triangle lists per material, the pen position and advance of
// each position and one record per line. Layout space: x to the right, y downward from the top of the first
// line; each line starts at x 0 and is shifted by its alignment. Made, prepared, laid out once, read.
class TextMeshGenerator
{
public:
    static constexpr int32_t kMaxMaterials = 8;

    explicit TextMeshGenerator(const TextMeshGeneratorSettings& settings);

    // Parses the tags, requests the characters from the font, and sizes the outputs; false when not even
    // one line fits the box height (then nothing is laid out).
    bool Prepare();
    // Makes room for the indices of a material's triangle list before the layout.
    void ReserveIndices(int32_t material, size_t count) { m_Indices[material].reserve(count); }
    // Lays the text out; false when a line did not fit the box.
    bool Layout();
    // The laid-out block: x from its alignment, y 0 at the top, the widest line's width, the total height.
    Rectf GetExtents() const;

    int32_t GetCharacterLimit() const { return m_Limit; }
    int32_t GetMaterialCount() const { return m_MaterialCount; }
    const dynamic_array<uint16_t>& GetIndices(int32_t material) const { return m_Indices[material]; }
    // Limit + 1 entries each; positions the layout never reached hold the last pen position and advance 0.
    const dynamic_array<Vector2f>& GetCursorPositions() const { return m_Cursors; }
    const dynamic_array<float>& GetAdvances() const { return m_Advances; }
    const dynamic_array<float>& GetLineHeights() const { return m_LineHeights; }
    const dynamic_array<TextLineInfo>& GetLines() const { return m_Lines; }
    // The number of vertices written from the start of the buffer.
    size_t GetVertexCount() const { return m_Write; }
    float GetWidestLine() const { return m_Widest; }
    float GetTotalHeight() const { return m_Pen.y; }
    float GetDefaultLineHeight() const { return m_DefaultLineHeight; }
    int32_t GetTabWidth() const { return m_TabWidth; }
    bool Fits() const { return m_Fits; }

private:
    // Floor(v + 0.5) when the text is pixel correct.
    float Round(float value) const;
    // The height of a line of text of the size (0: the font's own), line spacing applied, rounded.
    float LineHeightOfSize(int32_t size) const;
    // How far a line of the height moves down so that its glyphs sit on its base line.
    float LineOffset(float height) const;

    bool LayoutPositions();
    // Applies the tags starting at or before `position`, moving it past their characters; false when a tag
    // reached past the character limit (the position is then the limit).
    bool ApplyTags(int32_t& position);
    bool Glyph(int32_t position, char16_t code);
    void Space(int32_t position);
    bool Tab(int32_t position);
    bool EndOfLine(int32_t position);
    bool Wrap(int32_t position);
    void StartNewLine(int32_t position);
    // Ends the current line at `position` (inclusive): its alignment, base-line offset (the cursors shifted
    // too when asked) and record; the pen moves down by its height.
    void FinishLine(int32_t position, bool shiftCursors);

    // The vertices of whichever buffer the settings give, from one index on (a quad's four, or a line's).
    class QuadVertices
    {
    public:
        QuadVertices(UIVertex* full, TextMeshVertex* mesh) : m_Full(full), m_Mesh(mesh) {}
        explicit operator bool() const { return m_Full != nullptr || m_Mesh != nullptr; }
        Vector3f& Position(int32_t corner) const
        {
            return m_Mesh != nullptr ? m_Mesh[corner].position : m_Full[corner].position;
        }
        Vector2f& UV(int32_t corner) const
        {
            return m_Mesh != nullptr ? m_Mesh[corner].uv0 : m_Full[corner].uv0;
        }
        ColorRGBA32& Color(int32_t corner) const
        {
            return m_Mesh != nullptr ? m_Mesh[corner].color : m_Full[corner].color;
        }
        // A vertex of an empty quad at the point: a mesh record whole (its buffer has no initial values), a
        // full record's position only (its buffer's defaults stay).
        void SetEmpty(int32_t corner, const Vector3f& point) const
        {
            if (m_Mesh != nullptr)
            {
                m_Mesh[corner] = TextMeshVertex();
                m_Mesh[corner].position = point;
            }
            else
                m_Full[corner].position = point;
        }

    private:
        UIVertex* m_Full;
        TextMeshVertex* m_Mesh;
    };

    // The size of whichever buffer the settings give.
    size_t VertexBufferSize() const;
    // The vertices from the index in whichever buffer the settings give.
    QuadVertices VerticesAt(size_t index) const;
    // Four vertices at the next write position, all at the point, as QuadVertices::SetEmpty writes them.
    void WriteDegenerateQuad(const Vector3f& point);
    // The next four vertices, or none when the buffer is full.
    QuadVertices NextQuad();
    void AddQuadIndices(int32_t firstVertex);
    // Moves the vertices (and, when asked, the cursor positions) of the positions [first, end).
    void Shift(int32_t first, int32_t end, float dx, float dy, bool cursors);
    void Align(int32_t first, int32_t count, float width);
    void SetCursor(int32_t position);
    float MaxLineHeight(int32_t first, int32_t end) const;
    void ClearPendingSpaces();

    dynamic_array<char16_t> m_Text;
    TextMeshGeneratorSettings m_Settings;
    Font& m_Font;
    int32_t m_EffectiveSize = 0;
    RichTextTags m_Tags;
    TextFormatStack m_Formats;

    int32_t m_TabWidth = 0;
    float m_DefaultLineHeight = 0.0f;
    int32_t m_MaterialCount = 1;
    // -1 until prepared: nothing is laid out.
    int32_t m_Limit = -1;

    dynamic_array<uint16_t> m_Indices[kMaxMaterials];
    dynamic_array<float> m_LineHeights;
    dynamic_array<Vector2f> m_Cursors;
    dynamic_array<float> m_Advances;
    dynamic_array<TextLineInfo> m_Lines;
    size_t m_Write = 0;
    // The cursor positions computed so far: [0, m_CursorCount).
    int32_t m_CursorCount = 0;

    Vector3f m_Pen;
    float m_LineHeight = 0.0f;
    float m_LineWidth = 0.0f;
    int32_t m_LineStart = 0;
    int32_t m_WordStart = 0;
    float m_WordEndX = 0.0f;
    float m_WordStartX = 0.0f;
    float m_WordWidth = 0.0f;
    int32_t m_SpaceCount = 0;
    float m_SpaceWidth = 0.0f;
    float m_Widest = 0.0f;
    int32_t m_PreviousGlyph = -1;
    bool m_Fits = true;
    size_t m_NextTag = 0;
};
