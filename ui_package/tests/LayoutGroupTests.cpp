#include "Runtime/imgui/GUIScriptValueTypes.h"
#include "Runtime/testsupport/script_api/ScriptFieldTransfer.h"
#include "script_api/gui/RectOffset.h"
#include "support/RebuildFixture.h"
#include "ui_package/core/CanvasUpdateRegistry.h"
#include "ui_package/layout/Fitters.h"
#include "ui_package/layout/LayoutElement.h"
#include "ui_package/layout/LayoutGroup.h"
#include "ui_package/layout/LayoutRebuilder.h"

#include <gmock/gmock.h>

#include <optional>
#include <utility>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using UIPackage::CanvasUpdateRegistry;
using UIPackage::GridLayoutGroup;
using UIPackage::HorizontalLayoutGroup;
using UIPackage::LayoutElement;
using UIPackage::LayoutRebuilder;
using UIPackage::VerticalLayoutGroup;

// A child's place in its parent as a layout group leaves it: its inset from the parent's left and top edges
// and its size.
struct Placement
{
    float left;
    float top;
    float width;
    float height;
    bool operator==(const Placement&) const = default;
};

void PrintTo(const Placement& p, std::ostream* os)
{
    *os << "(left " << p.left << ", top " << p.top << ", " << p.width << " x " << p.height << ")";
}

// Written and loaded script fields need the engine's shared type names and renamings for the whole test:
// objects made meanwhile keep their names in the shared pool.
class LayoutGroupTest : public RebuildTest
{
protected:
    void SetUp() override
    {
        transfers.emplace();
        RebuildTest::SetUp();
    }
    void TearDown() override
    {
        RebuildTest::TearDown();
        transfers.reset();
    }

    // A root rect of the size: without a parent its rect is its size delta.
    static api::GameObject* Root(const char* name, float width, float height)
    {
        api::GameObject* root = NewRect(name);
        RectOf(root)->set_sizeDelta(api::Vector2{width, height});
        return root;
    }
    // A child with a layout element of the sizes on both axes.
    static LayoutElement* Child(api::GameObject* parent, float min, float preferred, float flexible = -1)
    {
        auto* element = Add<LayoutElement>(NewRect("child", parent), "LayoutElement");
        element->set_minWidth(min);
        element->set_minHeight(min);
        element->set_preferredWidth(preferred);
        element->set_preferredHeight(preferred);
        element->set_flexibleWidth(flexible);
        element->set_flexibleHeight(flexible);
        return element;
    }
    static void SetPadding(UIPackage::LayoutGroup* group, int32_t left, int32_t right, int32_t top,
                           int32_t bottom)
    {
        group->get_padding()->set_left(left);
        group->get_padding()->set_right(right);
        group->get_padding()->set_top(top);
        group->get_padding()->set_bottom(bottom);
    }
    // Measured from the child's anchors, which a group puts on the parent's left and top edges.
    static Placement PlacementOf(api::RectTransform* child)
    {
        const api::Rect rect = child->get_rect();
        const api::Vector2 position = child->get_anchoredPosition();
        const api::Vector2 pivot = child->get_pivot();
        return {position.x - rect.width * pivot.x, -position.y - rect.height * (1.0f - pivot.y), rect.width,
                rect.height};
    }
    static std::vector<Placement> Placements(api::GameObject* parent)
    {
        std::vector<Placement> placements;
        api::Transform* transform = parent->get_transform();
        for (int32_t i = 0; i < transform->get_childCount(); ++i)
            placements.push_back(PlacementOf(static_cast<api::RectTransform*>(transform->GetChild(i))));
        return placements;
    }
    static void Rebuild(api::GameObject* root) { LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(root)); }
    static int32_t QueuedLayoutRebuilds()
    {
        return CanvasUpdateRegistry::get_instance()->m_LayoutRebuildQueue->get_Count();
    }

    std::optional<ScriptFieldTransfers> transfers;
};

