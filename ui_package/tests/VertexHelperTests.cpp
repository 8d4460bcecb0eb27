/*
 * The mesh builder is checked by adding vertices and triangles, reading them back singly, as a
 * stream or through a mesh, and comparing positions and indices. Index order matters throughout,
 * since a quad's four vertices become two triangles that share two corners. The builder works on
 * pooled lists, so the tests also cover its state after Dispose. The last test looks at the
 * modifier interface by reflection and then calls it on a builder.
 */
#include "Platform/script_runtime/ObsoleteAttribute.h"
#include "Platform/script_runtime/Runtime.h"
#include "script_api/meshes/Mesh.h"
#include "support/RebuildFixture.h"
#include "ui_package/core/ListPool.h"
#include "ui_package/core/VertexHelper.h"

#include <gmock/gmock.h>

#include <functional>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using ::testing::ElementsAre;
using ::testing::StartsWith;
using UIPackage::VertexHelper;

class VertexHelperTest : public RebuildTest
{
protected:
    // Allocation does not run the constructor, so Construct is called separately before the mesh
    // is used.
    static api::Mesh* NewMesh()
    {
        auto* mesh = static_cast<api::Mesh*>(ScriptingObjectNew(script_runtime::ClassOf<api::Mesh>()));
        mesh->Construct();
        return mesh;
    }
    // Normal and tangent stay those of the simple vertex. Colour and uv0 are derived from the
    // arguments so that a vertex can be recognised after a round trip: x = 3 gives a uv0.x of 0.3.
    static api::UIVertex Vertex(float x, float y, uint8_t red = 255)
    {
        api::UIVertex vertex = api::g_SimpleVertex;
        vertex.position = {x, y, 0};
        vertex.color = {red, 0, 0, 255};
        vertex.uv0 = {x / 10, y / 10};
        return vertex;
    }
    // A unit square starting at x, with its corners in the order (x, 0), (x, 1), (x + 1, 1), (x +
    // 1, 0). The expected positions and indices below depend on this order.
    static ScriptingArrayOf<api::UIVertex>* Quad(float x)
    {
        auto* quad = static_cast<ScriptingArrayOf<api::UIVertex>*>(
            script_runtime::AllocateArray(script_runtime::ClassOf<api::UIVertex>(), 4));
        (*quad)[0] = Vertex(x, 0);
        (*quad)[1] = Vertex(x, 1);
        (*quad)[2] = Vertex(x + 1, 1);
        (*quad)[3] = Vertex(x + 1, 0);
        return quad;
    }
    static std::vector<int32_t> Indices(VertexHelper* helper)
    {
        std::vector<int32_t> indices;
        for (int32_t i = 0; i < helper->m_Indices->GetCount(); ++i)
            indices.push_back((*helper->m_Indices)[i]);
        return indices;
    }
};

TEST_F(VertexHelperTest, QuadsAppendAfterTheVerticesAlreadyHeldAndStreamBackAsTriangles)
{
    VertexHelper* helper = VertexHelper::Make();
    EXPECT_EQ(helper->get_currentVertCount(), 0);
    helper->AddUIVertexQuad(Quad(0));
    helper->AddUIVertexQuad(Quad(5));
    EXPECT_EQ(helper->get_currentVertCount(), 8);
    // The second quad's indices are shifted by the four vertices already held: 0, 1, 2, 2, 3, 0
    // becomes 4, 5, 6, 6, 7, 4.
    EXPECT_THAT(Indices(helper), ElementsAre(0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4));

    helper->Clear();
    helper->AddUIVertexQuad(Quad(0));
    auto* stream = script_runtime::New<ScriptingList<api::UIVertex>>();
    // The stream is written out triangle by triangle, so four vertices become six entries, with
    // corners 2 and 0 appearing twice.
    helper->GetUIVertexStream(stream);
    std::vector<std::pair<float, float>> corners;
    for (int32_t i = 0; i < stream->GetCount(); ++i)
        corners.emplace_back((*stream)[i].position.x, (*stream)[i].position.y);
    EXPECT_THAT(corners, ElementsAre(std::pair{0.0f, 0.0f}, std::pair{0.0f, 1.0f}, std::pair{1.0f, 1.0f},
                                     std::pair{1.0f, 1.0f}, std::pair{1.0f, 0.0f}, std::pair{0.0f, 0.0f}));

    auto* shortQuad = static_cast<ScriptingArrayOf<api::UIVertex>*>(
        script_runtime::AllocateArray(script_runtime::ClassOf<api::UIVertex>(), 3));
    // An array of three has no element 3, and asking for the fourth corner raises the index
    // exception.
    EXPECT_THAT(RaisedBy([&] { helper->AddUIVertexQuad(shortQuad); }), StartsWith("System.IndexOutOfRange"));
}

