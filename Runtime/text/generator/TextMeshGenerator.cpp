/*
 * Lays a text out as quads, with indices per material, cursor positions, lines and extents.
 * Prepare parses the tags, has the font make the glyphs ready and sizes the outputs; Layout then
 * walks the positions once, handing characters to Glyph, Space, Tab or EndOfLine. Lines are first
 * placed from x = 0 and moved when they end, since their width and height are known only then. For
 * that, position p has its four vertices at 4p, and characters that draw nothing still take a
 * degenerate quad.
 */
#include "Runtime/text/generator/TextMeshGenerator.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/FloatToInt.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/text/fonts/Font.h"
#include "Runtime/text/richtext/RichTextQuad.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{
// Vertex indices are 16 bits: a text of this many positions and its end stay below 65536.
constexpr int32_t kMaxCharacters = 16382;
constexpr int64_t kIndexRange = 65536;
constexpr float kSpaceWidthWithoutGlyph = 4.0f;

TextFormat BaseFormat(const TextMeshGeneratorSettings& settings, int32_t effectiveSize)
{
    TextFormat format;
    format.style = settings.fontStyle;
    format.color = settings.color;
    format.size = effectiveSize;
    return format;
}

// A font size of 0 means the font's own. Rounds to the nearest whole size: 13 at scale 1.25 is
// 16.25, so 16.
int32_t EffectiveSize(const TextMeshGeneratorSettings& settings)
{
    const int32_t size = settings.fontSize != 0 ? settings.fontSize : settings.font->GetFontSize();
    return TruncateFloatToInt(std::floor(static_cast<float>(size) * settings.scale + 0.5f));
}
} // namespace

TextMeshGenerator::TextMeshGenerator(const TextMeshGeneratorSettings& settings)
    : m_Text(kMemFont), m_Settings(settings), m_Font(*settings.font),
      m_EffectiveSize(EffectiveSize(settings)), m_Tags(kMemFont),
      m_Formats(BaseFormat(settings, m_EffectiveSize)), m_LineHeights(kMemFont), m_Cursors(kMemFont),
      m_Advances(kMemFont), m_Lines(kMemFont)
{
    // The generator works on its own copy of the text, so the caller's may go after construction.
    // The font and the vertex buffer are only referred to and must outlive the layout.
    if (settings.text != nullptr && settings.length > 0)
        m_Text.assign(settings.text, settings.text + settings.length);
    m_Settings.text = m_Text.data();
    m_Settings.length = static_cast<int32_t>(m_Text.size());
    for (dynamic_array<uint16_t>& indices : m_Indices)
        indices = dynamic_array<uint16_t>(kMemFont);
}

float TextMeshGenerator::Round(float value) const
{
    // Halves go up for negative values too: 2.5 becomes 3 and -2.5 becomes -2.
    return m_Settings.pixelCorrect ? std::floor(value + 0.5f) : value;
}

// Scales the font's line spacing to the size: 12 in a font of size 10 gives 24 at size 20. Without
// a size, or in a font of size 0, the spacing is taken unscaled.
float TextMeshGenerator::LineHeightOfSize(int32_t size) const
{
    const float fontSize = static_cast<float>(m_Font.GetFontSize());
    const float height =
        size != 0 && m_Font.GetFontSize() != 0
            ? static_cast<float>(std::min(size, Font::kMaxFontSize)) * m_Font.GetLineSpacing() / fontSize
            : m_Font.GetLineSpacing();
    return Round(height * m_Settings.lineSpacing);
}

// How far a finished line moves down so that its tallest text has room above the baseline. For a
// dynamic font the height is turned back into a font size: with ascent 12 and font size 10, a line
// of size 20 moves by 12 * (2 - 1) = 12, and one of size 10 stays.
float TextMeshGenerator::LineOffset(float height) const
{
    if (!m_Font.IsDynamic())
        return height - m_DefaultLineHeight;
    const float lines = m_Settings.lineSpacing != 0.0f ? height / m_Settings.lineSpacing : 0.0f;
    const float size = m_Font.GetFontSizeForLineHeight(lines);
    return Round(m_Font.GetAscent() * (size / static_cast<float>(m_Font.GetFontSize()) - 1.0f));
}

