/*
 * Checks how canvas renderers turn meshes, materials, textures and clipping into the render
 * instructions of their canvas. A renderer's setters and transform changes set dirty flags;
 * UpdateBatches rebuilds the list if the hierarchy changed, brings the flagged instructions up to
 * date and numbers them in draw order. Each renderer owns a main slot and a pop slot that name a
 * list and an index, and the list keeps pointers back to the slots. Most tests therefore run
 * Update once to reach a known state, make one change, and look at flags, slots or instructions
 * before and after the next Update. Reference counts on the shared mesh data show who still holds
 * the geometry.
 */
#include "CanvasFixture.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/mesh/SharedMeshData.h"
#include "Runtime/meshes/startup/MeshesStartup.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/testsupport/FakeColorSpaceSources.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"
#include "Runtime/text/canvas/CanvasRenderer.h"
#include "Runtime/textures/Texture2D.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

namespace
{
using ::testing::ElementsAre;

// Canvas renderers on meshes, textures and materials over the recording device.
class CanvasRendererTest : public CanvasTest
{
protected:
    void SetUp() override
    {
        // The device, the colour space sources and the mesh module have to be in place before the
        // base fixture sets up. TearDown goes the opposite way, so the base fixture finishes while
        // they are still installed.
        SetGfxDevice(&device);
        ServiceSlot<const ColorSpaceSources>::Install(&colorSpace);
        StartMeshes();
        CanvasTest::SetUp();
    }
    void TearDown() override
    {
        CanvasTest::TearDown();
        StopMeshes();
        ServiceSlot<const ColorSpaceSources>::Install(nullptr);
        SetGfxDevice(nullptr);
    }
    void RegisterMoreClasses() override
    {
        // The tests create objects of these classes with Produce or Add, so they are registered on
        // top of the base fixture's own.
        RegisterMeshClass();
        RegisterTextureClass();
        RegisterTexture2DClass();
        RegisterShaderClass();
        RegisterMaterialClass();
        RegisterCanvasRendererClass();
    }

public:
    // A mesh of sub-meshes of one quad each (4 vertices, 6 indices), shifted by the offset.
    static Mesh& QuadMesh(uint32_t subMeshes, float offset = 0.0f)
    {
        Mesh* mesh = Produce<Mesh>();
        mesh->Reset();
        std::vector<Vector3f> positions;
        for (uint32_t s = 0; s < subMeshes; ++s)
            for (Vector3f corner :
                 {Vector3f(0, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0), Vector3f(1, 0, 0)})
                positions.push_back(Vector3f(corner.x + offset + static_cast<float>(s), corner.y, 0.0f));
        mesh->SetVertices(positions.data(), static_cast<uint32_t>(positions.size()));
        mesh->SetSubMeshCount(subMeshes, false);
        for (uint32_t s = 0; s < subMeshes; ++s)
        {
            // Four vertices belong to each quad, so sub-mesh 2 begins at vertex 8 and uses the
            // indices 8, 9, 10 and 8, 10, 11.
            const uint32_t first = s * 4;
            const uint32_t indices[] = {first, first + 1, first + 2, first, first + 2, first + 3};
            mesh->SetTriangles(s, indices, 6, kPrimitiveTriangles);
        }
        return *mesh;
    }
    // A renderer on a new game object below the parent.
    static CanvasRenderer& NewRenderer(const char* name, GameObject& parent)
    {
        return Add<CanvasRenderer>(NewObject(name, &parent));
    }
    static void Update(Canvas& canvas) { canvas.UpdateBatches(false); }
    static const RenderInstruction& MainInstruction(const CanvasRenderer& renderer)
    {
        // The renderer's slot must be bound, which takes an Update of its canvas first. Tests ask
        // again after a later Update and do not keep the reference, since the list may have been
        // rebuilt.
        const InstructionSlot& slot = renderer.GetMainSlot();
        return slot.list->GetInstruction(static_cast<size_t>(slot.instructionIndex));
    }
    // The canvas's instructions, "marker" for a nested canvas's, else the name of the renderer whose main or
    // pop slot names it ("name pop").
    static std::vector<std::string> Describe(const Canvas& canvas,
                                             const std::vector<CanvasRenderer*>& renderers)
    {
        const InstructionList& list = canvas.GetInstructionList();
        std::vector<std::string> described;
        for (size_t i = 0; i < list.GetInstructionCount(); ++i)
        {
            // A "?" that survives the loop shows an instruction that no slot of the given
            // renderers names.
            std::string entry = list.GetInstruction(i).nested != 0 ? "marker" : "?";
            for (const CanvasRenderer* renderer : renderers)
            {
                // The list is compared as well as the index, because a renderer of a nested canvas
                // can hold the same index in another list.
                if (renderer->GetMainSlot().list == &list &&
                    renderer->GetMainSlot().instructionIndex == int32_t(i))
                    entry = renderer->GetGameObject()->GetName();
                if (renderer->GetPopSlot().list == &list &&
                    renderer->GetPopSlot().instructionIndex == int32_t(i))
                    entry = std::string(renderer->GetGameObject()->GetName()) + " pop";
            }
            described.push_back(entry);
        }
        return described;
    }

