#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/gui/GUILayoutEntry.h"

#include <cstdint>

namespace OxlenEngine
{
// An entry holding other entries, laid out in a column (isVertical) or a row. Measuring sums the children
// along the group's direction and takes their largest size across it; placing shares the space along the
// direction between the children's minima and maxima and then by stretch weight, and gives each child the
// full space across it. A group without a style hands its children's outer margins out as its own.
struct GUILayoutGroup : GUILayoutEntry
{
    ScriptingList<GUILayoutEntry*>* entries;
    bool isVertical;
    bool resetCoords;
    float spacing;
    int32_t windowID;
    int32_t cursor;
    int32_t stretchableCountX;
    int32_t stretchableCountY;
    bool horizontalPaddingForced;
    bool verticalPaddingForced;
    float childMinWidth;
    float childMaxWidth;
    float childMinHeight;
    float childMaxHeight;
    RectOffset* m_Margin;

    // A column with sizes 0 and the none style.
    void Construct();

    RectOffset* get_margin() override { return m_Margin; }
    // The entry's options, then the height options force the padding of the width pass, the width options
    // that of the height pass, and a spacing option sets the spacing.
    void ApplyOptions(ScriptingArrayOf<GUILayoutOption*>* options) override;
    // The entry's settings, then the style's margin copied into the group's own record.
    void ApplyStyleSettings(GUIStyle* style) override;
    void CalcWidth() override;
    void SetHorizontal(float x, float width) override;
    void CalcHeight() override;
    void SetVertical(float y, float height) override;
    // The entry's text, then the children's, indented, in braces.
    ScriptingString* ToString() override;

    void ResetCursor() { cursor = 0; }
    // The entry under the cursor, which moves on; past the last entry System.ArgumentException naming the
    // cursor, the count and the current event's raw type.
    GUILayoutEntry* GetNext();
    void Add(GUILayoutEntry* entry);
};

// A new plain group, made as its script constructor makes it.
GUILayoutGroup* NewGUILayoutGroup();

void RegisterGUILayoutGroup(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
