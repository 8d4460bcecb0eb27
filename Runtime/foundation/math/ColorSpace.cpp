#include "Runtime/foundation/math/ColorSpace.h"

#include <atomic>

namespace
{
std::atomic<const ColorSpaceSources*> s_ColorSpaceSources{nullptr};
}

void SetColorSpaceSources(const ColorSpaceSources* sources)
{
    s_ColorSpaceSources.store(sources, std::memory_order_release);
}

ColorSpace GetActiveColorSpace()
{
    const ColorSpaceSources* sources = s_ColorSpaceSources.load(std::memory_order_acquire);
    if (sources == nullptr || !sources->PlayerSettingsExist())
        return kUninitializedColorSpace;
    if (!sources->GraphicsSupportsSRGB())
        return kGammaColorSpace;
    return static_cast<ColorSpace>(sources->GetPlayerSettingsColorSpace());
}
