#include "Runtime/foundation/math/ColorSpace.h"

#include "Runtime/foundation/utility/ServiceSlot.h"

ColorSpace GetActiveColorSpace()
{
    const ColorSpaceSources* sources = ServiceSlot<const ColorSpaceSources>::Get();
    if (sources == nullptr || !sources->PlayerSettingsExist())
        return kUninitializedColorSpace;
    if (!sources->GraphicsSupportsSRGB())
        return kGammaColorSpace;
    return static_cast<ColorSpace>(sources->GetPlayerSettingsColorSpace());
}
