#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/text/TextFrameCount.h"
#include "Runtime/text/fonts/Font.h"
#include "Runtime/text/fonts/TextLayoutInvalidation.h"
#include "Runtime/text/richtext/TextFormatStack.h"
#include "Runtime/textures/Texture2D.h"

#include <algorithm>
#include <cstring>

namespace
{
// The glyph texture never grows beyond this side, nor beyond the device's largest texture.
constexpr int32_t kMaxGlyphTextureSize = 4096;
// A request whose kept characters exceed this share of the records grows the texture before its rebuild.
constexpr double kKeptShareBeforeGrowth = 0.8;

// Rebuilds reported by requests that are still running; only the outermost tells the scripts.
int32_t gTextureRebuildDepth = 0;

int32_t GlyphTextureSizeLimit()
{
    return std::min(GetGfxCaps().maxTextureSize, kMaxGlyphTextureSize);
}

int32_t GlyphUploadColorSpace(const Texture2D& texture)
{
    return GetActiveColorSpace() == kLinearColorSpace ? texture.GetStoredColorSpace() : 0;
}

// Writes a rectangle of 8-bit alpha pixels to the texture's device copy; nothing without a device or for a
// rectangle outside the texture (only negative padding places one there).
void UploadGlyphPixels(const Texture2D& texture, const uint8_t* pixels, int32_t x, int32_t y, int32_t width,
                       int32_t height)
{
    if (!IsGfxDeviceCreated() || x < 0 || y < 0 || int64_t(x) + width > texture.GetDataWidth() ||
        int64_t(y) + height > texture.GetDataHeight())
        return;
    GetGfxDevice().UploadTextureSubData2D(texture.Texture::GetTextureID(), pixels,
                                          size_t(width) * size_t(height), 0, x, y, width, height,
                                          kTexFormatAlpha8, GlyphUploadColorSpace(texture));
}

// The row of a FreeType bitmap from the top (a negative pitch stores the rows bottom first).
const uint8_t* GlyphRow(const RenderedGlyph& glyph, int32_t row)
{
    const int32_t stride = glyph.pitch >= 0 ? glyph.pitch : -glyph.pitch;
    const int32_t stored = glyph.pitch >= 0 ? row : glyph.rows - 1 - row;
    return glyph.bitmap + ptrdiff_t(stored) * stride;
}
} // namespace

bool Font::ResetCachedTexture()
{
    if (!IsDynamic())
        return true;
    m_CharacterRects.clear();
    CacheRects();

    const int32_t limit = GlyphTextureSizeLimit();
    const bool fits = m_TextureWidth <= uint32_t(limit) && m_TextureHeight <= uint32_t(limit);
    if (!fits)
    {
        // Once a frame: every further request of an overflowing frame fails the same way.
        const int32_t frame = GetTextFrameCount();
        if (m_OverflowReportedFrame != frame)
            ErrorString(Format("Failed to update dynamic font (%s) texture; all the needed characters do not "
                               "fit onto a single texture (max size %i). Try using less text or a smaller "
                               "font size.",
                               GetName(), limit)
                            .c_str());
        m_OverflowReportedFrame = frame;
        // The texture is still cleared and its cells freed: the next request starts again from an empty
        // texture at the largest size with its own characters.
        m_TextureWidth = m_TextureHeight = uint32_t(limit);
    }
    Texture2D* texture = DereferencePPtr<Texture2D>(m_Texture.GetInstanceID());
    if (texture == nullptr)
        return false;
    texture->MarkDeviceManaged();

    const int32_t width = static_cast<int32_t>(m_TextureWidth);
    const int32_t height = static_cast<int32_t>(m_TextureHeight);
    if (texture->GetDataWidth() != width || texture->GetDataHeight() != height || !texture->IsUploaded())
    {
        // The device copy has the old size, and the texture system keeps a device-managed copy: it goes here.
        texture->UnloadFromGfxDevice(true);
        if (!texture->InitTexture(width, height, kTexFormatAlpha8, 0, 1, -1, 0))
            return false;
        texture->Apply();
    }
    const size_t textureBytes = size_t(width) * size_t(height);
    dynamic_array<uint8_t> zeros(textureBytes, 0, kMemTempAlloc);
    if (zeros.size() == textureBytes)
        UploadGlyphPixels(*texture, zeros.data(), 0, 0, width, height);

    m_GlyphPacker.Restart(m_TextureWidth, int64_t(8) * m_FontSize);
    return fits;
}

