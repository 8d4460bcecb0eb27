#include "sprite_ui/sprites/SpriteMesh.h"

#include "Platform/script_runtime/Registration.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/support/KitMeshes.h"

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
    if (value == nullptr)
        return;
    if (value->spriteMesh != this)
        value->set_SpriteMesh(this);
    KitMeshes& meshes = GetKitMeshes();
    api::GameObject* gameObject = value->get_gameObject();
    meshFilter = meshes.GetMeshFilter(gameObject);
    if (meshFilter == nullptr)
        meshFilter = meshes.AddMeshFilter(gameObject);
    meshRenderer = meshes.GetMeshRenderer(gameObject);
    if (meshRenderer == nullptr)
        meshRenderer = meshes.AddMeshRenderer(gameObject);
    mesh = meshFilter != nullptr ? meshes.GetSharedMesh(meshFilter) : nullptr;
    if (meshRenderer != nullptr)
        if (api::Object* material = meshes.GetSharedMaterial(meshRenderer))
            texture = meshes.GetMainTexture(material);
}

api::Object* SpriteMesh::get_Material()
{
    return meshRenderer != nullptr ? GetKitMeshes().GetSharedMaterial(meshRenderer) : nullptr;
}

void SpriteMesh::set_Material(api::Object* material)
{
    KitMeshes& meshes = GetKitMeshes();
    if (meshRenderer != nullptr)
        meshes.SetSharedMaterial(meshRenderer, material);
    texture = material != nullptr ? meshes.GetMainTexture(material) : nullptr;
    if (sprite != nullptr && texture != nullptr)
        sprite->SetTextureSizeFrom(texture);
}

api::Object* SpriteMesh::get_Mesh()
{
    if (mesh == nullptr)
        CreateMesh();
    return mesh;
}

void SpriteMesh::CreateMesh()
{
    KitMeshes& meshes = GetKitMeshes();
    mesh = meshes.CreateMesh();
    if (meshFilter != nullptr)
        meshes.SetSharedMesh(meshFilter, mesh);
    if (sprite != nullptr && sprite->persistent && mesh != nullptr)
        meshes.DontDestroyOnLoad(mesh);
}

void SpriteMesh::Init()
{
    KitMeshes& meshes = GetKitMeshes();
    api::Object* engineMesh = get_Mesh();
    meshes.ClearMesh(engineMesh);
    meshes.SetVertices(engineMesh, vertices);
    meshes.SetUV(engineMesh, uvs);
    meshes.SetColors(engineMesh, colors);
    meshes.SetTriangles(engineMesh, triangles);
    SetWinding(sprite->winding);
    sprite->ApplyFrameUVsInMesh();
    if (sprite->pixelPerfect && texture == nullptr && meshRenderer != nullptr)
        if (api::Object* material = meshes.GetSharedMaterial(meshRenderer))
            texture = meshes.GetMainTexture(material);
    sprite->ApplySizeInMesh(texture);
    meshes.RecalculateNormals(engineMesh);
    sprite->SetColor(sprite->color);
}

void SpriteMesh::PushVertices()
{
    KitMeshes& meshes = GetKitMeshes();
    api::Object* engineMesh = get_Mesh();
    meshes.SetVertices(engineMesh, vertices);
    meshes.RecalculateBounds(engineMesh);
}

void SpriteMesh::PushUVs()
{
    if (mesh == nullptr)
        return;
    KitMeshes& meshes = GetKitMeshes();
    meshes.SetUV(mesh, uvs);
    if (useUV2)
        meshes.SetUV2(mesh, uvs2);
}

void SpriteMesh::SetColor(api::Color color)
{
    for (uint64_t i = 0; i < colors->length; ++i)
        (*colors)[i] = color;
    if (mesh != nullptr)
        GetKitMeshes().SetColors(mesh, colors);
}

void SpriteMesh::Hide(bool hide)
{
    if (meshRenderer != nullptr)
        GetKitMeshes().SetEnabled(meshRenderer, !hide);
}

bool SpriteMesh::IsHidden()
{
    return meshRenderer == nullptr || !GetKitMeshes().GetEnabled(meshRenderer);
}

void SpriteMesh::SetWinding(SpriteWinding)
{
    static constexpr int32_t kClockwise[] = {0, 3, 1, 3, 2, 1};
    for (int32_t i = 0; i < 6; ++i)
        (*triangles)[i] = kClockwise[i];
    if (mesh != nullptr)
        GetKitMeshes().SetTriangles(mesh, triangles);
}

void SpriteMesh::MakePersistent()
{
    if (mesh != nullptr)
        GetKitMeshes().DontDestroyOnLoad(mesh);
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
