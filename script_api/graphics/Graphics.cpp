/*
 * Gives script code its immediate draw calls and forwards them to engine functions held in a table
 * of binding slots. The DrawMesh overloads funnel into the longest one, which packs the plain
 * values into one record and passes the object references beside it; both Blit overloads funnel
 * into one binding in the same way. The slots must be filled through GraphicsBindingSlots before a
 * draw is made, since each binding call fetches its function from there. RegisterGraphics makes
 * the records and the methods known to the script image.
 */
#include "script_api/graphics/Graphics.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/cameras/Camera.h"
#include "script_api/materials/MaterialPropertyBlock.h"
#include "script_api/materials/Materials.h"
#include "script_api/meshes/Mesh.h"
#include "script_api/textures/Textures.h"
#include "script_api/transforms/TransformHandle.h"

namespace OxlenEngine
{
namespace
{
// Indexes into g_GraphicsBindings, so the enumerators must stay in the order of the table's rows.
enum GraphicsBinding
{
    kDrawTexture,
    kBlitMaterial,
    kDrawMeshMatrix,
};

// Each row pairs the full script signature of a binding with a slot that starts empty. The
// signature's parameters must agree with the function pointer type used at the call below, because
// Get takes that type from the caller.
NamedBindingSlot g_GraphicsBindings[] = {
    {"OxlenEngine.Graphics::DrawTexture(OxlenEngine.InternalDrawTextureArguments&)", {}},
    {"OxlenEngine.Graphics::Internal_BlitMaterial(OxlenEngine.Texture,OxlenEngine.RenderTexture,OxlenEngine."
     "Material,System.Int32,System.Boolean)",
     {}},
    {"OxlenEngine.Graphics::Internal_DrawMeshMatrix(OxlenEngine.Internal_DrawMeshMatrixArguments&,"
     "OxlenEngine."
     "MaterialPropertyBlock,OxlenEngine.Material,OxlenEngine.Mesh,OxlenEngine.Camera)",
     {}},
};
// The instance ID of an engine object that exists (engine-object inequality with null); 0 otherwise.
int32_t ExistingInstanceID(Object* object)
{
    // The pointer test alone is not enough: a destroyed engine object can still have a non-null
    // pointer, and only the engine's own inequality reports it as gone. The pointer test comes
    // first so that plain null is settled without that call.
    if (object == nullptr || !Object::op_Inequality(object, nullptr))
        return 0;
    return object->GetInstanceID();
}
} // namespace

std::span<NamedBindingSlot> GraphicsBindingSlots()
{
    // Hands out a view of the table itself, not a copy, so a slot filled through the span is the
    // one the calls here use.
    return g_GraphicsBindings;
}

void Graphics::DrawTexture(InternalDrawTextureArguments& arguments)
{
    // The reference becomes a pointer to the caller's record, which the engine reads in place.
    g_GraphicsBindings[kDrawTexture].Get<void (*)(InternalDrawTextureArguments*)>()(&arguments);
}

void Graphics::DrawMesh(Mesh* mesh, Matrix4x4 matrix, Material* material, int32_t layer)
{
    // Stands for no particular camera, sub-mesh 0, no property block, shadows cast (mode 1) and
    // received, and no probe anchor.
    DrawMesh(mesh, matrix, material, layer, nullptr, 0, nullptr, 1, true, nullptr);
}

void Graphics::DrawMesh(Mesh* mesh, Matrix4x4 matrix, Material* material, int32_t layer, Camera* camera,
                        int32_t submeshIndex, MaterialPropertyBlock* properties, bool castShadows,
                        bool receiveShadows)
{
    // Maps the flag to a casting mode, true to 1 and false to 0, then calls the ten-parameter
    // overload directly, past the one that takes an integer mode.
    DrawMesh(mesh, matrix, material, layer, camera, submeshIndex, properties, castShadows ? 1 : 0,
             receiveShadows, nullptr);
}

void Graphics::DrawMesh(Mesh* mesh, Matrix4x4 matrix, Material* material, int32_t layer, Camera* camera,
                        int32_t submeshIndex, MaterialPropertyBlock* properties, int32_t castShadows,
                        bool receiveShadows)
{
    DrawMesh(mesh, matrix, material, layer, camera, submeshIndex, properties, castShadows, receiveShadows,
             nullptr);
}

void Graphics::DrawMesh(Mesh* mesh, Matrix4x4 matrix, Material* material, int32_t layer, Camera* camera,
                        int32_t submeshIndex, MaterialPropertyBlock* properties, int32_t castShadows,
                        bool receiveShadows, Transform* probeAnchor)
{
    // Value-initialised, so a field added to the record later starts as zero until it is set here.
    Internal_DrawMeshMatrixArguments arguments{};
    arguments.matrix = matrix;
    arguments.layer = layer;
    arguments.submeshIndex = submeshIndex;
    arguments.castShadows = castShadows;
    // The record holds a four-byte integer here rather than a bool, hence the explicit 1 or 0.
    arguments.receiveShadows = receiveShadows ? 1 : 0;
    // The anchor crosses as an ID, not as a reference, so a destroyed transform ends up as 0, the
    // same as no anchor.
    arguments.reflectionProbeAnchorInstanceID = ExistingInstanceID(probeAnchor);
    // The references follow the binding's own order (properties, material, mesh, camera), which
    // differs from that of DrawMesh.
    Internal_DrawMeshMatrix(arguments, properties, material, mesh, camera);
}

void Graphics::Internal_DrawMeshMatrix(Internal_DrawMeshMatrixArguments& arguments,
                                       MaterialPropertyBlock* properties, Material* material, Mesh* mesh,
                                       Camera* camera)
{
    // The pointer type repeats the order of the signature in the table: the record's address
    // first, then the four references, of which the properties and the camera may be null.
    g_GraphicsBindings[kDrawMeshMatrix]
        .Get<void (*)(Internal_DrawMeshMatrixArguments*, MaterialPropertyBlock*, Material*, Mesh*,
                      Camera*)>()(&arguments, properties, material, mesh, camera);
}

void Graphics::Blit(Texture* source, RenderTexture* destination, Material* material)
{
    // Pass -1 asks for every pass of the material; a value from 0 up names a single one.
    Internal_BlitMaterial(source, destination, material, -1, true);
}

void Graphics::Blit(Texture* source, RenderTexture* destination, Material* material, int32_t pass)
{
    Internal_BlitMaterial(source, destination, material, pass, true);
}

void Graphics::Internal_BlitMaterial(Texture* source, RenderTexture* destination, Material* material,
                                     int32_t pass, bool setRenderTarget)
{
    // Both Blit overloads pass true for setRenderTarget; a script call to this registered method
    // can choose otherwise.
    g_GraphicsBindings[kBlitMaterial].Get<void (*)(Texture*, RenderTexture*, Material*, int32_t, bool)>()(
        source, destination, material, pass, setRenderTarget);
}

void RegisterGraphics(script_runtime::ImageBuilder& image)
{
    // Field names are given as text beside the member pointers, so renaming a member in C++ leaves
    // the script name alone, and a new member stays unknown to scripts until it gets a line here.
    image.ValueType<InternalDrawTextureArguments>("OxlenEngine", "InternalDrawTextureArguments")
        .Field<&InternalDrawTextureArguments::screenRect>("screenRect")
        .Field<&InternalDrawTextureArguments::texture>("texture")
        .Field<&InternalDrawTextureArguments::sourceRect>("sourceRect")
        .Field<&InternalDrawTextureArguments::leftBorder>("leftBorder")
        .Field<&InternalDrawTextureArguments::rightBorder>("rightBorder")
        .Field<&InternalDrawTextureArguments::topBorder>("topBorder")
        .Field<&InternalDrawTextureArguments::bottomBorder>("bottomBorder")
        .Field<&InternalDrawTextureArguments::color>("color")
        .Field<&InternalDrawTextureArguments::mat>("mat");
    image.ValueType<Internal_DrawMeshMatrixArguments>("OxlenEngine", "Internal_DrawMeshMatrixArguments")
        .Field<&Internal_DrawMeshMatrixArguments::layer>("layer")
        .Field<&Internal_DrawMeshMatrixArguments::submeshIndex>("submeshIndex")
        .Field<&Internal_DrawMeshMatrixArguments::matrix>("matrix")
        .Field<&Internal_DrawMeshMatrixArguments::castShadows>("castShadows")
        .Field<&Internal_DrawMeshMatrixArguments::receiveShadows>("receiveShadows")
        .Field<&Internal_DrawMeshMatrixArguments::reflectionProbeAnchorInstanceID>(
            "reflectionProbeAnchorInstanceID");
    // DrawMesh and Blit are overloaded, so a cast to the exact signature has to pick each
    // function. The overloads share one script name and are told apart by their parameters alone;
    // a changed C++ signature must be changed in its cast too.
    image
        .Class<Graphics, ScriptingObject>("OxlenEngine", "Graphics",
                                          kTypeAttributePublic | kTypeAttributeSealed)
        .Method<&Graphics::DrawTexture>("DrawTexture")
        .Method<static_cast<void (*)(Mesh*, Matrix4x4, Material*, int32_t)>(&Graphics::DrawMesh)>("DrawMesh")
        .Method<static_cast<void (*)(Mesh*, Matrix4x4, Material*, int32_t, Camera*, int32_t,
                                     MaterialPropertyBlock*, bool, bool)>(&Graphics::DrawMesh)>("DrawMesh")
        .Method<static_cast<void (*)(Mesh*, Matrix4x4, Material*, int32_t, Camera*, int32_t,
                                     MaterialPropertyBlock*, int32_t, bool)>(&Graphics::DrawMesh)>("DrawMesh")
        .Method<static_cast<void (*)(Mesh*, Matrix4x4, Material*, int32_t, Camera*, int32_t,
                                     MaterialPropertyBlock*, int32_t, bool, Transform*)>(
            &Graphics::DrawMesh)>("DrawMesh")
        .Method<&Graphics::Internal_DrawMeshMatrix>("Internal_DrawMeshMatrix")
        .Method<static_cast<void (*)(Texture*, RenderTexture*, Material*)>(&Graphics::Blit)>("Blit")
        .Method<static_cast<void (*)(Texture*, RenderTexture*, Material*, int32_t)>(&Graphics::Blit)>("Blit")
        .Method<&Graphics::Internal_BlitMaterial>("Internal_BlitMaterial");
}
} // namespace OxlenEngine
