#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Ray.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/objects/behaviours/Behaviour.h"
#include "Runtime/objects/messages/MessageData.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/rendering/camera/CameraMatrixState.h"
#include "Runtime/rendering/camera/CameraRenderTypes.h"
#include "Runtime/rendering/commands/RenderingCommandBuffer.h"
#include "Runtime/rendering/culling/CullingParameters.h"
#include "Runtime/rendering/lod/LODGroupManager.h"
#include "Runtime/rendering/loop/RenderLoopContext.h"
#include "Runtime/rendering/scene/IntermediateRendererList.h"
#include "Runtime/serialization/transfer/BitField.h"

#include <array>
#include <cstdint>

class Material;
class ShadowMapCache;
struct CullResults;
struct SceneCullingParameters;
struct RectInt;
struct RenderSurfaceBase;

// The render texture a camera draws into, named by the stored reference's type; the class itself lives in
// the textures library above rendering, which resolves the instance ID (RenderTargetServices).
struct PendingRenderTexture
{
    static constexpr const char* kClassName = "RenderTexture";
};

// The component that looks at the scene (class 20): the view settings a scene stores, the matrices derived
// from them and cached until something they depend on changes, the pixel rectangle it draws to and the
// conversions between world, screen and viewport coordinates. The camera looks down its local -z axis.
//
// Stored form, version 2: the behaviour's fields, "m_ClearFlags", "m_BackGroundColor",
// "m_NormalizedViewPortRect", "near clip plane", "far clip plane", "field of view", "orthographic" (then
// align; older files call it "is ortho graphic"), "orthographic size", "m_Depth", "m_CullingMask" (a
// "BitField"), "m_RenderingPath", "m_TargetTexture", "m_TargetDisplay", "m_TargetEye", "m_HDR",
// "m_OcclusionCulling" (then align), "m_StereoConvergence", "m_StereoSeparation", "m_StereoMirrorMode".
class Camera : public Behaviour
{
    OXLEN_CLASS(Camera, Behaviour)

public:
    static constexpr int32_t kColorTargetSlots = 8;
    static constexpr int32_t kLayerCount = 32;
    static constexpr int32_t kCameraEventCount = 23;

    Camera(MemoryLabel label, ObjectCreationMode mode);
    // Empties the shadow map cache, giving back the maps it still holds, and frees it.
    ~Camera() override;

    // Clear flags, colour, viewport, clip planes, field of view, sizes, projection kind, depth, rendering
    // path, display, eye and HDR back to their defaults; aspect 1, sort modes 0, the world-to-camera,
    // projection and world-to-clip matrices dirty. The culling mask, occlusion culling, target texture and
    // stereo values keep theirs.
    void Reset() override;
    // Rendering path clamped to -1..3, an eye other than 1 or 2 becomes 3, a perspective near plane below
    // 0.01 becomes 0.01, a far plane below near + 0.01 becomes near + 0.01.
    void CheckConsistency() override;
    // The behaviour's part, then the three matrices dirty and the implicit aspect recomputed.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Releases the target texture.
    void CleanupBeforeDestroy() override;
    // Implicit aspect recomputed, last position taken, velocity zero; a camera aimed at a display the
    // platform does not report disables itself.
    void AddToManager() override;
    // Out of the camera list.
    void RemoveFromManager() override;

    OXLEN_DECLARE_TRANSFER

    // Setters of the view settings; the projection-related ones mark the projection and world-to-clip
    // matrices dirty.
    void SetAspect(float aspect);
    // The aspect of the pixel rectangle (1 for a rectangle without height), implicit again.
    void ResetAspect();
    void SetFieldOfView(float degrees);
    void SetNear(float distance);
    void SetFar(float distance);
    void SetOrthographicSize(float size);
    void SetOrthographic(bool orthographic);
    void SetBackgroundColor(const ColorRGBA& color) { m_BackGroundColor = color; }
    void SetClearFlags(int32_t flags) { m_ClearFlags = static_cast<uint32_t>(flags); }
    void SetCullingMask(uint32_t mask) { m_CullingMask.m_Bits = mask; }
    void SetDepth(float depth) { m_Depth = depth; }
    void SetRenderingPath(int32_t path) { m_RenderingPath = path; }
    void SetTargetDisplay(uint32_t display) { m_TargetDisplay = display; }
    void SetTargetEye(int32_t eye) { m_TargetEye = eye; }
    void SetHDR(bool hdr) { m_HDR = hdr; }
    void SetOcclusionCulling(bool enabled) { m_OcclusionCulling = enabled; }
    // The layers the mouse's ray casts through this camera look at (all of them by default).
    void SetEventMask(uint32_t mask) { m_EventMask = mask; }
    // Stores the rectangle; an implicit aspect follows it.
    void SetNormalizedViewportRect(const Rectf& rect);
    // The render texture of the instance ID (0 for the screen) with its colour and depth surfaces, or the
    // device's back buffer.
    void SetTargetTexture(int32_t renderTextureID);
    // Several colour surfaces with one depth surface; nothing when the texture is the stored one and either
    // it is a texture or the surfaces did not change.
    void SetTargetBuffers(int32_t renderTextureID, int32_t count, RenderSurfaceBase* const* colorSurfaces,
                          RenderSurfaceBase* depthSurface, const int32_t* colorTextureIDs);

