/*
 * Checks how a sprite obtains, fills, hides and releases the mesh and renderer it draws with.
 * Objects are mostly built inactive, given components or flags, and then activated, because the
 * sprite binds to what it finds on activation. Later steps need a frame to run, notably the
 * removal of meshes. A fake mesh service records uploads, so tests can inspect what the sprite
 * wrote.
 */
#include "support/SpriteFixture.h"

#include <vector>

namespace
{
using namespace SpriteUI;
using Channel = TestEngineMeshes::Channel;

class SpriteMeshTest : public SpriteTest
{
};

TEST_F(SpriteMeshTest, AFilterAndRendererAreAddedWhenMissingAndFoundWhenPresent)
{
    SpriteRoot* fresh = NewSprite();
    OxlenEngine::GameObject* freshObject = fresh->get_gameObject();
    EXPECT_NE(meshes.GetMeshFilter(freshObject), nullptr);
    EXPECT_EQ(OwnMesh(fresh)->meshFilter, meshes.GetMeshFilter(freshObject));
    EXPECT_EQ(OwnMesh(fresh)->meshRenderer, meshes.GetMeshRenderer(freshObject));

    // The object stays inactive until filter, renderer and material are in place; the sprite must
    // adopt these components instead of adding its own.
    GameObject* gameObject = NewGameObject("Ready", Vector3f(0.0f, 0.0f, 0.0f), false);
    auto* handle = HandleOf<OxlenEngine::GameObject>(gameObject);
    OxlenEngine::Component* filter = meshes.AddMeshFilter(handle);
    OxlenEngine::Component* renderer = meshes.AddMeshRenderer(handle);
    OxlenEngine::Object* texture = meshes.NewTexture(64, 32);
    meshes.SetSharedMaterial(renderer, meshes.NewMaterial(texture));
    auto* sprite = AddBehaviour<SpriteRoot>(gameObject, "SpriteRoot");
    gameObject->Activate();
    EXPECT_EQ(OwnMesh(sprite)->meshFilter, filter);
    EXPECT_EQ(OwnMesh(sprite)->meshRenderer, renderer);
    EXPECT_EQ(OwnMesh(sprite)->get_Texture(), texture);
    RunFrame();
    // The texture can be read from the mesh right after activation, while its size is checked on
    // the sprite only after a frame has run.
    ExpectVector(sprite->textureSize, {64.0f, 32.0f});
}

TEST_F(SpriteMeshTest, OnlyACloneKeepsTheMeshFoundOnItsFilter)
{
    struct Case
    {
        const char* name;
        bool destroyed;
    };
    // The two cases differ only in the "(Clone)" suffix of the object's name, and that decides
    // whether the found mesh is destroyed.
    for (const Case& c : {Case{"Box", true}, Case{"Box(Clone)", false}})
    {
        SCOPED_TRACE(c.name);
        GameObject* gameObject = NewGameObject(c.name, Vector3f(0.0f, 0.0f, 0.0f), false);
        OxlenEngine::Component* filter = meshes.AddMeshFilter(HandleOf<OxlenEngine::GameObject>(gameObject));
        OxlenEngine::Object* found = meshes.CreateMesh();
        meshes.SetSharedMesh(filter, found);
        auto* sprite = AddBehaviour<SpriteRoot>(gameObject, "SpriteRoot");
        gameObject->Activate();
        // Activation only notes the mesh that was found. By the end of the next frame the note is
        // cleared in both cases, and the mesh is gone unless the sprite is a copy.
        EXPECT_EQ(sprite->foundMesh, found);
        EXPECT_EQ(sprite->isCopy, !c.destroyed);
        RunFrame();
        EXPECT_EQ(SpriteUI::Exists(found), !c.destroyed);
        EXPECT_EQ(sprite->foundMesh, nullptr);
        // Even a copy that spares the found mesh draws with a different one of its own.
        EXPECT_NE(OwnMesh(sprite)->mesh, found);
    }
}

TEST_F(SpriteMeshTest, WindingAlwaysWritesClockwiseTriangles)
{
    SpriteRoot* sprite = StartedSprite();
    for (SpriteWinding winding : {SpriteWinding::CounterClockwise, SpriteWinding::Clockwise})
    {
        // Clearing the counters for each winding makes the single triangle upload below belong to
        // this call alone.
        meshes.ResetUploads();
        sprite->SetWinding(winding);
        EXPECT_EQ(MeshOf(sprite).uploads[Channel::kTriangles], 1);
        // Both windings must write the same two triangles, 0-3-1 and 3-2-1, which share the edge
        // between vertices 1 and 3.
        EXPECT_EQ(MeshOf(sprite).triangles, (std::vector<int32_t>{0, 3, 1, 3, 2, 1}));
    }
}

TEST_F(SpriteMeshTest, HidingGoesThroughTheRendererAndNoRendererReadsHidden)
{
    SpriteRoot* sprite = StartedSprite();
    auto* renderer = static_cast<OxlenEngine::Renderer*>(OwnMesh(sprite)->meshRenderer);
    sprite->Hide(true);
    EXPECT_FALSE(renderer->get_enabled());
    EXPECT_TRUE(sprite->spriteMesh->IsHidden());
    EXPECT_TRUE(sprite->get_IsHidden());
    sprite->Hide(false);
    EXPECT_TRUE(renderer->get_enabled());
    EXPECT_FALSE(sprite->spriteMesh->IsHidden());

    // This mesh is constructed but never tied to a sprite, so it has no renderer: showing it must
    // do nothing, and it still reads as hidden.
    auto* unbound = script_runtime::New<SpriteMesh>();
    unbound->Construct();
    unbound->Hide(false);
    EXPECT_TRUE(unbound->IsHidden());
}

TEST_F(SpriteMeshTest, APersistentSpriteKeepsItsMeshAndReleasingDestroysIt)
{
    GameObject* gameObject = NewGameObject("Kept", Vector3f(0.0f, 0.0f, 0.0f), false);
    auto* sprite = AddBehaviour<SpriteRoot>(gameObject, "SpriteRoot");
    // The flag has to be set before activation, so that it is already there when the sprite makes
    // its mesh.
    sprite->persistent = true;
    gameObject->Activate();
    sprite->SetSize(1.0f, 1.0f);
    RunFrame();
    OxlenEngine::Object* mesh = OwnMesh(sprite)->mesh;
    EXPECT_TRUE(TestEngineMeshes::KeptOnLoad(mesh));

    // Called directly, so the object itself is still there to inspect. The sprite drops its
    // reference at once, and the mesh is checked to be gone after a frame.
    sprite->OnDestroy();
    EXPECT_TRUE(sprite->released);
    EXPECT_EQ(OwnMesh(sprite)->mesh, nullptr);
    RunFrame();
    EXPECT_FALSE(SpriteUI::Exists(mesh));
}
} // namespace

TEST_F(SpriteMeshTest, ADestroyedRendererOrMeshIsLeftAloneAndAnswersNothing)
{
    SpriteRoot* sprite = StartedSprite();
    SpriteMesh* own = OwnMesh(sprite);
    // With a material assigned first, the null material read below can only come from the
    // destroyed renderer.
    meshes.SetSharedMaterial(own->meshRenderer, meshes.NewMaterial(meshes.NewTexture(16, 16)));
    OxlenEngine::Object::DestroyImmediateNow(own->meshRenderer);
    sprite->Hide(false);
    EXPECT_TRUE(own->IsHidden());
    EXPECT_EQ(own->get_Material(), nullptr);

    // Color, size and Init would all write to the mesh; with the mesh destroyed they must return
    // quietly, and reading the vertices gives null.
    OxlenEngine::Object::DestroyImmediateNow(own->mesh);
    sprite->SetColor(OxlenEngine::Color::get_red());
    sprite->SetSize(2.0f, 1.0f);
    own->Init();
    EXPECT_EQ(sprite->GetVertices(), nullptr);
}