TEST_F(LayoutGroupTest, AHorizontalGroupSharesItsWidthBetweenMinimumPreferredAndFlexibleSizes)
{
    api::GameObject* row = Root("row", 70, 50);
    auto* group = Add<HorizontalLayoutGroup>(row, "HorizontalLayoutGroup");
    EXPECT_TRUE(group->get_childForceExpandWidth());
    EXPECT_TRUE(group->get_childForceExpandHeight());
    group->set_spacing(5);
    group->set_childForceExpandWidth(false);
    for (int i = 0; i < 3; ++i)
        Child(row, 10, 30);

    Rebuild(row);
    EXPECT_EQ(group->get_minWidth(), 40);
    EXPECT_EQ(group->get_preferredWidth(), 100);
    EXPECT_EQ(group->get_flexibleWidth(), 0);
    EXPECT_EQ(group->get_flexibleHeight(), 1) << "force expand counts every child as flexible 1";
    EXPECT_THAT(Placements(row),
                ElementsAre(Placement{0, 0, 20, 50}, Placement{25, 0, 20, 50}, Placement{50, 0, 20, 50}))
        << "half way from the minimum to the preferred widths; the height fills the row";

    // Wider than preferred without flexible space: preferred widths, placed by the alignment.
    RectOf(row)->set_sizeDelta(api::Vector2{130, 50});
    group->set_childAlignment(api::TextAnchor::UpperCenter);
    Rebuild(row);
    EXPECT_THAT(Placements(row),
                ElementsAre(Placement{15, 0, 30, 50}, Placement{50, 0, 30, 50}, Placement{85, 0, 30, 50}));

    // Without force expand on the cross axis each child takes its preferred height, aligned.
    group->set_childForceExpandHeight(false);
    group->set_childAlignment(api::TextAnchor::MiddleCenter);
    Rebuild(row);
    EXPECT_THAT(Placements(row),
                ElementsAre(Placement{15, 10, 30, 30}, Placement{50, 10, 30, 30}, Placement{85, 10, 30, 30}));

    // Force expand shares the surplus out.
    group->set_childForceExpandWidth(true);
    Rebuild(row);
    EXPECT_THAT(Placements(row),
                ElementsAre(Placement{0, 10, 40, 30}, Placement{45, 10, 40, 30}, Placement{90, 10, 40, 30}));
}

TEST_F(LayoutGroupTest, AVerticalGroupStacksItsChildrenInsideItsPadding)
{
    api::GameObject* column = Root("column", 100, 200);
    auto* group = Add<VerticalLayoutGroup>(column, "VerticalLayoutGroup");
    SetPadding(group, 4, 6, 8, 2);
    group->set_spacing(10);
    group->set_childForceExpandHeight(false);

    // Without children the group reports its padding.
    Rebuild(column);
    EXPECT_EQ(group->get_minWidth(), 10);
    EXPECT_EQ(group->get_preferredWidth(), 10);
    EXPECT_EQ(group->get_minHeight(), 10);
    EXPECT_EQ(group->get_preferredHeight(), 10);
    EXPECT_EQ(group->get_flexibleHeight(), 0);

    Child(column, 20, 40);
    Child(column, 20, 40, 1);
    Rebuild(column);
    EXPECT_EQ(group->get_preferredHeight(), 100);
    EXPECT_EQ(group->get_flexibleHeight(), 1);
    EXPECT_THAT(Placements(column), ElementsAre(Placement{4, 8, 90, 40}, Placement{4, 58, 90, 140}))
        << "the flexible child takes the surplus of 100";
}

TEST_F(LayoutGroupTest, OnlyActiveChildrenWithAnIgnorerThatTakesPartAreLaidOut)
{
    api::GameObject* row = Root("row", 100, 10);
    auto* group = Add<HorizontalLayoutGroup>(row, "HorizontalLayoutGroup");
    LayoutElement* plain = Child(row, 10, 10);
    LayoutElement* ignored = Child(row, 10, 10);
    ignored->set_ignoreLayout(true);
    LayoutElement* disabledIgnorer = Child(row, 10, 10);
    disabledIgnorer->set_ignoreLayout(true);
    disabledIgnorer->set_enabled(false);
    LayoutElement* secondOpinion = Child(row, 10, 10);
    secondOpinion->set_ignoreLayout(true);
    Add<LayoutElement>(secondOpinion->get_gameObject(), "LayoutElement");
    Child(row, 10, 10)->get_gameObject()->SetActive(false);
    api::GameObject* noIgnorer = NewRect("plain rect", row);

    Rebuild(row);
    std::vector<api::RectTransform*> children;
    for (int32_t i = 0; i < group->get_rectChildren()->GetCount(); ++i)
        children.push_back((*group->get_rectChildren())[i]);
    EXPECT_THAT(children, ElementsAre(RectOf(plain->get_gameObject()),
                                      RectOf(secondOpinion->get_gameObject()), RectOf(noIgnorer)))
        << "a disabled ignorer still leaves its child out; one ignorer taking part keeps it in";
}

