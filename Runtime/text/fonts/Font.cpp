/*
 * Loads and stores a font asset and answers lookups of its character records. Loading reads the
 * fields; awakening converts an old grid font and copies the records into a direct table and a
 * keyed list, which lookups then read. A change to m_CharacterRects must therefore be followed by
 * CacheRects or go through AddCharacterRecord. For a dynamic font, awakening also sets up the
 * faces and resets the texture. Open faces read the bytes of m_FontData, so the face cache is
 * cleared before those bytes change.
 */
#include "Runtime/text/fonts/Font.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/text/TextFrameCount.h"
#include "Runtime/text/fonts/FallbackFontFamilies.h"
#include "Runtime/text/fonts/FreeTypeLibrary.h"
#include "Runtime/text/fonts/OSFontRegistry.h"
#include "Runtime/text/fonts/TextLayoutInvalidation.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr size_t kDirectTableSize = 256;
// A grid font has at most one cell per UTF-16 code unit; a stored grid beyond that adds no records.
constexpr int64_t kMaxGridCells = 65536;
// The bit of value 1 of an awake mode, set when the object was loaded from a file.
constexpr int32_t kAwakeLoadBit = 1;

// The stored size is a float; one that is no int32 reads as 0.
int32_t TruncateStoredSize(float size)
{
    // Converting NaN, an infinity or a value outside the int32 range would be undefined, so the
    // range is checked first; the limit is the largest float below 2^31. The fraction is cut: 13.9
    // gives 13.
    return std::isfinite(size) && std::fabs(size) < 2147483520.0f ? static_cast<int32_t>(size) : 0;
}

void InitializeFontClass()
{
    StartFreeType();
}

void CleanupFontClass()
{
    StopFreeType();
    OSFontRegistry::Destroy();
    ClearFallbackFamilyNames();
}
} // namespace