    RecordingGfxDevice device;
    FakeColorSpaceSources colorSpace;
};

TEST_F(CanvasRendererTest, ARendererOutsideACanvasKeepsItsBitsAndHasNoDepth)
{
    CanvasRenderer& renderer = Add<CanvasRenderer>(NewObject("Loose"));
    renderer.SetMesh(&QuadMesh(1));
    // A depth of -1 stands for a renderer that no canvas has numbered.
    EXPECT_EQ(renderer.GetAbsoluteDepth(), -1);
    EXPECT_EQ(renderer.GetCanvas(), nullptr);
    EXPECT_TRUE(renderer.HasMoved());
    EXPECT_NE(renderer.GetDirtyFlags() & CanvasRenderer::MeshDirty, 0);
    // With no canvas there is no instruction to write to, so the mesh flag must survive the call;
    // clearing it would lose the mesh when the renderer later comes under a canvas.
    renderer.SyncToInstructions();
    EXPECT_NE(renderer.GetDirtyFlags() & CanvasRenderer::MeshDirty, 0);
}

TEST_F(CanvasRendererTest, TheColourAlwaysRebatchesWhileUnchangedValuesDoNot)
{
    Canvas& canvas = NewCanvas("Canvas");
    CanvasRenderer& renderer = NewRenderer("Image", *canvas.GetGameObject());
    Texture2D* texture = Produce<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(2, 2, kTexFormatAlpha8, 0, 1, -1, 0));
    renderer.SetMesh(&QuadMesh(1));
    renderer.SetTexture(texture);
    renderer.EnableRectClipping(Rectf(1, 2, 3, 4));
    renderer.SetCull(false);
    renderer.SetMaterialCount(1);
    // The first update uses up the flags left by the setup, so the cases below start from a
    // renderer with nothing pending.
    Update(canvas);
    EXPECT_EQ(MainInstruction(renderer).texture, texture->GetTextureID());
    // Set because the texture above has the alpha-only format.
    EXPECT_EQ(MainInstruction(renderer).alphaTexture, 1);
    EXPECT_EQ(MainInstruction(renderer).clipping, 1);
    EXPECT_EQ(MainInstruction(renderer).clipRect, Vector4f(1, 2, 3, 4));
    InstructionList& list = canvas.GetInstructionList();