// Must run before Layout, which relies on the limit, the array sizes and the line height set here.
// The result tells whether a line of the smallest size fits the box height.
bool TextMeshGenerator::Prepare()
{
    if (m_Settings.richText)
        ParseRichTextTags(m_Text.data(), static_cast<int32_t>(m_Text.size()), m_Tags);

    int32_t smallestTagSize = INT_MAX;
    for (RichTextTag& tag : m_Tags)
    {
        if (tag.IsClosing())
            continue;
        // A tag size of 0 takes the effective size, which already contains the scale, so only
        // sizeTagScale is applied to it. The sizes are replaced before the font is asked for its
        // characters, so that it gets the final ones.
        if ((tag.flags & kRichTextSize) != 0)
        {
            // Markup is typed text: a scaled size beyond the int range saturates.
            const float scaled =
                tag.size != 0 ? static_cast<float>(tag.size) * m_Settings.sizeTagScale * m_Settings.scale
                              : static_cast<float>(m_EffectiveSize) * m_Settings.sizeTagScale;
            tag.size = TruncateFloatToInt(scaled);
            smallestTagSize = std::min(smallestTagSize, tag.size);
        }
        // The layout indexes m_Indices with the material without testing it again, so it is
        // brought into range here.
        if ((tag.flags & (kRichTextMaterial | kRichTextQuad)) != 0)
        {
            // A negative index has no list either: it is treated as one beyond the last.
            if (tag.material >= kMaxMaterials || tag.material < 0)
            {
                WarningString(Format("Only %d materials are allowed per TextMesh.", kMaxMaterials).c_str());
                tag.material = 0;
            }
            m_MaterialCount = std::max(m_MaterialCount, tag.material + 1);
        }
    }
    const int32_t smallestSize = std::min(m_EffectiveSize, smallestTagSize);

    // The earlier setting is restored instead of false, so that a ban set by the caller stays in
    // force.
    const bool wasForbidden = IsDestroyImmediateForbidden();
    SetDestroyImmediateForbidden(true);
    // The space is requested by itself because the tab width is measured from it even when the
    // text has none.
    const char16_t space = u' ';
    m_Font.RequestCharactersInTexture(&space, 1, m_EffectiveSize, m_Settings.fontStyle,
                                      RichTextTags(kMemFont));
    const RichTextTags tags(m_Tags);
    m_Font.RequestCharactersInTexture(m_Text.data(), static_cast<int32_t>(m_Text.size()), m_EffectiveSize,
                                      m_Settings.fontStyle, tags);
    SetDestroyImmediateForbidden(wasForbidden);

    float spaceWidth = m_Font.GetCharacterWidth(u' ', m_EffectiveSize, m_Settings.fontStyle);
    if (spaceWidth == 0.0f)
        spaceWidth = kSpaceWidthWithoutGlyph;
    m_TabWidth = TruncateFloatToInt(spaceWidth * static_cast<float>(m_Settings.tabSize));

    // Starting from the smallest size lets a line of only small text be low; larger glyphs raise
    // m_LineHeight as they come.
    m_DefaultLineHeight = LineHeightOfSize(smallestSize);
    m_LineHeight = m_DefaultLineHeight;
    m_Pen = Vector3f();

    const auto bufferSize = static_cast<int64_t>(VertexBufferSize());
    // One quad is kept for the end position: 44 vertices give (44 - 4) / 4 = 10 characters. An
    // empty buffer gives -1, and nothing is laid out.
    m_Limit = static_cast<int32_t>(std::min<int64_t>((bufferSize - 4) / 4, int64_t(m_Text.size())));
    // At 16383 positions 16383 * 4 + 4 is 65536 and the text is cut; 16382 gives 65532, whose
    // indices still fit 16 bits.
    if (int64_t(m_Limit) * 4 + 4 >= kIndexRange)
    {
        ErrorString("String too long for TextMeshGenerator. Cutting off characters.");
        m_Limit = kMaxCharacters;
    }
    const size_t positions = m_Limit >= 0 ? size_t(m_Limit) + 1 : 0;
    m_Cursors.clear();
    m_Cursors.resize(positions);
    m_Advances.clear();
    m_Advances.resize(positions);
    m_LineHeights.clear();
    m_LineHeights.resize(positions);
    m_Write = 0;
    // Without memory for the outputs nothing is laid out.
    if (m_Cursors.size() != positions || m_Advances.size() != positions || m_LineHeights.size() != positions)
        m_Limit = -1;

    // A box width of 0 turns wrapping off, but a height of 0 is a real limit.
    m_Fits = m_DefaultLineHeight <= m_Settings.box.y;
    return m_Fits;
}

