/*
 * Measures and places the children of horizontal, vertical and grid layout groups, and registers
 * those classes with the scripting runtime. CalculateLayoutInputHorizontal must run first: it
 * collects the children taking part into m_RectChildren, which the other three passes reuse. Each
 * calculate pass stores the group's total sizes for one axis, padding included, and the matching
 * set pass reads the group's actual rect and places the children by it. Axis 0 is horizontal and
 * axis 1 vertical throughout. Property, hierarchy and lifecycle changes do no layout themselves;
 * they ask LayoutRebuilder for a later rebuild.
 */
#include "ui_package/layout/LayoutGroup.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/OxlenEngineImage.h"
#include "script_api/attributes/AttributeHelperEngine.h"
#include "script_api/gui/RectOffset.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/serialization/ScriptAnnotations.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/core/InterfaceCalls.h"
#include "ui_package/core/ListPool.h"
#include "ui_package/layout/LayoutInterfaces.h"
#include "ui_package/layout/LayoutRebuilder.h"
#include "ui_package/layout/LayoutUtility.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace UIPackage
{
namespace
{
namespace api = OxlenEngine;

using ComponentList = ScriptingList<api::Component*>;

// The count of cells on a line for n children over a fixed count of lines the other way.
int32_t LinesFor(int32_t childCount, int32_t lineCount)
{
    // Rounds up, with 0.001 taken off first so that float error in an exact quotient cannot add a
    // line: 9 children over 3 lines give 2.999 and so 3, while 10 give 3.332 and so 4. No children
    // give 0. The line count must not be 0.
    return static_cast<int32_t>(
        std::ceil(static_cast<float>(childCount) / static_cast<float>(lineCount) - 0.001f));
}

int32_t ClampInt(int32_t value, int32_t min, int32_t max)
{
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

// Any component of the rect's game object implements the interface, enabled or not.
bool HasComponentImplementing(api::Transform* transform, ScriptingClass* interfaceClass)
{
    // The list is borrowed from a pool, so the search ends through the loop condition and not
    // through an early return, which would skip the Release below.
    ComponentList* components = ListPool<api::Component*>::Get();
    transform->GetComponents<api::Component>(components);
    bool found = false;
    for (int32_t i = 0; i < components->GetCount() && !found; ++i)
        found = script_runtime::IsSubclassOf((*components)[i]->GetClass(), interfaceClass);
    ListPool<api::Component*>::Release(components);
    return found;
}

// The child takes part unless it has ignorers and every one of them ignores layout.
bool TakesPartInLayout(api::RectTransform* child)
{
    const ComponentsImplementing components(child, script_runtime::ClassOf<ILayoutIgnorer>(), false);
    // The search stops at the first ignorer that wants the child laid out. With two ignorers, one
    // answering true and the other false, the child stays in the layout.
    bool anyTakingPart = false;
    for (int32_t i = 0; i < components.GetCount() && !anyTakingPart; ++i)
    {
        api::Component* component = components[i];
        anyTakingPart = !CallsOf<ILayoutIgnorer>(component).ignoreLayout(component);
    }
    return components.GetCount() == 0 || anyTakingPart;
}
} // namespace

void LayoutGroup::Construct()
{
    // The padding and the child list are used without a null test throughout the group, so both
    // must exist before any layout pass or callback runs.
    m_Padding = script_runtime::New<api::RectOffset>();
    m_Padding->Construct();
    m_RectChildren = script_runtime::New<ScriptingList<api::RectTransform*>>();
    UIBehaviour::Construct();
}

api::RectTransform* LayoutGroup::get_rectTransform()
{
    // The transform is looked up on first use and again whenever the cached reference counts as
    // null to the engine.
    if (IsEngineNull(m_Rect))
        m_Rect = GetComponent<api::RectTransform>();
    return m_Rect;
}

void LayoutGroup::CalculateLayoutInputHorizontal()
{
    // The list is rebuilt from scratch, from direct children only, in sibling order, which is also
    // the order of placement. Children that are inactive or have no RectTransform are left out
    // before their ignorers are asked.
    m_RectChildren->Clear();
    api::RectTransform* rect = get_rectTransform();
    for (int32_t i = 0; i < rect->get_childCount(); ++i)
    {
        auto* child = api::AsInstanceOf<api::RectTransform>(rect->GetChild(i));
        if (IsEngineNull(child) || !child->get_gameObject()->get_activeInHierarchy())
            continue;
        if (TakesPartInLayout(child))
            m_RectChildren->Add(child);
    }
    // Drops the records of children driven by the previous layout, some of which may no longer
    // take part. SetChildAlongAxis and the grid's sizing pass add the current ones again.
    m_Tracker.Clear();
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible,
                                        int32_t axis)
{
    // The totals are kept per axis, so the horizontal results survive the vertical calculation.
    // The set passes read them back, which is why each must follow its own calculate pass.
    m_TotalMinSize.set_Item(axis, totalMin);
    m_TotalPreferredSize.set_Item(axis, totalPreferred);
    m_TotalFlexibleSize.set_Item(axis, totalFlexible);
}

int32_t LayoutGroup::PaddingSum(int32_t axis)
{
    return axis == 0 ? m_Padding->get_horizontal() : m_Padding->get_vertical();
}

float LayoutGroup::AlignmentOnAxis(int32_t axis)
{
    const auto alignment = static_cast<int32_t>(m_ChildAlignment);
    // The alignment value counts through a 3 by 3 table row by row: the remainder is the column
    // and the quotient the row, each halved to a fraction of 0, 0.5 or 1. Value 5 gives 2 and 1,
    // so 1.0 horizontally (right) and 0.5 vertically (middle).
    return axis == 0 ? static_cast<float>(alignment % 3) * 0.5f : static_cast<float>(alignment / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int32_t axis, float requiredSpaceWithoutPadding)
{
    // Callers pass the content size without padding, as it is added here. With 300 available,
    // padding 10 left and 20 right, and content of 170, the surplus is 100, and centred content
    // starts at 10 + 50 = 60. When the content is too large the surplus is negative: with only 100
    // available the same content starts at 10 - 50 = -40, so it spills over both sides.
    const float requiredSpace = requiredSpaceWithoutPadding + static_cast<float>(PaddingSum(axis));
    const float availableSpace = get_rectTransform()->get_rect().get_size().get_Item(axis);
    const float surplusSpace = availableSpace - requiredSpace;
    const int32_t leading = axis == 0 ? m_Padding->get_left() : m_Padding->get_top();
    return static_cast<float>(leading) + surplusSpace * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(api::RectTransform* rect, int32_t axis, float pos, float size)
{
    if (IsEngineNull(rect))
        return;
    // The child is recorded as driven by this group before it is changed; the records are dropped
    // again in CalculateLayoutInputHorizontal and OnDisable.
    m_Tracker.Add(this, rect, api::DrivenTransformProperties{});
    // The position is an inset from the left or the top edge, so vertical positions grow
    // downwards.
    rect->SetInsetAndSizeFromParentEdge(
        axis == 0 ? api::RectTransform::Edge::Left : api::RectTransform::Edge::Top, pos, size);
}

bool LayoutGroup::get_isRootLayoutGroup()
{
    api::Transform* parent = get_transform()->get_parent();
    // Only the immediate parent counts. A group further up, with a plain object in between, still
    // leaves this one a root.
    return IsEngineNull(parent) || !HasComponentImplementing(parent, script_runtime::ClassOf<ILayoutGroup>());
}

void LayoutGroup::SetDirty()
{
    if (!IsActive())
        return;
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
}

void LayoutGroup::OnEnable()
{
    UIBehaviour::OnEnable();
    SetDirty();
}

void LayoutGroup::OnDisable()
{
    m_Tracker.Clear();
    // Marks directly instead of through SetDirty, whose IsActive test could hold the request back
    // while the group is being disabled.
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
    UIBehaviour::OnDisable();
}

void LayoutGroup::OnDidApplyAnimationProperties()
{
    // Animated values reach the fields without passing the property setters, so the rebuild is
    // requested here.
    SetDirty();
}

void LayoutGroup::OnRectTransformDimensionsChange()
{
    UIBehaviour::OnRectTransformDimensionsChange();
    // A nested group is sized by its parent group's layout, so it does not ask for another rebuild
    // when its dimensions change; only a root group does.
    if (get_isRootLayoutGroup())
        SetDirty();
}

void LayoutGroup::OnTransformChildrenChanged()
{
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::Construct()
{
    // Both flags are set on top of the base construction, so by default children are stretched to
    // share spare room on either axis.
    m_ChildForceExpandWidth = true;
    m_ChildForceExpandHeight = true;
    LayoutGroup::Construct();
}

HorizontalOrVerticalLayoutGroup::ChildSizes
HorizontalOrVerticalLayoutGroup::SizesOf(api::RectTransform* child, int32_t axis)
{
    const LayoutUtility::AxisSizes answers = LayoutUtility::GetSizes(child, axis);
    ChildSizes sizes{answers.min, answers.preferred, answers.flexible};
    // Forced expansion lifts the flexible size to at least 1 and keeps larger values: 0 becomes 1,
    // 3 stays 3. Both the calculation and the placement get their sizes here, so the total and the
    // shares handed out from it agree.
    if (axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight)
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int32_t axis, bool isVertical)
{
    const auto combinedPadding = static_cast<float>(PaddingSum(axis));
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    // True when the axis runs across the direction in which the children are lined up: the
    // vertical axis of a horizontal group or the horizontal axis of a vertical one.
    const bool alongOtherAxis = isVertical != (axis == 1);
    const int32_t count = m_RectChildren->GetCount();
    for (int32_t i = 0; i < count; ++i)
    {
        const ChildSizes sizes = SizesOf((*m_RectChildren)[i], axis);
        if (alongOtherAxis)
        {
            // Across the line the largest child decides. Children with minimum sizes 50 and 30 and
            // a padding sum of 20 give a minimum of 70.
            totalMin = std::max(sizes.min + combinedPadding, totalMin);
            totalPreferred = std::max(sizes.preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(sizes.flexible, totalFlexible);
        }
        else
        {
            // Along the line the sizes add up, each with a spacing after it. The same children
            // with spacing 10 give 20 + 60 + 40 = 120, and 110 once the last spacing is taken off
            // below.
            totalMin += sizes.min + m_Spacing;
            totalPreferred += sizes.preferred + m_Spacing;
            totalFlexible += sizes.flexible;
        }
    }
    // There is one spacing fewer than there are children. An empty group has added none, so it
    // must not subtract one and keeps just its padding.
    if (!alongOtherAxis && count > 0)
    {
        totalMin -= m_Spacing;
        totalPreferred -= m_Spacing;
    }
    // Keeps the preferred total from falling below the minimum, so the interpolation in
    // SetChildrenAlongAxis never divides by a negative range.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int32_t axis, bool isVertical)
{
    // The actual size of the rect, which may be smaller or larger than the totals this group
    // reported, so the group's own size on this axis must be settled before this pass.
    const float size = get_rectTransform()->get_rect().get_size().get_Item(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const int32_t count = m_RectChildren->GetCount();
    if (alongOtherAxis)
    {
        const float innerSize = size - static_cast<float>(PaddingSum(axis));
        for (int32_t i = 0; i < count; ++i)
        {
            api::RectTransform* child = (*m_RectChildren)[i];
            const ChildSizes sizes = SizesOf(child, axis);
            const float upper = sizes.flexible > 0.0f ? size : sizes.preferred;
            // The minimum wins over the room available. With size 200 and padding 20 the inner
            // size is 180: a child preferring 120 gets 120, a flexible one gets min(180, 200) =
            // 180, and one with a minimum of 190 gets 190 and overflows. The minimum is tested
            // first because the preferred size might lie below it, a range std::clamp does not
            // accept.
            const float requiredSpace = innerSize < sizes.min ? sizes.min : std::min(innerSize, upper);
            // Each child is aligned on its own here, since across the line the children do not
            // share the space.
            SetChildAlongAxis(child, axis, GetStartOffset(axis, requiredSpace), requiredSpace);
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? m_Padding->get_left() : m_Padding->get_top());
    const float totalMin = GetTotalMinSize(axis);
    const float totalPreferred = GetTotalPreferredSize(axis);
    const float totalFlexible = GetTotalFlexibleSize(axis);
    // Alignment matters only when room is left over and no child is flexible; otherwise the
    // children start at the leading padding. The stored total includes the padding and
    // GetStartOffset adds it again, so it is taken off first.
    if (totalFlexible == 0.0f && totalPreferred < size)
        pos = GetStartOffset(axis, totalPreferred - static_cast<float>(PaddingSum(axis)));
    // How far the children get from minimum to preferred size, the same fraction for all. Totals
    // of 100 and 200 in a size of 150 give 0.5; a size below the minimum gives 0. Equal totals
    // would divide by zero, so the fraction then stays 0.
    float minMaxLerp = 0.0f;
    if (totalMin != totalPreferred)
        minMaxLerp = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
    // Room beyond the preferred total is split by flexible size: 300 available, 200 preferred and
    // a flexible total of 4 give 25 per unit, so a child with flexible 2 grows by 50. The total is
    // tested because it is the divisor.
    float itemFlexibleMultiplier = 0.0f;
    if (size > totalPreferred && totalFlexible > 0.0f)
        itemFlexibleMultiplier = (size - totalPreferred) / totalFlexible;
    for (int32_t i = 0; i < count; ++i)
    {
        api::RectTransform* child = (*m_RectChildren)[i];
        const ChildSizes sizes = SizesOf(child, axis);
        const float childSize =
            sizes.min + (sizes.preferred - sizes.min) * minMaxLerp + sizes.flexible * itemFlexibleMultiplier;
        SetChildAlongAxis(child, axis, pos, childSize);
        // When the group is smaller than its minimum total, the children keep their minimum sizes
        // and the later ones run past the far edge.
        pos += childSize + m_Spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal()
{
    // The base pass has to come first, as CalcAlongAxis measures the child list it collects.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void HorizontalLayoutGroup::CalculateLayoutInputVertical()
{
    // Measures the list left by the horizontal calculation; children are not collected again, so
    // running this pass alone would work on old children.
    CalcAlongAxis(1, false);
}

void HorizontalLayoutGroup::SetLayoutHorizontal()
{
    SetChildrenAlongAxis(0, false);
}

void HorizontalLayoutGroup::SetLayoutVertical()
{
    SetChildrenAlongAxis(1, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    // With isVertical true the horizontal axis is the cross axis, so the widest child sets the
    // width, and the vertical passes below do the summing and sharing.
    CalcAlongAxis(0, true);
}

void VerticalLayoutGroup::CalculateLayoutInputVertical()
{
    CalcAlongAxis(1, true);
}

void VerticalLayoutGroup::SetLayoutHorizontal()
{
    SetChildrenAlongAxis(0, true);
}

void VerticalLayoutGroup::SetLayoutVertical()
{
    SetChildrenAlongAxis(1, true);
}

void GridLayoutGroup::Construct()
{
    m_CellSize = api::Vector2{100.0f, 100.0f};
    m_ConstraintCount = 2;
    LayoutGroup::Construct();
}

void GridLayoutGroup::set_constraintCount(int32_t value)
{
    // At least one line is kept, since the count later serves as a divisor. The clamp comes before
    // the property is set, so 0 and negative values are stored as 1.
    SetProperty(m_ConstraintCount, std::max(1, value));
}

int32_t GridLayoutGroup::FlexibleCellCount(float size, int32_t padding, float cell, float spacing)
{
    // Cells with no extent, or with a negative spacing that cancels it, would divide by zero or a
    // negative number; any number of them fits, so the largest count is returned.
    if (cell + spacing <= 0.0f)
        return std::numeric_limits<int32_t>::max();
    // One spacing is added to the room because the last cell has none after it. Size 320, padding
    // 20, cell 100 and spacing 10 give 310.001 / 110, so 2 cells. The 0.001 keeps an exact fit
    // from being rounded down, and a rect too small for one cell still gets one.
    return std::max(1, static_cast<int32_t>(std::floor(
                           (size - static_cast<float>(padding) + spacing + 0.001f) / (cell + spacing))));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int32_t n = m_RectChildren->GetCount();
    int32_t minColumns;
    int32_t preferredColumns;
    if (m_Constraint == Constraint::FixedColumnCount)
        minColumns = preferredColumns = FixedLineCount();
    else if (m_Constraint == Constraint::FixedRowCount)
        minColumns = preferredColumns = LinesFor(n, FixedLineCount());
    else
    {
        // With no fixed count the grid can shrink to a single column but prefers a roughly square
        // shape: 10 children have a root of about 3.16 and so prefer 4 columns.
        minColumns = 1;
        preferredColumns = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    const auto padding = static_cast<float>(PaddingSum(0));
    const float cellAndSpacing = m_CellSize.x + m_Spacing.x;
    // The product counts a spacing after every column, so one is taken off: 3 columns of 100 with
    // spacing 10 and padding 20 need 20 + 330 - 10 = 340. The flexible size of -1 is the same
    // value LayoutElement uses for no opinion.
    SetLayoutInputForAxis(padding + cellAndSpacing * static_cast<float>(minColumns) - m_Spacing.x,
                          padding + cellAndSpacing * static_cast<float>(preferredColumns) - m_Spacing.x,
                          -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical()
{
    const int32_t n = m_RectChildren->GetCount();
    int32_t minRows;
    if (m_Constraint == Constraint::FixedColumnCount)
        minRows = LinesFor(n, FixedLineCount());
    else if (m_Constraint == Constraint::FixedRowCount)
        minRows = FixedLineCount();
    else
    {
        // Cells that take no room all fit on one row, as the placement puts them.
        const int32_t cellCountX = FlexibleCellCount(get_rectTransform()->get_rect().width, PaddingSum(0),
                                                     m_CellSize.x, m_Spacing.x);
        // The row count follows from the actual width of the rect, so the horizontal layout has to
        // be applied before this is calculated. With 7 children and 3 to a row it is 3.
        minRows = static_cast<int32_t>(std::ceil(static_cast<float>(n) / static_cast<float>(cellCountX)));
    }
    const float minSpace = static_cast<float>(PaddingSum(1)) +
                           (m_CellSize.y + m_Spacing.y) * static_cast<float>(minRows) - m_Spacing.y;
    // Minimum and preferred height are equal, because by now the number of rows is decided and
    // leaves nothing to choose.
    SetLayoutInputForAxis(minSpace, minSpace, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal()
{
    SetCellsAlongAxis(0);
}

void GridLayoutGroup::SetLayoutVertical()
{
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int32_t axis)
{
    const int32_t n = m_RectChildren->GetCount();
    if (axis == 0)
    {
        // The horizontal pass gives the children only their size, with both anchors at the same
        // corner so that the size delta is the size itself. Positions wait for the vertical pass,
        // since the flexible cell counts need both the width and the height of the rect.
        for (int32_t i = 0; i < n; ++i)
        {
            api::RectTransform* child = (*m_RectChildren)[i];
            m_Tracker.Add(this, child, api::DrivenTransformProperties{});
            child->set_anchorMin(api::Vector2{0.0f, 1.0f});
            child->set_anchorMax(api::Vector2{0.0f, 1.0f});
            child->set_sizeDelta(m_CellSize);
        }
        return;
    }
    // An empty grid has nothing to place, and the clamps below need an upper bound of at least 1.
    if (n == 0)
        return;
    const api::Rect rect = get_rectTransform()->get_rect();
    int32_t cellCountX;
    int32_t cellCountY;
    // The lines the other way hold at least one cell: the 0.001 below the quotient would otherwise leave no
    // cell on a line when the fixed count is over a thousand times the children's.
    if (m_Constraint == Constraint::FixedColumnCount)
    {
        cellCountX = FixedLineCount();
        cellCountY = std::max(1, LinesFor(n, cellCountX));
    }
    else if (m_Constraint == Constraint::FixedRowCount)
    {
        cellCountY = FixedLineCount();
        cellCountX = std::max(1, LinesFor(n, cellCountY));
    }
    else
    {
        cellCountX = FlexibleCellCount(rect.width, PaddingSum(0), m_CellSize.x, m_Spacing.x);
        cellCountY = FlexibleCellCount(rect.height, PaddingSum(1), m_CellSize.y, m_Spacing.y);
    }
    // The corner value splits into two flags, remainder for the horizontal side and quotient for
    // the vertical. Value 3 sets both, so the cells start at the right and at the bottom.
    const int32_t cornerX = static_cast<int32_t>(m_StartCorner) % 2;
    const int32_t cornerY = static_cast<int32_t>(m_StartCorner) / 2;
    int32_t cellsPerMainAxis;
    int32_t actualCellCountX;
    int32_t actualCellCountY;
    if (m_StartAxis == Axis::Horizontal)
    {
        // The actual counts describe the block the children really fill, which is what gets
        // aligned. With 5 children and room for 3 columns and 4 rows, it is 3 columns and min(4,
        // 2) = 2 rows. The count per line itself stays unclamped, as it only divides the index.
        cellsPerMainAxis = cellCountX;
        actualCellCountX = ClampInt(cellCountX, 1, n);
        actualCellCountY = ClampInt(
            cellCountY, 1,
            static_cast<int32_t>(std::ceil(static_cast<float>(n) / static_cast<float>(cellsPerMainAxis))));
    }
    else
    {
        // The same with the roles swapped: 5 children filling columns of 4 take 4 rows and 2
        // columns.
        cellsPerMainAxis = cellCountY;
        actualCellCountY = ClampInt(cellCountY, 1, n);
        actualCellCountX = ClampInt(
            cellCountX, 1,
            static_cast<int32_t>(std::ceil(static_cast<float>(n) / static_cast<float>(cellsPerMainAxis))));
    }
    // Content size without padding, as GetStartOffset expects: 3 columns of 100 with spacing 10
    // need 300 + 20 = 320.
    const float requiredX = static_cast<float>(actualCellCountX) * m_CellSize.x +
                            static_cast<float>(actualCellCountX - 1) * m_Spacing.x;
    const float requiredY = static_cast<float>(actualCellCountY) * m_CellSize.y +
                            static_cast<float>(actualCellCountY - 1) * m_Spacing.y;
    const float startX = GetStartOffset(0, requiredX);
    const float startY = GetStartOffset(1, requiredY);
    for (int32_t i = 0; i < n; ++i)
    {
        int32_t positionX;
        int32_t positionY;
        if (m_StartAxis == Axis::Horizontal)
        {
            // Remainder and quotient walk along a line and then to the next: with 3 cells per
            // line, child 4 lands in column 1 of row 1.
            positionX = i % cellsPerMainAxis;
            positionY = i / cellsPerMainAxis;
        }
        else
        {
            positionX = i / cellsPerMainAxis;
            positionY = i % cellsPerMainAxis;
        }
        // Starting from the far side mirrors the index within the filled block: of 3 columns,
        // column 0 becomes 2. Lines beyond the clamped count get a negative index here, so they
        // overflow away from the start corner.
        if (cornerX == 1)
            positionX = actualCellCountX - 1 - positionX;
        if (cornerY == 1)
            positionY = actualCellCountY - 1 - positionY;
        api::RectTransform* child = (*m_RectChildren)[i];
        // Both axes are placed in this one pass, and the cell size is applied again along with the
        // position.
        SetChildAlongAxis(child, 0, startX + (m_CellSize.x + m_Spacing.x) * static_cast<float>(positionX),
                          m_CellSize.x);
        SetChildAlongAxis(child, 1, startY + (m_CellSize.y + m_Spacing.y) * static_cast<float>(positionY),
                          m_CellSize.y);
    }
}

namespace
{
// The order continues from the 140 of the layout element's menu entry; the three groups below use
// 150 to 152.
api::ComponentMenuAttribute* LayoutMenu(const char* path, int32_t order)
{
    auto* menu = script_runtime::New<api::ComponentMenuAttribute>();
    menu->ConstructPathOrder(script_runtime::NewStringFromUtf8(path), order);
    return menu;
}

api::RequiredComponentsAttribute* LayoutRequiresRectTransform()
{
    auto* required = script_runtime::New<api::RequiredComponentsAttribute>();
    required->Construct(static_cast<ScriptingTypeObject*>(api::SystemTypeOf<api::RectTransform>()));
    return required;
}
} // namespace

void RegisterLayoutGroups(script_runtime::ImageBuilder& image)
{
    // Base classes are registered before the classes that name them as parents, and the attribute
    // objects are created before the chains that attach them.
    ScriptingClass* serializeField =
        script_runtime::FindImage(api::kOxlenEngineImageName)->FindClass("OxlenEngine", "SerializeField");
    // Lets data saved under the field's earlier name, m_Alignment, still load into
    // m_ChildAlignment.
    auto* formerAlignment = script_runtime::New<api::FormerlySerializedAsAttribute>();
    formerAlignment->Construct(script_runtime::NewStringFromUtf8("m_Alignment"));

    constexpr uint16_t kProtected = kFieldAttributeFamily;
    // Working state such as the tracker is left out of serialization, since the layout passes fill
    // it in again.
    constexpr uint16_t kRuntime = kFieldAttributeFamily | kFieldAttributeNotSerialized;
    constexpr uint16_t kVirtual = kMethodAttributePublic | kMethodAttributeVirtual;
    constexpr uint16_t kProtectedVirtual = kMethodAttributeFamily | kMethodAttributeVirtual;
    using L = LayoutGroup;
    auto group =
        image
            .Class<L, UIBehaviour>(kUINamespace, "LayoutGroup", kTypeAttributePublic | kTypeAttributeAbstract)
            .AttributeObject(LayoutRequiresRectTransform())
            .Field<&L::m_Padding>("m_Padding", kProtected)
            .FieldAttribute(serializeField)
            .Field<&L::m_ChildAlignment>("m_ChildAlignment", kProtected)
            .FieldAttribute(serializeField)
            .FieldAttributeObject(formerAlignment)
            .Field<&L::m_Rect>("m_Rect", kFieldAttributePrivate | kFieldAttributeNotSerialized)
            .Field<&L::m_Tracker>("m_Tracker", kRuntime)
            .Field<&L::m_TotalMinSize>("m_TotalMinSize",
                                       kFieldAttributePrivate | kFieldAttributeNotSerialized)
            .Field<&L::m_TotalPreferredSize>("m_TotalPreferredSize",
                                             kFieldAttributePrivate | kFieldAttributeNotSerialized)
            .Field<&L::m_TotalFlexibleSize>("m_TotalFlexibleSize",
                                            kFieldAttributePrivate | kFieldAttributeNotSerialized)
            .Field<&L::m_RectChildren>("m_RectChildren",
                                       kFieldAttributePrivate | kFieldAttributeNotSerialized)
            .Constructor<&L::Construct>()
            .Method<&L::get_padding>("get_padding")
            .Method<&L::set_padding>("set_padding")
            .Method<&L::get_childAlignment>("get_childAlignment")
            .Method<&L::set_childAlignment>("set_childAlignment")
            .Method<&L::get_rectTransform>("get_rectTransform", kMethodAttributeFamily)
            .Method<&L::get_rectChildren>("get_rectChildren", kMethodAttributeFamily)
            .Method<&L::GetTotalMinSize>("GetTotalMinSize", kMethodAttributeFamily)
            .Method<&L::GetTotalPreferredSize>("GetTotalPreferredSize", kMethodAttributeFamily)
            .Method<&L::GetTotalFlexibleSize>("GetTotalFlexibleSize", kMethodAttributeFamily)
            .Method<&L::GetStartOffset>("GetStartOffset", kMethodAttributeFamily)
            .Method<&L::SetLayoutInputForAxis>("SetLayoutInputForAxis", kMethodAttributeFamily)
            .Method<&L::SetChildAlongAxis>("SetChildAlongAxis", kMethodAttributeFamily)
            .Method<&L::get_isRootLayoutGroup>("get_isRootLayoutGroup", kMethodAttributePrivate)
            .Method<&L::SetDirty>("SetDirty", kMethodAttributeFamily)
            .Method<&L::OnEnable>("OnEnable", kProtectedVirtual)
            .Method<&L::OnDisable>("OnDisable", kProtectedVirtual)
            .Method<&L::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties", kProtectedVirtual)
            .Method<&L::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange", kProtectedVirtual)
            .Method<&L::OnTransformChildrenChanged>("OnTransformChildrenChanged", kProtectedVirtual);
    // The interfaces go on the abstract base, so the concrete groups share them, and
    // get_isRootLayoutGroup recognises a parent group by its ILayoutGroup.
    ImplementLayoutElement(group);
    ImplementLayoutGroup(group);

    using HV = HorizontalOrVerticalLayoutGroup;
    image
        .Class<HV, LayoutGroup>(kUINamespace, "HorizontalOrVerticalLayoutGroup",
                                kTypeAttributePublic | kTypeAttributeAbstract)
        .Field<&HV::m_Spacing>("m_Spacing", kProtected)
        .FieldAttribute(serializeField)
        .Field<&HV::m_ChildForceExpandWidth>("m_ChildForceExpandWidth", kProtected)
        .FieldAttribute(serializeField)
        .Field<&HV::m_ChildForceExpandHeight>("m_ChildForceExpandHeight", kProtected)
        .FieldAttribute(serializeField)
        .Constructor<&HV::Construct>()
        .Method<&HV::get_spacing>("get_spacing")
        .Method<&HV::set_spacing>("set_spacing")
        .Method<&HV::get_childForceExpandWidth>("get_childForceExpandWidth")
        .Method<&HV::set_childForceExpandWidth>("set_childForceExpandWidth")
        .Method<&HV::get_childForceExpandHeight>("get_childForceExpandHeight")
        .Method<&HV::set_childForceExpandHeight>("set_childForceExpandHeight")
        .Method<&HV::CalcAlongAxis>("CalcAlongAxis", kMethodAttributeFamily)
        .Method<&HV::SetChildrenAlongAxis>("SetChildrenAlongAxis", kMethodAttributeFamily);
    // The constructor is the shared one of the base, which already sets both expansion flags and
    // creates the padding and the child list.
    image.Class<HorizontalLayoutGroup, HV>(kUINamespace, "HorizontalLayoutGroup")
        .AttributeObject(LayoutMenu(Texts::kHorizontalLayoutGroupMenu, 150))
        .Constructor<&HV::Construct>()
        .Method<&HorizontalLayoutGroup::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal",
                                                                        kVirtual)
        .Method<&HorizontalLayoutGroup::CalculateLayoutInputVertical>("CalculateLayoutInputVertical",
                                                                      kVirtual)
        .Method<&HorizontalLayoutGroup::SetLayoutHorizontal>("SetLayoutHorizontal", kVirtual)
        .Method<&HorizontalLayoutGroup::SetLayoutVertical>("SetLayoutVertical", kVirtual);
    image.Class<VerticalLayoutGroup, HV>(kUINamespace, "VerticalLayoutGroup")
        .AttributeObject(LayoutMenu(Texts::kVerticalLayoutGroupMenu, 151))
        .Constructor<&HV::Construct>()
        .Method<&VerticalLayoutGroup::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal",
                                                                      kVirtual)
        .Method<&VerticalLayoutGroup::CalculateLayoutInputVertical>("CalculateLayoutInputVertical", kVirtual)
        .Method<&VerticalLayoutGroup::SetLayoutHorizontal>("SetLayoutHorizontal", kVirtual)
        .Method<&VerticalLayoutGroup::SetLayoutVertical>("SetLayoutVertical", kVirtual);

    using G = GridLayoutGroup;
    // The finished class is fetched with Get because the three enums below are registered as
    // nested in it.
    ScriptingClass* grid =
        image.Class<G, LayoutGroup>(kUINamespace, "GridLayoutGroup")
            .AttributeObject(LayoutMenu(Texts::kGridLayoutGroupMenu, 152))
            .Field<&G::m_StartCorner>("m_StartCorner", kProtected)
            .FieldAttribute(serializeField)
            .Field<&G::m_StartAxis>("m_StartAxis", kProtected)
            .FieldAttribute(serializeField)
            .Field<&G::m_CellSize>("m_CellSize", kProtected)
            .FieldAttribute(serializeField)
            .Field<&G::m_Spacing>("m_Spacing", kProtected)
            .FieldAttribute(serializeField)
            .Field<&G::m_Constraint>("m_Constraint", kProtected)
            .FieldAttribute(serializeField)
            .Field<&G::m_ConstraintCount>("m_ConstraintCount", kProtected)
            .FieldAttribute(serializeField)
            .Constructor<&G::Construct>()
            .Method<&G::get_startCorner>("get_startCorner")
            .Method<&G::set_startCorner>("set_startCorner")
            .Method<&G::get_startAxis>("get_startAxis")
            .Method<&G::set_startAxis>("set_startAxis")
            .Method<&G::get_cellSize>("get_cellSize")
            .Method<&G::set_cellSize>("set_cellSize")
            .Method<&G::get_spacing>("get_spacing")
            .Method<&G::set_spacing>("set_spacing")
            .Method<&G::get_constraint>("get_constraint")
            .Method<&G::set_constraint>("set_constraint")
            .Method<&G::get_constraintCount>("get_constraintCount")
            .Method<&G::set_constraintCount>("set_constraintCount")
            .Method<&G::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal", kVirtual)
            .Method<&G::CalculateLayoutInputVertical>("CalculateLayoutInputVertical", kVirtual)
            .Method<&G::SetLayoutHorizontal>("SetLayoutHorizontal", kVirtual)
            .Method<&G::SetLayoutVertical>("SetLayoutVertical", kVirtual)
            .Get();
    image.Enum<G::Corner>("", "Corner").NestedIn(grid);
    image.Enum<G::Axis>("", "Axis").NestedIn(grid);
    image.Enum<G::Constraint>("", "Constraint").NestedIn(grid);
}
} // namespace UIPackage
