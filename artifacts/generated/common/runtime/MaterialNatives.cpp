/*
 * Lets scripts read, change, create and activate materials, and find shaders. Material handles go
 * through Unwrap, which raises for a null or destroyed one, so its result is used without a test.
 * SetPass is the one with several stages: it checks the pass number, then the quality level, then
 * sets up the device state and finally saves the channel binding for later immediate drawing.
 */
#include "artifacts/generated/common/runtime/MaterialNatives.h"

#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/gfx_device/GLPassBinding.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/shaders/assets/ScriptMapper.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/shaders/properties/PropertyToIDFromScript.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Runtime/shaders/runtime/SubShader.h"
#include "Runtime/textures/Texture.h"

namespace material_natives
{
namespace
{
Material* Unwrap(ScriptingObject* handle)
{
    return ScriptingObjectToObject<Material>(handle);
}

bool SoftVegetationOn()
{
    // Missing quality settings count as off, so a pass that needs soft vegetation is refused then.
    const QualitySettings* quality = FindQualitySettings();
    return quality != nullptr && quality->GetCurrent().softVegetation;
}
} // namespace

void SetColor(ScriptingObject* self, int32_t id, const ColorRGBA* color)
{
    Unwrap(self)->SetColor(id, *color);
}

ColorRGBA GetColor(ScriptingObject* self, int32_t id)
{
    return Unwrap(self)->GetColor(id);
}

void SetTexture(ScriptingObject* self, int32_t id, ScriptingObject* texture)
{
    // The texture is looked up without raising: a null or destroyed handle, or an object that is
    // not a Texture, is passed on as null.
    Unwrap(self)->SetTexture(id, DynamicCast<Texture>(ScriptingObjectGetCachedPtr(texture)));
}

ScriptingObject* GetTexture(ScriptingObject* self, int32_t id)
{
    return GetOrCreateScriptingWrapper(Unwrap(self)->GetTexture(id));
}

void SetTextureOffset(ScriptingObject* self, BindingString name, const Vector2f* offset)
{
    // This native takes a name where its neighbours take an ID, so the name is resolved on each
    // call.
    Unwrap(self)->SetTextureOffset(PropertyToIDFromScript(name), *offset);
}

void SetFloat(ScriptingObject* self, int32_t id, float value)
{
    Unwrap(self)->SetFloat(id, value);
}

bool HasProperty(ScriptingObject* self, int32_t id)
{
    return Unwrap(self)->HasProperty(id);
}

bool SetPass(ScriptingObject* self, int32_t pass)
{
    Material* material = Unwrap(self);
    const int32_t passCount = material->GetPassCount();
    // With two passes, 0 and 1 are accepted. With a count of 0 even pass 0 is refused, which
    // protects the shader pointers used below.
    if (pass < 0 || pass >= passCount)
    {
        ErrorStringObject(
            Format("Trying to access pass %d, but material '%s' subshader (0) has only %d valid passes.",
                   pass, material->GetName(), passCount)
                .c_str(),
            material->GetInstanceID());
        return false;
    }
    // A pass count above 0 means the shader and its runtime shader exist.
    Shader* shader = material->GetShader();
    const Prismatica::RuntimeShader& runtime = *shader->GetRuntimeShader();
    // The pass is fetched by index, so this line depends on the range check above. The quality
    // level is looked up just for passes that ask for soft vegetation.
    if (runtime.GetActiveSubShader().GetPass(pass)->requiresSoftVegetation && !SoftVegetationOn())
        return false;
    GlobalShaderState* state = GetGlobalShaderState();
    // Without a global shader state the material is not asked at all, and the null result makes
    // the call return false.
    const VertexInputMap* channels =
        state != nullptr ? material->SetPass(pass, *state, runtime.activeSubShaderIndex) : nullptr;
    if (channels == nullptr)
        return false;
    // Saved after success alone, so a refused pass does not replace the binding with its own.
    SaveGLPassBinding(*channels, shader->GetInstanceID());
    return true;
}

void CreateWithShader(ScriptingObject* self, ScriptingObject* shader)
{
    // A bad shader handle raises before anything is created. When creation itself gives null, the
    // script object stays unbound.
    if (Material* material = Material::CreateMaterial(ScriptingObjectToObject<Shader>(shader), 0))
        BindScriptingWrapper(self, material);
}

void CreateWithMaterial(ScriptingObject* self, ScriptingObject* source)
{
    if (Material* material = Material::CreateMaterialCopy(*ScriptingObjectToObject<Material>(source), 0))
        BindScriptingWrapper(self, material);
}
} // namespace material_natives

namespace shader_natives
{
ScriptingObject* Find(BindingString name)
{
    ScriptMapper* mapper = GetScriptMapper();
    // Without a script mapper the search ends like an unknown name, with null.
    return GetOrCreateScriptingWrapper(mapper != nullptr ? mapper->FindShader(BindingString::ToUtf8(name))
                                                         : nullptr);
}

int32_t PropertyToID(BindingString name)
{
    return PropertyToIDFromScript(name);
}
} // namespace shader_natives