void Font::GrowTexture(int32_t largestSize)
{
    if (m_TextureWidth < m_TextureHeight)
        m_TextureWidth *= 2;
    else
        m_TextureHeight *= 2;
    m_GlyphPacker.GrowBlockSide(m_TextureWidth, int64_t(4) * largestSize);
}

bool Font::AddCharacterToTexture(uint32_t code, int32_t size, int32_t style)
{
    RenderedGlyph glyph;
    RenderGlyph(code, size, style | static_cast<int32_t>(m_DefaultStyle), glyph);
    int32_t width = glyph.bitmap != nullptr ? glyph.width : 0;
    int32_t rows = glyph.bitmap != nullptr ? glyph.rows : 0;
    // Without memory for its copy the glyph keeps its cell and stays blank.
    m_GlyphScratch.resize(size_t(width) * size_t(rows));
    if (m_GlyphScratch.size() != size_t(width) * size_t(rows))
        width = rows = 0;

    // The bitmap as uploaded: tight rows, turned when wider than high so that cells stay tall.
    const bool flipped = width > rows;
    for (int32_t y = 0; y < rows; ++y)
    {
        const uint8_t* source = GlyphRow(glyph, y);
        if (flipped)
        {
            for (int32_t x = 0; x < width; ++x)
                m_GlyphScratch[size_t(width - 1 - x) * size_t(rows) + size_t(rows - 1 - y)] = source[x];
        }
        else
            std::memcpy(m_GlyphScratch.data() + size_t(y) * size_t(width), source, size_t(width));
    }
    if (flipped)
        std::swap(width, rows);

    const int32_t padding = m_CharacterPadding;
    Rectf vert = glyph.vert;
    vert.x -= static_cast<float>(padding);
    vert.y += static_cast<float>(padding);
    vert.width += static_cast<float>(2 * padding);
    vert.height -= static_cast<float>(2 * padding);

    const int64_t border = int64_t(m_CharacterSpacing) + 2 * int64_t(padding);
    GlyphCell cell;
    if (!m_GlyphPacker.Place(width + border, rows + border, m_TextureWidth, m_TextureHeight, cell))
        return false;
    if (width > 0 && rows > 0)
    {
        if (const Texture2D* texture = DereferencePPtr<Texture2D>(m_Texture.GetInstanceID()))
            UploadGlyphPixels(*texture, m_GlyphScratch.data(), cell.x + padding, cell.y + padding, width,
                              rows);
    }

    const float textureWidth = static_cast<float>(m_TextureWidth);
    const float textureHeight = static_cast<float>(m_TextureHeight);
    CharacterInfo character;
    character.index = static_cast<uint32_t>(GetCharacterIndex(code));
    character.uv = Rectf(static_cast<float>(cell.x) / textureWidth,
                         static_cast<float>(int64_t(cell.y) + rows + 2 * int64_t(padding)) / textureHeight,
                         static_cast<float>(int64_t(width) + 2 * int64_t(padding)) / textureWidth,
                         -static_cast<float>(int64_t(rows) + 2 * int64_t(padding)) / textureHeight);
    character.vert = vert;
    character.width = glyph.advance;
    character.size = size == m_FontSize ? 0 : size;
    character.style = style;
    character.lastUsedFrame = GetTextFrameCount();
    character.flipped = flipped;
    AddCharacterRecord(character);
    return true;
}

void Font::GetCharactersUsedThisFrame(const char16_t* chars, int32_t count, KeptCharacters& kept) const
{
    const int32_t frame = GetTextFrameCount();
    const auto keep = [&kept](uint32_t code, int32_t size, int32_t style)
    {
        kept.codes.push_back(code);
        kept.sizes.push_back(size);
        kept.styles.push_back(style);
    };
    for (int32_t i = 0; i < count; ++i)
        keep(chars[i], -1, -1);
    // A record's index is its code less the start offset.
    for (const CharacterInfo& character : m_DirectCharacters)
    {
        if (static_cast<int32_t>(character.index) != -1 && character.lastUsedFrame == frame)
            keep(character.index + static_cast<uint32_t>(m_AsciiStartOffset), character.size,
                 character.style);
    }
    // The lookup list's records in key order, so that the kept characters are packed the same way whatever
    // order they were added in.
    dynamic_array<size_t> used(kMemTempAlloc);
    for (size_t position = 0; position < m_CharacterLookup.size(); ++position)
        if (m_CharacterLookup[position].lastUsedFrame == frame)
            used.push_back(position);
    std::sort(used.begin(), used.end(),
              [this](size_t a, size_t b) { return m_LookupIndex.KeyAt(a) < m_LookupIndex.KeyAt(b); });
    for (size_t position : used)
    {
        const CharacterInfo& character = m_CharacterLookup[position];
        keep(character.index + static_cast<uint32_t>(m_AsciiStartOffset), character.size, character.style);
    }
}