    // One setter call and whether it must lead to a rebatch; the text names the case if an
    // expectation fails.
    struct Case
    {
        const char* what;
        std::function<void()> set;
        bool rebatches;
    };
    const Case cases[] = {
        {"same colour", [&] { renderer.SetColor(renderer.GetColor()); }, true},
        {"same texture", [&] { renderer.SetTexture(texture); }, false},
        {"same clip rectangle", [&] { renderer.EnableRectClipping(Rectf(1, 2, 3, 4)); }, false},
        {"same cull flag", [&] { renderer.SetCull(false); }, false},
        {"same material count", [&] { renderer.SetMaterialCount(1); }, false},
        {"same material", [&] { renderer.SetMaterial(nullptr, 0); }, false},
        {"other clip rectangle", [&] { renderer.EnableRectClipping(Rectf(1, 2, 3, 5)); }, true},
    };
    // A rebatch marks the canvas's bounds.
    for (const Case& c : cases)
    {
        // Calculating the bounds clears their mark, so a mark found after the update can only come
        // from this case.
        canvas.GetBounds();
        c.set();
        EXPECT_EQ(GetCanvasManager()->IsDirtyRenderer(&canvas, &renderer), c.rebatches) << c.what;
        Update(canvas);
        EXPECT_EQ(canvas.IsBoundsDirty(), c.rebatches) << c.what;
        // The update must use up the request, or the next case would rebatch without a cause.
        EXPECT_FALSE(list.IsDirty(InstructionList::RebatchNeeded)) << c.what;
    }
}

TEST_F(CanvasRendererTest, AnInstructionDrawsAtMostFiveSubMeshesAndNoMoreThanItHasMaterials)
{
    Canvas& canvas = NewCanvas("Canvas");
    CanvasRenderer& seven = NewRenderer("Seven", *canvas.GetGameObject());
    seven.SetMesh(&QuadMesh(7));
    seven.SetMaterialCount(7);
    CanvasRenderer& three = NewRenderer("Three", *canvas.GetGameObject());
    three.SetMesh(&QuadMesh(1));
    three.SetMaterialCount(3);
    Update(canvas);
    // Seven sub-meshes with seven materials are cut off at five; the last two are not drawn.
    EXPECT_EQ(MainInstruction(seven).materialCount, 5);
    // The fifth sub-mesh starts after four quads of 6 indices at 2 bytes each, at byte 48.
    EXPECT_EQ(MainInstruction(seven).subMeshes[4].firstByte, 4u * 6u * 2u);
    // The limit works the other way too: three materials on a mesh of one sub-mesh give a count of
    // 1.
    EXPECT_EQ(MainInstruction(three).materialCount, 1);
    // Five quads of the seven and one of the other.
    EXPECT_EQ(canvas.GetInstructionList().GetVertexTotal(), 24);
    // 5 * 4 + 4 = 24 vertices and 5 * 6 + 6 = 36 indices, so the sub-meshes that are cut off are
    // not counted.
    EXPECT_EQ(canvas.GetInstructionList().GetIndexTotal(), 36);
}

TEST_F(CanvasRendererTest, APopInstructionDoublesTheTotalsAndComesAfterTheDescendants)
{
    Canvas& canvas = NewCanvas("Canvas");
    GameObject& maskObject = NewObject("Mask", canvas.GetGameObject());
    CanvasRenderer& mask = Add<CanvasRenderer>(maskObject);
    mask.SetMesh(&QuadMesh(1));
    mask.SetHasPopInstruction(true);
    CanvasRenderer& inside = NewRenderer("Inside", maskObject);
    inside.SetMesh(&QuadMesh(1));
    Canvas& nested = Add<Canvas>(NewObject("Nested", &maskObject));
    CanvasRenderer& nestedImage = NewRenderer("Nested image", *nested.GetGameObject());
    CanvasRenderer& after = NewRenderer("After", *canvas.GetGameObject());
    Update(canvas);

    // The pop has to follow everything below the mask, including the marker of a nested canvas,
    // and still come before the mask's next sibling.
    EXPECT_THAT(Describe(canvas, {&mask, &inside, &nestedImage, &after}),
                ElementsAre("Mask", "Inside", "marker", "Mask pop", "After"));
    EXPECT_THAT(Describe(nested, {&nestedImage}), ElementsAre("Nested image"));
    // The mask's quad counts twice, 4 + 4, and Inside adds 4. The nested canvas keeps its own
    // totals.
    EXPECT_EQ(canvas.GetInstructionList().GetVertexTotal(), 8 + 4);
    EXPECT_EQ(canvas.GetInstructionList().GetIndexTotal(), 12 + 6);
    // Depths in draw order, the nested canvas's where its marker stands, the pop slot numbered too.
    EXPECT_EQ(mask.GetAbsoluteDepth(), 0);
    EXPECT_EQ(inside.GetAbsoluteDepth(), 1);
    EXPECT_EQ(nestedImage.GetAbsoluteDepth(), 2);
    EXPECT_EQ(mask.GetPopSlot().absoluteDepth, 3);
    EXPECT_EQ(after.GetAbsoluteDepth(), 4);
}

