#pragma once
#include "support/PresentedFrame.h"
#include "tools/datafolder/DefaultScene.h"

#include <cmath>
#include <cstdint>

// A colour of the data folder's scenes as the frame holds it.
inline Rgb ToRgb(const ColorRGBA& color)
{
    return {static_cast<int32_t>(std::lround(color.r * 255.0f)),
            static_cast<int32_t>(std::lround(color.g * 255.0f)),
            static_cast<int32_t>(std::lround(color.b * 255.0f))};
}

// The pixel of the frame where the world point on the plane z = 0 appears: the default scene's main camera
// looks along +z from kMainCameraPosition with its vertical field of view of 60 degrees.
inline Rgb AtWorld(const PresentedFrame& frame, float x, float y)
{
    const float distance = -kMainCameraPosition.z;
    const float pixelsPerUnit =
        static_cast<float>(frame.height) / 2.0f / (distance * std::tan(30.0f * 3.14159265f / 180.0f));
    return frame.At(static_cast<int32_t>(static_cast<float>(frame.width) / 2.0f +
                                         (x - kMainCameraPosition.x) * pixelsPerUnit),
                    static_cast<int32_t>(static_cast<float>(frame.height) / 2.0f -
                                         (y - kMainCameraPosition.y) * pixelsPerUnit));
}