bool Font::RequestCharactersPass(const char16_t* chars, int32_t count, int32_t size, int32_t style,
                                 const RichTextTags& tags, const KeptCharacters* kept, int32_t& largestSize)
{
    if (count < 1)
        return true;
    TextFormat base;
    base.style = style;
    base.size = size;
    TextFormatStack formats(base);
    const int32_t frame = GetTextFrameCount();
    size_t tag = 0;
    for (int64_t i = 0;; ++i)
    {
        // A tag's own characters are skipped.
        for (; tag < tags.size() && tags[tag].start <= i; ++tag)
        {
            formats.Apply(tags[tag]);
            i += tags[tag].length;
        }
        if (i >= count)
            return true;
        // A rebuild's pass reads the kept list, which is longer than the text when other characters were
        // used this frame.
        uint32_t code = kept != nullptr ? kept->codes[size_t(i)] : chars != nullptr ? chars[i] : 0;
        int32_t charSize = formats.Top().size;
        int32_t charStyle = formats.Top().style;
        if (kept != nullptr)
        {
            if (kept->sizes[size_t(i)] != -1)
            {
                charSize = kept->sizes[size_t(i)];
                charStyle = kept->styles[size_t(i)];
            }
        }
        if (charSize == 0)
            charSize = m_FontSize;
        if (charSize > kMaxFontSize)
            charSize = kMaxFontSize;
        largestSize = std::max(largestSize, charSize);
        if (code < 32)
            continue;
        // A record of a character no face has (width 0) counts here, so that it is added only once.
        CharacterInfo* found = FindCharacter(code, charSize, charStyle, DirectEntryRule::kFilled);
        if (found != nullptr)
            found->lastUsedFrame = frame;
        else if (!AddCharacterToTexture(code, charSize, charStyle))
            return false;
    }
}

bool Font::RequestCharactersInTexture(const char16_t* chars, int32_t count, int32_t size, int32_t style,
                                      const RichTextTags& tags)
{
    if (!IsDynamic())
        return true;
    if (GetTexture() == 0 && !ResetCachedTexture())
        return false;
    int32_t largestSize = 0;
    KeptCharacters kept;
    bool rebuilt = false;
    while (!RequestCharactersPass(chars, count, size, style, tags, rebuilt ? &kept : nullptr, largestSize))
    {
        if (!rebuilt)
        {
            GetCharactersUsedThisFrame(chars, count, kept);
            rebuilt = true;
            count = static_cast<int32_t>(kept.codes.size());
            if (count > kKeptShareBeforeGrowth * static_cast<double>(m_CharacterRects.size()))
                GrowTexture(largestSize);
        }
        else
            GrowTexture(largestSize);
        if (!ResetCachedTexture())
        {
            // The texture was cleared all the same: the other texts lay themselves out again. Not from
            // within a rebuild's own layout pass, where the overflowing text would clear it once more.
            if (gTextureRebuildDepth == 0)
                TellTextureRebuilt();
            return false;
        }
    }
    if (rebuilt)
        TellTextureRebuilt();
    return true;
}

void Font::TellTextureRebuilt()
{
    ++gTextureRebuildDepth;
    InvalidateTextLayouts();
    --gTextureRebuildDepth;
    if (gTextureRebuildDepth == 0)
        InvokeTextureRebuiltCallback();
}

void Font::InvokeTextureRebuiltCallback()
{
    if (GetCachedScriptObject() == nullptr)
        return;
    MonoManager* scripts = GetMonoManagerIfExists();
    if (scripts == nullptr || scripts->GetCommonClasses().fontInvokeTextureRebuilt_Internal == nullptr)
        return;
    InvokeWithEngineObject(scripts->GetCommonClasses().fontInvokeTextureRebuilt_Internal, this);
}