    uint32_t GetClearFlags() const { return m_ClearFlags; }
    const ColorRGBA& GetBackgroundColor() const { return m_BackGroundColor; }
    const Rectf& GetNormalizedViewportRect() const { return m_NormalizedViewPortRect; }
    float GetNear() const { return m_NearClip; }
    float GetFar() const { return m_FarClip; }
    float GetFieldOfView() const { return m_FieldOfView; }
    bool GetOrthographic() const { return m_Orthographic; }
    float GetOrthographicSize() const { return m_OrthographicSize; }
    float GetDepth() const { return m_Depth; }
    uint32_t GetCullingMask() const { return m_CullingMask.m_Bits; }
    int32_t GetRenderingPathSetting() const { return m_RenderingPath; }
    int32_t GetTargetTextureID() const { return m_TargetTexture.GetInstanceID(); }
    uint32_t GetTargetDisplay() const { return m_TargetDisplay; }
    int32_t GetTargetEye() const { return m_TargetEye; }
    bool GetHDR() const { return m_HDR; }
    bool GetOcclusionCulling() const { return m_OcclusionCulling; }
    float GetStereoConvergence() const { return m_StereoConvergence; }
    float GetStereoSeparation() const { return m_StereoSeparation; }
    bool GetStereoMirrorMode() const { return m_StereoMirrorMode; }
    float GetAspect() const { return m_Aspect; }
    int32_t GetOpaqueSortMode() const { return m_OpaqueSortMode; }
    void SetOpaqueSortMode(int32_t mode) { m_OpaqueSortMode = mode; }
    int32_t GetTransparencySortMode() const { return m_TransparencySortMode; }
    bool IsAspectImplicit() const { return m_ImplicitAspect; }
    uint32_t GetEventMask() const { return m_EventMask; }
    const Vector3f& GetVelocity() const { return m_Velocity; }
    int32_t GetTargetColorCount() const { return m_TargetColorCount; }
    RenderSurfaceBase* GetTargetColorSurface(int32_t slot) const { return m_TargetColorSurfaces[slot]; }
    int32_t GetTargetColorTextureID(int32_t slot) const { return m_TargetColorTextures[slot]; }
    RenderSurfaceBase* GetTargetDepthSurface() const { return m_TargetDepthSurface; }
    // Per layer far distance; 0 means the far clip plane.
    const std::array<float, kLayerCount>& GetLayerCullDistances() const { return m_LayerCullDistances; }
    // The command buffers run at a camera event.
    const dynamic_array<RenderingCommandBuffer*>& GetCommandBuffers(int32_t event) const
    {
        return m_CommandBuffers.GetBuffers(event);
    }
    CommandBufferEventLists& GetCommandBufferLists() { return m_CommandBuffers; }
    // The lights' shadows computed during the current render.
    ShadowMapCache& GetShadowMapCache() { return *m_ShadowMapCache; }

