/*
 * Turns text and its settings into a mesh once and hands the same result back for later requests
 * with equal settings. GetGeneratedTextMesh() normalises the settings into a key, searches one
 * process-wide list for it, and on a miss has Generate() run a TextMeshGenerator, writing straight
 * into the mesh's vertices where their layout allows it. An entry keeps the extents and cursor
 * positions of its layout, from which the anchor and cursor functions answer without laying out
 * again. Entries belong to the list: purging or clearing destroys them with their meshes, so a
 * returned pointer must not be kept beyond that.
 */
#include "Runtime/text/generator/TextMeshGeneratorCache.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/FloatToInt.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/text/TextFrameCount.h"
#include "Runtime/text/fonts/BuiltinFont.h"
#include "Runtime/text/fonts/Font.h"
#include "Runtime/text/generator/TextMeshGenerator.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

namespace
{
// Entries not asked for in more frames than this are purged.
constexpr int32_t kFramesUnused = 5;
constexpr uint32_t kHideFlagsOfTextMeshes = 61;
constexpr int32_t kAwakeModeOfTextMeshes = 4;
// Position, colour and uv0.
constexpr uint32_t kTextMeshChannels =
    (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);
// One past the nine real anchors 0 to 8. A request with it accepts an entry of any anchor and
// alignment, and GetAnchorOffset() uses it as its upper bound.
constexpr int32_t kAnyAnchor = 9;
// Asks for the alignment to be taken from the anchor's column.
constexpr int32_t kAlignmentOfAnchor = 3;
// The last index whose quad ends within 65535: 16382 * 4 + 4 is 65532, while 16383 would give
// 65536.
constexpr int32_t kMaxCursorIndex = 16382;
constexpr float kFarRight = 10000.0f;
constexpr float kFarLeft = -10000.0f;

// The entries in the order they were made; made on first use and kept for the life of the process.
std::vector<GeneratedTextMesh*>& Entries()
{
    // Allocated and never deleted, so no static destructor tears the list down at exit while other
    // code may still reach it.
    static std::vector<GeneratedTextMesh*>* entries = new std::vector<GeneratedTextMesh*>();
    return *entries;
}

// Leaves the list alone: the caller removes the pointer. The mesh is looked up through its
// reference, since it may already be gone.
void DestroyEntry(GeneratedTextMesh* entry)
{
    if (Mesh* mesh = DereferencePPtr<Mesh>(entry->mesh))
        DestroySingleObject(mesh);
    OXLEN_DELETE(entry, kMemFont);
}

// Whether the entry was made from the settings of the key, whose text is `text`.
bool Matches(const GeneratedTextMesh& entry, const GeneratedTextMesh& key, const char16_t* text,
             int32_t length, bool anyAnchor)
{
    // The floats are compared exactly, so the slightest difference in width or scale makes another
    // entry. The text is taken from the arguments because the key's own text stays empty; the
    // length test comes first, so std::equal reads no further than the caller's characters.
    return entry.font == key.font &&
           (anyAnchor || (entry.anchor == key.anchor && entry.alignment == key.alignment)) &&
           entry.wrapWidth == key.wrapWidth && entry.tabSize == key.tabSize &&
           entry.lineSpacing == key.lineSpacing && entry.scale == key.scale &&
           entry.text.size() == size_t(length) && std::equal(entry.text.begin(), entry.text.end(), text) &&
           entry.fontSize == key.fontSize && entry.fontStyle == key.fontStyle &&
           entry.richText == key.richText && entry.pixelCorrect == key.pixelCorrect &&
           entry.color == key.color;
}

} // namespace

Mesh* MakeTextMesh()
{
    Mesh* mesh = static_cast<Mesh*>(ProduceObject(ClassID::Mesh, 0, kMemBaseObject, kCreateObjectDefault));
    if (mesh == nullptr)
        return nullptr;
    mesh->Reset();
    mesh->AwakeFromLoad(static_cast<AwakeFromLoadMode>(kAwakeModeOfTextMeshes));
    mesh->SetHideFlags(kHideFlagsOfTextMeshes);
    return mesh;
}