TEST_F(VertexHelperTest, AStreamReplacesTheContentAndTheShortAddTakesTheDefaults)
{
    VertexHelper* helper = VertexHelper::Make();
    // Ten vertices are held beforehand, so replacing and appending give different counts: 6 after
    // the stream and not 16.
    for (int i = 0; i < 10; ++i)
        helper->AddVert({static_cast<float>(i), 0, 0}, {1, 2, 3, 4}, {0.5f, 0.25f});
    api::UIVertex first{};
    // The short AddVert takes only position, colour and uv0. The other channels are filled in: uv1
    // is zero, the normal points along -z, and the tangent has x = 1 and w = -1.
    helper->PopulateUIVertex(first, 0);
    EXPECT_EQ(first.uv1.x, 0);
    EXPECT_EQ(first.uv1.y, 0);
    EXPECT_EQ(first.normal.z, -1);
    EXPECT_EQ(first.tangent.x, 1);
    EXPECT_EQ(first.tangent.w, -1);
    EXPECT_EQ(first.color.a, 4);

    auto* stream = script_runtime::New<ScriptingList<api::UIVertex>>();
    for (int i = 0; i < 6; ++i)
        stream->Add(Vertex(static_cast<float>(i), 1, static_cast<uint8_t>(i)));
    // Unlike the quad call, this drops what the builder held. Each entry becomes a vertex of its
    // own and the indices simply count up; equal corners would not be merged.
    helper->AddUIVertexTriangleStream(stream);
    EXPECT_EQ(helper->get_currentVertCount(), 6);
    EXPECT_THAT(Indices(helper), ElementsAre(0, 1, 2, 3, 4, 5));
    api::UIVertex last{};
    helper->PopulateUIVertex(last, 5);
    EXPECT_EQ(last.position.x, 5);
    EXPECT_EQ(last.color.r, 5);

    api::UIVertex changed = Vertex(42, 43);
    helper->SetUIVertex(changed, 2);
    helper->PopulateUIVertex(last, 2);
    EXPECT_EQ(last.position.x, 42);
    // With six vertices the valid indices are 0 to 5, so 6 is the first one refused.
    EXPECT_THAT(RaisedBy([&] { helper->PopulateUIVertex(last, 6); }),
                StartsWith("System.ArgumentOutOfRange"));
}

TEST_F(VertexHelperTest, FillingAMeshCopiesEveryChannelUpToTheVertexLimit)
{
    api::Mesh* mesh = NewMesh();
    VertexHelper* helper = VertexHelper::Make();
    helper->FillMesh(mesh);
    EXPECT_EQ(mesh->get_vertices()->length, 0u) << "a fresh builder leaves the mesh empty";

    helper->AddUIVertexQuad(Quad(2));
    helper->FillMesh(mesh);
    VertexHelper* copy = script_runtime::New<VertexHelper>();
    // A second builder reads the mesh back, so the checks cover both directions of the copy.
    // Corner 2 of the quad at x = 2 lies at x = 3.
    copy->ConstructFromMesh(mesh);
    EXPECT_EQ(copy->get_currentVertCount(), 4);
    EXPECT_THAT(Indices(copy), ElementsAre(0, 1, 2, 2, 3, 0));
    api::UIVertex corner{};
    copy->PopulateUIVertex(corner, 2);
    EXPECT_EQ(corner.position.x, 3);
    EXPECT_EQ(corner.uv0.x, 0.3f);
    EXPECT_EQ(corner.color.r, 255);
    EXPECT_EQ(corner.normal.z, -1);
    EXPECT_EQ(corner.tangent.w, -1);

    helper->Clear();
    // 64999 vertices are the most a fill accepts; the one added afterwards makes 65000 and is
    // refused.
    for (int i = 0; i < 64999; ++i)
        helper->AddVert({static_cast<float>(i), 0, 0}, {0, 0, 0, 255}, {0, 0});
    helper->FillMesh(mesh);
    EXPECT_EQ(mesh->get_vertices()->length, 64999u);
    helper->AddVert({0, 0, 0}, {0, 0, 0, 255}, {0, 0});
    // The limit applies when filling and not when adding, so the builder reaches 65000 without
    // complaint and keeps them after the refusal. The mesh loses its earlier content, so a caller
    // that catches the exception must not expect the old geometry.
    EXPECT_THAT(RaisedBy([&] { helper->FillMesh(mesh); }), StartsWith("System.ArgumentException: A UI mesh"));
    EXPECT_EQ(mesh->get_vertices()->length, 0u) << "the refused fill leaves the mesh cleared";
    EXPECT_EQ(helper->get_currentVertCount(), 65000);
}