TEST_F(LayoutGroupTest, AGridFillsItsCellsFromTheStartCornerAlongTheStartAxis)
{
    api::GameObject* gridObject = Root("grid", 330, 400);
    auto* grid = Add<GridLayoutGroup>(gridObject, "GridLayoutGroup");
    EXPECT_EQ(grid->get_constraintCount(), 2);
    grid->set_spacing(api::Vector2{10, 10});
    for (int i = 0; i < 7; ++i)
        NewRect("cell", gridObject);

    Rebuild(gridObject);
    EXPECT_EQ(grid->get_minWidth(), 100);
    EXPECT_EQ(grid->get_preferredWidth(), 320) << "ceil(sqrt(7)) = 3 columns";
    EXPECT_EQ(grid->get_preferredHeight(), 320) << "floor(340.001 / 110) = 3 a row, 3 rows";
    const std::vector<Placement> fromUpperLeft = {
        {0, 0, 100, 100},     {110, 0, 100, 100},   {220, 0, 100, 100}, {0, 110, 100, 100},
        {110, 110, 100, 100}, {220, 110, 100, 100}, {0, 220, 100, 100},
    };
    EXPECT_THAT(Placements(gridObject), ElementsAreArray(fromUpperLeft));

    // Lower right mirrors both: the first child in the lower right cell of the three rows (the block of
    // 320 x 320 sits at the top of the 400-high rect).
    grid->set_startCorner(GridLayoutGroup::Corner::LowerRight);
    Rebuild(gridObject);
    std::vector<Placement> mirrored;
    for (const Placement& p : fromUpperLeft)
        mirrored.push_back({220 - p.left, 220 - p.top, 100, 100});
    EXPECT_THAT(Placements(gridObject), ElementsAreArray(mirrored));

    // A vertical start axis fills columns first.
    grid->set_startCorner(GridLayoutGroup::Corner::UpperLeft);
    grid->set_startAxis(GridLayoutGroup::Axis::Vertical);
    Rebuild(gridObject);
    EXPECT_EQ(Placements(gridObject)[1], (Placement{0, 110, 100, 100}));
    EXPECT_EQ(Placements(gridObject)[3], (Placement{110, 0, 100, 100}));

    // A fixed column count of 0 is raised to 1.
    grid->set_constraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->set_constraintCount(0);
    EXPECT_EQ(grid->get_constraintCount(), 1);
    Rebuild(gridObject);
    EXPECT_EQ(grid->get_preferredWidth(), 100);
    EXPECT_EQ(grid->get_preferredHeight(), 760) << "seven rows";
}

TEST_F(LayoutGroupTest, AGridWithAFixedCountOutOfRangeStillGivesEveryLineACell)
{
    using Constraint = GridLayoutGroup::Constraint;
    const struct
    {
        Constraint constraint;
        int32_t storedCount;
        GridLayoutGroup::Axis startAxis;
        int children;
        std::vector<Placement> placements;
    } cases[] = {
        // A stored count of 0 never went through the writer: one column.
        {Constraint::FixedColumnCount,
         0,
         GridLayoutGroup::Axis::Horizontal,
         3,
         {{0, 0, 100, 100}, {0, 100, 100, 100}, {0, 200, 100, 100}}},
        {Constraint::FixedRowCount,
         0,
         GridLayoutGroup::Axis::Vertical,
         2,
         {{0, 0, 100, 100}, {100, 0, 100, 100}}},
        // ceil(1 / 2000 - 0.001) is 0 lines the other way; the child still gets the first cell.
        {Constraint::FixedRowCount, 2000, GridLayoutGroup::Axis::Horizontal, 1, {{0, 0, 100, 100}}},
        {Constraint::FixedColumnCount, 2000, GridLayoutGroup::Axis::Vertical, 1, {{0, 0, 100, 100}}},
        {Constraint::FixedRowCount, 3, GridLayoutGroup::Axis::Horizontal, 0, {}},
    };
    for (const auto& c : cases)
    {
        api::GameObject* gridObject = Root("grid", 300, 300);
        auto* grid = Add<GridLayoutGroup>(gridObject, "GridLayoutGroup");
        grid->set_constraint(c.constraint);
        grid->set_startAxis(c.startAxis);
        grid->m_ConstraintCount = c.storedCount;
        for (int i = 0; i < c.children; ++i)
            NewRect("cell", gridObject);
        Rebuild(gridObject);
        EXPECT_THAT(Placements(gridObject), ElementsAreArray(c.placements))
            << "constraint " << static_cast<int>(c.constraint) << ", count " << c.storedCount;
    }
}

