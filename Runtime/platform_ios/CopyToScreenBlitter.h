#pragma once
#include <cstdint>

// Draws a texture over the whole current target as one quad with its alpha forced to 1 (the colour
// expression "vec4(c.rgb, 1.0)"): how the engine's back buffer is copied to the screen. Needs a current
// GLES context; the program and quad are made on first use in that context's share group.
class CopyToScreenBlitter
{
public:
    CopyToScreenBlitter() = default;
    ~CopyToScreenBlitter();
    CopyToScreenBlitter(const CopyToScreenBlitter&) = delete;
    CopyToScreenBlitter& operator=(const CopyToScreenBlitter&) = delete;

    // Makes the program; false (with an error report) when the GL refuses it.
    bool Prepare();
    bool IsPrepared() const { return m_Program != 0; }
    // Draws the texture into the bound draw framebuffer over (0, 0, width, height).
    void Blit(uint32_t texture, int32_t width, int32_t height);
    // Deletes the GL objects (in the current context, which must share them).
    void Release();

    static const char* ColorExpression() { return "vec4(c.rgb, 1.0)"; }

private:
    uint32_t m_Program = 0;
    uint32_t m_QuadBuffer = 0;
    int32_t m_PositionAttribute = -1;
    int32_t m_TextureUniform = -1;
};