TEST_F(CanvasRendererTest, DirectlyNestedCanvasesGetMarkersInHierarchyOrder)
{
    Canvas& canvas = NewCanvas("Canvas");
    Canvas& first = Add<Canvas>(NewObject("First", canvas.GetGameObject()));
    Canvas& second = Add<Canvas>(NewObject("Second", canvas.GetGameObject()));
    CanvasRenderer& a = NewRenderer("A", *first.GetGameObject());
    CanvasRenderer& b = NewRenderer("B", *first.GetGameObject());
    CanvasRenderer& c = NewRenderer("C", *second.GetGameObject());
    Canvas& empty = Add<Canvas>(NewObject("Empty", canvas.GetGameObject()));
    Update(canvas);
    // A and B share the marker of First, so there are two markers for three renderers. Empty has
    // nothing to draw and gets none, which leaves its index at -1.
    EXPECT_THAT(Describe(canvas, {&a, &b, &c}), ElementsAre("marker", "marker"));
    EXPECT_EQ(first.GetNestedOrderIndex(), 0.0f);
    EXPECT_EQ(second.GetNestedOrderIndex(), 1.0f);
    EXPECT_EQ(empty.GetNestedOrderIndex(), -1.0f);
    // The index of -1 puts Empty last, as CompareNestedCanvases orders it.
    EXPECT_THAT(std::vector<Canvas*>(canvas.GetNestedCanvases().begin(), canvas.GetNestedCanvases().end()),
                ElementsAre(&first, &second, &empty));
    // A and B take 0 and 1 at the first marker, so C at the second one gets 2.
    EXPECT_EQ(c.GetAbsoluteDepth(), 2);
    // A marker carries the nested canvas's rectangle (100 x 100 about its pivot) as its rect pair only.
    const RenderInstruction& marker = canvas.GetInstructionList().GetInstruction(0);
    EXPECT_EQ(marker.rectLow, Vector4f(-50, -50, -50, -50));
    EXPECT_EQ(marker.rectHigh, Vector4f(50, 50, 50, 50));
    // The marker's own bounds stay empty, with a minimum of infinity; only the rect pair is
    // filled.
    EXPECT_EQ(marker.canvasBounds.m_Min.x, std::numeric_limits<float>::infinity());
}

TEST_F(CanvasRendererTest, AReleasedSlotLeavesANullEntryThatNumberingSkips)
{
    Canvas& canvas = NewCanvas("Canvas");
    CanvasRenderer& a = NewRenderer("A", *canvas.GetGameObject());
    CanvasRenderer& b = NewRenderer("B", *canvas.GetGameObject());
    CanvasRenderer& c = NewRenderer("C", *canvas.GetGameObject());
    Update(canvas);
    InstructionList& list = canvas.GetInstructionList();
    // The getter returns a const slot but releasing has to write to it. The list sets its entry to
    // null and keeps its length, so the positions of the other entries do not shift.
    list.ReleaseSlot(const_cast<InstructionSlot&>(b.GetMainSlot()));
    EXPECT_EQ(b.GetAbsoluteDepth(), -1);
    EXPECT_EQ(list.GetSlots()[1], nullptr);
    EXPECT_TRUE(list.IsDirty(InstructionList::HierarchyDirty));
    // Cleared by hand and without an update, so the list is not rebuilt and the numbering really
    // meets the null entry.
    list.ClearDirty(InstructionList::HierarchyDirty);
    int32_t depth = 0;
    // The counter is passed by reference and ends at the next free depth, 2, as the null entry
    // uses up no number.
    canvas.AssignAbsoluteDepths(depth);
    EXPECT_EQ(a.GetAbsoluteDepth(), 0);
    EXPECT_EQ(c.GetAbsoluteDepth(), 1);
    EXPECT_EQ(depth, 2);
}

