// The layout rebuild of a vertical group against plain loops writing the same rects, run by hand:
// build/ui_package/oxlen_ui_layout_bench. A 400-wide root with a vertical layout group over 1,000, 4,000 and
// 16,000 children, each with a layout element (preferred height 20, flexible width 1); the engine side is
// LayoutRebuilder.ForceRebuildLayoutImmediate of the root. The peer loop reads each child's preferred height
// and flexible width from its layout element and places the child with SetInsetAndSizeFromParentEdge on both
// axes, stacking the rows as the group does; the loop beside it writes the same rects without reading the
// elements (the row height known); a plain loop over the same rectangles computes them from the sizes into
// an array without any engine call. 300,000 child placements a run, alternated in one process over five runs;
// prints the medians with their spread, the ratios and the script-heap bytes the engine's rebuilds allocated.
#include "Platform/script_runtime/GarbageCollector.h"
#include "Runtime/foundation/bench/BenchmarkFigures.h"
#include "support/RebuildFixture.h"
#include "ui_package/layout/LayoutElement.h"
#include "ui_package/layout/LayoutGroup.h"
#include "ui_package/layout/LayoutRebuilder.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;

constexpr float kWidth = 400.0f;
constexpr float kRowHeight = 20.0f;
constexpr int kPlacementsPerRun = 300000;
constexpr int kRuns = 5;

class LayoutRebuildBench : public RebuildTest
{
protected:
    void MakeColumn(int childCount)
    {
        api::GameObject* column = NewRect("Column");
        root = RectOf(column);
        root->set_sizeDelta(api::Vector2{kWidth, kRowHeight * static_cast<float>(childCount)});
        Add<UIPackage::VerticalLayoutGroup>(column, "VerticalLayoutGroup");
        for (int i = 0; i < childCount; ++i)
        {
            api::GameObject* row = NewRect("Row", column);
            auto* element = Add<UIPackage::LayoutElement>(row, "LayoutElement");
            element->set_preferredHeight(kRowHeight);
            element->set_flexibleWidth(1.0f);
            children.push_back(RectOf(row));
            elements.push_back(element);
            preferredHeights.push_back(kRowHeight);
            flexibleWidths.push_back(1.0f);
        }
        plainRects.resize(children.size());
        rebuildsPerRun = kPlacementsPerRun / childCount;
        RunCanvasHook();
    }

    void EngineRun()
    {
        for (int i = 0; i < rebuildsPerRun; ++i)
            UIPackage::LayoutRebuilder::ForceRebuildLayoutImmediate(root);
    }

    // Each row as wide as the column when its element is flexible, as high as its element prefers, below
    // the rows before it.
    void PeerRun()
    {
        for (int i = 0; i < rebuildsPerRun; ++i)
        {
            float top = 0.0f;
            for (size_t index = 0; index < children.size(); ++index)
            {
                api::RectTransform* child = children[index];
                UIPackage::LayoutElement* element = elements[index];
                const float height = element->get_preferredHeight();
                child->SetInsetAndSizeFromParentEdge(api::RectTransform::Edge::Left, 0.0f,
                                                     element->get_flexibleWidth() > 0.0f ? kWidth : 0.0f);
                child->SetInsetAndSizeFromParentEdge(api::RectTransform::Edge::Top, top, height);
                top += height;
            }
        }
    }

    // The same rects with the row height known: no element read.
    void RectsOnlyRun()
    {
        for (int i = 0; i < rebuildsPerRun; ++i)
            for (size_t index = 0; index < children.size(); ++index)
            {
                api::RectTransform* child = children[index];
                child->SetInsetAndSizeFromParentEdge(api::RectTransform::Edge::Left, 0.0f, kWidth);
                child->SetInsetAndSizeFromParentEdge(api::RectTransform::Edge::Top,
                                                     kRowHeight * static_cast<float>(index), kRowHeight);
            }
    }

    // The rows stacked from the top, each as wide as the column (its flexible width fills it) and as high as
    // its preferred height.
    void PlainRun()
    {
        for (int i = 0; i < rebuildsPerRun; ++i)
        {
            float top = 0.0f;
            for (size_t index = 0; index < preferredHeights.size(); ++index)
            {
                const float width = flexibleWidths[index] > 0.0f ? kWidth : 0.0f;
                plainRects[index] = {0.0f, top, width, preferredHeights[index]};
                top += preferredHeights[index];
            }
            asm volatile("" : : "r"(plainRects.data()) : "memory");
        }
    }

