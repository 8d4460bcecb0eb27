#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/gui/RectOffset.h"
#include "script_api/math/Vector2.h"
#include "script_api/text/TextGenerator.h"
#include "script_api/transforms/RectTransformHandle.h"
#include "ui_package/core/SetPropertyUtility.h"
#include "ui_package/event_system/UIBehaviour.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

namespace script_runtime
{
class ImageBuilder;
}

namespace UIPackage
{
// The base of the layout groups: it collects the child rect transforms that take part in its layout,
// reports its totals as a layout element and offers the placement helpers its subclasses share. Where the
// unused space goes follows the child alignment (a text anchor: column factor (value mod 3) x 0.5 from the
// left, row factor (value div 3) x 0.5 from the top).
struct LayoutGroup : UIBehaviour
{
    OxlenEngine::RectOffset* m_Padding;
    OxlenEngine::TextAnchor m_ChildAlignment;
    OxlenEngine::RectTransform* m_Rect;
    OxlenEngine::DrivenPropertiesTracker m_Tracker;
    OxlenEngine::Vector2 m_TotalMinSize;
    OxlenEngine::Vector2 m_TotalPreferredSize;
    OxlenEngine::Vector2 m_TotalFlexibleSize;
    ScriptingList<OxlenEngine::RectTransform*>* m_RectChildren;

    // A zero padding and an empty child list.
    void Construct();

    OxlenEngine::RectOffset* get_padding() { return m_Padding; }
    void set_padding(OxlenEngine::RectOffset* value) { SetProperty(m_Padding, value); }
    OxlenEngine::TextAnchor get_childAlignment() { return m_ChildAlignment; }
    void set_childAlignment(OxlenEngine::TextAnchor value) { SetProperty(m_ChildAlignment, value); }
    OxlenEngine::RectTransform* get_rectTransform();
    ScriptingList<OxlenEngine::RectTransform*>* get_rectChildren() { return m_RectChildren; }

    // Collects the children taking part: active rect transforms without ignorers, or with at least one
    // ignorer (enabled or not) that does not ignore layout.
    virtual void CalculateLayoutInputHorizontal();
    virtual void CalculateLayoutInputVertical() = 0;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    virtual float get_minWidth() { return m_TotalMinSize.x; }
    virtual float get_preferredWidth() { return m_TotalPreferredSize.x; }
    virtual float get_flexibleWidth() { return m_TotalFlexibleSize.x; }
    virtual float get_minHeight() { return m_TotalMinSize.y; }
    virtual float get_preferredHeight() { return m_TotalPreferredSize.y; }
    virtual float get_flexibleHeight() { return m_TotalFlexibleSize.y; }
    virtual int32_t get_layoutPriority() { return 0; }

    float GetTotalMinSize(int32_t axis) { return m_TotalMinSize.get_Item(axis); }
    float GetTotalPreferredSize(int32_t axis) { return m_TotalPreferredSize.get_Item(axis); }
    float GetTotalFlexibleSize(int32_t axis) { return m_TotalFlexibleSize.get_Item(axis); }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int32_t axis);
    // The padding's left (axis 0) or top (axis 1), plus the surplus of the rect over the space and the
    // padding, times the alignment factor on the axis.
    float GetStartOffset(int32_t axis, float requiredSpaceWithoutPadding);
    // Places the child at the inset from the parent's left (axis 0) or top (axis 1) edge with the size.
    void SetChildAlongAxis(OxlenEngine::RectTransform* rect, int32_t axis, float pos, float size);
    // No parent, or a parent without any layout group (a disabled one counts).
    bool get_isRootLayoutGroup();
    // Marks the rect transform for a layout rebuild while the group is active.
    void SetDirty();

    void OnEnable() override;
    void OnDisable() override;
    void OnDidApplyAnimationProperties() override;
    // Only a root group marks itself: a nested group is rebuilt through its root.
    void OnRectTransformDimensionsChange() override;
    void OnTransformChildrenChanged();

protected:
    // The field takes the value and the group is marked, unless nothing changed (vectors compare exactly).
    void SetProperty(OxlenEngine::Vector2& currentValue, OxlenEngine::Vector2 newValue)
    {
        if (currentValue.x == newValue.x && currentValue.y == newValue.y)
            return;
        currentValue = newValue;
        SetDirty();
    }
    template <typename T> void SetProperty(T& currentValue, T newValue)
    {
        bool changed;
        if constexpr (std::is_pointer_v<T>)
            changed = SetPropertyUtility::SetClass(currentValue, newValue);
        else
            changed = SetPropertyUtility::SetStruct(currentValue, newValue);
        if (changed)
            SetDirty();
    }
    // The padding's sum on the axis: left + right, or top + bottom.
    int32_t PaddingSum(int32_t axis);
    float AlignmentOnAxis(int32_t axis);
};

