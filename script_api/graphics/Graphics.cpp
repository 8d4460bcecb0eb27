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
};

NamedBindingSlot g_GraphicsBindings[] = {
    {"OxlenEngine.Graphics::DrawTexture(OxlenEngine.InternalDrawTextureArguments&)", {}},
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
        .Method<&Graphics::DrawTexture>("DrawTexture");
}
} // namespace OxlenEngine