namespace
{
// The entry's mesh, made or cleared and laid out anew for the vertices in the default formats, so that
// position, colour and uv0 are written in place; null when no mesh can be made.
Mesh* PrepareMesh(GeneratedTextMesh& entry, uint32_t vertexCount)
{
    Mesh* existing = DereferencePPtr<Mesh>(entry.mesh);
    if (existing != nullptr)
        existing->Clear(true);
    Mesh* made = existing != nullptr ? existing : MakeTextMesh();
    if (made == nullptr)
        return nullptr;
    // The entry holds the mesh by instance ID rather than by pointer, so each use has to look it
    // up and allow for null.
    entry.mesh = made->GetInstanceID();
    // Must come before ChannelsOf(): resizing may move the vertex storage that the channel
    // pointers point into.
    made->ResizeVertices(vertexCount, kTextMeshChannels, kTextMeshChannels);
    made->UnshareMeshData();
    return made;
}

// Raw pointers into a mesh's vertex storage with the stride of each channel, valid only while that
// storage is neither resized nor released.
struct MeshChannels
{
    MeshChannelView<uint8_t> positions;
    MeshChannelView<uint8_t> colors;
    MeshChannelView<uint8_t> uvs;

    bool Present() const
    {
        return positions.pointer != nullptr && colors.pointer != nullptr && uvs.pointer != nullptr;
    }
    // The mesh interleaves the three as a TextMeshVertex does: the generator writes into it.
    TextMeshVertex* Interleaved() const
    {
        // With records of 24 bytes this needs all three strides to be 24, colours 12 bytes after
        // the positions and uvs 16 bytes after them. Any other arrangement goes through the
        // separate buffer.
        const bool interleaved = Present() && positions.stride == sizeof(TextMeshVertex) &&
                                 colors.stride == sizeof(TextMeshVertex) &&
                                 uvs.stride == sizeof(TextMeshVertex) &&
                                 colors.pointer == positions.pointer + offsetof(TextMeshVertex, color) &&
                                 uvs.pointer == positions.pointer + offsetof(TextMeshVertex, uv0);
        return interleaved ? reinterpret_cast<TextMeshVertex*>(positions.pointer) : nullptr;
    }
};

// Without a mesh the result holds no channels, so Generate() still lays out into its own buffer
// and fills the extents and cursors.
MeshChannels ChannelsOf(const Mesh* mesh)
{
    if (mesh == nullptr)
        return {};
    return {mesh->GetChannelBegin<uint8_t>(kShaderChannelVertex, kChannelFormatFloat, 3),
            mesh->GetChannelBegin<uint8_t>(kShaderChannelColor, kChannelFormatColor, 4),
            mesh->GetChannelBegin<uint8_t>(kShaderChannelTexCoord0, kChannelFormatFloat, 2)};
}

// The rest of the mesh of the generated quads: the vertices from a separate buffer when the mesh does not
// hold them as its records, the bounds from the extents, a sub-mesh per material.
void FinishMesh(Mesh& mesh, const GeneratedTextMesh& entry, const MeshChannels& channels,
                const TextMeshVertex* separate, uint32_t count, const TextMeshGenerator& generator)
{
    if (channels.Present())
    {
        // A null separate buffer means the generator already wrote the records in place, and only
        // the dirty marking is left to do.
        if (separate != nullptr)
            for (uint32_t index = 0; index < count; ++index)
            {
                const TextMeshVertex& vertex = separate[index];
                std::memcpy(channels.positions.pointer + size_t(index) * channels.positions.stride,
                            &vertex.position, sizeof(Vector3f));
                std::memcpy(channels.colors.pointer + size_t(index) * channels.colors.stride, &vertex.color,
                            sizeof(ColorRGBA32));
                std::memcpy(channels.uvs.pointer + size_t(index) * channels.uvs.stride, &vertex.uv0,
                            sizeof(Vector2f));
            }
        mesh.SetChannelsDirty(kTextMeshChannels, false);
    }

    // The bounds come from the extents; every sub-mesh spans the whole vertex range and takes them.
    const Rectf& extents = entry.extents;
    // Centre and half size: extents at 0, 0 of 100 by 20 give centre (50, 10, 0) and half size
    // (50, 10, 0).
    mesh.SetBounds(AABB(Vector3f(extents.x + extents.width / 2.0f, extents.y + extents.height / 2.0f, 0.0f),
                        Vector3f(extents.width / 2.0f, extents.height / 2.0f, 0.0f)));
    // The sub-meshes must exist before indices are set on them. A material whose list is empty
    // keeps its sub-mesh, so sub-mesh numbers stay equal to material numbers.
    mesh.SetSubMeshCount(static_cast<uint32_t>(generator.GetMaterialCount()), false);
    for (int32_t material = 0; material < generator.GetMaterialCount(); ++material)
    {
        const dynamic_array<uint16_t>& indices = generator.GetIndices(material);
        if (!indices.empty())
            mesh.SetIndices(static_cast<uint32_t>(material), indices.data(),
                            static_cast<uint32_t>(indices.size()), kPrimitiveTriangles,
                            kMeshIndices16Bit | kMeshIndicesMarkCollisionDirty | kMeshIndicesWholeRange);
    }
}

// Expects the entry's text and settings to be in place already, since the generator is given a
// pointer to the entry's own characters.
void Generate(GeneratedTextMesh& entry, Font& font)
{
    // Four vertices per character and four for the end: three characters need 16, an empty text 4.
    const size_t vertexCount = entry.text.size() * 4 + 4;
    TextMeshGeneratorSettings settings;
    settings.text = entry.text.data();
    settings.length = static_cast<int32_t>(entry.text.size());
    settings.font = &font;
    settings.color = entry.color;
    settings.fontSize = entry.fontSize;
    // The height is the largest float, so in practice only the width limits the layout.
    settings.box = Vector2f(entry.wrapWidth, FLT_MAX);
    settings.richText = entry.richText;
    settings.fontStyle = entry.fontStyle;
    settings.sizeTagScale = 1.0f;
    settings.lineSpacing = entry.lineSpacing;
    settings.scale = entry.scale;
    settings.alignment = entry.alignment;
    // Only the layout sees the whole number: 4.2 and 4.9 both lay out as 4, yet they are separate
    // entries because the key compares the float.
    settings.tabSize = TruncateFloatToInt(entry.tabSize);
    settings.pixelCorrect = entry.pixelCorrect;
    settings.keepGoingPastBottom = false;

    // Every vertex of the buffer is a vertex of the mesh: the quads' own and the rest at their defaults.
    Mesh* mesh = PrepareMesh(entry, static_cast<uint32_t>(vertexCount));
    const MeshChannels channels = ChannelsOf(mesh);
    dynamic_array<TextMeshVertex> separate(kMemTempAlloc);
    TextMeshVertex* vertices = channels.Interleaved();
    if (vertices == nullptr)
    {
        separate.resize(vertexCount);
        vertices = separate.data();
    }
    settings.meshVertices = vertices;
    // The buffer size must match the pointer, as the generator bounds its writes by it.
    settings.meshVertexCount = vertices != nullptr ? vertexCount : 0;

    TextMeshGenerator generator(settings);
    generator.Prepare();
    // Room for two triangles per position, so that the material-0 list does not grow while laying out.
    if (generator.GetCharacterLimit() > 0)
        generator.ReserveIndices(0, size_t(generator.GetCharacterLimit()) * 6);
    generator.Layout();
    // Neither the separate buffer nor the mesh's storage can be relied on to hold defaults, so the
    // records the layout did not reach are set here. The minimum keeps the start of the fill
    // inside the buffer.
    if (vertices != nullptr)
        std::fill(vertices + std::min(generator.GetVertexCount(), vertexCount), vertices + vertexCount,
                  TextMeshVertex());
    // Has to precede FinishMesh(), which reads the entry's extents for the bounds.
    entry.extents = generator.GetExtents();
    if (mesh != nullptr)
        FinishMesh(*mesh, entry, channels, separate.empty() ? nullptr : separate.data(),
                   static_cast<uint32_t>(vertexCount), generator);
    // Copied because the generator, which owns the array, ends with this function.
    entry.cursors = generator.GetCursorPositions();
}

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2, where std::round would give -3.
float Round(float value)
{
    return std::floor(value + 0.5f);
}
} // namespace