// A row (horizontal) or a column (vertical) of children sharing out space by their flexible sizes.
struct HorizontalOrVerticalLayoutGroup : LayoutGroup
{
    float m_Spacing;
    bool m_ChildForceExpandWidth;
    bool m_ChildForceExpandHeight;

    // Both force-expand flags on, then the group's construction.
    void Construct();

    float get_spacing() { return m_Spacing; }
    void set_spacing(float value) { SetProperty(m_Spacing, value); }
    bool get_childForceExpandWidth() { return m_ChildForceExpandWidth; }
    void set_childForceExpandWidth(bool value) { SetProperty(m_ChildForceExpandWidth, value); }
    bool get_childForceExpandHeight() { return m_ChildForceExpandHeight; }
    void set_childForceExpandHeight(bool value) { SetProperty(m_ChildForceExpandHeight, value); }

    // The totals on the axis: summed with spacing on the main axis, the largest child on the other.
    void CalcAlongAxis(int32_t axis, bool isVertical);
    // Sizes and places the children on the axis.
    void SetChildrenAlongAxis(int32_t axis, bool isVertical);

private:
    struct ChildSizes
    {
        float min;
        float preferred;
        float flexible;
    };
    ChildSizes SizesOf(OxlenEngine::RectTransform* child, int32_t axis);
};

struct HorizontalLayoutGroup : HorizontalOrVerticalLayoutGroup
{
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

struct VerticalLayoutGroup : HorizontalOrVerticalLayoutGroup
{
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

// Children in equal cells, filled line by line from a start corner along a start axis.
struct GridLayoutGroup : LayoutGroup
{
    enum class Corner : int32_t
    {
        UpperLeft = 0,
        UpperRight = 1,
        LowerLeft = 2,
        LowerRight = 3,
    };
    enum class Axis : int32_t
    {
        Horizontal = 0,
        Vertical = 1,
    };
    enum class Constraint : int32_t
    {
        Flexible = 0,
        FixedColumnCount = 1,
        FixedRowCount = 2,
    };

    Corner m_StartCorner;
    Axis m_StartAxis;
    OxlenEngine::Vector2 m_CellSize;
    OxlenEngine::Vector2 m_Spacing;
    Constraint m_Constraint;
    int32_t m_ConstraintCount;

    // Cells of 100 x 100, two per fixed line, then the group's construction.
    void Construct();

    Corner get_startCorner() { return m_StartCorner; }
    void set_startCorner(Corner value) { SetProperty(m_StartCorner, value); }
    Axis get_startAxis() { return m_StartAxis; }
    void set_startAxis(Axis value) { SetProperty(m_StartAxis, value); }
    OxlenEngine::Vector2 get_cellSize() { return m_CellSize; }
    void set_cellSize(OxlenEngine::Vector2 value) { SetProperty(m_CellSize, value); }
    OxlenEngine::Vector2 get_spacing() { return m_Spacing; }
    void set_spacing(OxlenEngine::Vector2 value) { SetProperty(m_Spacing, value); }
    Constraint get_constraint() { return m_Constraint; }
    void set_constraint(Constraint value) { SetProperty(m_Constraint, value); }
    int32_t get_constraintCount() { return m_ConstraintCount; }
    // Raised to at least 1.
    void set_constraintCount(int32_t value);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    // Axis 0 anchors every child at the upper left and gives it the cell size; axis 1 places the cells.
    void SetCellsAlongAxis(int32_t axis);
    // The fixed column or row count; a stored count below 1 counts as 1, as the writer raises it.
    int32_t FixedLineCount() const { return std::max(1, m_ConstraintCount); }
    // The cells fitting along one side of the rect (the largest int when a cell takes no room).
    int32_t FlexibleCellCount(float size, int32_t padding, float cell, float spacing);
};

void RegisterLayoutGroups(script_runtime::ImageBuilder& image);
} // namespace UIPackage