bool TextMeshGenerator::Layout()
{
    const bool fits = LayoutPositions();
    // Positions the layout did not reach keep the last pen position.
    for (int32_t position = m_CursorCount; position <= m_Limit; ++position)
        m_Cursors[size_t(position)] = Vector2f(m_Pen.x, m_Pen.y);
    return fits;
}

// Both this loop and ApplyTags advance the position. False means that the layout stopped early or
// that some line went past the bottom.
bool TextMeshGenerator::LayoutPositions()
{
    // The line height of the last size seen: sizes change only at tags.
    int32_t heightSize = INT_MIN;
    float height = 0.0f;
    for (int32_t position = 0; position <= m_Limit; ++position)
    {
        // Afterwards the position is at the first character behind the tags, or at the limit when
        // a tag was cut off; in that case ApplyTags has already set the line height.
        if (ApplyTags(position))
        {
            if (m_Formats.Top().size != heightSize)
            {
                heightSize = m_Formats.Top().size;
                height = LineHeightOfSize(heightSize);
            }
            m_LineHeights[size_t(position)] = height;
        }
        SetCursor(position);
        // The limit has no character of its own and falls through to EndOfLine, as a newline does.
        if (position < m_Limit)
        {
            const char16_t code = m_Text[size_t(position)];
            if (code == u'\t')
            {
                if (!Tab(position))
                    return false;
                continue;
            }
            if (code == u' ')
            {
                Space(position);
                continue;
            }
            if (code != u'\n')
            {
                if (!Glyph(position, code))
                    return false;
                continue;
            }
        }
        // EndOfLine reports whether one more line would fit. In a box 20 high with lines of 12,
        // the second needs 24; that matters only if text follows, so at the limit the result stays
        // true.
        if (!EndOfLine(position))
        {
            m_Fits = m_Fits && position == m_Limit;
            if (!m_Settings.keepGoingPastBottom)
                return m_Fits;
        }
    }
    return m_Fits;
}

bool TextMeshGenerator::ApplyTags(int32_t& position)
{
    while (m_NextTag < m_Tags.size() && m_Tags[m_NextTag].start <= position)
    {
        const RichTextTag& tag = m_Tags[m_NextTag];
        const int32_t first = position;
        // A tag reaching past the limit is not applied; the text ends there. The 64-bit sum cannot
        // overflow.
        if (int64_t(position) + tag.length > m_Limit)
        {
            position = m_Limit;
            m_LineHeights[size_t(position)] = m_LineHeight;
            return false;
        }
        position += tag.length;
        // The tag's characters take no width, but they keep a cursor and a quad, so later
        // positions still match their vertices. They have the height of the line before the tag
        // takes effect.
        for (int32_t inside = first; inside < position; ++inside)
        {
            SetCursor(inside);
            WriteDegenerateQuad(m_Pen);
            m_LineHeights[size_t(inside)] = m_LineHeight;
        }
        m_Formats.Apply(tag);
        if ((tag.flags & kRichTextQuad) != 0 && !tag.IsClosing() && m_Write >= 4)
        {
            // The image takes the place of the tag's last character.
            m_Write -= 4;
            const RichTextQuad quad =
                MakeRichTextQuad(tag, m_Formats.Top(), m_Font.GetAscent(), m_Font.GetFontSize(), m_Pen,
                                 position, m_Settings.pixelCorrect);
            if (const QuadVertices vertices = NextQuad())
            {
                for (int32_t corner = 0; corner < 4; ++corner)
                {
                    vertices.Position(corner) = quad.positions[corner];
                    vertices.UV(corner) = quad.uvs[corner];
                    vertices.Color(corner) = quad.color;
                }
            }
            // The image is not tested against the box width; the next glyph's test sees the moved
            // pen.
            m_Pen.x += quad.advance;
            m_LineWidth = m_Pen.x;
            m_LineHeight = std::max(m_LineHeight, quad.height);
            dynamic_array<uint16_t>& indices = m_Indices[m_Formats.Top().material];
            for (int32_t index : quad.indices)
                indices.push_back(static_cast<uint16_t>(index));
        }
        ++m_NextTag;
    }
    return true;
}

