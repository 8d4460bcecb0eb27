/*
 * Turns a character index into a caret position, and a point back into a character index, by
 * repeating the arithmetic of the mesh layout instead of storing caret positions. The way from
 * index to position uses the line lookup and the baseline height. The way back picks a line by
 * height and then reads the corner vertices of the glyph quads, so it needs a mesh built for the
 * current display text. World points pass through the transform on the way in and out; everything
 * between is in local units.
 */
#include "sprite_ui/text/SpriteText.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/text/SpriteFont.h"

#include <algorithm>
#include <cmath>

// The caret helpers of a sprite text: line lookups, baselines, caret positions and the nearest insertion
// point, over display indices; conversions between plain and display indices across inserted breaks.
namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// Newline is not counted here, because the scan along a line has to stop at it, not step over it.
bool IsWhiteSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f';
}
} // namespace

int32_t SpriteText::GetLineInfo(int32_t displayIndex, int32_t& lineNumber, int32_t& lineStart,
                                int32_t& lineEnd)
{
    const char16_t* units = displayText->Characters();
    const int32_t length = displayText->length;
    // A newline belongs to the line it starts; an index at or past the end to the last line.
    const int32_t last = std::min(displayIndex, length - 1);
    int32_t count = 1;
    lineNumber = 1;
    lineStart = 0;
    lineEnd = length - 1;
    for (int32_t i = 0; i < length; ++i)
    {
        if (units[i] != u'\n')
            continue;
        if (i <= last)
        {
            lineNumber = count + 1;
            lineStart = i + 1;
        }
        else if (count == lineNumber)
        {
            // Reached for the first newline past the index only, since count moves beyond
            // lineNumber right afterwards.
            lineEnd = i - 1;
        }
        ++count;
    }
    return count;
}

int32_t SpriteText::GetLineCount()
{
    const char16_t* units = displayText->Characters();
    int32_t count = 1;
    for (int32_t i = 0; i < displayText->length; ++i)
        count += units[i] == u'\n' ? 1 : 0;
    return count;
}

float SpriteText::GetLineBaseline(int32_t lineCount, int32_t lineNumber)
{
    const float base = font != nullptr ? static_cast<float>(font->baseHeight) * characterScale : 0.0f;
    const float upper = lineSpan - base - static_cast<float>(lineNumber) * lineSpan;
    const float block = characterSize * static_cast<float>(lineCount) +
                        (lineSpan - characterSize) * static_cast<float>(lineCount - 1);
    switch (anchor)
    {
    case TextAnchorPoint::UpperLeft:
    case TextAnchorPoint::UpperCenter:
    case TextAnchorPoint::UpperRight:
        return upper;
    case TextAnchorPoint::MiddleLeft:
    case TextAnchorPoint::MiddleCenter:
    case TextAnchorPoint::MiddleRight:
        return upper + block / 2.0f;
    case TextAnchorPoint::LowerLeft:
    case TextAnchorPoint::LowerCenter:
    case TextAnchorPoint::LowerRight:
        return upper + block;
    }
    return 0.0f;
}

api::Vector3 SpriteText::GetInsertionPointPos(int32_t displayIndex)
{
    if (font == nullptr)
        return {0.0f, 0.0f, 0.0f};
    api::Transform* transform = get_transform();
    if (lastDisplay == nullptr || lastDisplay->length == 0)
        return transform->TransformPoint({0.0f, GetLineBaseline(1, 1), depthOffset});
    const char16_t* units = displayText->Characters();
    const int32_t length = displayText->length;
    int32_t lineNumber = 0;
    int32_t lineStart = 0;
    int32_t lineEnd = 0;
    int32_t lineCount = GetLineInfo(displayIndex, lineNumber, lineStart, lineEnd);
    // A caret on a newline is shown at the end of the line it closes, but GetLineInfo assigns the
    // newline to the following line, so the lookup is repeated one index earlier.
    if (displayIndex > 0 && displayIndex < length && units[displayIndex] == u'\n')
        lineCount = GetLineInfo(displayIndex - 1, lineNumber, lineStart, lineEnd);
    const float scale = characterScale * characterSpacing;
    const int32_t h = std::min(displayIndex, length - 1);
    // The last character to the left of the caret. In "ab\ncd", index 2 measures 0 to 1, and index
    // 5, past the end, measures 3 to 4.
    const int32_t through = displayIndex < length ? h - 1 : h;
    const float before = font->GetWidthOf(units, length, lineStart, through) * scale;
    const float lineWidth = font->GetWidthOf(units, length, lineStart, lineEnd) * scale;
    float x = 0.0f;
    if (lineCount > 1)
    {
        const float block = characterSize * static_cast<float>(lineCount) +
                            (lineSpan - characterSize) * static_cast<float>(lineCount - 1);
        x = GetStartPos(block, totalWidth).x;
        if (alignment == TextAlign::Center)
            x += (totalWidth - lineWidth) / 2.0f;
        else if (alignment == TextAlign::Right)
            x += totalWidth - lineWidth;
    }
    else
    {
        x = GetStartPos(static_cast<float>(font->fontSize) * characterScale, lineWidth).x;
    }
    return transform->TransformPoint({x + before, GetLineBaseline(lineCount, lineNumber), depthOffset});
}