TEST_F(CanvasRendererTest, MovingTheCanvasUpdatesBoundsWithoutRebatchingWhileMovingOneRendererRebatches)
{
    Canvas& canvas = NewCanvas("Canvas");
    CanvasRenderer& renderer = NewRenderer("Image", *canvas.GetGameObject());
    renderer.SetMesh(&QuadMesh(1));
    renderer.GetGameObject()->GetTransformComponent()->SetLocalPosition(Vector3f(10, 0, 0));
    EXPECT_TRUE(renderer.HasMoved());
    Update(canvas);
    EXPECT_FALSE(renderer.HasMoved());
    // A copy and not a reference, since the instruction itself may be written again by the updates
    // that follow.
    const Matrix4x4f matrix = MainInstruction(renderer).matrix;
    // The quad starts at x = 0, so its minimum in canvas space is the local offset, 10.
    EXPECT_EQ(MainInstruction(renderer).canvasBounds.m_Min, Vector3f(10, 0, 0));
    EXPECT_EQ(MainInstruction(renderer).flat, 1);

    // A rebatch marks the canvas's bounds.
    canvas.GetBounds();
    canvas.GetTransform()->SetPosition(Vector3f(5, 5, 5));
    EXPECT_TRUE(renderer.HasMoved());
    // Moving the whole canvas marks the renderer as moved but asks for no new batch, because its
    // place relative to the root is the same.
    EXPECT_EQ(renderer.GetDirtyFlags() & CanvasRenderer::BatchDirty, 0);
    Update(canvas);
    EXPECT_FALSE(canvas.IsBoundsDirty());
    EXPECT_TRUE(std::equal(matrix.m_Data, matrix.m_Data + 16, MainInstruction(renderer).matrix.m_Data))
        << "instructions are relative to the root";

    renderer.GetGameObject()->GetTransformComponent()->SetLocalPosition(Vector3f(20, 0, 0.5f));
    Update(canvas);
    EXPECT_TRUE(canvas.IsBoundsDirty());
    EXPECT_EQ(MainInstruction(renderer).canvasBounds.m_Min, Vector3f(20, 0, 0.5f));
    // The depth of 0.5 takes the quad out of the canvas plane, so it no longer counts as flat; at
    // z = 0 the flag was 1.
    EXPECT_EQ(MainInstruction(renderer).flat, 0);
}

TEST_F(CanvasRendererTest, AnIndexOutOfBoundsIsReportedAndChangesNothing)
{
    Canvas& canvas = NewCanvas("Canvas");
    CanvasRenderer& renderer = NewRenderer("Image", *canvas.GetGameObject());
    // A count of 1 leaves index 0 as the only valid one, and the loop below tries the neighbours
    // on both sides, -1 and 1.
    renderer.SetMaterialCount(1);
    Update(canvas);
    Material* material = Produce<Material>();
    ReportCapture capture;
    for (int32_t index : {-1, 1})
    {
        // The last argument is the state that a rejected call must leave as it was: the material
        // at index 0 here, the number of pop materials in the next check.
        REJECTS(capture, renderer.SetMaterial(material, index),
                "Failed setting material. Index is out of bounds.", renderer.GetMaterialID(0));
        REJECTS(capture, renderer.SetPopMaterial(material, index),
                "Failed setting material. Index is out of bounds.", renderer.GetPopMaterialCount());
    }
    // The update above cleared the flags, so zero shows that the rejected calls marked nothing.
    EXPECT_EQ(renderer.GetDirtyFlags(), 0);
    renderer.SetMaterial(material, 0);
    EXPECT_EQ(renderer.GetMaterialID(0), material->GetInstanceID());
    Update(canvas);
    EXPECT_EQ(MainInstruction(renderer).materials[0], material->GetInstanceID());
}

