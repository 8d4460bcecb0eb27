/*
 * Checks how a graphic marks itself dirty, queues for rebuild, fills its mesh, answers raycasts,
 * fades, and registers with its canvas. Marking puts the graphic in the rebuild queue of the
 * CanvasUpdateRegistry instance, and RebuildAndDraw works the queue off and clears the flags.
 * Listeners, filters and material swappers write their labels to the shared g_GraphicTrace, which
 * shows who was called and in what order. Tests with several phases clear the trace between them,
 * since it only grows.
 */
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "script_api/canvas/RectTransformUtility.h"
#include "script_api/materials/Materials.h"
#include "support/GraphicFixture.h"
#include "ui_package/core/VertexHelper.h"

#include <gmock/gmock.h>

#include <utility>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::IsEmpty;
using UIPackage::CanvasUpdateRegistry;
using UIPackage::GraphicRegistry;
using UIPackage::VertexHelper;

class GraphicTest : public CanvasGraphicTest
{
protected:
    static UIPackage::IndexedSet* GraphicQueue()
    {
        return CanvasUpdateRegistry::get_instance()->m_GraphicRebuildQueue;
    }

    // A canvas group read from its stored form (blocking raycasts or not, ignoring its parents or not).
    static void AddGroup(api::GameObject* gameObject, bool blocksRaycasts, bool ignoreParentGroups)
    {
        // The bytes carry no field names, so their order, widths and Align calls must match the
        // order in which CanvasGroup reads them; a flag moved by one place would be taken for a
        // different field.
        StreamBytes stored(false);
        stored.Add<int32_t>(0).Add<int64_t>(0).Add<uint8_t>(1).Align();
        stored.Add<float>(1.0f).Add<uint8_t>(1).Add<uint8_t>(blocksRaycasts ? 1 : 0);
        stored.Add<uint8_t>(ignoreParentGroups ? 1 : 0).Align();
        CanvasGroup* group = Produce<CanvasGroup>();
        ReadFromBytes<StreamReadTransfer>(*group, stored.Bytes());
        // Added after the read, so the group already has its flags when it joins the object.
        Native(gameObject)->AddComponentInternal(group);
    }
    static TracingFilter* AddFilter(api::GameObject* gameObject, const char* label)
    {
        auto* filter = Add<TracingFilter>(gameObject, "TracingFilter");
        filter->label = script_runtime::NewStringFromUtf8(label);
        return filter;
    }
    // Binds the parameterless Ping of a new DirtyListener. Delegates compare by target and method,
    // so a second call with the same label gives a delegate that does not match the first; keep
    // the returned one to unregister it later.
    static api::Events::OxlenAction* Listener(const char* label)
    {
        auto* listener = script_runtime::New<DirtyListener>();
        listener->label = script_runtime::NewStringFromUtf8(label);
        return static_cast<api::Events::OxlenAction*>(api::Delegate::Create(
            script_runtime::ClassOf<api::Events::OxlenAction>(), listener,
            ScriptingClassFindMethod(script_runtime::ClassOf<DirtyListener>(), "Ping", 0)));
    }
    static api::Material* NewMaterial(const char* name)
    {
        Material* material = Produce<Material>();
        material->SetName(name);
        return HandleOf<api::Material>(material);
    }
};

TEST_F(GraphicTest, OnlyARealColourChangeOfAnActiveGraphicQueuesOneRebuild)
{
    api::Canvas* canvas = NewCanvas("Canvas");
    TestGraphic* graphic = NewGraphic("Graphic", canvas->get_gameObject());
    EXPECT_TRUE(GraphicQueue()->Contains(graphic)) << "enabling marks everything dirty";
    RebuildAndDraw({canvas});
    ASSERT_EQ(GraphicQueue()->get_Count(), 0);
    EXPECT_FALSE(graphic->m_VertsDirty);
    EXPECT_FALSE(graphic->m_MaterialDirty);

    // White is the colour a new graphic already has, so this assignment changes nothing and must
    // not queue.
    graphic->set_color(api::Color{1.0f, 1.0f, 1.0f, 1.0f});
    EXPECT_EQ(GraphicQueue()->get_Count(), 0);
    EXPECT_FALSE(graphic->m_VertsDirty);
    graphic->set_color(api::Color{1.0f, 0.0f, 0.0f, 1.0f});
    // The graphic is already queued by the colour change; the queue is a set, so marking it again
    // leaves the count at 1.
    graphic->SetVerticesDirty();
    EXPECT_EQ(GraphicQueue()->get_Count(), 1);
    EXPECT_TRUE(graphic->m_VertsDirty);
    RebuildAndDraw({canvas});

    // An inactive graphic neither queues nor sets its flag.
    graphic->get_gameObject()->SetActive(false);
    // The queue was emptied by the rebuild above, so a count of 0 afterwards shows that these
    // direct calls added nothing.
    graphic->SetVerticesDirty();
    graphic->SetMaterialDirty();
    EXPECT_EQ(GraphicQueue()->get_Count(), 0);
    EXPECT_FALSE(graphic->m_VertsDirty);
    EXPECT_FALSE(graphic->m_MaterialDirty);
}

