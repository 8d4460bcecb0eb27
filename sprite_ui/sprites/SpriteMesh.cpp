/*
 * Keeps the vertex, colour, UV and triangle data of a single sprite quad and uploads it to an
 * engine mesh. Binding a sprite finds or adds the filter and renderer and adopts the filter's
 * mesh; when there is none, get_Mesh makes one on first need. Init uploads the arrays and then has
 * the sprite work out its UVs, size and colour. Later changes go through separate methods for each
 * channel, which skip the upload when there is no live mesh.
 */
#include "sprite_ui/sprites/SpriteMesh.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/materials/Materials.h"
#include "script_api/meshes/Mesh.h"
#include "script_api/meshes/MeshComponents.h"
#include "script_api/textures/Textures.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/support/KitObjects.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

void SpriteMesh::Construct()
{
    vertices = NewKitArray<api::Vector3>(4);
    colors = NewKitArray<api::Color>(4);
    uvs = NewKitArray<api::Vector2>(4);
    uvs2 = NewKitArray<api::Vector2>(4);
    triangles = NewKitArray<int32_t>(6);
}

void SpriteMesh::set_Sprite(SpriteRoot* value)
{
    sprite = value;
    // Unbinding stops here: the filter, renderer, mesh and texture of the former sprite stay
    // stored.
    if (value == nullptr)
        return;
    // The link runs both ways; a sprite that already names this mesh is not set again.
    if (value->spriteMesh != this)
        value->set_SpriteMesh(this);
    api::GameObject* gameObject = value->get_gameObject();
    auto* filter = ComponentOrNew<api::MeshFilter>(gameObject);
    meshFilter = filter;
    meshRenderer = ComponentOrNew<api::MeshRenderer>(gameObject);
    // An existing shared mesh is taken over; a null here makes get_Mesh create one later.
    mesh = filter != nullptr ? filter->get_sharedMesh() : nullptr;
    if (api::Material* material = SharedMaterialOf(meshRenderer))
        texture = material->get_mainTexture();
}

api::Material* SpriteMesh::get_Material()
{
    return SharedMaterialOf(meshRenderer);
}

void SpriteMesh::set_Material(api::Material* material)
{
    if (Exists(meshRenderer))
        meshRenderer->set_sharedMaterial(Alive(material));
    // Unlike in set_Sprite, a null texture is stored too; the sprite then keeps its former texture
    // size.
    texture = MainTextureOf(material);
    if (sprite != nullptr && texture != nullptr)
        sprite->SetTextureSizeFrom(texture);
}

api::Mesh* SpriteMesh::get_Mesh()
{
    // Only the reference is tested, so Init and PushVertices pass the result through Alive before
    // they use it.
    if (mesh == nullptr)
        CreateMesh();
    return mesh;
}

void SpriteMesh::CreateMesh()
{
    auto* engineMesh = script_runtime::New<api::Mesh>();
    engineMesh->Construct();
    mesh = engineMesh;
    if (Exists(meshFilter))
        meshFilter->set_sharedMesh(engineMesh);
    if (sprite != nullptr && sprite->persistent)
        api::Object::DontDestroyOnLoad(engineMesh);
}

void SpriteMesh::Init()
{
    api::Mesh* engineMesh = Alive(get_Mesh());
    if (engineMesh != nullptr)
    {
        // The old contents go first and the vertices come next, because the other channels must
        // match the vertex count and the triangles index into it.
        engineMesh->ClearKeepingLayout();
        engineMesh->set_vertices(vertices);
        engineMesh->set_uv(uvs);
        engineMesh->set_colors(colors);
        engineMesh->set_triangles(triangles);
    }
    SetWinding(sprite->winding);
    // The sprite applies its own UVs and size from here on; the normals are computed after that
    // because they depend on the final vertex positions.
    sprite->ApplyFrameUVsInMesh();
    if (sprite->pixelPerfect && texture == nullptr)
        if (api::Material* material = SharedMaterialOf(meshRenderer))
            texture = material->get_mainTexture();
    sprite->ApplySizeInMesh(texture);
    if (engineMesh != nullptr)
        engineMesh->RecalculateNormals();
    sprite->SetColor(sprite->color);
}

void SpriteMesh::PushVertices()
{
    if (api::Mesh* engineMesh = Alive(get_Mesh()))
    {
        engineMesh->set_vertices(vertices);
        // Assigning vertices does not refresh the bounds, and the engine culls by them, so a quad
        // that moved or grew could vanish while still in view.
        engineMesh->RecalculateBounds();
    }
}

