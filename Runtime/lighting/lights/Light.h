#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/lighting/lights/LightAttenuation.h"
#include "Runtime/lighting/lights/LightList.h"
#include "Runtime/lighting/lights/ShadowSettings.h"
#include "Runtime/objects/behaviours/Behaviour.h"
#include "Runtime/objects/messages/MessageData.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/rendering/commands/CommandBufferEvents.h"
#include "Runtime/rendering/commands/RenderingCommandBuffer.h"
#include "Runtime/serialization/transfer/BitField.h"

#include <cstdint>

class Flare;
class Texture;
class Transform;

// The component that makes a game object emit light (class 108): its stored settings, checked after
// loading, the values the renderers read every frame (computed on awake, on joining the light list, on
// "OnTransformChanged" and when the render settings awake, never per frame), its place in the light list
// while it is enabled on an active game object, its halo and lens flare entries and the command buffers of
// its four light events.
//
// Stored form, version 6: the behaviour's fields, "m_Type", "m_Color", "m_Intensity", "m_Range",
// "m_SpotAngle", "m_CookieSize", "m_Shadows", "m_Cookie", "m_DrawHalo", "m_ActuallyLightmapped" (then align),
// "m_Flare", "m_RenderMode", "m_CullingMask", "m_Lightmapping", "m_BounceIntensity". The guided read takes
// "m_IndirectIntensity" as "m_BounceIntensity"; data of version 2 or less has no cookie size (twice the spot
// angle), data of version 5 or less twice the intensity (then in gamma space when the colour space is
// linear).
class Light : public Behaviour, public LightListElement
{
    OXLEN_CLASS(Light, Behaviour)

public:
    enum Type : int32_t
    {
        kSpot = 0,
        kDirectional = 1,
        kPoint = 2,
        // Only baked: never lit in real time.
        kBakedOnly = 3,
    };
    // Bake modes: exactly one of the bits.
    enum Lightmapping : int32_t
    {
        kBakedAndRealtime = 1,
        kBakedOnlyMode = 2,
        kRealtimeOnly = 4,
    };
    // What ComputeLightMatrix makes of the light: spot, point (with or without cookie), directional with
    // cookie, directional without.
    enum LightMatrixKind : int32_t
    {
        kMatrixSpot = 0,
        kMatrixPoint = 1,
        kMatrixDirectionalCookie = 2,
        kMatrixDirectional = 3,
    };

    static constexpr int32_t kCurrentVersion = 6;
    static constexpr int32_t kNoHalo = 0;
    static constexpr int32_t kNoFlare = -1;
    // Layers 1 and 2 never hide a light's flare.
    static constexpr uint32_t kFlareIgnoredOccluderLayers = 6;

    Light(MemoryLabel label, ObjectCreationMode mode);
    // A light destroyed without leaving the list first (the object model's stop deletes what is left)
    // leaves it here, so that the list never keeps a freed element.
    ~Light() override;

    // The defaults of a new light: shadows reset, white, intensity 1, range 10, spot angle 30 (with its
    // cotangent and secant), cookie size 10, every layer, automatic render mode, real time only, a point
    // light without halo, bounce intensity 1.
    void Reset() override;
    // The cookie checked against the type, then type, bake mode, range, spot angle, cookie size and the
    // shadow biases kept within their bounds.
    void CheckConsistency() override;
    // The behaviour's part; the transform cached unless bit 0 of the mode is set (when the light is enabled
    // on an active game object); the vertex record dirty and the derived values updated.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Releases every command buffer of the four event lists.
    void CleanupBeforeDestroy() override;
    // The transform cached, into the light list, halo and flare updated.
    void AddToManager() override;
    // Out of the light list; halo and flare entries removed.
    void RemoveFromManager() override;

    OXLEN_DECLARE_TRANSFER

    // Final colour, spot cotangent and secant, then the halo and the flare.
    void UpdateDerivedValues();
    // The halo entry made or written while the halo is drawn (flag set, enabled on an active game object),
    // else removed.
    void UpdateHalo();
    // The flare entry made or written while the flare resolves and the light is enabled on an active game
    // object, else deleted.
    void UpdateFlare();

    // 2 for a light that is only baked, else the bake mode.
    int32_t GetBakeMode() const;
    // What culling records of the bake: 2 for a baked-only light; a lightmapped light 1 when it is also lit
    // in real time (bake mode 1), else 2; 0 for a light not lightmapped.
    int32_t GetBakeKind() const;
    // Whether the light lights anything in real time for the mask: not baked-only, not lightmapped without
    // real-time light, a layer in common, intensity of at least 0.001 and a renderable extent (a point
    // light's range at least 1e-8, a spot's range and angle at least 0.001).
    bool IsRenderable(uint32_t cullingMask) const;
    bool HasRenderableExtent() const;
    // The shadow resolution, the quality level's for -1 (0 without quality settings).
    int32_t GetShadowResolution() const;

    static void TransformChanged(Component* component, int32_t, MessageData&);

    // The shader set-up (LightShaderSetup.cpp). The attenuation or cookie texture, light-matrix kind and
    // keyword by type; a baked-only light or an unknown type keeps them.
    void UpdateAttenuationSetup();
    // The vertex record from the cached transform and the final colour; "Unsupported light type" for a type
    // outside 0..3 (only colour, range and type change then, as for a baked-only light).
    void UpdateVertexLightRecord();
    // The record, recomputed first while dirty.
    const VertexLightRecord& GetVertexLightRecord();
    // "_LightColor0" = the final colour times the factor; "_LightTexture0" = the attenuation texture when it
    // resolves (else it keeps its value).
    void SetShaderColorAndTexture(float factor) const;
    // The five light keywords cleared, the light's own set.
    void SetShaderKeyword() const;
    // The light matrix from the world-to-light matrix by the light-matrix kind; nothing for a directional
    // light without cookie.
    void ComputeLightMatrix(const Matrix4x4f& worldToLight, Matrix4x4f& out) const;
    // The world direction of (0, 0, -1) in the light's frame; (0, 0, -1) without a transform.
    Vector3f GetBackwardDirection() const;

