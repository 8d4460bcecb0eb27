/*
 * Turns a light's type, cookie, colour, range and transform into the values that shaders and
 * vertex lighting read. UpdateAttenuationSetup chooses the texture ID, matrix kind and keyword
 * together, and SetShaderColorAndTexture, SetShaderKeyword and ComputeLightMatrix only read those
 * members, so it has to run first after a change of type or cookie. The vertex light record takes
 * a separate path: it is rebuilt on demand behind a dirty flag.
 */
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/lighting/lights/Light.h"
#include "Runtime/lighting/settings/RenderSettings.h"
#include "Runtime/lighting/shadervalues/LightingShaderValues.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "Runtime/textures/Texture2D.h"

#include <algorithm>
#include <iterator>

namespace
{
int32_t TextureID(const Texture* texture)
{
    return texture != nullptr ? texture->GetInstanceID() : 0;
}

void CopyVector(const Vector3f& value, float w, float (&out)[4])
{
    out[0] = value.x;
    out[1] = value.y;
    out[2] = value.z;
    out[3] = w;
}
} // namespace

// Null when the light has no game object; callers then fall back to unrotated axes and the origin.
const Transform* Light::FindTransform() const
{
    const GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
}

Vector3f Light::GetBackwardDirection() const
{
    const Transform* transform = FindTransform();
    const Vector3f backward(0.0f, 0.0f, -1.0f);
    return transform != nullptr ? transform->TransformDirection(backward) : backward;
}

// A cookie counts only when its reference resolves to a texture, so an ID that does not resolve is
// treated as no cookie. A type outside the three cases leaves all three members at their earlier
// values.
void Light::UpdateAttenuationSetup()
{
    const int32_t cookie = m_Cookie.GetInstanceID();
    const bool hasCookie = DereferencePPtr<Texture>(cookie) != nullptr;
    switch (m_Type)
    {
    case kPoint:
        m_AttenuationTextureID = hasCookie ? cookie : TextureID(GetAttenuationTexture());
        m_LightMatrixKind = kMatrixPoint;
        m_KeywordIndex = hasCookie ? kKeywordPointCookie : kKeywordPoint;
        break;
    case kDirectional:
        m_AttenuationTextureID = hasCookie ? cookie : 0;
        m_LightMatrixKind = hasCookie ? kMatrixDirectionalCookie : kMatrixDirectional;
        m_KeywordIndex = hasCookie ? kKeywordDirectionalCookie : kKeywordDirectional;
        break;
    case kSpot:
    {
        // The matrix kind and keyword are the same with or without a cookie; only the texture
        // differs. The render settings' spot cookie stands in only for a light lit in the scene,
        // and otherwise the ID is 0.
        int32_t texture = cookie;
        if (!hasCookie)
        {
            const RenderSettings* settings = GetRenderSettings();
            texture = IsLitInScene() && settings != nullptr ? TextureID(settings->GetSpotCookie()) : 0;
        }
        m_AttenuationTextureID = texture;
        m_LightMatrixKind = kMatrixSpot;
        m_KeywordIndex = kKeywordSpot;
        break;
    }
    default:
        break;
    }
}