TEST_F(GraphicTest, DirtyCallbacksRunAfterTheirMarkingWhileTheGraphicIsActive)
{
    api::Canvas* canvas = NewCanvas("Canvas");
    TestGraphic* graphic = NewGraphic("Graphic", canvas->get_gameObject());
    api::Events::OxlenAction* layout = Listener("layout");
    api::Events::OxlenAction* vertices = Listener("vertices");
    // Registered after NewGraphic, so the marking done on enabling is not traced and the first
    // trace holds only the SetAllDirty call.
    graphic->RegisterDirtyLayoutCallback(layout);
    graphic->RegisterDirtyVerticesCallback(vertices);
    graphic->RegisterDirtyMaterialCallback(Listener("material"));
    graphic->SetAllDirty();
    EXPECT_THAT(g_GraphicTrace, ElementsAre("layout", "vertices", "material"));

    g_GraphicTrace.clear();
    graphic->UnregisterDirtyVerticesCallback(vertices);
    // The vertices delegate was never in the layout list; the layout listener has to survive this.
    graphic->UnregisterDirtyLayoutCallback(vertices);
    graphic->SetAllDirty();
    EXPECT_THAT(g_GraphicTrace, ElementsAre("layout", "material"))
        << "removing one that is not there changes nothing";

    g_GraphicTrace.clear();
    // The trace is cleared before disabling, so the empty result covers both the disabling itself
    // and the SetAllDirty after it.
    graphic->set_enabled(false);
    graphic->SetAllDirty();
    EXPECT_THAT(g_GraphicTrace, IsEmpty());
}

TEST_F(GraphicTest, ACulledRendererSkipsTheRebuildAndKeepsTheFlags)
{
    api::Canvas* canvas = NewCanvas("Canvas");
    TestGraphic* graphic = NewGraphic("Graphic", canvas->get_gameObject());
    graphic->get_canvasRenderer()->set_cull(true);
    RebuildAndDraw({canvas});
    EXPECT_TRUE(graphic->m_VertsDirty);
    EXPECT_TRUE(graphic->m_MaterialDirty);

    graphic->get_canvasRenderer()->set_cull(false);
    // Only the vertices are marked again. The material flag is still set from the skipped rebuild,
    // and its being cleared below shows that the kept flag was acted on.
    graphic->SetVerticesDirty();
    RebuildAndDraw({canvas});
    EXPECT_FALSE(graphic->m_VertsDirty);
    EXPECT_FALSE(graphic->m_MaterialDirty);
}

