/*
 * Builds the default capabilities and keeps them in one static record, which a reset overwrites in
 * place, so references stay valid.
 */
#include "Runtime/gfx_device/GfxCaps.h"

GfxCaps::GfxCaps()
{
    for (int32_t format = 0; format <= 21; ++format)
        textureFormatSupport[format] = true;
    renderTextureFormatSupport[7] = true;
    renderTextureFormatSupport[9] = true;
}

GfxCaps& GetGfxCaps()
{
    static GfxCaps caps;
    return caps;
}

void ResetGfxCaps()
{
    GetGfxCaps() = GfxCaps();
}