Font::Font(MemoryLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_CharacterRects(kMemFont), m_CharacterLookup(kMemFont),
      m_DirectCharacters(kMemFont), m_FontData(label)
{
    // FindCharacter checks an index against kDirectTableSize alone, so all 256 entries must exist
    // before the first lookup, even one made before CacheRects.
    m_DirectCharacters.resize(kDirectTableSize);
    m_FaceCache = OXLEN_NEW(FontFaceCache, kMemFont);
}

Font::~Font()
{
    // Closes the faces while m_FontData still exists: members are destroyed after this body.
    OXLEN_DELETE(m_FaceCache, kMemFont);
}

void Font::Reset()
{
    Super::Reset();
    m_Kerning = 1.0f;
    m_LineSpacing = 0.1f;
    m_AsciiStartOffset = 0;
    m_ConvertCase = 0;
}

template <typename TransferFunction> void Font::TransferGridFont(TransferFunction& transfer)
{
    bool gridFont = false;
    transfer.Transfer(gridFont, "m_GridFont");
    if (!gridFont)
        return;
    int32_t countX = 0;
    int32_t countY = 0;
    transfer.Transfer(countX, "m_FontCountX");
    transfer.Transfer(countY, "m_FontCountY");
    // A negative scale marks the font as not yet converted. Turning cells into pixels needs the
    // texture's width, so AwakeFromLoad does it, when the texture can be resolved.
    m_PixelScale = -static_cast<float>(countX);
    std::vector<PerCharacterKerning> perCharacterKerning;
    transfer.Transfer(perCharacterKerning, "m_PerCharacterKerning");
    if (countX <= 0 || countY <= 0 || int64_t(countX) * countY > kMaxGridCells)
        return;

    const int32_t cells = countX * countY;
    std::vector<float> widths(static_cast<size_t>(cells), 1.0f);
    for (const PerCharacterKerning& pair : perCharacterKerning)
    {
        // Pairs are keyed by character code, while cells count from the start offset: with offset
        // 32, code 65 sets cell 33. The subtraction is done in 64 bits so that it cannot overflow,
        // and codes outside the grid are ignored.
        const int64_t cell = int64_t(pair.first) - m_AsciiStartOffset;
        if (cell >= 0 && cell < cells)
            widths[static_cast<size_t>(cell)] = pair.second;
    }
    const float x = static_cast<float>(countX);
    const float y = static_cast<float>(countY);
    for (int32_t i = 0; i < cells; ++i)
    {
        CharacterInfo cell;
        cell.index = static_cast<uint32_t>(i);
        // Cells run left to right from the top row, while v grows upwards from the bottom. In a 16
        // x 8 grid, cell 17 is column 1 of row 1: u = 1/16 and v = 1 - 1/8 - 1/8 = 0.75.
        cell.uv = Rectf(static_cast<float>(i % countX) / x,
                        1.0f - static_cast<float>(i / countX) / y - 1.0f / y, 1.0f / x, 1.0f / y);
        cell.vert = Rectf(0.0f, 0.0f, 1.0f, -1.0f);
        cell.width = widths[static_cast<size_t>(i)];
        m_CharacterRects.push_back(cell);
    }
}

template <typename TransferFunction> void Font::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(4);
    Super::Transfer(transfer);
    // The order of these calls is the stored layout. It also matters to the code: IsDynamic needs
    // m_ConvertCase before the records are read, and TransferGridFont needs the start offset.
    transfer.Transfer(m_AsciiStartOffset, "m_AsciiStartOffset");
    transfer.Transfer(m_Kerning, "m_Kerning");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_CharacterSpacing, "m_CharacterSpacing");
    transfer.Transfer(m_CharacterPadding, "m_CharacterPadding");
    transfer.Transfer(m_ConvertCase, "m_ConvertCase");
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
    // A dynamic font makes its records at run time: it writes none and drops what is stored.
    if (IsDynamic() && (TransferFunction::IsReading() || TransferFunction::IsWriting()))
    {
        dynamic_array<CharacterInfo> dropped(kMemTempAlloc);
        transfer.Transfer(dropped, "m_CharacterRects");
    }
    else
        transfer.Transfer(m_CharacterRects, "m_CharacterRects");
    transfer.Transfer(m_Texture, "m_Texture");
    transfer.Transfer(m_KerningValues, "m_KerningValues");
    if (transfer.IsOldVersion(1))
        m_LineSpacing += 1.0f;
    transfer.Transfer(m_PixelScale, "m_PixelScale");
    transfer.Align();
    if (transfer.IsVersionSmallerOrEqual(3))
        TransferGridFont(transfer);
    // Faces opened from the data read over would point into freed bytes.
    if constexpr (TransferFunction::IsReading())
        m_FaceCache->Clear();
    transfer.Transfer(m_FontData, "m_FontData");
    transfer.Align();
    float fontSize = static_cast<float>(m_FontSize);
    transfer.Transfer(fontSize, "m_FontSize");
    if constexpr (TransferFunction::IsReading())
        m_FontSize = TruncateStoredSize(fontSize);
    transfer.Transfer(m_Ascent, "m_Ascent");
    transfer.Transfer(m_DefaultStyle, "m_DefaultStyle");
    transfer.Transfer(m_FontNames, "m_FontNames");
    transfer.Transfer(m_FallbackFonts, "m_FallbackFonts");
    transfer.Align();
    transfer.Transfer(m_FontRenderingMode, "m_FontRenderingMode");
}

OXLEN_DEFINE_TRANSFER(Font)