    // Matrices (CameraMatrices.cpp): the cached world-to-camera, projection and world-to-clip matrices,
    // recomputed first when dirty; an explicit matrix stays until RestoreMatrices brings back an implicit
    // one.
    const Matrix4x4f& GetWorldToCameraMatrix();
    const Matrix4x4f& GetProjectionMatrix();
    const Matrix4x4f& GetWorldToClipMatrix();
    // The general inverse of the world-to-camera matrix.
    Matrix4x4f GetCameraToWorldMatrix();
    void SetWorldToCameraMatrix(const Matrix4x4f& matrix);
    // A projection without oblique terms (elements 2 and 6 zero) also becomes the non-oblique projection.
    void SetProjectionMatrix(const Matrix4x4f& matrix);
    CameraMatrixState SaveMatrices() const;
    void RestoreMatrices(const CameraMatrixState& state);
    bool HasNonObliqueProjection();
    // The clip distances the projection really uses.
    float GetProjectionNear();
    float GetProjectionFar();
    // The projection with another near plane, from the last non-oblique projection.
    Matrix4x4f GetSkyboxProjection(float nearPlane);
    // The implicit projection formula with other clip distances.
    Matrix4x4f CalculateProjection(float nearPlane, float farPlane) const;
    Vector3f GetPosition() const;
    // (the smaller of the far plane and the quality level's shadow distance, the far plane).
    Vector2f GetShadowRange() const;

    // Screen conversions (CameraScreenConversions.cpp). The pixel rectangle: the normalized viewport over
    // the target texture, the first colour target surface or the screen, clipped to it.
    Rectf GetPixelRect() const;
    RectInt GetPixelRectRounded() const;
    // Pixels and view distance; false with (0, 0, 0) for a point in the camera plane.
    bool WorldToScreenPoint(const Vector3f& point, Vector3f& screen);
    // z is the view distance.
    Vector3f ScreenToWorldPoint(const Vector3f& screen);
    Ray ScreenPointToRay(const Vector2f& screen);
    Vector3f WorldToViewportPoint(const Vector3f& point);
    Vector3f ScreenToViewportPoint(const Vector3f& screen) const;
    Vector3f ViewportToWorldPoint(const Vector3f& viewport);
    // The viewport point on the camera plane at the depth, for full-screen quads.
    Vector2f ViewportToCameraPlane(const Vector3f& viewport);
    // World distance between the bottom corners of the screen at the far plane.
    float GetFarViewWidth();

    // The class initialiser's shader keyword indices (-1 while no shader service was installed).
    static int32_t GetSoftParticlesKeyword();
    static int32_t GetHDRKeyword();
    static int32_t GetGammaColorSpaceKeyword();

    // "OnTransformChanged": the world-to-camera and world-to-clip matrices are dirty.
    static void OnTransformChanged(Component* component, int32_t messageIndex, MessageData& data);

    // The renderers submitted for this camera alone.
    IntermediateRendererList& GetIntermediateRenderers() { return m_IntermediateRenderers; }
    // Clears the camera's current target rectangle as its clear flags ask (1 and 2 colour, depth and stencil;
    // 3 depth and stencil; 4 nothing), colour only when asked, with the background colour (in linear space
    // when the active colour space is).
    void ClearTarget(bool colorOnly = false);

    // Culling and rendering (CameraRender.cpp). The viewport and the clip planes describe a frustum.
    bool IsValidToRender() const;
    // Culls with the camera's own settings (lights collected; occlusion as the camera asks).
    void StandardCull(CullResults& results);
    // Culls for a standalone or replacement render: even an inactive camera; the tag by name ("" none).
    void CullCustom(Shader* replacementShader, const char* replacementTag, CullResults& results);
    void Cull(const CullingRequest& request, CullResults& results);
    // Renders valid cull results with CameraRenderFlags; the matrices default to the camera's own.
    void Render(CullResults& results, uint32_t flags, const CameraRenderMatrices* matrices = nullptr);
    // The scene through the render loop (or the custom function), then "OnPostRender".
    using CustomRenderFunction = void (*)(Camera& camera, RenderLoopContext& context, CullResults& results,
                                          uint32_t flags);
    void DoRender(CullResults& results, CustomRenderFunction customRender, uint32_t flags);
    // Culls and renders the camera on request in the middle of a frame, the device state saved and
    // restored around it unless kRenderKeepDeviceState.
    void StandaloneRender(uint32_t flags, Shader* replacementShader, const char* replacementTag);
    // Renders the faces of the mask (bits 0-5) around the camera's position into a readable Cubemap
    // (ARGB32 or RGB24; read back) or a cube render texture (copied on the device), each face culled with the
    // filter; the camera's target, path, aspect and field of view are borrowed and put back. False, with the
    // reason reported, for an unusable target; false silently without cube render textures or on a lost
    // device (CameraRenderToCubemap.cpp).
    bool RenderToCubemap(int32_t targetID, uint32_t faceMask, CullingFilter filter, void* filterUserData);
    // The built-in textures and the depth textures given back after a render (results may be null); the
    // shadow map cache emptied unless the camera renders in stereo.
    void CleanupAfterRender(CullResults* results);
    DeviceStateSnapshot SaveDeviceState() const;
    void RestoreDeviceState(const DeviceStateSnapshot& state);
    // No display device module and no stereo screen mode exist: never.
    bool IsStereoEnabled() const { return false; }
    bool IsCulling() const { return m_IsCulling; }
    bool IsRendering() const { return m_IsRendering; }
    // Layer cull distances measured as spheres around the camera rather than along its view.
    bool GetLayerCullSpherical() const { return m_LayerCullSpherical; }
    void SetLayerCullSpherical(bool spherical) { m_LayerCullSpherical = spherical; }
    void SetLayerCullDistances(const std::array<float, kLayerCount>& distances)
    {
        m_LayerCullDistances = distances;
    }

