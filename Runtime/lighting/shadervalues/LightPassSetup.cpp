/*
 * Loads the light values for forward and vertex-lit passes into the device's built-in vectors,
 * matrices and keywords. The forward functions read Light components directly, whereas
 * SetupVertexLights first gathers records that SetVertexLightParams moves into view space. Active
 * light records whose component no longer resolves are tolerated by both loops. The values stay in
 * shared device state until overwritten, so each pass must be set up before it draws.
 */
#include "Runtime/lighting/shadervalues/LightPassSetup.h"

#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/lighting/lights/Light.h"
#include "Runtime/lighting/shadervalues/LightingShaderValues.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/rendering/helpers/RectRounding.h"
#include "Runtime/rendering/loop/ForwardLightBlock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr int32_t kBaseVertexLightCount = 4;
// Matches the eight consecutive vectors of each vertex-lit array; a higher count would write into
// whatever follows them in the device's table.
constexpr int32_t kVertexLitLightCount = 8;

Vector4f Negated(const Vector3f& direction)
{
    return Vector4f(-direction.x, -direction.y, -direction.z, 0.0f);
}

// The light's position (w 1), or for a directional light its backward direction (w 0).
Vector4f WorldSpaceLightPosition(const Light& light)
{
    if (light.GetType() == Light::kDirectional)
    {
        const Vector3f backward = light.GetBackwardDirection();
        return Vector4f(backward.x, backward.y, backward.z, 0.0f);
    }
    const Vector3f& position = light.GetWorldPosition();
    return Vector4f(position.x, position.y, position.z, 1.0f);
}

void SetLightMatrixOf(const Light& light)
{
    // Starts from the device's current matrix, so whatever ComputeLightMatrix might leave
    // unwritten keeps its earlier value.
    Matrix4x4f matrix = GetLightingMatrix(kLightMatrix);
    light.ComputeLightMatrix(light.GetWorldToLocalMatrix(), matrix);
    SetLightingMatrix(kLightMatrix, matrix);
}
} // namespace

Light* FindActiveLightComponent(const ActiveLight& light)
{
    return DereferencePPtr<Light>(light.lightInstanceID);
}

void SetupForwardAddLight(const Light& light, float fade)
{
    SetLightingVector(kWorldSpaceLightPosition, WorldSpaceLightPosition(light));
    SetLightMatrixOf(light);
    light.SetShaderKeyword();
    light.SetShaderColorAndTexture(fade);
}