TEST_F(CanvasRendererTest, TheInstructionKeepsTheGeometryOfTheMomentTheMeshWasSet)
{
    Canvas& canvas = NewCanvas("Canvas");
    CanvasRenderer& renderer = NewRenderer("Image", *canvas.GetGameObject());
    Mesh& mesh = QuadMesh(1);
    renderer.SetMesh(&mesh);
    Update(canvas);
    const SharedMeshData* held = MainInstruction(renderer).meshData;
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->ReferenceCount(), 3) << "the mesh, the renderer and the instruction";

    // The mesh filled again for another renderer copies its data first.
    const std::vector<Vector3f> others(8, Vector3f(7, 7, 7));
    // Other holders still refer to the data, so the mesh has to write into a copy. The old data
    // keeps its 4 vertices and loses only the mesh's reference, going from 3 to 2.
    mesh.SetVertices(others.data(), 8);
    EXPECT_NE(&mesh.GetSharedMeshData(), held);
    EXPECT_EQ(held->ReferenceCount(), 2);
    EXPECT_EQ(held->m_VertexData.GetVertexCount(), 4u);
    EXPECT_EQ(MainInstruction(renderer).meshData, held);
}

TEST_F(CanvasRendererTest, DisablingACanvasDropsItsListAndEnablingBuildsItAgain)
{
    Canvas& canvas = NewCanvas("Canvas");
    CanvasRenderer& renderer = NewRenderer("Image", *canvas.GetGameObject());
    Mesh& mesh = QuadMesh(1);
    renderer.SetMesh(&mesh);
    Update(canvas);
    EXPECT_EQ(mesh.GetSharedMeshData().ReferenceCount(), 3);

    canvas.SetEnabled(false);
    // Dropping the list releases the instruction's reference and leaves the mesh and the renderer,
    // so the count falls from 3 to 2. The slot must be unbound as well, or it would name an
    // instruction that is gone.
    EXPECT_EQ(canvas.GetInstructionList().GetInstructionCount(), 0u);
    EXPECT_FALSE(renderer.GetMainSlot().IsBound());
    EXPECT_EQ(mesh.GetSharedMeshData().ReferenceCount(), 2);

    canvas.SetEnabled(true);
    Update(canvas);
    EXPECT_EQ(canvas.GetInstructionList().GetInstructionCount(), 1u);
    EXPECT_EQ(renderer.GetAbsoluteDepth(), 0);
    EXPECT_EQ(mesh.GetSharedMeshData().ReferenceCount(), 3);

    DestroyObjectImmediate(renderer.GetGameObject(), false);
    // The renderer's reference and its instruction's both go, leaving just the mesh's own.
    EXPECT_EQ(mesh.GetSharedMeshData().ReferenceCount(), 1);
    // The list must not keep a pointer to the destroyed renderer's slot; the entry stays as null
    // until a rebuild.
    EXPECT_EQ(canvas.GetInstructionList().GetSlots()[0], nullptr);
}

