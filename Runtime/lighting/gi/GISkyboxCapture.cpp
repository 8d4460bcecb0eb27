/*
 * Renders a skybox material into the six faces of a cube and copies the texels to memory as input
 * for realtime GI. CaptureSkyboxForGI borrows one temporary render texture, draws and reads back
 * face after face through it, and then puts the previous target back. The face order is fixed by
 * two tables, one giving the view of each face and one the material pass of a six-pass skybox;
 * both are indexed by the same face number and have to stay in step.
 */
#include "Runtime/lighting/gi/GISkyboxCapture.h"

#include "Runtime/foundation/image/RenderTextureFormat.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/lighting/gi/GIEnvironment.h"
#include "Runtime/lighting/gi/GIFrameScope.h"
#include "Runtime/lighting/lights/Light.h"
#include "Runtime/lighting/settings/RenderSettings.h"
#include "Runtime/rendering/helpers/DeviceMatrixState.h"
#include "Runtime/rendering/loop/BuiltinValueIndices.h"
#include "Runtime/rendering/sky/SkyboxRendering.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/TempRenderTexturePool.h"
#include "Runtime/textures/image/PixelImage.h"

namespace
{
constexpr int32_t kCaptureFaceCount = 6;
// With the view rows below, faces 0 to 5 look along +X, -X, +Y, -Y, +Z and -Z, so the +Z face,
// number 4, is drawn with pass 0.
constexpr int32_t kSixPassFacePasses[kCaptureFaceCount] = {2, 3, 4, 5, 0, 1};
constexpr int32_t kFloatRenderTextureFormat = 2;
constexpr int32_t kByteRenderTextureFormat = 0;
constexpr int32_t kCaptureDepthFormat = 1;

// The view's rows per face; the third is the negated viewing direction.
constexpr float kFaceViewRows[kCaptureFaceCount][3][3] = {
    {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}},
    {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},   {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}},  {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
};

// Only the upper 3x3 part is filled; the rest stays identity, so the view turns but does not move.
// For face 0 the third row is (-1, 0, 0), which means looking along +X.
Matrix4x4f FaceView(int32_t face)
{
    Matrix4x4f view;
    view.SetIdentity();
    for (int32_t row = 0; row < 3; ++row)
        for (int32_t column = 0; column < 3; ++column)
            view.Get(row, column) = kFaceViewRows[face][row][column];
    return view;
}

} // namespace

int32_t GetSixPassSkyboxPass(int32_t face)
{
    return face >= 0 && face < kCaptureFaceCount ? kSixPassFacePasses[face] : -1;
}

// The caller provides room in cube for six faces of the given resolution. On a false return
// nothing has been written to it, as all failure exits come before the first face.
bool CaptureSkyboxForGI(Material& skybox, int32_t resolution, float* cube)
{
    if (!IsGfxDeviceCreated() || !GetGfxCaps().hasRenderTextures)
        return false;
    GfxDevice& device = GetGfxDevice();
    const GIFrameScope frame(device);
    if (!device.IsValidState())
        return false;

    TempRenderTexturePool& pool = GetTempRenderTexturePool();
    RenderTexture* target = nullptr;
    int32_t imageFormat = kTexFormatARGBFloat;
    if (GetGfxCaps().renderTextureFormatSupport[kFloatRenderTextureFormat])
        target = pool.GetTemporary(resolution, resolution, kCaptureDepthFormat, kFloatRenderTextureFormat, 0,
                                   0, 1);
    // Reached both when float targets are unsupported and when the pool could not supply one.
    // imageFormat changes along with the target, because the readback image is created from it.
    if (target == nullptr)
    {
        imageFormat = kTexFormatARGB32;
        target =
            pool.GetTemporary(resolution, resolution, kCaptureDepthFormat, kByteRenderTextureFormat, 0, 0, 1);
    }
    if (target == nullptr)
        return false;

    RenderTexture* savedTarget = RenderTexture::GetActive();
    {
        // Lives in its own block so that its scope ends before the previous render target is made
        // active again.
        const DeviceMatrixState savedMatrices(device);
        PixelImage image(resolution, resolution, imageFormat);
        RenderTexture::SetActive(target, 0, -1, 0);
        device.SetUserBackfaceMode(true);
        Matrix4x4f projection;
        // A field of view of 90 degrees at aspect 1 makes each view cover exactly one cube face,
        // so the six meet without gaps or overlap.
        projection.SetPerspective(90.0f, 1.0f, 0.1f, 10.0f);
        device.SetProjectionMatrix(projection);

        const RenderSettings* settings = GetRenderSettings();
        const Light* sun = settings != nullptr ? settings->GetSun() : nullptr;
        const Vector3f sunDirection =
            sun != nullptr ? sun->GetBackwardDirection() : Vector3f(0.0f, 0.0f, -1.0f);
        // The fourth component 0 marks a direction, not a position. Without a sun, (0, 0, -1) is
        // used.
        device.builtinValues.vectors[kBuiltinVectorWorldSpaceLightPos0] =
            Vector4f(sunDirection.x, sunDirection.y, sunDirection.z, 0.0f);
        // A black light colour keeps skybox shaders that draw a sun from this value from adding it
        // to the capture.
        device.builtinValues.vectors[kBuiltinVectorLightColor0] = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);

        // Exactly six passes mean one pass per face; any other count is drawn as a sphere, once
        // for each view.
        const bool sixPasses = skybox.GetPassCount() == kCaptureFaceCount;
        const float intensity = settings != nullptr ? settings->GetAmbientIntensity() : 1.0f;
        Matrix4x4f identity;
        identity.SetIdentity();
        for (int32_t face = 0; face < kCaptureFaceCount; ++face)
        {
            device.SetViewMatrix(FaceView(face));
            device.SetWorldMatrix(identity);
            device.Clear(kClearAll, ClearColor{0.0f, 0.0f, 0.0f, 0.0f}, 1.0f, 0);
            if (sixPasses)
                DrawSkyboxFace(skybox, kSixPassFacePasses[face]);
            else
                DrawSkyboxSphere(skybox);
            ImageView view;
            view.Init(image.GetWidth(), image.GetHeight(), image.GetRowBytes(), uint32_t(image.GetFormat()),
                      image.GetImageData());
            // Target and image are reused for each face, so the texels must be read back and
            // copied out before the next turn clears them. The ambient intensity is applied during
            // the copy, not while drawing.
            device.ReadbackImage(view, 0, 0, resolution, resolution, 0, 0);
            CopyImageToEnvironmentFace(image, face, intensity, resolution, cube);
        }
        device.SetUserBackfaceMode(false);
    }
    RenderTexture::SetActive(savedTarget, 0, -1, 0);
    pool.ReleaseTemporary(target);
    return true;
}
