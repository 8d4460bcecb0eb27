/*
 * Connects a mesh effect to the graphic beside it. Changes to the effect mark the graphic's
 * vertices dirty, and during the rebuild the derived class edits the geometry through the builder
 * form of ModifyMesh. The mesh form wraps that same override in a temporary builder, so a derived
 * effect has one algorithm to write.
 */
#include "ui_package/effects/BaseMeshEffect.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/meshes/Mesh.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/core/Graphic.h"
#include "ui_package/core/VertexHelper.h"

namespace UIPackage
{
// A failed lookup is not remembered: while the field holds null, each call searches again, so a
// graphic added later is still found.
Graphic* BaseMeshEffect::get_graphic()
{
    if (IsEngineNull(m_Graphic))
        m_Graphic = GetComponent<Graphic>();
    return m_Graphic;
}

void BaseMeshEffect::SetGraphicVerticesDirty()
{
    if (Graphic* graphic = get_graphic(); IsAlive(graphic))
        graphic->SetVerticesDirty();
}

void BaseMeshEffect::OnEnable()
{
    UIBehaviour::OnEnable();
    SetGraphicVerticesDirty();
}

// The graphic is marked before the base class handles the disabling, the reverse of OnEnable. The
// mark is needed because the existing mesh still contains the effect's changes.
void BaseMeshEffect::OnDisable()
{
    SetGraphicVerticesDirty();
    UIBehaviour::OnDisable();
}

void BaseMeshEffect::OnDidApplyAnimationProperties()
{
    SetGraphicVerticesDirty();
    UIBehaviour::OnDidApplyAnimationProperties();
}

void BaseMeshEffect::ModifyMesh(OxlenEngine::Mesh* mesh)
{
    VertexHelper* vh = script_runtime::New<VertexHelper>();
    vh->ConstructFromMesh(mesh);
    try
    {
        // Overload resolution picks the virtual builder form here, so the derived effect runs.
        // FillMesh is inside the try block too, as an effect can add enough vertices to pass the
        // limit.
        ModifyMesh(vh);
        vh->FillMesh(mesh);
    }
    catch (...)
    {
        vh->Dispose();
        throw;
    }
    vh->Dispose();
}

void RegisterBaseMeshEffect(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kProtectedVirtual = kMethodAttributeFamily | kMethodAttributeVirtual;
    using B = BaseMeshEffect;
    // The builder is kept in a variable because ImplementMeshModifier continues the same class
    // description, adding the interface and both ModifyMesh methods.
    auto builder =
        image
            .Class<B, UIBehaviour>(kUINamespace, "BaseMeshEffect",
                                   kTypeAttributePublic | kTypeAttributeAbstract)
            .Field<&B::m_Graphic>("m_Graphic", kFieldAttributePrivate | kFieldAttributeNotSerialized)
            .Method<&B::get_graphic>("get_graphic", kMethodAttributeFamily)
            .Method<&B::OnEnable>("OnEnable", kProtectedVirtual)
            .Method<&B::OnDisable>("OnDisable", kProtectedVirtual)
            .Method<&B::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties", kProtectedVirtual);
    ImplementMeshModifier(builder);
}
} // namespace UIPackage
