/*
 * Lays out text for a script-side TextGenerator and hands the outcome back to managed code. Init
 * hangs a native TextGeneratorResults record on the object's m_Ptr and Dispose frees it.
 * PopulateInternal packs the script arguments into a PopulationSettings for Populate, which runs
 * the text mesh generator and fills the record; the remaining natives read it. A population with a
 * null font clears the valid flag but leaves the earlier data: counts and arrays then report
 * nothing, while the list fillers, the extents and the font size still return the old values.
 */
#include "artifacts/generated/common/runtime/TextGeneratorNatives.h"

#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/text/fonts/Font.h"
#include "Runtime/text/generator/TextMeshGenerator.h"
#include "artifacts/generated/common/runtime/ScriptListElements.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace text_generator_natives
{
// Vertices reach managed memory as raw bytes, so the two types must match. This checks the size
// alone; a reordered field would pass unnoticed.
static_assert(sizeof(UIVertex) == sizeof(OxlenEngine::UIVertex));

namespace
{
// Added to both box sides, so a line exactly as tall as the requested height does not count as
// taller than the box.
constexpr float kBoxMargin = 0.0001f;
constexpr int32_t kSizeLimit = 1000;
constexpr int32_t kTabSize = 4;
constexpr int32_t kOverflow = 1;

// The zero check catches use before Init or after Dispose, which sets m_Ptr back to zero.
TextGeneratorResults& Results(ScriptingObject* self)
{
    auto* generator = static_cast<OxlenEngine::TextGenerator*>(self);
    if (generator == nullptr || generator->m_Ptr == 0)
        RaiseNullReferenceException("GetRef");
    return *reinterpret_cast<TextGeneratorResults*>(generator->m_Ptr);
}

// Rounds down and caps at 1000: 15 at scale 1.5 gives 22, 600 at scale 2 gives 1000. There is no
// lower cap, so a size of 0 stays 0.
int32_t ScaledSize(int32_t size, float scale)
{
    return std::min(static_cast<int32_t>(std::floor(static_cast<float>(size) * scale)), kSizeLimit);
}

// Halves go up, for negatives too: 2.5 gives 3 and -2.5 gives -2.
float RoundToPixel(float value)
{
    return std::floor(value + 0.5f);
}

// The UTF-8 length of UTF-16 text.
size_t Utf8Length(const char16_t* text, int32_t length)
{
    size_t bytes = 0;
    for (int32_t i = 0; i < length; ++i)
    {
        const char16_t unit = text[i];
        if (unit < 0x80)
            bytes += 1;
        else if (unit < 0x800)
            bytes += 2;
        else if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < length && text[i + 1] >= 0xDC00 &&
                 text[i + 1] < 0xE000)
        {
            // A surrogate pair is one four-byte character, so its second unit is skipped here. An
            // unpaired surrogate falls to the last branch and counts three bytes.
            bytes += 4;
            ++i;
        }
        else
            bytes += 3;
    }
    return bytes;
}

// Fills the script list with the records (FillList); a null list raises System.ArgumentException.
template <typename Record> void FillResultList(ScriptingObject* listObject, const void* records, size_t count)
{
    if (listObject == nullptr)
        RaiseArgumentException("The results list cannot be null");
    FillList<Record>(listObject, records, count);
}

// Copies the records bytewise, so Record must have the same layout as the source data. With a
// count of 0 the source is not touched and may be null.
template <typename Record> ScriptingArray* NewArray(const void* records, size_t count)
{
    ScriptingArray* array = script_runtime::AllocateArray(script_runtime::ClassOf<Record>(), count);
    if (count != 0)
        std::memcpy(static_cast<ScriptingArrayOf<Record>*>(array)->Data(), records, count * sizeof(Record));
    return array;
}
} // namespace

