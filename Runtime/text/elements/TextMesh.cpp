/*
 * Turns a string into geometry in the world and hands it to the game object's mesh renderer.
 * Adding the component runs SetupRenderer; loading it on an active game object runs SetupRenderer
 * and then UpdateMesh. UpdateMesh copies the cached layout through a matrix into a mesh the
 * component owns, which GetMesh makes on demand. The setters store values and nothing more, so
 * UpdateMesh has to run before a change shows.
 */
#include "Runtime/text/elements/TextMesh.h"

#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/containers/UTF16String.h"
#include "Runtime/foundation/math/AABBTransforms.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/text/fonts/BuiltinFont.h"
#include "Runtime/text/fonts/Font.h"
#include "Runtime/text/generator/TextMeshGeneratorCache.h"

namespace
{
constexpr int16_t kMeshAlignCentre = 1;
constexpr int16_t kMeshAlignRight = 2;

// The downcast relies on this callback being registered under the class ID of TextMesh.
void OnComponentAdded(Component* component, int32_t, MessageData&)
{
    static_cast<TextMesh*>(component)->SetupRenderer();
}

void InitializeTextMeshClass()
{
    RegisterMessageCallback(TextMesh::kClassID, Messages::OnDidAddComponent, &OnComponentAdded,
                            Component::kClassID);
}

MeshRenderer* FindMeshRenderer(const Component& component)
{
    const GameObject* gameObject = component.GetGameObject();
    return gameObject != nullptr
               ? static_cast<MeshRenderer*>(gameObject->FindComponentExact(MeshRenderer::kClassID))
               : nullptr;
}

bool IsActive(const Component& component)
{
    GameObject* gameObject = component.GetGameObject();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}
} // namespace

TextMesh::TextMesh(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

template <typename TransferFunction> void TextMesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    // The ID of the own mesh is not among the stored fields: the mesh is generated again from
    // them.
    transfer.Transfer(m_Text, "m_Text");
    transfer.Transfer(m_OffsetZ, "m_OffsetZ");
    transfer.Transfer(m_CharacterSize, "m_CharacterSize");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_Anchor, "m_Anchor");
    transfer.Transfer(m_Alignment, "m_Alignment");
    transfer.Transfer(m_TabSize, "m_TabSize");
    transfer.Transfer(m_FontSize, "m_FontSize");
    transfer.Transfer(m_FontStyle, "m_FontStyle");
    transfer.Transfer(m_RichText, "m_RichText");
    // Pads after the one-byte flag so that the font reference starts aligned.
    transfer.Align();
    transfer.Transfer(m_Font, "m_Font");
    transfer.Transfer(m_Color, "m_Color");
}

OXLEN_DEFINE_TRANSFER(TextMesh)

void TextMesh::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // An inactive game object gets neither renderer setup nor geometry from this call.
    if (!IsActive(*this))
        return;
    SetupRenderer();
    UpdateMesh();
}

void TextMesh::Reset()
{
    Super::Reset();
    m_OffsetZ = 0.0f;
    m_CharacterSize = 1.0f;
    m_Anchor = 0;
    m_Alignment = 0;
    m_LineSpacing = 1.0f;
    m_TabSize = 4.0f;
}

void TextMesh::CleanupBeforeDestroy()
{
    if (Mesh* mesh = DereferencePPtr<Mesh>(m_Mesh))
        DestroySingleObject(mesh);
    // Cleared so that the ID of the destroyed mesh is not looked up again.
    m_Mesh = 0;
    Super::CleanupBeforeDestroy();
}

Font* TextMesh::GetFont() const
{
    Font* font = m_Font;
    return font != nullptr ? font : GetBuiltinFont();
}

// The mesh is held by ID, so if it no longer resolves a new one is made. If making it fails the ID
// stays 0 and the next call tries again.
Mesh* TextMesh::GetMesh()
{
    if (Mesh* mesh = DereferencePPtr<Mesh>(m_Mesh))
        return mesh;
    Mesh* mesh = MakeTextMesh();
    m_Mesh = mesh != nullptr ? mesh->GetInstanceID() : 0;
    return mesh;
}

void TextMesh::SetupRenderer()
{
    MeshRenderer* renderer = FindMeshRenderer(*this);
    if (!IsActive(*this) || renderer == nullptr)
        return;
    if (Mesh* mesh = GetMesh())
        renderer->SetSharedMesh(mesh->GetInstanceID());
    // The count is tested first, so slot 0 is not asked for when there are no slots. A material
    // that resolves is left in place.
    if (renderer->GetMaterialCount() == 0 || DereferencePPtr<Material>(renderer->GetMaterialID(0)) != nullptr)
        return;
    if (Font* font = GetFont())
        renderer->SetMaterial(font->GetDefaultMaterial(), 0);
}

void TextMesh::UpdateMesh()
{
    Mesh* mesh = GetMesh();
    Font* font = GetFont();
    if (mesh == nullptr || font == nullptr)
        return;
    const UTF16String text(m_Text.c_str(), m_Text.size());
    GeneratedTextMesh* laidOut =
        GetGeneratedTextMesh(text.GetCharacters(), text.GetLength(), font, m_Anchor, m_Alignment, m_RichText,
                             false, m_Color, m_FontSize, 0.0f, m_TabSize, m_LineSpacing, 1.0f, m_FontStyle);
    Mesh* source = laidOut != nullptr ? DereferencePPtr<Mesh>(laidOut->mesh) : nullptr;
    // Without a layout the own mesh keeps its previous geometry.
    if (source == nullptr)
        return;
    const float width = laidOut->extents.width;
    const float height = laidOut->extents.height;
    const Vector2f offset = GetAnchorOffset(*laidOut, Rectf(0.0f, 0.0f, -width, 2.0f * height));
    float x = offset.x;
    if (m_Alignment == kMeshAlignCentre)
        x += width * 0.5f;
    else if (m_Alignment == kMeshAlignRight)
        x += width;
    // Converts font pixels to local units. With a pixel scale of 0.1 and a character size of 2 the
    // scale is 0.2: an offset y of 30 becomes 6, and a vertex at y 10 lands at 6 - 2 = 4, because
    // the flip turns the downward layout upward. The z offset is not scaled.
    const float scale = font->GetPixelScale() * m_CharacterSize;
    Matrix4x4f matrix;
    matrix.SetTranslation(Vector3f(x * scale, offset.y * scale, m_OffsetZ));
    Matrix4x4f flip;
    flip.SetScale(Vector3f(scale, -scale, scale));
    matrix *= flip;
    // The source belongs to the text mesh cache, so the matrix is applied to a copy and the source
    // stays as it was laid out.
    mesh->CopyTransformed(*source, matrix);
    AABB bounds;
    // Uses the same matrix as the vertices; the two must change together or the bounds no longer
    // enclose the text.
    TransformAABB(source->GetLocalAABB(), matrix, bounds);
    mesh->SetBounds(bounds);
    if (MeshRenderer* renderer = FindMeshRenderer(*this))
        renderer->SetSharedMesh(mesh->GetInstanceID());
}

void RegisterTextMeshClass()
{
    RegisterClassOf<TextMesh>(&InitializeTextMeshClass);
}

void UpdateAllTextMeshes()
{
    // The list is complete before the first update, which matters because UpdateMesh can create
    // mesh objects.
    dynamic_array<Object*> textMeshes(kMemTempAlloc);
    FindObjectsOfClass(TextMesh::kClassID, textMeshes, false);
    for (Object* textMesh : textMeshes)
        static_cast<TextMesh*>(textMesh)->UpdateMesh();
}
