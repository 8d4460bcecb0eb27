/*
 * Runs the mesh effects on a known quad and compares the vertices before and after. Most tests
 * call ModifyMesh by hand on a separate builder, so the fixture's graphic mainly serves as the
 * effect's owner and as the place where dirty flags appear; a full canvas pass is used to clear
 * those flags and to show that a graphic's own rebuild applies its effects. Effects change the
 * builder in place, so the original stream is always taken first.
 */
#include "script_api/meshes/Mesh.h"
#include "support/GraphicFixture.h"
#include "ui_package/core/VertexHelper.h"
#include "ui_package/effects/MeshEffects.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using ::testing::ElementsAre;
using UIPackage::Outline;
using UIPackage::PositionAsUV1;
using UIPackage::Shadow;
using UIPackage::VertexHelper;

class MeshEffectsTest : public CanvasGraphicTest
{
protected:
    void SetUp() override
    {
        CanvasGraphicTest::SetUp();
        canvas = NewCanvas("Canvas");
        graphic = NewGraphic("Graphic", canvas->get_gameObject());
    }

    // A builder holding one quad with corners at (+-50, +-20), of the vertex alpha.
    static VertexHelper* Quad(uint8_t alpha = 255)
    {
        VertexHelper* vh = VertexHelper::Make();
        // The corners run round the quad from the lower left, and the two triangles share the
        // diagonal 0 to 2. As a stream the four vertices become six: 0, 1, 2, 2, 3, 0.
        const std::pair<float, float> corners[] = {{-50, -20}, {-50, 20}, {50, 20}, {50, -20}};
        for (const auto& [x, y] : corners)
            vh->AddVert(api::Vector3{x, y, 0}, api::Color32{200, 100, 50, alpha}, api::Vector2{0, 0});
        vh->AddTriangle(0, 1, 2);
        vh->AddTriangle(2, 3, 0);
        return vh;
    }
    // Copies the stream into a vector of its own, so an earlier result stays unchanged when the
    // builder is modified later.
    static std::vector<api::UIVertex> Stream(VertexHelper* vh)
    {
        auto* stream = script_runtime::New<ScriptingList<api::UIVertex>>();
        vh->GetUIVertexStream(stream);
        std::vector<api::UIVertex> vertices;
        for (int32_t i = 0; i < stream->GetCount(); ++i)
            vertices.push_back((*stream)[i]);
        return vertices;
    }
    // Positions are cut to whole numbers, which loses nothing for the whole coordinates used here.
    // Only position and colour are covered.
    static std::string Describe(const api::UIVertex& v)
    {
        return std::to_string(static_cast<int>(v.position.x)) + "," +
               std::to_string(static_cast<int>(v.position.y)) + " rgba " + std::to_string(v.color.r) + "," +
               std::to_string(v.color.g) + "," + std::to_string(v.color.b) + "," + std::to_string(v.color.a);
    }

    api::Canvas* canvas = nullptr;
    TestGraphic* graphic = nullptr;
};

TEST_F(MeshEffectsTest, AShadowDrawsAMovedRecolouredCopyUnderTheGraphic)
{
    auto* shadow = Add<Shadow>(graphic->get_gameObject(), "Shadow");
    VertexHelper* vh = Quad();
    const std::vector<api::UIVertex> original = Stream(vh);
    shadow->ModifyMesh(vh);
    const std::vector<api::UIVertex> result = Stream(vh);
    // Six shadow vertices followed by the six originals. What comes first in the mesh is drawn
    // first, so the shadow ends up underneath.
    ASSERT_EQ(result.size(), 12u);
    for (size_t i = 0; i < 6; ++i)
    {
        api::UIVertex moved = original[i];
        // The offset is the default effect distance, one unit right and one down.
        moved.position.x += 1;
        moved.position.y -= 1;
        moved.color = {0, 0, 0, 127}; // half of 255, truncated, times the vertex's full alpha
        EXPECT_EQ(Describe(result[i]), Describe(moved)) << i;
        EXPECT_EQ(Describe(result[i + 6]), Describe(original[i])) << i + 6;
    }
}

TEST_F(MeshEffectsTest, AShadowsAlphaFollowsTheVertexAlphaOnlyWhenAsked)
{
    struct Case
    {
        uint8_t vertexAlpha;
        bool useGraphicAlpha;
        uint8_t shadowAlpha;
    } cases[] = {
        {255, true, 128},
        {100, true, 50}, // 128 x 100 / 255 = 50.19, truncated
        {100, false, 128},
    };
    auto* shadow = Add<Shadow>(graphic->get_gameObject(), "Shadow");
    // The conversion to a byte truncates, so the extra half keeps a slightly low float product
    // from ending at 127.
    shadow->set_effectColor(api::Color{1, 1, 1, 128.5f / 255.0f}); // 128 as a byte
    for (const Case& c : cases)
    {
        shadow->set_useGraphicAlpha(c.useGraphicAlpha);
        // A new quad for each case, as the previous call has already grown its builder.
        VertexHelper* vh = Quad(c.vertexAlpha);
        shadow->ModifyMesh(vh);
        const std::vector<api::UIVertex> result = Stream(vh);
        // Index 0 is the first shadow vertex and index 6 the first original one, whose alpha must
        // not change.
        EXPECT_EQ(result[0].color.a, c.shadowAlpha) << int{c.vertexAlpha} << " " << c.useGraphicAlpha;
        EXPECT_EQ(result[6].color.a, c.vertexAlpha);
    }
}