void Font::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Turns grid cells into pixels: 16 columns on a texture 256 wide give a scale of 16/256 =
    // 0.0625, so a cell becomes 1/0.0625 = 16 pixels a side. The scale is positive afterwards, so
    // a later awake does not convert again. Without a texture the scale is 1 and sizes stay in
    // cells.
    if (m_PixelScale < 0.0f)
    {
        const Texture* texture = DereferencePPtr<Texture>(GetTexture());
        m_PixelScale =
            texture != nullptr ? -m_PixelScale / static_cast<float>(texture->GetDataWidth()) : 1.0f;
        for (CharacterInfo& character : m_CharacterRects)
        {
            character.vert = Rectf(0.0f, 0.0f, 1.0f / m_PixelScale, -1.0f / m_PixelScale);
            character.width /= m_PixelScale;
        }
        m_LineSpacing /= m_PixelScale;
    }
    // Must follow the conversion, since the lookup tables hold copies of the records.
    CacheRects();
    if (IsDynamic())
    {
        if (m_FontNames.empty())
        {
            ErrorString("Font does not contain font names!");
            m_FontNames.emplace_back("Arial");
        }
        SetupDynamicFont();
        ResetCachedTexture();
        if (mode == kAwakePlain || (mode & kAwakeLoadBit) != 0)
            InvokeTextureRebuiltCallback();
    }
    if ((mode & kAwakeLoadBit) == 0)
        InvalidateTextLayouts();
}

// The code less the offset, taken modulo 2^32 as the records' indices are (a record's code is its index plus
// the offset): a stored offset near either end of its range maps codes one to one without overflowing.
int32_t Font::GetCharacterIndex(uint32_t code) const
{
    const uint32_t offset = static_cast<uint32_t>(m_AsciiStartOffset);
    if (m_ConvertCase == 1 || m_ConvertCase == 2)
    {
        // The low byte alone counts, read as signed: 0x0141 becomes 'A', and 0xE9 becomes -23,
        // which with offset 0 is outside the direct table. Only ASCII letters change case.
        int32_t character = static_cast<int8_t>(code & 0xFF);
        if (m_ConvertCase == 2 && character >= 'A' && character <= 'Z')
            character += 'a' - 'A';
        else if (m_ConvertCase == 1 && character >= 'a' && character <= 'z')
            character -= 'a' - 'A';
        return static_cast<int32_t>(static_cast<uint32_t>(character) - offset);
    }
    return static_cast<int32_t>(code - offset);
}

CharacterInfo* Font::FindCharacter(uint32_t code, int32_t size, int32_t style, DirectEntryRule rule)
{
    // Records of the font's own size are keyed with size 0, so an explicit request for that size
    // must become 0 to find them.
    if (size == m_FontSize)
        size = 0;
    else if (size > kMaxFontSize)
        size = kMaxFontSize;
    if (!IsDynamic() && (size != 0 || style != 0))
    {
        ErrorString("Font size and style overrides are only supported for dynamic fonts.");
        size = 0;
        style = 0;
    }
    const int32_t index = GetCharacterIndex(code);
    // The unsigned comparison also turns away negative indices.
    if (static_cast<uint32_t>(index) < kDirectTableSize && size == 0 && style == 0)
    {
        CharacterInfo& direct = m_DirectCharacters[static_cast<size_t>(index)];
        // With kAny an empty entry is returned as it is. An entry the rule rejects falls through
        // to the list, where CacheRects and AddCharacterRecord put no such key, so the result is
        // null.
        if (rule == DirectEntryRule::kAny || (rule == DirectEntryRule::kWithWidth && direct.width != 0.0f) ||
            (rule == DirectEntryRule::kFilled && direct.index == static_cast<uint32_t>(index)))
            return &direct;
    }
    const size_t found = m_LookupIndex.Find(CharacterKey{index, size, style});
    return found != CharacterLookupIndex::kNotFound ? &m_CharacterLookup[found] : nullptr;
}

bool Font::HasCharacterInTexture(uint32_t code, int32_t size, int32_t style)
{
    CharacterInfo* character = FindCharacter(code, size, style, DirectEntryRule::kWithWidth);
    if (character == nullptr)
        return false;
    // The mark is set on the copy in the lookup tables, not on the record in m_CharacterRects, so
    // a rebuild by CacheRects loses it.
    character->lastUsedFrame = GetTextFrameCount();
    return true;
}

bool Font::HasCharacter(uint32_t code)
{
    // A dynamic font answers without looking for a face that has the character. For a bitmap font
    // the check also marks the record as used this frame.
    if (IsDynamic())
        return code >= 32;
    return HasCharacterInTexture(code, 0, 0);
}