void TextMeshGenerator::SetCursor(int32_t position)
{
    m_Cursors[size_t(position)] = Vector2f(m_Pen.x, m_Pen.y);
    // The count is one past the furthest position reached, from which Layout fills the remaining
    // cursors.
    m_CursorCount = std::max(m_CursorCount, position + 1);
}

size_t TextMeshGenerator::VertexBufferSize() const
{
    if (m_Settings.meshVertices != nullptr)
        return m_Settings.meshVertexCount;
    return m_Settings.vertices != nullptr ? m_Settings.vertices->size() : 0;
}

TextMeshGenerator::QuadVertices TextMeshGenerator::VerticesAt(size_t index) const
{
    // Mesh vertices take precedence over the vertex array, here and in VertexBufferSize; the two
    // must agree, since NextQuad checks the room with one and writes through the other.
    if (m_Settings.meshVertices != nullptr)
        return {nullptr, m_Settings.meshVertices + index};
    return {m_Settings.vertices != nullptr ? m_Settings.vertices->data() + index : nullptr, nullptr};
}

TextMeshGenerator::QuadVertices TextMeshGenerator::NextQuad()
{
    // When the buffer is full the result tests as false and m_Write stays, so callers go on
    // measuring without writing.
    if (m_Write + 4 > VertexBufferSize())
        return {nullptr, nullptr};
    const QuadVertices quad = VerticesAt(m_Write);
    m_Write += 4;
    return quad;
}

void TextMeshGenerator::WriteDegenerateQuad(const Vector3f& point)
{
    if (const QuadVertices vertices = NextQuad())
    {
        for (int32_t corner = 0; corner < 4; ++corner)
            vertices.SetEmpty(corner, point);
    }
}

// For first vertex 8 the triangles are 9, 10, 8 and 10, 11, 8. The cast to 16 bits relies on the
// limit set by Prepare.
void TextMeshGenerator::AddQuadIndices(int32_t firstVertex)
{
    dynamic_array<uint16_t>& indices = m_Indices[m_Formats.Top().material];
    // The two triangles written in place after one room check: a range insert copies through a call of
    // run-time length, which cost as much as the rest of a cached glyph's layout.
    const size_t start = indices.size();
    indices.resize(start + 6, 0, true);
    // Without memory for all six indices the quad is not drawn.
    if (indices.size() != start + 6)
        return;
    const auto index = [firstVertex](int32_t offset) { return static_cast<uint16_t>(firstVertex + offset); };
    uint16_t* quad = indices.data() + start;
    quad[0] = index(1);
    quad[1] = index(2);
    quad[2] = index(0);
    quad[3] = index(2);
    quad[4] = index(3);
    quad[5] = index(0);
}

void TextMeshGenerator::ClearPendingSpaces()
{
    m_SpaceCount = 0;
    m_SpaceWidth = 0.0f;
}

// An empty range gives 0, so callers combine the result with a height of their own.
float TextMeshGenerator::MaxLineHeight(int32_t first, int32_t end) const
{
    float height = 0.0f;
    for (int32_t position = first; position < end; ++position)
        height = std::max(height, m_LineHeights[size_t(position)]);
    return height;
}

// Moves the positions from first up to, but not including, end: 3 to 5 are vertices 12 to 19. The
// vertex end is held to m_Write, because a position may have no vertices written yet.
void TextMeshGenerator::Shift(int32_t first, int32_t end, float dx, float dy, bool cursors)
{
    const size_t lastVertex = std::min(m_Write, size_t(std::max(end, 0)) * 4);
    const size_t firstVertex = size_t(std::max(first, 0)) * 4;
    if (firstVertex < lastVertex)
    {
        const QuadVertices vertices = VerticesAt(firstVertex);
        for (size_t vertex = 0; vertex < lastVertex - firstVertex; ++vertex)
        {
            Vector3f& shifted = vertices.Position(static_cast<int32_t>(vertex));
            shifted.x += dx;
            shifted.y += dy;
        }
    }
    if (!cursors)
        return;
    for (int32_t position = std::max(first, 0); position < end && position <= m_Limit; ++position)
    {
        m_Cursors[size_t(position)].x += dx;
        m_Cursors[size_t(position)].y += dy;
    }
}

