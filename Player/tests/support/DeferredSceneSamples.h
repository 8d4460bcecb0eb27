#pragma once
#include "support/PresentedFrame.h"
#include "tools/datafolder/DefaultScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

// A deferred camera's picture goes through its temporary and the copy: the cube's saturated red comes out
// about 12 levels lower than in the back buffer, as it does for a deferred camera whose opaque phase is drawn
// by the forward loop alone. A light missing from the light buffer costs 30 levels and more.
inline constexpr int32_t kCopyTolerance = 16;

inline testing::AssertionResult WithinCopyTolerance(const Rgb& actual, const Rgb& expected)
{
    if (std::abs(actual.r - expected.r) <= kCopyTolerance &&
        std::abs(actual.g - expected.g) <= kCopyTolerance &&
        std::abs(actual.b - expected.b) <= kCopyTolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << actual.r << ", " << actual.g << ", " << actual.b << ") is not (" << expected.r << ", "
           << expected.g << ", " << expected.b << ")";
}

// The default scene's samples a deferred camera is checked at: the shapes' centres, the quad's band shadowed
// by the floor above it, the quad below the band, and the floor's top (the physics shapes' colour shader has
// no deferred pass, so the leftovers draw them forward).
inline std::vector<std::pair<float, float>> DeferredSamplePoints()
{
    std::vector<std::pair<float, float>> points;
    for (const DefaultSceneShape& shape : kDefaultSceneShapes)
        points.emplace_back(shape.position.x, shape.position.y);
    const DefaultSceneShape& quad = kDefaultSceneShapes[2];
    points.emplace_back(quad.position.x, -2.9f);
    points.emplace_back(quad.position.x, quad.position.y - 0.6f);
    const DefaultScenePhysicsShape& floor = kDefaultScenePhysicsShapes[0];
    points.emplace_back(floor.position.x, floor.position.y);
    return points;
}
