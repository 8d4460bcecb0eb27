// Rendering a camera into the six faces of a cube: each face drawn into a square temporary and read back
// into a readable Cubemap or copied into a face of a cube render texture on the device.
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/camera/RenderCameraList.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/services/BlitServices.h"
#include "Runtime/rendering/services/CubeCaptureServices.h"
#include "Runtime/rendering/services/RenderTargetServices.h"

namespace
{
constexpr int32_t kRenderedCubeFaceCount = 6;
constexpr int32_t kTextureFormatRGB24 = 3;
constexpr int32_t kTextureFormatARGB32 = 5;
constexpr int32_t kRenderTextureDimensionCube = 4;
// The temporary's depth buffer: 24-bit.
constexpr int32_t kTemporaryDepthFormat = 2;
constexpr int32_t kCubemapForwardPath = 1;
constexpr int32_t kFirstDeferredPath = 2;

// The camera's x, y and z axes in world space per face; it looks along minus its z axis.
constexpr float kFaceAxes[kRenderedCubeFaceCount][3][3] = {
    {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}, // +x
    {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}},   // -x
    {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // +y
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},   // -y
    {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}},  // +z
    {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},  // -z
};

// The face's rotation (its axes as rows) times the translation by minus the position.
Matrix4x4f FaceWorldToCamera(int32_t face, const Vector3f& position)
{
    Matrix4x4f matrix;
    matrix.SetIdentity();
    const float offset[3] = {-position.x, -position.y, -position.z};
    for (int32_t row = 0; row < 3; ++row)
    {
        float translation = 0.0f;
        for (int32_t column = 0; column < 3; ++column)
        {
            matrix.Get(row, column) = kFaceAxes[face][row][column];
            translation += kFaceAxes[face][row][column] * offset[column];
        }
        matrix.Get(row, 3) = translation;
    }
    return matrix;
}

// Whether the target can take the faces; reports why not. The temporary's format is set for a render
// texture.
bool CheckCubeTarget(const CubeTargetFacts& target, int32_t cameraID, int32_t& temporaryFormat)
{
    if (target.kind == CubeTargetFacts::kCubemapTexture)
    {
        if (!target.readable)
        {
            ErrorString("Unable to render to cubemap, make sure it's marked as'Readable'");
            return false;
        }
        if (target.format != kTextureFormatARGB32 && target.format != kTextureFormatRGB24)
        {
            ErrorStringObject("Unsupported cubemap format - needs to be ARGB32 or RGB24", cameraID);
            return false;
        }
        return true;
    }
    if (target.kind != CubeTargetFacts::kRenderTexture)
    {
        ErrorStringObject("A valid Cubemap texture or render texture must be provided", cameraID);
        return false;
    }
    if (target.dimension != kRenderTextureDimensionCube)
    {
        ErrorStringObject("Render texture must be a cubemap", cameraID);
        return false;
    }
    temporaryFormat = target.format;
    return true;
}

// A device frame begun for the render when none was running, ended with it.
class FrameScope
{
public:
    explicit FrameScope(GfxDevice& device) : m_Device(device)
    {
        if (device.IsInsideFrame())
            return;
        device.BeginFrame();
        m_Begun = true;
        m_Valid = device.IsValidState();
    }
    ~FrameScope()
    {
        if (m_Begun)
            m_Device.EndFrame();
    }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

    bool IsValid() const { return m_Valid; }

private:
    GfxDevice& m_Device;
    bool m_Begun = false;
    bool m_Valid = true;
};
} // namespace

bool Camera::RenderToCubemap(int32_t targetID, uint32_t faceMask, CullingFilter filter, void* filterUserData)
{
    CubeCaptureServices* cubes = ServiceSlot<CubeCaptureServices>::Get();
    RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
    if (cubes == nullptr || textures == nullptr || !IsGfxDeviceCreated())
        return false;
    GfxDevice& device = GetGfxDevice();
    const CubeTargetFacts target = cubes->FindCubeTarget(targetID);
    int32_t temporaryFormat = device.GetDefaultRenderTextureFormat();
    if (!CheckCubeTarget(target, GetInstanceID(), temporaryFormat))
        return false;
    const GfxCaps& caps = GetGfxCaps();
    if (!caps.hasRenderTextures || !caps.hasRenderToCubemap)
        return false;
    const FrameScope frame(device);
    if (!frame.IsValid())
        return false;

    UpdateAllRenderers();
    const int32_t size = target.width;
    const int32_t temporary =
        textures->GetTemporaryRenderTexture(size, size, kTemporaryDepthFormat, temporaryFormat, 0, 0, 1);
    if (temporary == 0)
    {
        ErrorStringObject("Error while rendering to cubemap - failed to get temporary render texture",
                          GetInstanceID());
        return false;
    }
    const DeviceStateSnapshot savedDevice = SaveDeviceState();
    if (RenderCameraList* cameras = GetRenderCameraList())
        cameras->SetCurrentCamera(this);

    const int32_t savedTarget = m_TargetTexture.GetInstanceID();
    const int32_t savedPath = m_RenderingPath;
    const float savedAspect = m_Aspect;
    const bool savedImplicitAspect = m_ImplicitAspect;
    const float savedFieldOfView = m_FieldOfView;
    m_FieldOfView = 90.0f;
    SetTargetTexture(temporary);
    m_Aspect = 1.0f;
    m_ImplicitAspect = false;
    MarkProjectionDirty();
    if (GetRenderingPath() >= kFirstDeferredPath)
        m_RenderingPath = kCubemapForwardPath;

    // The faces are mirrored: front faces are inverted for the whole operation.
    device.SetUserBackfaceMode(true);
    const Vector3f position = GetPosition();
    BlitServices* shaders = ServiceSlot<BlitServices>::Get();
    for (int32_t face = 0; face < kRenderedCubeFaceCount; ++face)
    {
        if ((faceMask & (1u << face)) == 0)
            continue;
        textures->SetActiveRenderTexture(temporary, 0, -1, 0);
        SetWorldToCameraMatrix(FaceWorldToCamera(face, position));
        CullResults results;
        results.parameters.filter = filter;
        results.parameters.filterUserData = filterUserData;
        CullCustom(nullptr, "", results);
        Render(results, kRenderStandalone | kRenderSetTargets);
        if (target.kind == CubeTargetFacts::kCubemapTexture)
        {
            // The device draws render textures the right way up: no flip.
            cubes->ReadPixelsIntoCubemapFace(targetID, face, size, false);
        }
        else
        {
            textures->SetActiveRenderTexture(targetID, 0, face, 0);
            if (shaders != nullptr)
                shaders->BlitCopyToCubeFace(temporary, targetID, face);
        }
        results.WaitForJobs();
    }

    m_RenderingPath = savedPath;
    ResetWorldToCameraMatrix();
    m_FieldOfView = savedFieldOfView;
    m_Aspect = savedAspect;
    m_ImplicitAspect = savedImplicitAspect;
    MarkProjectionDirty();
    SetTargetTexture(savedTarget);
    RestoreDeviceState(savedDevice);
    device.SetUserBackfaceMode(false);
    textures->ReleaseTemporaryRenderTexture(temporary);
    if (target.kind == CubeTargetFacts::kCubemapTexture)
        cubes->ApplyCubemapAsSRGB(targetID);
    return true;
}