TEST_F(GraphicTest, TheDefaultFillIsOneQuadOfTheRectSnappedOnAPixelPerfectCanvas)
{
    api::Canvas* canvas = NewCanvas("Canvas");
    TestGraphic* graphic = NewGraphic("Graphic", canvas->get_gameObject(), 100.0f, 50.0f);
    // With the pivot in the lower-left corner the rect runs from (0, 0) to (100, 50); a centred
    // pivot would give -50 to 50 and -25 to 25.
    graphic->get_rectTransform()->set_pivot(api::Vector2{0.0f, 0.0f});
    VertexHelper* helper = VertexHelper::Make();
    // Reads the helper when called, so the same lambda serves both fills.
    auto positions = [&]
    {
        std::vector<std::pair<float, float>> points;
        for (int32_t i = 0; i < helper->m_Positions->GetCount(); ++i)
            points.emplace_back((*helper->m_Positions)[i].x, (*helper->m_Positions)[i].y);
        return points;
    };
    graphic->OnPopulateMesh(helper);
    EXPECT_THAT(positions(), ElementsAre(std::pair{0.0f, 0.0f}, std::pair{0.0f, 50.0f},
                                         std::pair{100.0f, 50.0f}, std::pair{100.0f, 0.0f}));
    std::vector<std::pair<float, float>> uvs;
    for (int32_t i = 0; i < helper->m_Uv0->GetCount(); ++i)
        uvs.emplace_back((*helper->m_Uv0)[i].x, (*helper->m_Uv0)[i].y);
    EXPECT_THAT(uvs, ElementsAre(std::pair{0.0f, 0.0f}, std::pair{0.0f, 1.0f}, std::pair{1.0f, 1.0f},
                                 std::pair{1.0f, 0.0f}));
    // The list's backing array can be longer than the list, so the copy stops at GetCount. The two
    // triangles share the diagonal from corner 0 to corner 2.
    std::vector<int32_t> indices(helper->m_Indices->items->Elements(),
                                 helper->m_Indices->items->Elements() + helper->m_Indices->GetCount());
    EXPECT_THAT(indices, ElementsAre(0, 1, 2, 2, 3, 0));

    // Off the pixel grid, a pixel-perfect canvas fills the rect the utility snaps.
    graphic->get_rectTransform()->set_anchoredPosition(api::Vector2{0.3f, 0.6f});
    canvas->set_pixelPerfect(true);
    const api::Rect snapped =
        api::RectTransformUtility::PixelAdjustRect(graphic->get_rectTransform(), canvas);
    // If snapping left x where it was, the unsnapped rect could pass the check below as well.
    ASSERT_NE(snapped.x, graphic->get_rectTransform()->get_rect().x);
    // Fills the same helper a second time; exactly four positions are expected, so the earlier
    // quad must be gone.
    graphic->OnPopulateMesh(helper);
    EXPECT_THAT(positions(),
                ElementsAre(std::pair{snapped.x, snapped.y}, std::pair{snapped.x, snapped.y + snapped.height},
                            std::pair{snapped.x + snapped.width, snapped.y + snapped.height},
                            std::pair{snapped.x + snapped.width, snapped.y}));
}

// The walk goes from the graphic upwards. The parent's group lets raycasts through and ignores its
// parents, so the grandparent's group, which blocks none and would refuse, is passed over. The
// filter on that same grandparent is not a group and is still asked, giving "own" and then
// "grandparent mask".
TEST_F(GraphicTest, TheFilterWalkSkipsGroupsAboveAnIgnoringGroupButAsksEveryOtherFilter)
{
    api::Canvas* canvas = NewCanvas("Canvas");
    api::GameObject* grandparent = NewRect("Grandparent", canvas->get_gameObject());
    AddGroup(grandparent, false, false);
    TracingFilter* mask = AddFilter(grandparent, "grandparent mask");
    api::GameObject* parent = NewRect("Parent", grandparent);
    AddGroup(parent, true, true);
    TestGraphic* graphic = NewGraphic("Graphic", parent);
    AddFilter(graphic->get_gameObject(), "own");

    EXPECT_TRUE(graphic->Raycast(api::Vector2{400.0f, 300.0f}, nullptr)) << "the refusing group is not asked";
    EXPECT_THAT(g_GraphicTrace, ElementsAre("own", "grandparent mask"));
    g_GraphicTrace.clear();
    // The own filter still accepts, so the refusal comes from the grandparent's mask alone and has
    // to reach the result.
    mask->refuses = true;
    EXPECT_FALSE(graphic->Raycast(api::Vector2{400.0f, 300.0f}, nullptr));
    EXPECT_THAT(g_GraphicTrace, ElementsAre("own", "grandparent mask"));

    g_GraphicTrace.clear();
    // A disabled graphic refuses before any filter is asked, hence the empty trace.
    graphic->set_enabled(false);
    EXPECT_FALSE(graphic->Raycast(api::Vector2{400.0f, 300.0f}, nullptr));
    EXPECT_THAT(g_GraphicTrace, IsEmpty());
}