void SpriteMesh::PushUVs()
{
    // The field is read directly, so no mesh is created here; without one the UVs wait in the
    // array until Init uploads them.
    api::Mesh* engineMesh = Alive(mesh);
    if (engineMesh == nullptr)
        return;
    engineMesh->set_uv(uvs);
    if (useUV2)
        engineMesh->set_uv2(uvs2);
}

void SpriteMesh::SetColor(api::Color color)
{
    for (uint64_t i = 0; i < colors->length; ++i)
        (*colors)[i] = color;
    if (api::Mesh* engineMesh = Alive(mesh))
        engineMesh->set_colors(colors);
}

void SpriteMesh::Hide(bool hide)
{
    if (Exists(meshRenderer))
        meshRenderer->set_enabled(!hide);
}

bool SpriteMesh::IsHidden()
{
    // A missing renderer counts as hidden, since nothing can be drawn.
    return !Exists(meshRenderer) || !meshRenderer->get_enabled();
}

void SpriteMesh::SetWinding(SpriteWinding)
{
    // With corners 0 top-left, 1 bottom-left, 2 bottom-right and 3 top-right, the triangles run
    // top-left, top-right, bottom-left and top-right, bottom-right, bottom-left: both clockwise,
    // sharing the diagonal from 3 to 1.
    static constexpr int32_t kClockwise[] = {0, 3, 1, 3, 2, 1};
    for (int32_t i = 0; i < 6; ++i)
        (*triangles)[i] = kClockwise[i];
    if (api::Mesh* engineMesh = Alive(mesh))
        engineMesh->set_triangles(triangles);
}

void SpriteMesh::MakePersistent()
{
    if (Exists(mesh))
        api::Object::DontDestroyOnLoad(mesh);
}

void RegisterSpriteMesh(script_runtime::ImageBuilder& image)
{
    image.Class<SpriteMesh, ScriptingObject>("", "SpriteMesh")
        .Implements(script_runtime::ClassOf<ISpriteMesh>())
        .Field<&SpriteMesh::sprite>("sprite", kFieldAttributePrivate)
        .Field<&SpriteMesh::meshFilter>("meshFilter", kFieldAttributePrivate)
        .Field<&SpriteMesh::meshRenderer>("meshRenderer", kFieldAttributePrivate)
        .Field<&SpriteMesh::mesh>("mesh", kFieldAttributePrivate)
        .Field<&SpriteMesh::texture>("texture", kFieldAttributePrivate)
        .Field<&SpriteMesh::vertices>("vertices", kFieldAttributePrivate)
        .Field<&SpriteMesh::colors>("colors", kFieldAttributePrivate)
        .Field<&SpriteMesh::uvs>("uvs", kFieldAttributePrivate)
        .Field<&SpriteMesh::uvs2>("uvs2", kFieldAttributePrivate)
        .Field<&SpriteMesh::triangles>("triangles", kFieldAttributePrivate)
        .Field<&SpriteMesh::useUV2>("useUV2", kFieldAttributePrivate)
        .Constructor<&SpriteMesh::Construct>()
        .VirtualMethod<&SpriteMesh::get_Sprite>("get_Sprite")
        .VirtualMethod<&SpriteMesh::set_Sprite>("set_Sprite")
        .VirtualMethod<&SpriteMesh::get_Texture>("get_Texture")
        .VirtualMethod<&SpriteMesh::get_Material>("get_Material")
        .VirtualMethod<&SpriteMesh::set_Material>("set_Material")
        .VirtualMethod<&SpriteMesh::get_vertices>("get_vertices")
        .VirtualMethod<&SpriteMesh::get_uvs>("get_uvs")
        .VirtualMethod<&SpriteMesh::get_uvs2>("get_uvs2")
        .VirtualMethod<&SpriteMesh::get_UseUV2>("get_UseUV2")
        .VirtualMethod<&SpriteMesh::set_UseUV2>("set_UseUV2")
        .VirtualMethod<&SpriteMesh::get_Mesh>("get_Mesh")
        .VirtualMethod<&SpriteMesh::set_Mesh>("set_Mesh")
        .VirtualMethod<&SpriteMesh::Init>("Init")
        .VirtualMethod<&SpriteMesh::PushVertices>("PushVertices")
        .VirtualMethod<&SpriteMesh::PushUVs>("PushUVs")
        .VirtualMethod<&SpriteMesh::SetColor>("SetColor")
        .VirtualMethod<&SpriteMesh::Hide>("Hide")
        .VirtualMethod<&SpriteMesh::IsHidden>("IsHidden")
        .VirtualMethod<&SpriteMesh::SetWinding>("SetWinding")
        .Method<&SpriteMesh::CreateMesh>("CreateMesh")
        .Method<&SpriteMesh::MakePersistent>("MakePersistent");
}
} // namespace SpriteUI
