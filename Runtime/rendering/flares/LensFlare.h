#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Vector2.h"

#include <cstdint>
#include <vector>

// One element of a lens flare: an image of the flare texture at a place along the line from the light
// through the screen centre (0 at the light, 1 at the centre, 2 mirrored), with its size and colour.
struct LensFlareElement
{
    int32_t imageIndex = 0;
    float position = 0.0f;
    float size = 0.0f;
    ColorRGBA color;
    bool useLightColor = false;
    bool rotate = false;
    bool zoom = false;
    bool fade = false;

    // The stored form of an element (written with the flare asset's, in the lighting library):
    // "m_ImageIndex", "m_Position", "m_Size", "m_Color", "m_UseLightColor", "m_Rotate", "m_Zoom", "m_Fade"
    // (then align).
    static const char* GetTypeString() { return "FlareElement"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer);
};

// What the flares draw of a flare asset: its texture (instance ID, 0 none), the layout of its images, whether
// fog dims it, the half-texel size (negative until first drawn) and the elements.
struct LensFlare
{
    int32_t textureID = 0;
    int32_t textureLayout = 0;
    bool fogged = false;
    Vector2f halfTexel{-1.0f, -1.0f};
    std::vector<LensFlareElement> elements;
};