TEST_F(GraphicTest, CrossFadesChangeOnlyTheRenderersColourAndNotToTheColourItHas)
{
    api::Canvas* canvas = NewCanvas("Canvas");
    TestGraphic* graphic = NewGraphic("Graphic", canvas->get_gameObject());
    api::CanvasRenderer* renderer = graphic->get_canvasRenderer();
    renderer->SetColor(api::Color{0.2f, 0.4f, 0.6f, 1.0f});

    graphic->CrossFadeColor(api::Color{0.2f, 0.4f, 0.6f, 1.0f}, 0.25f, false, true);
    EXPECT_EQ(graphic->m_ColorTweenRunner->m_Tween, nullptr) << "fading to the current colour starts nothing";

    // Alpha falls from 1 to 0 over 0.25 s, so 0.5 after this frame means the frame advanced the
    // fade by 0.125 s. Red, green and blue must keep the renderer's values, not the graphic's
    // white.
    InFrame([&] { graphic->CrossFadeAlpha(0.0f, 0.25f, false); });
    api::Color halfway = renderer->GetColor();
    EXPECT_THAT((std::vector<float>{halfway.r, halfway.g, halfway.b, halfway.a}),
                ElementsAre(FloatEq(0.2f), FloatEq(0.4f), FloatEq(0.6f), FloatEq(0.5f)));
    // Runs the fade to its end. The last alpha is compared exactly, so the fade has to land on 0
    // and not merely near it.
    frames->Run();
    api::Color faded = renderer->GetColor();
    EXPECT_THAT((std::vector<float>{faded.r, faded.g, faded.b, faded.a}),
                ElementsAre(FloatEq(0.2f), FloatEq(0.4f), FloatEq(0.6f), 0.0f));
    EXPECT_EQ(graphic->get_color().a, 1.0f) << "the graphic's own colour stays";
}

TEST_F(GraphicTest, MovingAGraphicToAnotherCanvasMovesItsRegistryEntry)
{
    api::Canvas* first = NewCanvas("First");
    api::Canvas* second = NewCanvas("Second");
    TestGraphic* graphic = NewGraphic("Graphic", first->get_gameObject());
    EXPECT_EQ(graphic->get_canvas(), first);
    // Kept to compare by pointer after the move, which tells the emptied set from a new one.
    UIPackage::IndexedSet* firstSet = GraphicRegistry::GetGraphicsForCanvas(first);
    EXPECT_TRUE(firstSet->Contains(graphic));

    graphic->get_transform()->SetParent(second->get_transform(), false);
    EXPECT_EQ(graphic->get_canvas(), second);
    EXPECT_TRUE(Listed(second, graphic));
    EXPECT_EQ(GraphicRegistry::GetGraphicsForCanvas(first), firstSet) << "the emptied set stays";
    EXPECT_EQ(firstSet->get_Count(), 0);
    // A canvas that never held a graphic gives an empty set, not null, so callers can read the
    // count directly.
    EXPECT_EQ(GraphicRegistry::GetGraphicsForCanvas(NewCanvas("Empty"))->get_Count(), 0);

    // Disabling removes the registry entry even though the graphic stays under the second canvas.
    graphic->set_enabled(false);
    EXPECT_FALSE(Listed(second, graphic));
}

// Each modifier receives what the one before it returned, and the trace records its label with the
// name of the incoming material. The first gets the default material and returns Tinted, the
// second gets Tinted and returns Masked, which is the final result; in the reverse order the
// result would be Tinted.
TEST_F(GraphicTest, MaterialModifiersApplyInComponentOrder)
{
    api::Canvas* canvas = NewCanvas("Canvas");
    TestGraphic* graphic = NewGraphic("Graphic", canvas->get_gameObject());
    api::Material* tinted = NewMaterial("Tinted");
    api::Material* masked = NewMaterial("Masked");
    auto* first = Add<MaterialSwapper>(graphic->get_gameObject(), "MaterialSwapper");
    first->label = script_runtime::NewStringFromUtf8("first");
    first->replacement = tinted;
    auto* second = Add<MaterialSwapper>(graphic->get_gameObject(), "MaterialSwapper");
    second->label = script_runtime::NewStringFromUtf8("second");
    second->replacement = masked;

    EXPECT_EQ(graphic->get_materialForRendering(), masked);
    EXPECT_THAT(g_GraphicTrace, ElementsAre("first:Default UI Material", "second:Tinted"));
}
} // namespace