TEST_F(VertexHelperTest, DisposeGivesTheListsBackToTheirPools)
{
    VertexHelper* helper = VertexHelper::Make();
    helper->AddVert({1, 2, 3}, {0, 0, 0, 255}, {0, 0});
    // The pointer is saved first because Dispose sets the builder's list fields to null.
    ScriptingList<api::Vector4>* tangents = helper->m_Tangents;
    helper->Dispose();
    EXPECT_EQ(helper->m_Positions, nullptr);
    EXPECT_EQ(helper->m_Indices, nullptr);
    // The pool hands out the very list just returned, already emptied. A pointer kept past Dispose
    // may therefore refer to a list that another user now holds.
    ScriptingList<api::Vector4>* reused = UIPackage::ListPool<api::Vector4>::Get();
    EXPECT_EQ(reused, tangents);
    EXPECT_EQ(reused->GetCount(), 0);
    // The lists are gone, so each of these calls ends in a null reference exception; the builder
    // does not fetch new lists by itself.
    for (const std::function<void()>& use :
         std::initializer_list<std::function<void()>>{[&] { helper->Clear(); },
                                                      [&] { helper->get_currentVertCount(); },
                                                      [&] {
                                                          helper->AddVert({0, 0, 0}, {0, 0, 0, 255}, {0, 0});
                                                      },
                                                      [&] { helper->AddTriangle(0, 1, 2); }})
        EXPECT_EQ(RaisedBy(use), "System.NullReferenceException: ") << "a disposed builder is not used";
}

// The interface's members in slot order, the obsolete mesh form first; a modifier is reached through its
// builder form.
TEST_F(VertexHelperTest, AMeshModifierRewritesTheBuilderThroughItsBuilderForm)
{
    const ScriptingClass* modifier = script_runtime::ClassOf<UIPackage::IMeshModifier>();
    // The count is asserted before the slots are indexed. The order is part of the contract: slot
    // 0 takes the mesh and slot 1 the builder, both under the name ModifyMesh.
    ASSERT_EQ(modifier->methods.size(), 2u);
    ScriptingClass* obsolete = script_runtime::ClassOf<script_runtime::ScriptingObsoleteAttribute>();
    const std::vector<ScriptingClass*> forms = {script_runtime::ClassOf<api::Mesh>(),
                                                script_runtime::ClassOf<VertexHelper>()};
    for (size_t slot = 0; slot < forms.size(); ++slot)
    {
        const ScriptingMethodInfo& method = *modifier->methods[slot];
        EXPECT_EQ(method.name, "ModifyMesh");
        ASSERT_EQ(method.GetParameterCount(), 1);
        EXPECT_EQ(method.parameterTypes[0]()->typeClass, forms[slot]) << "slot " << slot;
        const std::vector<ScriptingObject*> notes =
            script_runtime::DeclaredAttributeObjects(method, obsolete);
        // Only the mesh form carries the obsolete mark. The assertion also guards the read of
        // notes[0] below.
        ASSERT_EQ(notes.size(), slot == 0 ? 1u : 0u);
        if (slot == 0)
        {
            EXPECT_EQ(Text(static_cast<script_runtime::ScriptingObsoleteAttribute*>(notes[0])->get_Message()),
                      "use IMeshModifier.ModifyMesh (VertexHelper verts) instead");
        }
    }

    auto* appender = script_runtime::New<VertexAppender>();
    VertexHelper* helper = VertexHelper::Make();
    // The call goes through the interface's own table for the appender, as a caller holding only
    // the interface would make it. One vertex at x = 7 shows that the builder form ran.
    UIPackage::CallsOf<UIPackage::IMeshModifier>(appender).ModifyMeshVertices(appender, helper);
    ASSERT_EQ(helper->get_currentVertCount(), 1);
    EXPECT_EQ((*helper->m_Positions)[0].x, 7);
    EXPECT_TRUE(g_RebuildTrace.empty()) << "the mesh form is not called";
}
} // namespace