void SetupForwardBaseLights(const ForwardLightBlock& block, const ActiveLight* const* lights)
{
    const int32_t count = std::min(block.vertexCount, kBaseVertexLightCount);
    float x[kBaseVertexLightCount] = {};
    float y[kBaseVertexLightCount] = {};
    float z[kBaseVertexLightCount] = {};
    // Slots without a light keep position 0, attenuation 1 and black, including those whose
    // component is missing.
    float attenuation[kBaseVertexLightCount] = {1.0f, 1.0f, 1.0f, 1.0f};
    Vector4f colors[kBaseVertexLightCount] = {};
    for (int32_t slot = 0; slot < count; ++slot)
    {
        // The vertex lights follow the per-pixel ones in the list: with additiveCount 2, slot 1
        // reads lights[3].
        const Light* light = FindActiveLightComponent(*lights[block.additiveCount + slot]);
        if (light == nullptr)
            continue;
        // With three lights, additiveFade 0.75 and vertexFade 0.5, the slots get 0.25, 1 and 0.5.
        // The first test wins, so a single light with that additiveFade gets 0.25 and the vertex
        // fade is not used.
        float fade = 1.0f;
        if (slot == 0 && block.additiveFade != 1.0f)
            fade = 1.0f - block.additiveFade;
        else if (slot == count - 1)
            fade = block.vertexFade;
        const Vector3f& position = light->GetWorldPosition();
        x[slot] = position.x;
        y[slot] = position.y;
        z[slot] = position.z;
        attenuation[slot] = LightQuadraticFactor(light->GetRange());
        const ColorRGBA& color = light->GetFinalColor();
        colors[slot] = Vector4f(color.r * fade, color.g * fade, color.b * fade, color.a * fade);
    }
    // Without vertex lights the vectors keep their earlier contents, and the cleared keyword below
    // tells shaders to ignore them.
    if (count > 0)
    {
        SetLightingVector(kFourLightPositionX, Vector4f(x[0], x[1], x[2], x[3]));
        SetLightingVector(kFourLightPositionY, Vector4f(y[0], y[1], y[2], y[3]));
        SetLightingVector(kFourLightPositionZ, Vector4f(z[0], z[1], z[2], z[3]));
        SetLightingVector(kFourLightAttenuation,
                          Vector4f(attenuation[0], attenuation[1], attenuation[2], attenuation[3]));
        for (int32_t slot = 0; slot < kBaseVertexLightCount; ++slot)
            SetLightingVector(kVertexLightColors, colors[slot], slot);
    }
    SetLightingKeyword(kKeywordVertexLightOn, count > 0);

    const Light* main = block.mainLight != nullptr ? FindActiveLightComponent(*block.mainLight) : nullptr;
    if (main == nullptr)
    {
        // Just the colour is reset here; light position, matrix and light keywords stay as the
        // previous setup left them.
        SetLightingVector(kLightColor, Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
        return;
    }
    // The direction is written with w 0 whatever the light's type, unlike in
    // WorldSpaceLightPosition.
    const Vector3f backward = main->GetBackwardDirection();
    SetLightingVector(kWorldSpaceLightPosition, Vector4f(backward.x, backward.y, backward.z, 0.0f));
    SetLightMatrixOf(*main);
    main->SetShaderKeyword();
    main->SetShaderColorAndTexture(1.0f);
}

void SetupVertexLights(int32_t count, const ActiveLight* const* lights)
{
    VertexLightRecord records[kVertexLitLightCount];
    int32_t filled = 0;
    for (int32_t index = 0; index < std::min(count, kVertexLitLightCount); ++index)
    {
        Light* light = FindActiveLightComponent(*lights[index]);
        if (light == nullptr)
            continue;
        // Records are packed without gaps: if the second of three lights is missing, the third
        // lands in records[1] and filled ends at 2.
        VertexLightRecord& record = records[filled++];
        record = light->GetVertexLightRecord();
        const float fade = lights[index]->fade;
        record.color[0] *= fade;
        record.color[1] *= fade;
        record.color[2] *= fade;
        record.color[3] = 1.0f;
    }
    SetVertexLightParams(filled, records);
}

void SetVertexLightParams(int32_t count, const VertexLightRecord* records)
{
    const int32_t lightCount = std::clamp(count, 0, kVertexLitLightCount);
    // The view matrix must already be on the device when this runs, because positions and
    // directions are converted with it now and not in the shader.
    const Matrix4x4f view = GetLightingMatrix(kViewMatrix);
    bool sawPosition = false;
    bool sawSpot = false;
    for (int32_t index = 0; index < lightCount; ++index)
    {
        const VertexLightRecord& record = records[index];
        SetLightingVector(kVertexLightColors,
                          Vector4f(record.color[0], record.color[1], record.color[2], record.color[3]),
                          index);
        const Vector3f position(record.position[0], record.position[1], record.position[2]);
        // For a directional light the record's position holds a direction: it is turned without
        // translation and negated, with w 0 marking it as a direction.
        if (record.type == Light::kDirectional)
            SetLightingVector(kVertexLightPositions, Negated(view.MultiplyVector3(position)), index);
        else
        {
            const Vector3f viewPosition = view.MultiplyPoint3(position);
            SetLightingVector(kVertexLightPositions,
                              Vector4f(viewPosition.x, viewPosition.y, viewPosition.z, 1.0f), index);
            sawPosition = true;
        }
        const float squaredRange = record.range * record.range;
        if (record.spotAngle > 0.0f)
        {
            const Vector3f direction(record.spotDirection[0], record.spotDirection[1],
                                     record.spotDirection[2]);
            SetLightingVector(kVertexLightSpotDirections, Negated(view.MultiplyVector3(direction)), index);
            // An angle of 60 degrees gives cos 30 = 0.866 and cos 15 = 0.966, a difference of
            // 0.0999 and so a factor of about 10.01. Subtracting x from a cosine and multiplying
            // by y then runs from 0 at the cone's edge to 1 at half that angle.
            const float angle = record.spotAngle / 360.0f * 2.0f * std::numbers::pi_v<float>;
            const float cosHalf = std::cos(angle * 0.5f);
            const float cosQuarter = std::cos(angle * 0.25f);
            const float difference = cosQuarter - cosHalf;
            // A very narrow cone can round both cosines to the same value; the factor 1 avoids
            // dividing by zero.
            SetLightingVector(kVertexLightAttenuations,
                              Vector4f(cosHalf, difference != 0.0f ? 1.0f / difference : 1.0f,
                                       record.quadraticFactor, squaredRange),
                              index);
            sawSpot = true;
        }
        else
        {
            // No cone: x is -1, the cosine of 180 degrees, so no direction falls outside it.
            SetLightingVector(kVertexLightSpotDirections, Vector4f(0.0f, 0.0f, 1.0f, 0.0f), index);
            SetLightingVector(kVertexLightAttenuations,
                              Vector4f(-1.0f, 1.0f, record.quadraticFactor, squaredRange), index);
        }
    }
    // Clears colours a previous call with more lights left behind. Spot directions and
    // attenuations of these slots are not reset.
    for (int32_t index = lightCount; index < kVertexLitLightCount; ++index)
    {
        SetLightingVector(kVertexLightColors, Vector4f(0.0f, 0.0f, 0.0f, 0.0f), index);
        SetLightingVector(kVertexLightPositions, Vector4f(0.0f, 0.0f, 1.0f, 0.0f), index);
    }
    SetLightingVector(kVertexLightParams, Vector4f(static_cast<float>(lightCount), 0.0f, 1.0f, 0.0f));
    // The light keywords are global, so one set by an earlier pass has to go first. Spot is tested
    // before point because a spot light with a position raises both flags.
    for (int32_t keyword = 0; keyword < kLightKeywordCount; ++keyword)
        SetLightingKeyword(keyword, false);
    if (sawSpot)
        SetLightingKeyword(kKeywordSpot, true);
    else if (sawPosition)
        SetLightingKeyword(kKeywordPoint, true);
}

void SetLightScissorRect(const Rectf& rect, const Rectf& viewport, bool keepOrigin, GfxDevice& device)
{
    // A rect with x 0.25 and width 0.5 in a viewport with x 100 and width 800 gives x 200 and
    // width 400; adding the origin makes x 300.
    Rectf pixels(rect.x * viewport.width, rect.y * viewport.height, rect.width * viewport.width,
                 rect.height * viewport.height);
    if (!keepOrigin)
    {
        pixels.x += viewport.x;
        pixels.y += viewport.y;
    }
    device.SetScissorRect(RoundRectToInt(pixels));
}

void RestoreLightScissor(bool hadScissor, const RectInt& saved, GfxDevice& device)
{
    if (hadScissor)
        device.SetScissorRect(saved);
    else
        device.DisableScissor();
}
