#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"

#include <cstdint>

enum ColorSpace : int32_t
{
    kUninitializedColorSpace = -1, // the player settings do not exist yet
    kGammaColorSpace = 0,
    kLinearColorSpace = 1,
};

// What the colour-space query needs of the player settings and the graphics device. The player settings
// install it at start-up (ServiceSlot<const ColorSpaceSources>, not copied: the sources outlive their
// installation); until then the player settings count as not existing.
class ColorSpaceSources
{
public:
    virtual ~ColorSpaceSources() = default;
    // False while slot 0 of the managers table (the player settings) is empty.
    virtual bool PlayerSettingsExist() const = 0;
    // The player settings' colour space: 0 gamma, 1 linear.
    virtual int32_t GetPlayerSettingsColorSpace() const = 0;
    // The graphics caps' sRGB read and write support.
    virtual bool GraphicsSupportsSRGB() const = 0;
};

// -1 without player settings; the player settings' colour space when the device renders in sRGB; else gamma.
ColorSpace GetActiveColorSpace();

// One colour component from gamma (sRGB) to linear space: v <= 0.04045 gives v / 12.92, below 1 the sRGB
// curve ((v + 0.055) / 1.055)^2.4, from 1 up v^2.2.
float GammaToLinearSpace(float value);
// And back: 0 up to 0, 12.92 v up to 0.0031308, below 1 1.055 v^0.41666 - 0.055, from 1 up v^0.45454547.
float LinearToGammaSpace(float value);