TEST_F(CanvasRendererTest, ReparentingARendererFindsItsNewCanvasAndGroupsMarkItsAlpha)
{
    Canvas& left = NewCanvas("Left");
    Canvas& right = NewCanvas("Right");
    CanvasRenderer& renderer = NewRenderer("Image", *left.GetGameObject());
    Update(left);
    EXPECT_EQ(renderer.GetCanvas(), &left);

    renderer.GetGameObject()->GetTransformComponent()->SetParent(right.GetTransform(), kWorldPositionStays);
    EXPECT_EQ(renderer.GetCanvas(), &right);
    // Both lists are marked: the old canvas has to drop the renderer and the new one has to take
    // it in.
    EXPECT_TRUE(left.GetInstructionList().IsDirty(InstructionList::HierarchyDirty));
    EXPECT_TRUE(right.GetInstructionList().IsDirty(InstructionList::HierarchyDirty));
    Update(left);
    Update(right);
    EXPECT_EQ(left.GetInstructionList().GetInstructionCount(), 0u);
    EXPECT_EQ(renderer.GetMainSlot().list, &right.GetInstructionList());

    CanvasGroup& group = Add<CanvasGroup>(*right.GetGameObject());
    group.SetAlpha(0.5f);
    // The group sits on the canvas object, and its change still reaches the renderers below it.
    EXPECT_NE(renderer.GetDirtyFlags() & CanvasRenderer::AlphaDirty, 0);
    Update(right);
    // The walk stops at the canvas, so its 0.5 is not multiplied in here. Counting it would apply
    // the same alpha twice, once in the instruction and once through the canvas.
    EXPECT_EQ(MainInstruction(renderer).groupAlpha, 1.0f) << "the canvas's own group is the canvas's alpha";
    Add<CanvasGroup>(*renderer.GetGameObject()).SetAlpha(0.25f);
    Update(right);
    // Only the group on the renderer's own object counts, so the result is 0.25 and not 0.125.
    EXPECT_EQ(MainInstruction(renderer).groupAlpha, 0.25f);
}

TEST_F(CanvasRendererTest, TheDrawOrderFollowsTheSiblingOrder)
{
    Canvas& canvas = NewCanvas("Canvas");
    CanvasRenderer& a = NewRenderer("A", *canvas.GetGameObject());
    CanvasRenderer& b = NewRenderer("B", *canvas.GetGameObject());
    Update(canvas);
    EXPECT_THAT(Describe(canvas, {&a, &b}), ElementsAre("A", "B"));
    b.GetGameObject()->GetTransformComponent()->SetSiblingIndex(0, true);
    // Changing the sibling order alone must mark the hierarchy, since no renderer was added or
    // removed to do so.
    EXPECT_TRUE(canvas.GetInstructionList().IsDirty(InstructionList::HierarchyDirty));
    Update(canvas);
    EXPECT_THAT(Describe(canvas, {&a, &b}), ElementsAre("B", "A"));
    EXPECT_EQ(b.GetAbsoluteDepth(), 0);
}

TEST_F(CanvasRendererTest, APixelPerfectScreenCanvasRebatchesWhenItMovesAndReSnapsMovedRenderers)
{
    Canvas& canvas = NewCanvas("Canvas");
    canvas.SetRenderMode(RenderMode::Overlay);
    canvas.SetPixelPerfect(true);
    CanvasRenderer& renderer = NewRenderer("Image", *canvas.GetGameObject());
    Record(*renderer.GetGameObject());
    Update(canvas);
    TakeLog();

    renderer.GetGameObject()->GetTransformComponent()->SetLocalPosition(Vector3f(3, 0, 0));
    // A pure move is announced as a change of dimensions too, because snapping to whole pixels can
    // give the rectangle another size at its new place.
    EXPECT_THAT(TakeLog(), ::testing::Contains("Image OnRectTransformDimensionsChange"));
    Update(canvas);
    // Leaves no rebatch pending in the list before the canvas itself is changed.
    canvas.GetInstructionList().ClearDirty(InstructionList::RebatchNeeded);
    canvas.GetTransform()->SetLocalScale(Vector3f(2, 2, 2));
    // Moving an ordinary world canvas sets no batch flag on its renderers. Here the snapped
    // vertices depend on where the canvas is on the screen, so the flag must be set.
    EXPECT_NE(renderer.GetDirtyFlags() & CanvasRenderer::BatchDirty, 0)
        << "no shortcut for pixel-perfect moves";
}
} // namespace