// Centring moves the line left by half its width and right alignment by all of it, so x = 0
// becomes the centre or the right edge. Other alignments leave the line where it is.
void TextMeshGenerator::Align(int32_t first, int32_t count, float width)
{
    if (count <= 0)
        return;
    if (m_Settings.alignment == 1)
        Shift(first, first + count, -Round(width / 2.0f), 0.0f, true);
    else if (m_Settings.alignment == 2)
        Shift(first, first + count, -width, 0.0f, true);
}

bool TextMeshGenerator::Glyph(int32_t position, char16_t code)
{
    const TextFormat& format = m_Formats.Top();
    Rectf vert;
    Rectf uv;
    bool flipped = false;
    float advance = m_Font.GetCharacterRects(code, format.size, format.style, vert, uv, flipped);
    if (m_Settings.pixelCorrect)
    {
        advance = Round(advance);
        vert = Rectf(Round(vert.x), Round(vert.y), Round(vert.width), Round(vert.height));
    }
    m_Advances[size_t(position)] = advance;

    const KerningValues::Entries& kerning = m_Font.GetKerningValues().entries;
    // A negative previous glyph means that there is none to kern against.
    if (!kerning.empty() && m_PreviousGlyph >= 0)
    {
        const std::pair<uint16_t, uint16_t> pair(static_cast<uint16_t>(m_PreviousGlyph), code);
        const auto found =
            std::lower_bound(kerning.begin(), kerning.end(), pair,
                             [](const KerningEntry& entry, const std::pair<uint16_t, uint16_t>& key)
                             { return KerningPairLess(entry.first, key); });
        // The search stops at the first pair not below the wanted one, which may be a different
        // pair. Equality follows KerningPairLess, so only the low bytes count.
        if (found != kerning.end() && !KerningPairLess(pair, found->first))
        {
            // Offsets are stored at the font's size: -1 in a font of size 16 becomes -2 at an
            // effective size of 32.
            float amount = found->second;
            if (m_EffectiveSize != 0 && m_Font.GetFontSize() != 0)
                amount = Round(amount * static_cast<float>(m_EffectiveSize) /
                               static_cast<float>(m_Font.GetFontSize()));
            // Pen, line and word widths change together, since Wrap takes the new line's width
            // from the word's.
            m_Pen.x += amount;
            m_LineWidth += amount;
            m_WordWidth += amount;
        }
    }

    // Read before NextQuad moves m_Write on.
    const int32_t firstVertex = static_cast<int32_t>(m_Write);
    if (const QuadVertices vertices = NextQuad())
    {
        const float x = m_Pen.x;
        const float y = m_Pen.y;
        const float z = m_Pen.z;
        // Glyph rectangles point up while the pen's y grows downwards, so y is subtracted. With
        // vert.y = -3, height -10 and the pen at 0, the top is at 3 and the bottom at 13.
        vertices.Position(0) = Vector3f(vert.x + x, y - vert.y, z);
        vertices.Position(1) = Vector3f(vert.x + vert.width + x, y - vert.y, z);
        vertices.Position(2) = Vector3f(vert.x + vert.width + x, y - (vert.y + vert.height), z);
        vertices.Position(3) = Vector3f(vert.x + x, y - (vert.y + vert.height), z);
        vertices.UV(0) = Vector2f(uv.x, uv.y + uv.height);
        vertices.UV(1) = Vector2f(uv.x + uv.width, uv.y + uv.height);
        vertices.UV(2) = Vector2f(uv.x + uv.width, uv.y);
        vertices.UV(3) = Vector2f(uv.x, uv.y);
        // The glyph is stored turned in the texture; exchanging two opposite corners turns it
        // back.
        if (flipped)
            std::swap(vertices.UV(0), vertices.UV(2));
        for (int32_t corner = 0; corner < 4; ++corner)
            vertices.Color(corner) = format.color;
        AddQuadIndices(firstVertex);
    }
    // Done before the wrap test, because Wrap replaces the value with the height of the new line.
    m_LineHeight = std::max(m_LineHeight, m_LineHeights[size_t(position)]);

    // The quad is already written at the end of the old line, and Wrap moves it or drops it. With
    // a width of 100, a pen at 96 and an advance of 6 wrap.
    if (m_Settings.box.x > 0.0f && m_Pen.x + advance > m_Settings.box.x && !Wrap(position))
        return false;
    m_Pen.x += advance;
    m_LineWidth += advance;
    m_WordWidth += advance;
    ClearPendingSpaces();
    m_PreviousGlyph = code;
    return true;
}