    // Every child where the peer puts it: (left inset, top inset, width, height) from its anchors.
    bool ChildrenInPlace()
    {
        for (size_t index = 0; index < children.size(); ++index)
        {
            api::RectTransform* child = children[index];
            const api::Rect rect = child->get_rect();
            const api::Vector2 position = child->get_anchoredPosition();
            const api::Vector2 pivot = child->get_pivot();
            const float left = position.x - rect.width * pivot.x;
            const float top = -position.y - rect.height * (1.0f - pivot.y);
            if (left != 0.0f || top != kRowHeight * static_cast<float>(index) || rect.width != kWidth ||
                rect.height != kRowHeight)
                return false;
        }
        return true;
    }

    // Left inset, top inset, width and height.
    struct PlainRect
    {
        float left;
        float top;
        float width;
        float height;
    };

    // Measures the rebuild of a column of that many children against the three loops and prints the
    // figures.
    void MeasureAt(int childCount);

    api::RectTransform* root = nullptr;
    int rebuildsPerRun = 0;
    std::vector<api::RectTransform*> children;
    std::vector<UIPackage::LayoutElement*> elements;
    std::vector<float> preferredHeights;
    std::vector<float> flexibleWidths;
    std::vector<PlainRect> plainRects;
};

void LayoutRebuildBench::MeasureAt(int childCount)
{
    MakeColumn(childCount);
    EngineRun();
    ASSERT_TRUE(ChildrenInPlace()) << "the group places the children where the peer does";
    size_t managedBytes = 0;
    const std::vector<std::vector<double>> figures = bench_figures::Alternate(
        kRuns, {[&]
                {
                    const size_t bytesBefore = GC_get_total_bytes();
                    const double seconds = bench_figures::SecondsOf([&] { EngineRun(); });
                    managedBytes = GC_get_total_bytes() - bytesBefore;
                    return seconds / rebuildsPerRun;
                },
                [&] { return bench_figures::SecondsOf([&] { PeerRun(); }) / rebuildsPerRun; },
                [&] { return bench_figures::SecondsOf([&] { RectsOnlyRun(); }) / rebuildsPerRun; },
                [&] { return bench_figures::SecondsOf([&] { PlainRun(); }) / rebuildsPerRun; }});
    const std::string size = std::to_string(childCount) + " children";
    // The rebuild within 3x of each loop.
    bench_figures::PrintRatioFigure("layout rebuild of " + size +
                                        ", ForceRebuildLayoutImmediate / plain loop",
                                    figures[0], figures[1], 1e3, " ms", 3.0);
    bench_figures::PrintRatioFigure("layout rebuild of " + size +
                                        ", ForceRebuildLayoutImmediate / plain loop without element reads",
                                    figures[0], figures[2], 1e3, " ms", 3.0);
    bench_figures::PrintRatioFigure("layout rebuild of " + size +
                                        ", ForceRebuildLayoutImmediate / plain loop over the rects",
                                    figures[0], figures[3], 1e3, " ms", 3.0);
    std::printf("script heap %.2f bytes per rebuild (last run)\n",
                static_cast<double>(managedBytes) / rebuildsPerRun);
    EXPECT_TRUE(ChildrenInPlace());
    for (size_t index = 0; index < plainRects.size(); ++index)
        EXPECT_TRUE(plainRects[index].left == 0.0f &&
                    plainRects[index].top == kRowHeight * static_cast<float>(index) &&
                    plainRects[index].width == kWidth && plainRects[index].height == kRowHeight)
            << "the plain loop makes the group's rectangles";
    EXPECT_EQ(managedBytes, 0u);
}

TEST_F(LayoutRebuildBench, RebuildOfAThousandChildVerticalGroup)
{
    MeasureAt(1000);
}

TEST_F(LayoutRebuildBench, RebuildOfAFourThousandChildVerticalGroup)
{
    MeasureAt(4000);
}

TEST_F(LayoutRebuildBench, RebuildOfASixteenThousandChildVerticalGroup)
{
    MeasureAt(16000);
}
} // namespace
