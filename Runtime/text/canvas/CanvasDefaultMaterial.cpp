#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/shaders/assets/ScriptMapper.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/text/canvas/Canvas.h"

namespace
{
// Hidden and never saved: the material belongs to the canvas code.
constexpr uint32_t kHideFlagsOfDefaultCanvasMaterial = 61;

// Kept by instance ID while the object model runs; the canvas class's clean-up forgets it, since a later
// object model hands the same instance IDs to other objects.
int32_t g_DefaultCanvasMaterialID = 0;
} // namespace

Material* Canvas::GetDefaultCanvasMaterial()
{
    if (Material* material = DereferencePPtr<Material>(g_DefaultCanvasMaterialID))
        return material;
    ScriptMapper* mapper = GetScriptMapper();
    Shader* shader = mapper != nullptr ? mapper->FindShader(EngineString("UI/Default")) : nullptr;
    Material* material = Material::CreateMaterial(shader, kHideFlagsOfDefaultCanvasMaterial);
    if (material == nullptr)
        return nullptr;
    material->SetName("Default UI Material");
    g_DefaultCanvasMaterialID = material->GetInstanceID();
    return material;
}

void Canvas::ForgetDefaultCanvasMaterial()
{
    g_DefaultCanvasMaterialID = 0;
}