    // Render set-up (CameraRenderSetup.cpp).
    // The path really used: -1 reads the player settings; the deferred paths need their device capability,
    // a perspective camera, usable render textures and a projection without oblique terms, else forward.
    int32_t GetRenderingPath();
    bool CalculateUsingHDR();
    bool NeedsImageEffectTemps();
    int32_t GetTargetAntiAliasing();
    bool ReadsBackBuffer(bool needTemps) const;
    CameraRenderMatrices GetRenderMatrices();
    // Keywords, target, viewport, matrices and the camera's built-in shader values.
    void SetupRender(const CameraRenderMatrices& matrices, uint32_t flags);
    // SetupRender's current target: the image effect chain's first intermediate (the target texture's
    // picture copied into it when the camera clears no colour) or, with kRenderToLastImageEffectDestination,
    // its last destination; the target texture when the chain gives none or the camera reads the back
    // buffer. With kRenderPrepareImageEffects the chain's temporaries are prepared first.
    int32_t ChooseCurrentTarget(uint32_t flags);
    void SetupRenderDefault(uint32_t flags) { SetupRender(GetRenderMatrices(), flags); }
    // Binds the current target (or the camera's own surfaces); whether colour target 0 is the back buffer.
    bool SetActiveTargets();
    void SetCameraShaderParams(const CameraRenderMatrices& matrices);
    // The render texture the camera draws into now (instance ID, 0 for the back buffer) and its rectangle:
    // the pixel rectangle on the back buffer, the whole texture otherwise.
    int32_t GetCurrentTargetTextureID() const { return m_CurrentTargetTexture; }
    void SetCurrentTargetTextureID(int32_t renderTextureID) { m_CurrentTargetTexture = renderTextureID; }
    Rectf GetCurrentTargetRect() const;
    // The sky material: that of the camera's enabled `Skybox` when it has one, else the render settings' one;
    // null without either.
    Material* GetSkyboxMaterial() const;
    // Draws the sky when the camera clears to it (clear flags 1) and has a sky material.
    void RenderSkybox();

    // Depth textures (CameraDepthTextures.cpp). Bit 0 of the mode asks for the depth texture, bit 1 for the
    // depth-normals texture; no script sets it, so it stays 0 unless the engine's own code does.
    int32_t GetDepthTextureMode() const { return m_DepthTextureMode; }
    void SetDepthTextureMode(int32_t mode) { m_DepthTextureMode = mode; }
    // The textures of this frame (render texture instance IDs, 0 none).
    int32_t GetDepthTextureID() const { return m_DepthTexture; }
    int32_t GetDepthNormalsTextureID() const { return m_DepthNormalsTexture; }
    // Decides which textures this frame needs ("SOFTPARTICLES_ON" with them where soft particles may read
    // them) and renders them: the mode's, the depth texture for a deferred camera on a device without native
    // depth textures and for the screen-space shadows of the main directional light; a deferred camera takes
    // its textures from its own buffers otherwise.
    void UpdateDepthTextures(CullResults& results);
    // "Camera DepthTexture" (a 24-bit depth temporary, point filtered) drawn with the objects' shadow-caster
    // passes between the command buffers of camera events 0 and 1, then the global "_CameraDepthTexture".
    void RenderDepthTexture(CullResults& results);
    // "Camera DepthNormalsTexture" (colour with a 16-bit depth buffer, cleared to (0.5, 0.5, 1, 1)) drawn
    // with the depth-normals replacement shader by "RenderType" between the command buffers of camera events
    // 2 and 3, then the global "_CameraDepthNormalsTexture"; nothing without that shader.
    void RenderDepthNormalsTexture(CullResults& results);
    // Both textures back to the temporary pool.
    void ReleaseDepthTextures();