// Returns null only when there is neither a given nor a built-in font. The search is linear and
// the first match in creation order wins.
GeneratedTextMesh* GetGeneratedTextMesh(const char16_t* text, int32_t length, Font* font, int32_t anchor,
                                        int32_t alignment, bool richText, bool pixelCorrect,
                                        ColorRGBA32 color, int32_t fontSize, float wrapWidth, float tabSize,
                                        float lineSpacing, float scale, int32_t fontStyle)
{
    if (font == nullptr)
        font = GetBuiltinFont();
    if (font == nullptr)
        return nullptr;
    const bool dynamic = font->IsDynamic();
    // Done before the key is built, so that a derived alignment and the same one given outright
    // share an entry. Anchor 5 gives 5 % 3 = 2, right.
    if (anchor >= 0 && anchor < kAnyAnchor && alignment == kAlignmentOfAnchor)
        alignment = anchor % 3;

    if (text == nullptr || length < 0)
        length = 0;

    // The settings as an entry stores them; the text is compared where it is.
    GeneratedTextMesh key;
    key.font = font->GetInstanceID();
    key.anchor = anchor;
    key.pixelCorrect = pixelCorrect;
    key.wrapWidth = wrapWidth;
    key.alignment = alignment;
    key.lineSpacing = lineSpacing;
    key.tabSize = tabSize;
    key.richText = richText;
    // Other fonts store 0 for size and style, so requests differing only in these ignored values
    // find the same entry. Capping here likewise lets all sizes above the maximum share one.
    key.fontSize = dynamic ? std::min(fontSize, Font::kMaxFontSize) : 0;
    key.scale = scale;
    key.fontStyle = dynamic ? fontStyle : 0;
    key.color = color;

    const int32_t frame = GetTextFrameCount();
    for (GeneratedTextMesh* cached : Entries())
    {
        if (Matches(*cached, key, text, length, anchor == kAnyAnchor))
        {
            // Renews the entry's lease: PurgeUnusedTextMeshes() measures its age from this frame.
            cached->lastUsedFrame = frame;
            return cached;
        }
    }
    if (!dynamic && (fontStyle != 0 || fontSize != 0))
        WarningString("Font size and style overrides are only supported for dynamic fonts.");
    GeneratedTextMesh* entry = OXLEN_NEW(GeneratedTextMesh, kMemFont);
    *entry = key;
    // Stored as a real anchor, because GetAnchorOffset() would otherwise treat it as out of range
    // and ignore the rectangle's position.
    if (entry->anchor == kAnyAnchor)
        entry->anchor = 0;
    if (length > 0)
        entry->text.assign(text, text + length);
    Generate(*entry, *font);
    entry->lastUsedFrame = frame;
    Entries().push_back(entry);
    return entry;
}