TEST_F(MeshEffectsTest, TheDistanceIsClampedAndOnlyARealChangeMarksTheGraphic)
{
    auto* shadow = Add<Shadow>(graphic->get_gameObject(), "Shadow");
    EXPECT_EQ(shadow->get_effectColor().a, 0.5f);
    EXPECT_TRUE(shadow->get_useGraphicAlpha());
    // Clears the dirty flag left by the setup; without this the checks below could not tell which
    // setter raised it.
    RebuildAndDraw({canvas});
    ASSERT_FALSE(graphic->m_VertsDirty);

    // The y value does differ as a float, by about 1e-6, so an exact comparison would mark the
    // graphic here.
    shadow->set_effectDistance(api::Vector2{1.0f, -1.0f + 1e-6f}); // equal as vectors
    EXPECT_FALSE(graphic->m_VertsDirty);
    // Each axis is limited to 600 either way and keeps its sign: 1000 becomes 600, -2000 becomes
    // -600.
    shadow->set_effectDistance(api::Vector2{1000.0f, -2000.0f});
    EXPECT_EQ(shadow->get_effectDistance().x, 600.0f);
    EXPECT_EQ(shadow->get_effectDistance().y, -600.0f);
    EXPECT_TRUE(graphic->m_VertsDirty);

    RebuildAndDraw({canvas});
    shadow->set_enabled(false);
    EXPECT_TRUE(graphic->m_VertsDirty) << "switching the effect off redraws the graphic";
    VertexHelper* vh = Quad();
    shadow->ModifyMesh(vh);
    // Four vertices, not six: the builder was not even expanded into a triangle stream.
    EXPECT_EQ(vh->get_currentVertCount(), 4) << "a disabled shadow leaves the mesh alone";
}

TEST_F(MeshEffectsTest, AnOutlineDrawsFourDiagonalCopiesThenTheGraphic)
{
    auto* outline = Add<Outline>(graphic->get_gameObject(), "Outline");
    outline->set_effectDistance(api::Vector2{2.0f, 3.0f});
    VertexHelper* vh = Quad();
    const std::vector<api::UIVertex> original = Stream(vh);
    outline->ModifyMesh(vh);
    const std::vector<api::UIVertex> result = Stream(vh);
    // Four copies and the graphic, each of six stream vertices: 5 x 6 = 30.
    ASSERT_EQ(result.size(), 30u);
    // Listed in drawing order. The zero offset comes last because the graphic itself lies on top,
    // which the red value confirms: 0 in the copies, 200 in the graphic.
    const std::pair<float, float> offsets[] = {{2, 3}, {2, -3}, {-2, 3}, {-2, -3}, {0, 0}};
    for (size_t copy = 0; copy < 5; ++copy)
        for (size_t i = 0; i < 6; ++i)
        {
            const api::UIVertex& vertex = result[copy * 6 + i];
            EXPECT_EQ(vertex.position.x, original[i].position.x + offsets[copy].first) << copy * 6 + i;
            EXPECT_EQ(vertex.position.y, original[i].position.y + offsets[copy].second) << copy * 6 + i;
            EXPECT_EQ(vertex.color.r, copy < 4 ? 0 : 200) << copy * 6 + i;
        }
}

TEST_F(MeshEffectsTest, PositionAsUV1CopiesEveryPositionEvenWhenDisabled)
{
    auto* effect = Add<PositionAsUV1>(graphic->get_gameObject(), "PositionAsUV1");
    // Unlike the shadow, this effect does not check whether it is enabled, so the copy is expected
    // all the same.
    effect->set_enabled(false);
    VertexHelper* vh = Quad();
    effect->ModifyMesh(vh);
    std::vector<std::pair<float, float>> uv1;
    // Read per builder vertex, so the four corners appear in the order in which Quad added them.
    for (int32_t i = 0; i < vh->get_currentVertCount(); ++i)
        uv1.emplace_back((*vh->m_Uv1)[i].x, (*vh->m_Uv1)[i].y);
    EXPECT_THAT(uv1, ElementsAre(std::pair{-50.0f, -20.0f}, std::pair{-50.0f, 20.0f}, std::pair{50.0f, 20.0f},
                                 std::pair{50.0f, -20.0f}));
}

TEST_F(MeshEffectsTest, TheMeshFormRunsTheEffectThroughABuilderAndTheGraphicsRebuildCallsIt)
{
    auto* shadow = Add<Shadow>(graphic->get_gameObject(), "Shadow");
    auto* mesh = static_cast<api::Mesh*>(ScriptingObjectNew(script_runtime::ClassOf<api::Mesh>()));
    // Allocation and construction are separate steps here, and both come before the mesh is
    // filled.
    mesh->Construct();
    Quad()->FillMesh(mesh);
    shadow->ModifyMesh(mesh);
    // The quad's four vertices are expanded to six and then doubled by the shadow.
    EXPECT_EQ(mesh->get_vertices()->length, 12u);

    RebuildAndDraw({canvas});
    EXPECT_EQ(graphic->get_workerMesh()->get_vertices()->length, 12u) << "the graphic's quad and its shadow";
}
} // namespace
