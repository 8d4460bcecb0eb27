#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/shaders/assets/ScriptMapper.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/text/canvas/Canvas.h"

namespace
{
// Hidden and never saved: the material belongs to the canvas code.
constexpr uint32_t kHideFlagsOfDefaultCanvasMaterial = 61;

// Kept by instance ID: a material destroyed with every other object (an object model stopped and started
// again) is made anew rather than read through a stale pointer.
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