    // Setters for code and tests; none updates the derived values.
    void SetType(int32_t type) { m_Type = type; }
    void SetColor(const ColorRGBA& color) { m_Color = color; }
    void SetIntensity(float intensity) { m_Intensity = intensity; }
    void SetRange(float range) { m_Range = range; }
    void SetSpotAngle(float angle) { m_SpotAngle = angle; }
    void SetCookieSize(float size) { m_CookieSize = size; }
    void SetCookieID(int32_t textureID) { m_Cookie.SetInstanceID(textureID); }
    void SetFlareID(int32_t flareID) { m_Flare.SetInstanceID(flareID); }
    void SetDrawHalo(bool draw) { m_DrawHalo = draw; }
    void SetRenderMode(int32_t mode) { m_RenderMode = mode; }
    void SetLightmapping(int32_t mode) { m_Lightmapping = mode; }
    void SetActuallyLightmapped(bool lightmapped) { m_ActuallyLightmapped = lightmapped; }
    void SetCullingMask(uint32_t mask) { m_CullingMask.m_Bits = mask; }
    void SetBounceIntensity(float intensity) { m_BounceIntensity = intensity; }
    ShadowSettings& GetShadows() { return m_Shadows; }

    int32_t GetType() const { return m_Type; }
    const ColorRGBA& GetColor() const { return m_Color; }
    // The colour times the intensity, r, g, b in linear space when the active colour space is linear.
    const ColorRGBA& GetFinalColor() const { return m_FinalColor; }
    float GetIntensity() const { return m_Intensity; }
    float GetRange() const { return m_Range; }
    float GetSpotAngle() const { return m_SpotAngle; }
    float GetCookieSize() const { return m_CookieSize; }
    // cot and 1 / cos of half the spot angle.
    float GetCotanHalfSpotAngle() const { return m_CotanHalfSpotAngle; }
    float GetInvCosHalfSpotAngle() const { return m_InvCosHalfSpotAngle; }
    int32_t GetCookieID() const { return m_Cookie.GetInstanceID(); }
    int32_t GetFlareID() const { return m_Flare.GetInstanceID(); }
    bool GetDrawHalo() const { return m_DrawHalo; }
    int32_t GetRenderMode() const { return m_RenderMode; }
    int32_t GetLightmapping() const { return m_Lightmapping; }
    bool GetActuallyLightmapped() const { return m_ActuallyLightmapped; }
    uint32_t GetCullingMask() const { return m_CullingMask.m_Bits; }
    float GetBounceIntensity() const { return m_BounceIntensity; }
    const ShadowSettings& GetShadows() const { return m_Shadows; }
    // The inverse of the game object's world translation and rotation, and its world position, as last
    // cached.
    const Matrix4x4f& GetWorldToLocalMatrix() const { return m_WorldToLocal; }
    const Vector3f& GetWorldPosition() const { return m_WorldPosition; }
    int32_t GetAttenuationTextureID() const { return m_AttenuationTextureID; }
    int32_t GetLightMatrixKind() const { return m_LightMatrixKind; }
    int32_t GetKeywordIndex() const { return m_KeywordIndex; }
    int32_t GetHaloHandle() const { return m_HaloHandle; }
    int32_t GetFlareHandle() const { return m_FlareHandle; }
    bool IsVertexRecordDirty() const { return m_VertexRecordDirty; }
    void SetVertexRecordDirty(bool dirty) { m_VertexRecordDirty = dirty; }
    CommandBufferEventLists& GetCommandBuffers() { return m_CommandBuffers; }

private:
    // Whether the game object exists, is active in the hierarchy and the light is enabled.
    bool IsLitInScene() const;
    void CacheTransform();
    void UpdateSpotValues();
    const Transform* FindTransform() const;
    template <typename TransferFunction> void ApplyStoredVersionRules(TransferFunction& transfer);

    Matrix4x4f m_WorldToLocal;
    Vector3f m_WorldPosition;
    ShadowSettings m_Shadows;
    ColorRGBA m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    ColorRGBA m_FinalColor;
    PPtr<Flare> m_Flare;
    PPtr<Texture> m_Cookie;
    BitField m_CullingMask{0xFFFFFFFFu};
    float m_Intensity = 1.0f;
    float m_Range = 10.0f;
    float m_SpotAngle = 30.0f;
    float m_CookieSize = 10.0f;
    float m_CotanHalfSpotAngle = 3.7320508f;
    float m_InvCosHalfSpotAngle = 1.0352762f;
    int32_t m_RenderMode = 0;
    int32_t m_Lightmapping = kRealtimeOnly;
    int32_t m_Type = kPoint;
    bool m_DrawHalo = false;
    bool m_ActuallyLightmapped = false;
    float m_BounceIntensity = 1.0f;
    int32_t m_AttenuationTextureID = 0;
    int32_t m_LightMatrixKind = kMatrixPoint;
    int32_t m_KeywordIndex = 1;
    CommandBufferEventLists m_CommandBuffers{kLightEventCount};
    int32_t m_HaloHandle = kNoHalo;
    int32_t m_FlareHandle = kNoFlare;
    bool m_VertexRecordDirty = true;
    VertexLightRecord m_VertexLightRecord;
};

void RegisterLightClass();