// Spaces are not tested against the box, so they may hang over its edge; the next glyph causes the
// wrap.
void TextMeshGenerator::Space(int32_t position)
{
    WriteDegenerateQuad(m_Pen);
    const float advance = m_Font.GetCharacterWidth(u' ', m_Formats.Top().size, m_Formats.Top().style);
    m_Advances[size_t(position)] = advance;
    // Only the first space of a run marks the word's end, so a wrapped line is aligned without its
    // trailing spaces.
    if (m_SpaceCount == 0)
        m_WordEndX = m_Pen.x;
    m_SpaceWidth += advance;
    ++m_SpaceCount;
    m_LineWidth += advance;
    // The line may break after this space; a further space moves the break point on.
    m_WordStart = position + 1;
    m_WordWidth = 0.0f;
    m_WordStartX = m_Pen.x + advance;
    m_Pen.x += advance;
}

bool TextMeshGenerator::Tab(int32_t position)
{
    if (m_SpaceCount == 0)
        m_WordEndX = m_Pen.x;
    ClearPendingSpaces();
    // Without a tab width the tab does not move the pen.
    const float tabWidth = static_cast<float>(m_TabWidth);
    // Moves to the next multiple of the tab width: with 16, a pen at 20 goes to 32, and so does a
    // pen exactly on 16.
    const float stop = m_TabWidth > 0 ? tabWidth * (std::floor(m_Pen.x / tabWidth) + 1.0f) : m_Pen.x;
    // A stop outside the box turns the tab into a line break, and the new line starts at x = 0.
    if (m_Settings.box.x > 0.0f && stop > m_Settings.box.x)
    {
        WriteDegenerateQuad(m_Pen);
        m_Advances[size_t(position)] = 0.0f;
        FinishLine(position, true);
        if (m_Pen.y + m_LineHeights[size_t(position)] > m_Settings.box.y)
        {
            m_Fits = false;
            if (!m_Settings.keepGoingPastBottom)
                return false;
        }
        StartNewLine(position);
        return true;
    }
    m_Pen.x = stop;
    m_LineWidth = stop;
    WriteDegenerateQuad(m_Pen);
    m_WordStart = position + 1;
    m_WordWidth = 0.0f;
    m_WordStartX = stop;
    return true;
}

bool TextMeshGenerator::EndOfLine(int32_t position)
{
    WriteDegenerateQuad(m_Pen);
    m_Advances[size_t(position)] = 0.0f;
    FinishLine(position, false);
    // FinishLine has already moved the pen below the line, so this asks whether another line of
    // this height has room.
    const bool beyondBottom = m_Pen.y + m_LineHeights[size_t(position)] > m_Settings.box.y;
    if (beyondBottom && !m_Settings.keepGoingPastBottom)
        return false;
    StartNewLine(position);
    return !beyondBottom;
}

void TextMeshGenerator::FinishLine(int32_t position, bool shiftCursors)
{
    // The width includes trailing spaces here, unlike in Wrap. Align moves the cursors too;
    // shiftCursors governs only the vertical move below.
    Align(m_LineStart, position - m_LineStart + 1, m_LineWidth);
    const float offset = LineOffset(m_LineHeight);
    if (offset != 0.0f)
        Shift(m_LineStart, position + 1, 0.0f, offset, shiftCursors);
    m_Lines.push_back(TextLineInfo{m_LineStart, m_LineHeight});
    m_Widest = std::max(m_Widest, m_LineWidth);
    m_Pen.y += m_LineHeight;
}