bool Populate(TextGeneratorResults& results, const char16_t* text, int32_t length, ::Font* font,
              const PopulationSettings& settings)
{
    results.valid = false;
    if (font == nullptr)
        return false;
    const int32_t anchor = settings.anchor;
    // Anchors 0 to 8 run row by row from the top left, so the remainder is the column: 5 is middle
    // right and gives 2. Other values align as column 0.
    const int32_t alignment = anchor >= 0 && anchor <= 8 ? anchor % 3 : 0;
    const float scale = settings.scaleFactor;
    const float boxWidth = settings.width * scale + kBoxMargin;
    const float boxHeight = settings.height * scale + kBoxMargin;
    const Vector2f box(settings.horizontalOverflow == kOverflow ? FLT_MAX : boxWidth,
                       settings.verticalOverflow == kOverflow ? FLT_MAX : boxHeight);
    const int32_t size = ScaledSize(settings.fontSize, scale);
    const int32_t smallest = ScaledSize(settings.minSize, scale);
    const int32_t largest = ScaledSize(std::max(settings.minSize, settings.maxSize), scale);
    int32_t start = settings.bestFit ? std::clamp(size, smallest, std::max(smallest, largest)) : size;
    // Later trials divide by the start size.
    if (settings.bestFit && start == 0)
        start = 1;
    // Four vertices per UTF-8 byte plus four spare: "hi" reserves 12. The surplus is cut off after
    // layout.
    const size_t vertexCapacity = Utf8Length(text, length) * 4 + 4;

    int32_t trial = start;
    int32_t low = smallest;
    int32_t high = largest;
    int32_t lastFitting = start;
    bool done = !settings.bestFit;
    // Best fit is a binary search over sizes, then one more pass at the chosen size. With size 14,
    // limits 10 to 20 and text that fits up to 17, the trials are 14, 17, 19 and 18; low and high
    // then meet at 17 and the fifth pass stores its result. Without best fit the first pass is the
    // final one.
    for (;;)
    {
        // The last population trimmed the buffer to its own vertex count, so the full capacity is
        // restored before the generator gets a pointer to it.
        results.vertices.resize(vertexCapacity, UIVertex());
        TextMeshGeneratorSettings layout;
        layout.text = text;
        layout.length = length;
        layout.font = font;
        layout.color = settings.color;
        layout.fontSize = start;
        // The font size stays at the start size in every trial and the scale alone varies: trial
        // 17 from start 14 lays out at about 1.21.
        layout.scale = start != 0 ? static_cast<float>(trial) / static_cast<float>(start) : 1.0f;
        layout.box = box;
        layout.richText = settings.richText;
        layout.fontStyle = settings.fontStyle;
        layout.sizeTagScale = scale;
        layout.lineSpacing = settings.lineSpacing;
        layout.alignment = alignment;
        layout.tabSize = kTabSize;
        layout.pixelCorrect = true;
        layout.keepGoingPastBottom = settings.generateOutOfBounds;
        layout.vertices = &results.vertices;
        TextMeshGenerator generator(layout);
        // Steers the search alone; the final pass stores its results whatever this says.
        const bool fits = generator.Prepare() && generator.Layout();
        if (!done)
        {
            if (fits)
            {
                lastFitting = trial;
                low = trial;
            }
            else
                high = trial - 1;
            if (low >= high)
            {
                done = true;
                trial = lastFitting;
            }
            else
                trial = low + static_cast<int32_t>(std::ceil(static_cast<float>(high - low) / 2.0f));
            // Rounding the half step up keeps the trial above low. Rounded down, low 17 and high
            // 18 would try 17 forever.
            continue;
        }

        results.fontSizeUsedForBestFit = trial;
        const dynamic_array<TextLineInfo>& lines = generator.GetLines();
        const float lastLineHeight = !lines.empty() ? lines.back().height : generator.GetDefaultLineHeight();
        int32_t placed = anchor;
        // When the last line is taller than the box, middle and bottom anchors fall back to the
        // top row of the same column: 7 becomes 1. Vertical overflow never gets here, as its box
        // height is FLT_MAX.
        if (lastLineHeight > box.y && anchor >= 3 && anchor <= 8)
            placed = anchor % 3;
        const Rectf extents = generator.GetExtents();
        // The measured size is reported only for an overflowing axis with updateBounds set;
        // otherwise the box size is, margin included.
        const float reportedHeight =
            settings.verticalOverflow == kOverflow && settings.updateBounds ? extents.height : boxHeight;
        const float reportedWidth =
            settings.horizontalOverflow == kOverflow && settings.updateBounds ? extents.width : boxWidth;
        results.extentsWidth = reportedWidth;
        results.extentsHeight = reportedHeight;
        float offsetX = 0.0f;
        float offsetY = 0.0f;
        if (placed >= 0 && placed <= 8)
        {
            // Column and row become 0, 0.5 or 1. For anchor 4, a 100 by 50 box and text 20 high,
            // the offsets are 50 and 15.
            const float column = static_cast<float>(placed % 3) * 0.5f;
            const float row = static_cast<float>(placed / 3) * 0.5f;
            offsetX = RoundToPixel(reportedWidth * column);
            offsetY = RoundToPixel((reportedHeight - extents.height) * row);
        }
        // Moves the origin to the pivot, after rounding, so a fractional pivot offset survives.
        // Layout y grows downward while pivotY counts from the bottom, hence 1 - pivotY. In the
        // example above, a pivot of 0.5 by 0.5 turns the offsets into about 0 and -10.
        offsetX -= settings.pivotX * reportedWidth;
        offsetY -= (1.0f - settings.pivotY) * reportedHeight;

        for (UIVertex& vertex : results.vertices)
        {
            vertex.position.x += offsetX;
            // Flips y to grow upward: with offset -10, the text's top at 0 lands at 10 and its
            // bottom at 20 lands at -10.
            vertex.position.y = -(vertex.position.y + offsetY);
        }
        // One position more than the character limit, for the cursor after the last character. The
        // positions get the same offset and flip as the vertices, so the two stay aligned.
        const int32_t positions = generator.GetCharacterLimit() + 1;
        const dynamic_array<Vector2f>& cursors = generator.GetCursorPositions();
        const dynamic_array<float>& advances = generator.GetAdvances();
        results.characters.clear();
        for (int32_t i = 0; i < positions && i < static_cast<int32_t>(cursors.size()); ++i)
            results.characters.push_back(
                OxlenEngine::UICharInfo{{cursors[i].x + offsetX, -(cursors[i].y + offsetY)}, advances[i]});
        results.lines.clear();
        // Line heights lose their fraction: 19.8 is stored as 19.
        for (const TextLineInfo& line : lines)
            results.lines.push_back(OxlenEngine::UILineInfo{line.start, static_cast<int32_t>(line.height)});
        results.vertexCount = static_cast<int32_t>(generator.GetVertexCount());
        // Drops the unused capacity, so the list filler can go by the buffer's size.
        results.vertices.resize(generator.GetVertexCount(), UIVertex());
        results.valid = true;
        return true;
    }
}

