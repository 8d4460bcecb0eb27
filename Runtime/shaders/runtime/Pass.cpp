/*
 * Holds the behaviour of a single shader pass: its lifetime, its tags, the device check and the
 * set-up for a draw. ReadLightMode turns tag values into the fields lightMode and
 * requiresSoftVegetation, so the tags must be filled in before it runs. Apply and IsSupported
 * branch on the kind first: a grab pass goes to the grab textures and the device capabilities, any
 * other pass to its PassState.
 */
#include "Runtime/shaders/runtime/Pass.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/rendering/camera/RenderCameraList.h"
#include "Runtime/shaders/prismatica/ParseShaderText.h"
#include "Runtime/shaders/prismatica/ShaderTagRegistry.h"
#include "Runtime/shaders/runtime/GrabPasses.h"
#include "Runtime/shaders/runtime/LightModes.h"
#include "Runtime/textures/RenderTexture.h"

#include <string>

namespace Prismatica
{
namespace
{

void PrintUnsupportedPass(const Pass& pass, const char* missing)
{
    PrintToConsole("WARNING: Shader ");
    PrintToConsole("Unsupported: '%s' - Pass '%s' has no %s shader\n", CurrentShaderName().c_str(),
                   pass.name.c_str(), missing);
}
} // namespace

void Pass::Release()
{
    // The count starts at 1 for the creator, so the creator's reference needs a Release as well.
    // The object may be gone when this returns.
    if (--referenceCount == 0)
        OXLEN_DELETE(this, kMemShader);
}

int32_t Pass::GetTag(int32_t tagID) const
{
    const auto tag = tags.find(tagID);
    return tag == tags.end() ? -1 : tag->second;
}

void Pass::ReadLightMode()
{
    // Set first, so that a missing or unknown tag leaves Always, even when the method runs again.
    lightMode = kLightModeAlways;
    const int32_t lightModeValue = GetTag(kTagLightMode);
    if (lightModeValue != -1)
    {
        const char* text = GetShaderTagName(lightModeValue);
        const int32_t found = FindLightMode(text);
        if (found == -1)
            ErrorString(("Invalid lightMode: " + EngineString(text)).c_str());
        else
            lightMode = found;
    }
    const int32_t options = GetTag(kTagRequireOptions);
    if (options != -1)
    {
        std::string upper(GetShaderTagName(options));
        for (char& c : upper)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        // A substring test: the option is found anywhere in the tag's text, in any ASCII case. The
        // flag is only ever set here, not cleared.
        if (upper.find("SOFTVEGETATION") != std::string::npos)
            requiresSoftVegetation = true;
    }
}

const VertexInputMap* Pass::Apply(uint32_t key, const PropertySheet* material,
                                  const GlobalShaderState& global, Shader* shader)
{
    if (kind == kPassGrab)
    {
        RenderCameraList* cameras = GetRenderCameraList();
        if (const Camera* camera = cameras != nullptr ? cameras->GetCurrentCamera() : nullptr)
            GrabPassForCamera(*camera, grabTextureName);
        return nullptr;
    }
    return state.ApplyNormalPass(key, material, global, shader);
}

bool Pass::IsSupported() const
{
    if (kind == kPassGrab)
    {
        const GfxCaps& caps = GetGfxCaps();
        return RenderTexture::IsEnabled() && caps.maxColorAttachments >= 1 && caps.hasGrabPass;
    }
    if (state.programs[PassState::kVertexStage] == nullptr)
    {
        PrintUnsupportedPass(*this, "vertex");
        return false;
    }
    if (state.programs[PassState::kFragmentStage] == nullptr)
    {
        PrintUnsupportedPass(*this, "fragment");
        return false;
    }
    // IsBlendSupported reads the first device state entry and answers false when there is none, so
    // GetDeviceStates must have run before a normal pass can count as supported.
    return !state.unusable && state.IsBlendSupported();
}

} // namespace Prismatica