// The w of the position tells the two meanings apart: 1 for a point in space, 0 for a directional
// light, whose position field holds its forward direction. Lights other than spots get a spot
// angle of -1 and a fixed spot direction.
void Light::UpdateVertexLightRecord()
{
    VertexLightRecord& record = m_VertexLightRecord;
    record.type = m_Type;
    record.color[0] = m_FinalColor.r;
    record.color[1] = m_FinalColor.g;
    record.color[2] = m_FinalColor.b;
    record.color[3] = m_FinalColor.a;
    record.range = m_Range;
    const Transform* transform = FindTransform();
    const Vector3f forward = transform != nullptr ? transform->TransformDirection(Vector3f(0.0f, 0.0f, 1.0f))
                                                  : Vector3f(0.0f, 0.0f, 1.0f);
    const Vector3f position = transform != nullptr ? transform->GetPosition() : Vector3f();
    const float noSpotDirection[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    switch (m_Type)
    {
    case kSpot:
        CopyVector(position, 1.0f, record.position);
        CopyVector(forward, 0.0f, record.spotDirection);
        record.quadraticFactor = LightQuadraticFactor(m_Range);
        record.spotAngle = m_SpotAngle;
        break;
    case kDirectional:
        CopyVector(forward, 0.0f, record.position);
        std::copy(std::begin(noSpotDirection), std::end(noSpotDirection), record.spotDirection);
        record.quadraticFactor = 0.0f;
        record.spotAngle = -1.0f;
        break;
    case kPoint:
        CopyVector(position, 1.0f, record.position);
        std::copy(std::begin(noSpotDirection), std::end(noSpotDirection), record.spotDirection);
        record.quadraticFactor = LightQuadraticFactor(m_Range);
        record.spotAngle = -1.0f;
        break;
    // Type, colour and range are already refreshed here, while position, spot direction, quadratic
    // factor and spot angle keep what an earlier update left.
    case kBakedOnly:
        break;
    default:
        ErrorStringObject("Unsupported light type", GetInstanceID());
        break;
    }
}

// Code that changes anything the record is built from, the transform included, must set the dirty
// flag, or the old record is returned. The reference is to the member itself, so a later rebuild
// changes what the caller sees.
const VertexLightRecord& Light::GetVertexLightRecord()
{
    if (m_VertexRecordDirty)
    {
        UpdateVertexLightRecord();
        m_VertexRecordDirty = false;
    }
    return m_VertexLightRecord;
}

void Light::SetShaderColorAndTexture(float factor) const
{
    SetLightingVector(kLightColor, Vector4f(m_FinalColor.r * factor, m_FinalColor.g * factor,
                                            m_FinalColor.b * factor, m_FinalColor.a * factor));
    // When the ID resolves to no texture, no call is made and the global texture slot keeps its
    // earlier binding.
    if (const Texture* texture = DereferencePPtr<Texture>(m_AttenuationTextureID))
        SetLightingGlobalTexture(GetLightingShaderNames().lightTexture0, texture);
}

void Light::SetShaderKeyword() const
{
    // Every light keyword is switched off first, because the global state may still hold the one
    // set for another light and two would then be on together.
    for (int32_t keyword = 0; keyword < kLightKeywordCount; ++keyword)
        SetLightingKeyword(keyword, false);
    SetLightingKeyword(m_KeywordIndex, true);
}

// The factors apply from right to left: world to light space first, then the scale, then any
// offset or projection. For a kind without a case, such as kMatrixDirectional, the output is left
// as the caller passed it.
void Light::ComputeLightMatrix(const Matrix4x4f& worldToLight, Matrix4x4f& out) const
{
    const float inverseRange = 1.0f / m_Range;
    Matrix4x4f scale;
    switch (m_LightMatrixKind)
    {
    case kMatrixPoint:
        // Distances become fractions of the range: with a range of 10, a point 5 units away ends
        // at length 0.5 and one at the edge at length 1.
        scale.SetScale(Vector3f(inverseRange, inverseRange, inverseRange));
        out = scale;
        out *= worldToLight;
        break;
    case kMatrixDirectionalCookie:
    {
        const float inverseSize = 1.0f / m_CookieSize;
        // Centres the cookie on the light: with a size of 10, x = -5 maps to 0 and x = 5 to 1. The
        // zero z scale drops the depth, so the cookie is the same at any distance along the light.
        out.SetTranslation(Vector3f(0.5f, 0.5f, 0.0f));
        out *= scale.SetScale(Vector3f(inverseSize, inverseSize, 0.0f));
        out *= worldToLight;
        break;
    }
    case kMatrixSpot:
        out.SetIdentity();
        // The last row makes w proportional to depth, and clearing its final element removes the
        // identity's constant 1. With m_CotanHalfSpotAngle at 1, w is 2z, so a point with x = z
        // gives x / w = 0.5; the range scale cancels out in that division.
        out.Get(3, 0) = 0.0f;
        out.Get(3, 1) = 0.0f;
        out.Get(3, 2) = 2.0f / m_CotanHalfSpotAngle;
        out.Get(3, 3) = 0.0f;
        out *= scale.SetScale(Vector3f(inverseRange, inverseRange, inverseRange));
        out *= worldToLight;
        break;
    default:
        break;
    }
}