void Init(ScriptingObject* self)
{
    auto* generator = static_cast<OxlenEngine::TextGenerator*>(self);
    if (generator == nullptr)
        RaiseNullReferenceException("GetRef");
    // Overwrites m_Ptr without freeing what it held, so a generator that already has a record must
    // be disposed first.
    generator->m_Ptr = reinterpret_cast<intptr_t>(OXLEN_NEW(TextGeneratorResults, kMemFont));
}

void Dispose(ScriptingObject* self)
{
    auto* generator = static_cast<OxlenEngine::TextGenerator*>(self);
    if (generator == nullptr)
        RaiseNullReferenceException("GetRef");
    if (generator->m_Ptr == 0)
        return;
    OXLEN_DELETE(reinterpret_cast<TextGeneratorResults*>(generator->m_Ptr), kMemFont);
    // Makes a second Dispose a no-op and lets Results reject later calls.
    generator->m_Ptr = 0;
}

bool PopulateInternal(ScriptingObject* self, BindingString text, ScriptingObject* font,
                      const ColorRGBA* color, int32_t fontSize, float scaleFactor, float lineSpacing,
                      int32_t fontStyle, bool richText, bool bestFit, int32_t minSize, int32_t maxSize,
                      int32_t verticalOverflow, int32_t horizontalOverflow, bool updateBounds, int32_t anchor,
                      float width, float height, float pivotX, float pivotY, bool generateOutOfBounds)
{
    TextGeneratorResults& results = Results(self);
    // Owns the characters that Populate reads through a raw pointer, so it must live until
    // Populate returns.
    const UTF16String units = UTF16StringFromScriptingString(text.text);
    PopulationSettings settings;
    settings.color = ColorRGBA32(*color);
    settings.fontSize = fontSize;
    settings.scaleFactor = scaleFactor;
    settings.lineSpacing = lineSpacing;
    settings.fontStyle = fontStyle;
    settings.richText = richText;
    settings.bestFit = bestFit;
    settings.minSize = minSize;
    settings.maxSize = maxSize;
    settings.verticalOverflow = verticalOverflow;
    settings.horizontalOverflow = horizontalOverflow;
    settings.updateBounds = updateBounds;
    settings.anchor = anchor;
    settings.width = width;
    settings.height = height;
    settings.pivotX = pivotX;
    settings.pivotY = pivotY;
    settings.generateOutOfBounds = generateOutOfBounds;
    // A font handle that yields no Font arrives as null, and Populate then returns false.
    return Populate(results, units.GetCharacters() != nullptr ? units.GetCharacters() : u"",
                    units.GetLength(), DynamicCast<::Font>(ScriptingObjectGetCachedPtr(font)), settings);
}