void TextMeshGenerator::StartNewLine(int32_t position)
{
    m_Pen.x = 0.0f;
    m_LineWidth = 0.0f;
    ClearPendingSpaces();
    m_LineHeight = m_DefaultLineHeight;
    // Equal starts tell Wrap that the line has no break point yet. The word's width and start x
    // need no reset, since Space, Tab or Wrap sets them before they are used.
    m_LineStart = m_WordStart = position + 1;
}

// Moves the current word, with the glyph just written, to a new line. When that line has no room
// and the layout may not go past the bottom, it drops the glyph and returns false instead.
bool TextMeshGenerator::Wrap(int32_t position)
{
    // A word that fills the whole line is broken in front of the current glyph, which alone moves
    // down.
    if (m_WordStart == m_LineStart)
    {
        m_WordStart = position;
        m_WordWidth = 0.0f;
        m_WordStartX = m_WordEndX = m_Pen.x;
    }
    // When not even the line's first glyph fits, the range is empty and the height at the line's
    // start counts.
    float above = std::max(m_LineHeights[size_t(m_LineStart)], MaxLineHeight(m_LineStart, m_WordStart));
    const float below = std::max(m_DefaultLineHeight, MaxLineHeight(m_WordStart, position + 1));
    m_LineHeight = below;
    bool truncate = false;
    // Both lines must fit: at the top of a box 20 high, two lines of 12 need 24. If cut off, the
    // word stays on this line, so its heights count as well, without the dropped glyph's.
    if (m_Pen.y + above + below > m_Settings.box.y)
    {
        m_Fits = false;
        truncate = !m_Settings.keepGoingPastBottom;
        if (truncate)
            above = std::max(above, MaxLineHeight(m_WordStart, position));
    }
    const float offset = LineOffset(above);
    if (offset != 0.0f)
        Shift(m_LineStart, truncate ? position : m_WordStart, 0.0f, offset, true);
    m_Lines.push_back(TextLineInfo{m_LineStart, above});

    if (truncate)
    {
        // The glyph that did not fit is dropped.
        if (m_Write >= 4)
            m_Write -= 4;
        // Spaces pending before the dropped glyph count neither as positions nor as width.
        Align(m_LineStart, position - m_LineStart - m_SpaceCount, m_Pen.x - m_SpaceWidth);
        m_Widest = std::max(m_Widest, m_Pen.x);
        m_Pen.y += above;
        return false;
    }
    Align(m_LineStart, m_WordStart - m_LineStart, m_WordEndX);
    m_Widest = std::max(m_Widest, m_WordStartX);
    m_Pen.y += above;
    // With glyphs 6 wide and a space of 4, "aa bb" has m_WordEndX 12 and m_WordStartX 16. If the
    // last b wraps, it moves from x = 22 to 6, directly behind the first b at 0.
    Shift(m_WordStart, position + 1, -m_WordStartX, above, true);
    m_Pen.x -= m_WordStartX;
    // The current glyph is not included yet; Glyph adds its advance after the return.
    m_LineWidth = m_WordWidth;
    m_LineStart = m_WordStart;
    m_WordStartX = 0.0f;
    return true;
}

Rectf TextMeshGenerator::GetExtents() const
{
    const float widest = Round(m_Widest);
    // The pen has passed the finished lines, so its y is their total height.
    const float height = m_Pen.y;
    switch (m_Settings.alignment)
    {
    case 0:
        return Rectf(0.0f, 0.0f, widest, height);
    // The left edge follows Align: a widest line of 51 starts at -26 when pixel-correct and at
    // -25.5 otherwise.
    case 1:
        return m_Settings.pixelCorrect ? Rectf(-Round(m_Widest / 2.0f), 0.0f, widest, height)
                                       : Rectf(-m_Widest / 2.0f, 0.0f, m_Widest, height);
    case 2:
        return Rectf(-widest, 0.0f, widest, height);
    default:
        return Rectf(0.0f, 0.0f, 0.0f, height);
    }
}
