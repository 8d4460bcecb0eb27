#pragma once
#include "Runtime/foundation/math/ColorSpace.h"

// Player settings and a device as a test sets them: settings present in linear colour space on a device that
// renders in sRGB until the test changes a field.
class FakeColorSpaceSources : public ColorSpaceSources
{
public:
    bool PlayerSettingsExist() const override { return playerSettingsExist; }
    int32_t GetPlayerSettingsColorSpace() const override { return colorSpace; }
    bool GraphicsSupportsSRGB() const override { return supportsSRGB; }

    bool playerSettingsExist = true;
    int32_t colorSpace = kLinearColorSpace;
    bool supportsSRGB = true;
};