// The rectangle starts at the origin; the pivot offset is not part of it.
void GetRectExtents(ScriptingObject* self, Rectf* extents)
{
    const TextGeneratorResults& results = Results(self);
    *extents = Rectf(0.0f, 0.0f, results.extentsWidth, results.extentsHeight);
}

int32_t GetVertexCount(ScriptingObject* self)
{
    const TextGeneratorResults& results = Results(self);
    return results.valid ? results.vertexCount : 0;
}

// Goes by the buffer's size and not by valid, unlike GetVerticesArray, which gives an empty array
// for invalid results.
void GetVerticesInternal(ScriptingObject* self, ScriptingObject* list)
{
    const TextGeneratorResults& results = Results(self);
    FillResultList<OxlenEngine::UIVertex>(list, results.vertices.data(), results.vertices.size());
}

ScriptingArray* GetVerticesArray(ScriptingObject* self)
{
    const TextGeneratorResults& results = Results(self);
    return NewArray<OxlenEngine::UIVertex>(results.vertices.data(),
                                           results.valid ? static_cast<size_t>(results.vertexCount) : 0);
}

// Counts cursor positions, so it can be one more than the characters laid out.
int32_t GetCharacterCount(ScriptingObject* self)
{
    const TextGeneratorResults& results = Results(self);
    return results.valid ? static_cast<int32_t>(results.characters.size()) : 0;
}

void GetCharactersInternal(ScriptingObject* self, ScriptingObject* list)
{
    const TextGeneratorResults& results = Results(self);
    FillResultList<OxlenEngine::UICharInfo>(list, results.characters.data(), results.characters.size());
}

ScriptingArray* GetCharactersArray(ScriptingObject* self)
{
    const TextGeneratorResults& results = Results(self);
    return NewArray<OxlenEngine::UICharInfo>(results.characters.data(),
                                             results.valid ? results.characters.size() : 0);
}

int32_t GetLineCount(ScriptingObject* self)
{
    const TextGeneratorResults& results = Results(self);
    return results.valid ? static_cast<int32_t>(results.lines.size()) : 0;
}

void GetLinesInternal(ScriptingObject* self, ScriptingObject* list)
{
    const TextGeneratorResults& results = Results(self);
    FillResultList<OxlenEngine::UILineInfo>(list, results.lines.data(), results.lines.size());
}

ScriptingArray* GetLinesArray(ScriptingObject* self)
{
    const TextGeneratorResults& results = Results(self);
    return NewArray<OxlenEngine::UILineInfo>(results.lines.data(), results.valid ? results.lines.size() : 0);
}

// Set without best fit too, and includes the scale factor: size 14 at scale 2 reports 28.
int32_t GetFontSizeUsedForBestFit(ScriptingObject* self)
{
    return Results(self).fontSizeUsedForBestFit;
}
} // namespace text_generator_natives