    // The camera's render loop state, made with it.
    RenderLoopContext& GetRenderLoopContext() { return m_RenderLoopContext; }
    // A built-in texture of the render loop by slot (render texture instance ID, 0 none): slot 2 is the
    // camera's current target (0 for the back buffer), the others the render loop context's.
    int32_t GetBuiltinTexture(int32_t slot) const;

private:
    // The culling parameters of the camera: planes, mask, layer distances; the LOD data of its LOD systems.
    void FillCullingParameters(SceneCullingParameters& parameters);
    void FillLODData(SceneCullingParameters& parameters);
    void MarkProjectionDirty();
    // The world-to-camera matrix follows the transform again.
    void ResetWorldToCameraMatrix();
    void MarkAllMatricesDirty();

    uint32_t m_ClearFlags;
    ColorRGBA m_BackGroundColor;
    Rectf m_NormalizedViewPortRect;
    float m_NearClip;
    float m_FarClip;
    float m_FieldOfView;
    bool m_Orthographic;
    float m_OrthographicSize;
    float m_Depth;
    BitField m_CullingMask;
    int32_t m_RenderingPath;
    PPtr<PendingRenderTexture> m_TargetTexture;
    uint32_t m_TargetDisplay;
    int32_t m_TargetEye;
    bool m_HDR;
    bool m_OcclusionCulling = true;
    float m_StereoConvergence = 10.0f;
    float m_StereoSeparation = 0.022f;
    bool m_StereoMirrorMode = false;

    uint32_t m_EventMask = 0xFFFFFFFFu;
    float m_Aspect = 1.0f;
    bool m_ImplicitAspect = true;
    bool m_ImplicitWorldToCamera = true;
    bool m_ImplicitProjection = true;
    bool m_ImplicitNonObliqueProjection = true;
    bool m_DirtyWorldToCamera = true;
    bool m_DirtyProjection = true;
    bool m_DirtyWorldToClip = true;
    bool m_DirtyNonObliqueProjection = true;
    Matrix4x4f m_WorldToCamera;
    Matrix4x4f m_Projection;
    Matrix4x4f m_WorldToClip;
    Matrix4x4f m_NonObliqueProjection;
    std::array<float, kLayerCount> m_LayerCullDistances = {};
    int32_t m_OpaqueSortMode = 0;
    int32_t m_TransparencySortMode = 0;
    Vector3f m_Velocity;
    Vector3f m_LastPosition;
    std::array<RenderSurfaceBase*, kColorTargetSlots> m_TargetColorSurfaces = {};
    std::array<int32_t, kColorTargetSlots> m_TargetColorTextures = {};
    int32_t m_TargetColorCount = 1;
    RenderSurfaceBase* m_TargetDepthSurface = nullptr;
    CommandBufferEventLists m_CommandBuffers{kCameraEventCount};
    IntermediateRendererList m_IntermediateRenderers;
    RenderLoopContext m_RenderLoopContext{this};
    ShadowMapCache* m_ShadowMapCache = nullptr;
    dynamic_array<LODGroupManager*> m_LODSystems{kMemRenderer};
    dynamic_array<CameraLODData> m_LODData{kMemRenderer};
    int32_t m_CurrentTargetTexture = 0;
    int32_t m_DepthTextureMode = 0;
    int32_t m_DepthTexture = 0;
    int32_t m_DepthNormalsTexture = 0;
    bool m_LayerCullSpherical = false;
    bool m_IsCulling = false;
    bool m_IsRendering = false;
};

// The shader "Hidden/Camera-DepthNormalTexture" the script mapper lists; null when it is missing or does not
// run on the device.
Shader* GetDepthNormalsShader();

// The camera's pixel rectangle, or (0, 0, screen width, screen height) without a camera (an empty rectangle
// without a screen manager).
Rectf GetRenderRectangle(const Camera* camera);

// Registers class 20 with its class initialiser: the "OnTransformChanged" handler, the renaming of
// "is ortho graphic" to "orthographic" and the camera's shader keywords.
void RegisterCameraClass();
