/*
 * Translates one engine light into the kit's input record, or reports that the light takes no
 * part. The type is settled first, then the bounce, and only a light that passes both gets the
 * rest of the record filled. After a false result the caller must therefore not read anything but
 * the type.
 */
#include "Runtime/lighting/gi/GILightInput.h"

#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/lighting/lights/Light.h"

#include <cmath>
#include <numbers>

namespace
{
// The inner cone's tangent against the outer's.
constexpr float kInnerConeTangentRatio = 0.71875f;
constexpr int32_t kKitSpot = 0;
constexpr int32_t kKitPoint = 1;
constexpr int32_t kKitDirectional = 2;
constexpr int32_t kKitNone = -1;
} // namespace

bool ConvertLightForGI(const Light& light, const float* falloffTable, Enlighten::InputLight& out)
{
    switch (light.GetType())
    {
    case Light::kSpot:
        out.type = kKitSpot;
        break;
    case Light::kDirectional:
        out.type = kKitDirectional;
        break;
    case Light::kPoint:
        out.type = kKitPoint;
        break;
    default:
        out.type = kKitNone;
        return false;
    }
    const float bounce = light.GetBounceIntensity();
    if (bounce == 0.0f)
        return false;

    const Vector3f& position = light.GetWorldPosition();
    out.position[0] = position.x;
    out.position[1] = position.y;
    out.position[2] = position.z;
    out.position[3] = 1.0f;
    // A point light has no axis and gets a zero vector; the others negate the stored backward
    // direction to get the forward one.
    const Vector3f forward =
        light.GetType() == Light::kPoint ? Vector3f(0.0f, 0.0f, 0.0f) : -light.GetBackwardDirection();
    out.direction[0] = forward.x;
    out.direction[1] = forward.y;
    out.direction[2] = forward.z;
    out.direction[3] = 0.0f;
    const ColorRGBA& colour = light.GetColor();
    // Intensity and bounce multiply the colour before linearisation, so their effect on the result
    // follows the gamma curve and is not proportional. Alpha gets the same scale but is not
    // linearised.
    const float scale = light.GetIntensity() * bounce;
    out.colour[0] = GammaToLinearSpace(scale * colour.r);
    out.colour[1] = GammaToLinearSpace(scale * colour.g);
    out.colour[2] = GammaToLinearSpace(scale * colour.b);
    out.colour[3] = scale * colour.a;
    out.reserved2 = 0;
    out.range = light.GetRange();
    if (light.GetType() == Light::kSpot)
    {
        // Degrees to radians for the full cone: 90 becomes 90 / 360 x 2 x pi, about 1.571.
        out.coneAngle = light.GetSpotAngle() / 360.0f * 2.0f * std::numbers::pi_v<float>;
        // The ratio applies to the tangent of the half angle, not to the angle itself. For a 90
        // degree cone, tan(45) x 0.71875 = 0.71875, whose arctangent is about 35.7 degrees, giving
        // an inner cone of about 71.4 degrees.
        out.innerConeAngle = 2.0f * std::atan(std::tan(out.coneAngle * 0.5f) * kInnerConeTangentRatio);
    }
    else
    {
        out.coneAngle = 0.0f;
        out.innerConeAngle = 0.0f;
    }
    // Just the pointer is stored, so the table must outlive every use of the record.
    out.falloffTable = falloffTable;
    return true;
}