TEST_F(LayoutGroupTest, SettersMarkOnlyOnChangeAndOnlyRootGroupsFollowTheirOwnSize)
{
    api::GameObject* outer = Root("outer", 100, 100);
    auto* outerGroup = Add<VerticalLayoutGroup>(outer, "VerticalLayoutGroup");
    api::GameObject* inner = NewRect("inner", outer);
    auto* innerGroup = Add<HorizontalLayoutGroup>(inner, "HorizontalLayoutGroup");
    RunCanvasHook();
    ASSERT_EQ(QueuedLayoutRebuilds(), 0);

    innerGroup->set_spacing(0);
    innerGroup->set_childAlignment(api::TextAnchor::UpperLeft);
    innerGroup->set_padding(innerGroup->get_padding());
    EXPECT_EQ(QueuedLayoutRebuilds(), 0) << "no change marks nothing";
    innerGroup->set_spacing(3);
    EXPECT_EQ(QueuedLayoutRebuilds(), 1) << "the change queues the outer root";
    RunCanvasHook();

    EXPECT_TRUE(outerGroup->get_isRootLayoutGroup());
    EXPECT_FALSE(innerGroup->get_isRootLayoutGroup());
    innerGroup->OnRectTransformDimensionsChange();
    EXPECT_EQ(QueuedLayoutRebuilds(), 0) << "a nested group is rebuilt through its root";
    outerGroup->set_enabled(false);
    RunCanvasHook();
    EXPECT_FALSE(innerGroup->get_isRootLayoutGroup()) << "a disabled group above still counts";
    outerGroup->set_enabled(true);
    RunCanvasHook();
    outerGroup->OnRectTransformDimensionsChange();
    EXPECT_EQ(QueuedLayoutRebuilds(), 1);

    // A new child marks the group.
    RunCanvasHook();
    NewRect("late", outer);
    EXPECT_EQ(QueuedLayoutRebuilds(), 1) << "the engine's children-changed message";
}

TEST_F(LayoutGroupTest, AGroupWrittenAndLoadedKeepsItsPaddingAndSettings)
{
    InstallGUIScriptValueTypes();
    auto* stored = Add<VerticalLayoutGroup>(NewRect("stored"), "VerticalLayoutGroup");
    SetPadding(stored, 4, 6, 8, 2);
    stored->set_childAlignment(api::TextAnchor::LowerCenter);
    stored->set_spacing(2.5f);
    stored->set_childForceExpandWidth(false);
    auto* loaded = Add<VerticalLayoutGroup>(NewRect("loaded"), "VerticalLayoutGroup");
    ReadPlain(loaded, Write(stored));
    RemoveGUIScriptValueTypes();

    api::RectOffset* padding = loaded->get_padding();
    ASSERT_NE(padding, nullptr);
    EXPECT_NE(padding, stored->get_padding()) << "a padding of its own";
    EXPECT_EQ(padding->get_left(), 4);
    EXPECT_EQ(padding->get_right(), 6);
    EXPECT_EQ(padding->get_top(), 8);
    EXPECT_EQ(padding->get_bottom(), 2);
    EXPECT_EQ(loaded->get_childAlignment(), api::TextAnchor::LowerCenter);
    EXPECT_EQ(loaded->get_spacing(), 2.5f);
    EXPECT_FALSE(loaded->get_childForceExpandWidth());
    EXPECT_TRUE(loaded->get_childForceExpandHeight());
}

TEST_F(LayoutGroupTest, AnAspectRatioFitterFitsItsRectAtOnce)
{
    using Mode = UIPackage::AspectRatioFitter::AspectMode;
    const struct
    {
        Mode mode;
        float ratio;
        float width;
        float height;
    } cases[] = {
        {Mode::FitInParent, 2, 200, 100},
        {Mode::EnvelopeParent, 2, 300, 150},
        {Mode::HeightControlsWidth, 0.5f, 25, 50},
        {Mode::WidthControlsHeight, 4, 40, 10},
        {Mode::None, 2, 40, 50},
        {Mode::FitInParent, 0, 40, 50},
        {Mode::WidthControlsHeight, -1, 40, 50},
    };
    for (const auto& c : cases)
    {
        api::GameObject* parent = Root("parent", 300, 100);
        api::GameObject* child = NewRect("child", parent);
        RectOf(child)->set_sizeDelta(api::Vector2{40, 50});
        auto* fitter = Add<UIPackage::AspectRatioFitter>(child, "AspectRatioFitter");
        EXPECT_EQ(fitter->get_aspectRatio(), 1);
        fitter->set_aspectRatio(c.ratio);
        fitter->set_aspectMode(c.mode);
        const api::Rect rect = RectOf(child)->get_rect();
        EXPECT_EQ(rect.width, c.width) << static_cast<int>(c.mode) << " at ratio " << c.ratio;
        EXPECT_EQ(rect.height, c.height) << static_cast<int>(c.mode) << " at ratio " << c.ratio;
        if (c.mode == Mode::FitInParent && c.ratio > 0)
        {
            EXPECT_EQ(RectOf(child)->get_anchoredPosition().x, 0) << "centred in the parent";
        }
    }

    // Height controls width on a 100-unit-high rect.
    api::GameObject* rect = Root("rect", 10, 100);
    auto* fitter = Add<UIPackage::AspectRatioFitter>(rect, "AspectRatioFitter");
    fitter->set_aspectRatio(0.5f);
    fitter->set_aspectMode(Mode::HeightControlsWidth);
    EXPECT_EQ(RectOf(rect)->get_rect().width, 50);
}