float Font::GetCharacterRects(uint32_t code, int32_t size, int32_t style, Rectf& vert, Rectf& uv,
                              bool& flipped)
{
    const CharacterInfo* character = FindCharacter(code, size, style, DirectEntryRule::kAny);
    vert = character != nullptr ? character->vert : Rectf();
    uv = character != nullptr ? character->uv : Rectf();
    flipped = character != nullptr && character->flipped;
    return character != nullptr ? character->width * m_Kerning : 0.0f;
}

float Font::GetCharacterWidth(uint32_t code, int32_t size, int32_t style)
{
    const CharacterInfo* character = FindCharacter(code, size, style, DirectEntryRule::kAny);
    return character != nullptr ? character->width * m_Kerning : 0.0f;
}

float Font::GetFontSizeForLineHeight(float lineHeight) const
{
    return static_cast<float>(m_FontSize) * lineHeight / m_LineSpacing;
}

int32_t Font::GetTexture() const
{
    if (DereferencePPtr<Texture>(m_Texture.GetInstanceID()) != nullptr)
        return m_Texture.GetInstanceID();
    const Material* material = m_DefaultMaterial;
    if (material == nullptr)
        return 0;
    const Texture* texture = material->GetTexture(GetFastPropertyID("_MainTex"));
    return texture != nullptr ? texture->GetInstanceID() : 0;
}

void Font::CacheRects()
{
    m_DirectCharacters.clear();
    m_DirectCharacters.resize(kDirectTableSize);
    m_CharacterLookup.clear();
    m_LookupIndex.Clear();
    for (size_t position = 0; position < m_CharacterRects.size(); ++position)
    {
        CharacterInfo& character = m_CharacterRects[position];
        if (static_cast<int32_t>(character.index) == -1)
            character.index = static_cast<uint32_t>(position);
        // Of two records with the same index the later one wins here, while the lookup list keeps
        // the first.
        if (character.index < kDirectTableSize && character.size == 0 && character.style == 0)
            m_DirectCharacters[character.index] = character;
        else
            AddLookupRecord(character);
    }
}

void Font::AddCharacterRecord(const CharacterInfo& character)
{
    m_CharacterRects.push_back(character);
    if (character.index < m_DirectCharacters.size() && character.size == 0 && character.style == 0)
        m_DirectCharacters[character.index] = character;
    else
        AddLookupRecord(character);
}

void Font::AddLookupRecord(const CharacterInfo& character)
{
    const CharacterKey key{static_cast<int32_t>(character.index), character.size, character.style};
    if (m_LookupIndex.Find(key) != CharacterLookupIndex::kNotFound)
        return;
    // A record and its key must share one position, as FindCharacter indexes the list with the
    // key's position. With 3 keys the append must give 4 records: if it does not, no key is added,
    // and if the key cannot be added, the record is taken off again.
    m_CharacterLookup.push_back(character);
    if (m_CharacterLookup.size() != m_LookupIndex.Count() + 1)
        return;
    if (!m_LookupIndex.Add(key))
        m_CharacterLookup.pop_back();
}

void Font::SetCharacterInfos(const dynamic_array<CharacterInfo>& characters)
{
    m_CharacterRects = characters;
    CacheRects();
}

void Font::SetFontNames(const FontNames& names)
{
    if (!IsDynamic())
    {
        ErrorString("Font.names can only be set for dynamic fonts.");
        return;
    }
    // Setting the same names again must not cost the glyphs already drawn, which the reset below
    // drops.
    if (names == m_FontNames)
        return;
    m_FontNames = names;
    ResetCachedTexture();
}

void Font::SetFontData(const char* bytes, size_t size)
{
    // Closes the faces before their bytes are replaced. None is opened here: SetupDynamicFont does
    // that when it next finds the cache empty.
    m_FaceCache->Clear();
    m_FontData.assign(bytes, bytes + size);
}

void RegisterFontClass()
{
    RegisterClassOf<Font>(&InitializeFontClass, nullptr, &CleanupFontClass);
}