// The anchor is row * 3 + column. Anchor 4 in a 200 by 100 rectangle at 0, 0 with a text 20 high
// gives (100, 40). The text's width plays no part in x, as alignment has already shifted the lines
// around x 0.
Vector2f GetAnchorOffset(const GeneratedTextMesh& entry, const Rectf& rect)
{
    if (entry.anchor < 0 || entry.anchor >= kAnyAnchor)
        return Vector2f();
    const float row = static_cast<float>(entry.anchor / 3);
    const float column = static_cast<float>(entry.anchor % 3);
    Vector2f offset(rect.x + column * rect.width / 2.0f,
                    rect.y + row * (rect.height - entry.extents.height) / 2.0f);
    if (entry.pixelCorrect)
        offset = Vector2f(Round(offset.x), Round(offset.y));
    return offset;
}

Vector2f GetCursorPosition(const GeneratedTextMesh& entry, const Rectf& rect, int32_t index)
{
    const Vector2f offset = GetAnchorOffset(entry, rect);
    if (entry.cursors.empty())
        return offset;
    // The index equal to the text's length is allowed: it is the cursor after the last character.
    index = std::clamp(index, 0, static_cast<int32_t>(entry.text.size()));
    // Widened to 64 bits so that the multiplication cannot overflow for a very long text.
    if (int64_t(index) * 4 + 4 > 65535)
        index = kMaxCursorIndex;
    // The layout may have stopped at fewer characters than the text has, leaving fewer cursors
    // than the clamp above allows for.
    index = std::min(index, static_cast<int32_t>(entry.cursors.size()) - 1);
    const Vector2f& cursor = entry.cursors[size_t(index)];
    return Vector2f(cursor.x + offset.x, cursor.y + offset.y);
}