int32_t SpriteText::GetNearestInsertionPoint(api::Vector3 worldPoint)
{
    const api::Vector3 p = get_transform()->InverseTransformPoint(worldPoint);
    const char16_t* units = displayText->Characters();
    const int32_t length = displayText->length;
    const int32_t lineCount = GetLineCount();
    int32_t start = 0;
    if (lineCount > 1)
    {
        const float halfBase =
            font != nullptr ? static_cast<float>(font->baseHeight) * characterScale / 2.0f : 0.0f;
        int32_t nearest = 1;
        // Measures to the middle of the line's base height; the strict comparison below keeps the
        // upper line on a tie.
        float nearestDistance = std::fabs(GetLineBaseline(lineCount, 1) + halfBase - p.y);
        for (int32_t line = 2; line <= lineCount; ++line)
        {
            const float distance = std::fabs(GetLineBaseline(lineCount, line) + halfBase - p.y);
            if (distance < nearestDistance)
            {
                nearest = line;
                nearestDistance = distance;
            }
        }
        for (int32_t i = 0, line = 1; i < length && line < nearest; ++i)
            if (units[i] == u'\n')
            {
                ++line;
                start = i + 1;
            }
    }
    int32_t candidate = start;
    // The vertex array holds four entries per slot of capacity, so the second bound keeps the
    // reads inside it.
    for (int32_t k = start; k < length && k < capacity; ++k)
    {
        const char16_t c = units[k];
        if (c == u'\n')
            break;
        // Blanks do not move the candidate: a point to the right of "ab " gives 2, just after the
        // b.
        if (IsWhiteSpace(c))
            continue;
        const api::Vector3 left = (*vertices)[static_cast<size_t>(k) * 4];
        const api::Vector3 right = (*vertices)[static_cast<size_t>(k) * 4 + 2];
        // A quad from 10 to 16 splits at 13: up to there the caret goes before the character,
        // beyond it the scan moves on.
        if (p.x <= left.x + (right.x - left.x) / 2.0f)
            return k;
        candidate = k + 1;
    }
    return candidate;
}

api::Vector3 SpriteText::GetNearestInsertionPointPos(api::Vector3 worldPoint, int32_t& displayIndex)
{
    displayIndex = GetNearestInsertionPoint(worldPoint);
    return GetInsertionPointPos(displayIndex);
}

// Only inserted breaks shift the index, as a replaced blank keeps its place. With a break inserted
// at 2, plain index 1 stays 1 and 2 becomes 3. The early exit relies on the breaks being in
// ascending order.
int32_t SpriteText::PlainIndexToDisplayIndex(int32_t plainIndex)
{
    int32_t display = plainIndex;
    for (int32_t i = 0; i < lineBreaks->GetCount(); ++i)
    {
        const LineBreak& lineBreak = (*lineBreaks)[i];
        if (lineBreak.index > plainIndex)
            break;
        display += lineBreak.inserted ? 1 : 0;
    }
    return display;
}

int32_t SpriteText::DisplayIndexToPlainIndex(int32_t displayIndex)
{
    int32_t plain = displayIndex;
    for (int32_t i = 0; i < lineBreaks->GetCount(); ++i)
    {
        const LineBreak& lineBreak = (*lineBreaks)[i];
        if (lineBreak.index > displayIndex)
            break;
        plain -= lineBreak.inserted ? 1 : 0;
    }
    return plain;
}
} // namespace SpriteUI
