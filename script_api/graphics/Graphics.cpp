#include "script_api/graphics/Graphics.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/materials/Materials.h"
#include "script_api/textures/Textures.h"

namespace OxlenEngine
{
namespace
{
enum GraphicsBinding
{
    kDrawTexture,
    kBlitMaterial,
};

NamedBindingSlot g_GraphicsBindings[] = {
    {"OxlenEngine.Graphics::DrawTexture(OxlenEngine.InternalDrawTextureArguments&)", {}},
    {"OxlenEngine.Graphics::Internal_BlitMaterial(OxlenEngine.Texture,OxlenEngine.RenderTexture,OxlenEngine."
     "Material,System.Int32,System.Boolean)",
     {}},
};
} // namespace

std::span<NamedBindingSlot> GraphicsBindingSlots()
{
    return g_GraphicsBindings;
}

void Graphics::DrawTexture(InternalDrawTextureArguments& arguments)
{
    g_GraphicsBindings[kDrawTexture].Get<void (*)(InternalDrawTextureArguments*)>()(&arguments);
}

void Graphics::Blit(Texture* source, RenderTexture* destination, Material* material)
{
    Internal_BlitMaterial(source, destination, material, -1, true);
}

void Graphics::Blit(Texture* source, RenderTexture* destination, Material* material, int32_t pass)
{
    Internal_BlitMaterial(source, destination, material, pass, true);
}

void Graphics::Internal_BlitMaterial(Texture* source, RenderTexture* destination, Material* material,
                                     int32_t pass, bool setRenderTarget)
{
    g_GraphicsBindings[kBlitMaterial].Get<void (*)(Texture*, RenderTexture*, Material*, int32_t, bool)>()(
        source, destination, material, pass, setRenderTarget);
}

void RegisterGraphics(script_runtime::ImageBuilder& image)
{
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
    image
        .Class<Graphics, ScriptingObject>("OxlenEngine", "Graphics",
                                          kTypeAttributePublic | kTypeAttributeSealed)
        .Method<&Graphics::DrawTexture>("DrawTexture")
        .Method<static_cast<void (*)(Texture*, RenderTexture*, Material*)>(&Graphics::Blit)>("Blit")
        .Method<static_cast<void (*)(Texture*, RenderTexture*, Material*, int32_t)>(&Graphics::Blit)>("Blit")
        .Method<&Graphics::Internal_BlitMaterial>("Internal_BlitMaterial");
}
} // namespace OxlenEngine