// A binary search that relies on cursors running down the lines and from left to right within
// each. It first settles the line by y, then picks the cursor nearest in x.
int32_t GetCursorIndexAtPosition(const GeneratedTextMesh& entry, const Rectf& rect, const Vector2f& point)
{
    const Vector2f offset = GetAnchorOffset(entry, rect);
    const float x = point.x - offset.x;
    const float y = point.y - offset.y;
    float lineHeight = 0.0f;
    if (const Font* font = DereferencePPtr<Font>(entry.font))
    {
        // Scales the font's spacing to the requested size: size 32 in a font of size 16 with
        // spacing 18 gives 36. If the font is gone the height stays 0, and the search ends at the
        // last cursor not below the point.
        lineHeight = entry.fontSize != 0 && font->GetFontSize() != 0
                         ? static_cast<float>(std::min(entry.fontSize, Font::kMaxFontSize)) *
                               font->GetLineSpacing() / static_cast<float>(font->GetFontSize())
                         : font->GetLineSpacing();
        if (entry.pixelCorrect)
            lineHeight = Round(lineHeight);
    }

    const int32_t count = static_cast<int32_t>(entry.cursors.size());
    int32_t low = 0;
    int32_t high = count - 1;
    while (low <= high)
    {
        const int32_t middle = (low + high) / 2;
        const Vector2f& cursor = entry.cursors[size_t(middle)];
        const Vector2f& previous = entry.cursors[size_t(std::max(middle - 1, 0))];
        // At either end of the array the neighbour is the cursor itself. A point right of the very
        // last cursor therefore moves low past the end, and high is returned, still the last
        // index.
        const Vector2f& next = entry.cursors[size_t(std::min(middle + 1, count - 1))];
        // A cursor's line covers its y up to, but not including, y plus the line height. With
        // height 20 and a point at 25, a cursor at 0 is too early (0 <= 5) and one at 20 is on the
        // line.
        if (cursor.y <= y - lineHeight)
        {
            low = middle + 1;
            continue;
        }
        if (cursor.y > y)
        {
            high = middle - 1;
            continue;
        }
        // The border between two cursors is halfway: with cursors at 10, 20 and 30, a point at 17
        // lies between 15 and 25 and gives the one at 20. A neighbour on another line is replaced
        // by a far-off x, so it does not draw the border in.
        const float right = next.y == cursor.y ? next.x : kFarRight;
        if ((cursor.x + right) / 2.0f < x)
        {
            low = middle + 1;
            continue;
        }
        const float left = previous.y == cursor.y ? previous.x : kFarLeft;
        if ((cursor.x + left) / 2.0f <= x)
            return middle;
        high = middle - 1;
    }
    // Negative when there are no cursors or the point lies before the first one.
    return high < 0 ? 0 : high;
}

void PurgeUnusedTextMeshes()
{
    std::vector<GeneratedTextMesh*>& entries = Entries();
    const int32_t frame = GetTextFrameCount();
    // Runs backwards so that erasing an entry does not shift those still to be checked. An entry
    // last used in frame 10 survives frame 15 and goes in frame 16.
    for (size_t index = entries.size(); index-- > 0;)
    {
        if (frame - entries[index]->lastUsedFrame > kFramesUnused)
        {
            DestroyEntry(entries[index]);
            entries.erase(entries.begin() + static_cast<ptrdiff_t>(index));
        }
    }
}

// Destroys entries whatever their age, including ones used in this frame, so callers must ask for
// their text meshes again afterwards.
void ClearTextMeshCache()
{
    std::vector<GeneratedTextMesh*>& entries = Entries();
    for (GeneratedTextMesh* entry : entries)
        DestroyEntry(entry);
    entries.clear();
}