TEST_F(LayoutGroupTest, AContentSizeFitterTakesTheSizesItsElementsReport)
{
    api::GameObject* parent = Root("parent", 300, 100);
    api::GameObject* label = NewRect("label", parent);
    RectOf(label)->set_sizeDelta(api::Vector2{7, 9});
    auto* element = Add<LayoutElement>(label, "LayoutElement");
    element->set_minWidth(20);
    element->set_preferredWidth(60);
    element->set_preferredHeight(30);
    auto* fitter = Add<UIPackage::ContentSizeFitter>(label, "ContentSizeFitter");

    Rebuild(label);
    EXPECT_EQ(RectOf(label)->get_rect().width, 7) << "both unconstrained leave the rect alone";
    EXPECT_EQ(RectOf(label)->get_rect().height, 9);

    using Fit = UIPackage::ContentSizeFitter::FitMode;
    fitter->set_horizontalFit(Fit::MinSize);
    fitter->set_verticalFit(Fit::PreferredSize);
    EXPECT_EQ(QueuedLayoutRebuilds(), 1);
    RunCanvasHook();
    EXPECT_EQ(RectOf(label)->get_rect().width, 20);
    EXPECT_EQ(RectOf(label)->get_rect().height, 30);

    // Stretched anchors keep their stretch: the size delta gives the size under the parent.
    RectOf(label)->set_anchorMin(api::Vector2{0, 0});
    RectOf(label)->set_anchorMax(api::Vector2{1, 1});
    fitter->set_horizontalFit(Fit::PreferredSize);
    RunCanvasHook();
    EXPECT_EQ(RectOf(label)->get_sizeDelta().x, 60 - 300);
    EXPECT_EQ(RectOf(label)->get_rect().width, 60);
}

TEST_F(LayoutGroupTest, ALayoutElementOverridesWhatItsParentGroupSees)
{
    const std::pair<float, float> cases[] = {{80, 80}, {-1, 200}};
    for (auto [preferredWidth, seen] : cases)
    {
        api::GameObject* row = Root("row", 500, 20);
        auto* group = Add<HorizontalLayoutGroup>(row, "HorizontalLayoutGroup");
        api::GameObject* label = NewRect("label", row);
        auto* own = Add<SizeElement>(label, "SizeElement");
        own->preferredWidth = 200;
        Add<LayoutElement>(label, "LayoutElement")->set_preferredWidth(preferredWidth);
        Rebuild(row);
        EXPECT_EQ(group->get_preferredWidth(), seen)
            << "layout element of preferred width " << preferredWidth;
    }
}
TEST_F(LayoutGroupTest, EveryEnabledLayoutElementOfAChildCountsHoweverManyItHas)
{
    // A few elements, and more than a search keeps on the stack; the last one, the highest, is disabled.
    for (int32_t elements : {3, 10})
    {
        api::GameObject* column = Root("column", 100, 400);
        Add<VerticalLayoutGroup>(column, "VerticalLayoutGroup")->set_childForceExpandHeight(false);
        api::GameObject* child = NewRect("child", column);
        for (int32_t i = 1; i <= elements; ++i)
        {
            auto* element = Add<LayoutElement>(child, "LayoutElement");
            element->set_preferredHeight(i == elements ? 300.0f : 10.0f * static_cast<float>(i));
            element->set_enabled(i != elements);
        }
        Rebuild(column);
        EXPECT_EQ(PlacementOf(RectOf(child)).height, 10.0f * static_cast<float>(elements - 1))
            << elements << " layout elements";
    }
}
} // namespace
