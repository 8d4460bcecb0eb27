/*
 * Forwards the script's immediate-mode drawing and matrix calls to the current graphics device,
 * which is looked up anew on each call. A shape is drawn by Begin, then colors and vertices, then
 * End. Matrix saves and restores go through a small adapter that lets the matrix stacks read and
 * write the device.
 */
#include "artifacts/generated/common/runtime/GLNatives.h"

#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/foundation/math/MatrixStack.h"
#include "Runtime/gfx_device/GLPassBinding.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/rendering/helpers/OrthoMatrices.h"

namespace gl_natives
{
namespace
{
// The matrix stacks' view of the current device.
class CurrentDeviceMatrices : public DeviceMatrices
{
public:
    const Matrix4x4f& GetWorldMatrix() const override { return m_Device.GetWorldMatrix(); }
    const Matrix4x4f& GetViewMatrix() const override { return m_Device.GetViewMatrix(); }
    const Matrix4x4f& GetProjectionMatrix() const override { return m_Device.GetProjectionMatrix(); }
    void SetWorldMatrix(const Matrix4x4f& m) override { m_Device.SetWorldMatrix(m); }
    void SetViewMatrix(const Matrix4x4f& m) override { m_Device.SetViewMatrix(m); }
    void SetProjectionMatrix(const Matrix4x4f& m) override { m_Device.SetProjectionMatrix(m); }

private:
    // Bound when the adapter is constructed, so make one per call; a kept one would stay tied to
    // the device that was current then.
    GfxDevice& m_Device = GetGfxDevice();
};
} // namespace

void Vertex3(float x, float y, float z)
{
    GetGfxDevice().ImmediateVertex(x, y, z);
}

void Color(const ColorRGBA* color)
{
    GetGfxDevice().ImmediateColor(color->r, color->g, color->b, color->a);
}

void Begin(int32_t mode)
{
    PrimitiveKind primitive;
    switch (mode)
    {
    case 1:
        primitive = kPrimitiveLines;
        break;
    case 4:
        primitive = kPrimitiveTriangles;
        break;
    case 5:
        primitive = kPrimitiveTriangleStrip;
        break;
    case 7:
        primitive = kPrimitiveQuads;
        break;
    default:
        // Raising leaves the function, so the code after the switch runs only with a primitive
        // chosen. Mode 5, for example, begins a triangle strip, while mode 2 ends here before the
        // device is touched.
        RaiseOxlenException("Invalid mode for GL.Begin");
    }
    GetGfxDevice().ImmediateBegin(primitive, GetGLPassBinding());
}

void End()
{
    GetGfxDevice().ImmediateEnd();
}

void LoadOrtho()
{
    LoadFullScreenOrthoMatrix(false, GetGfxDevice(), -1.0f, 100.0f);
}

void PushMatrix()
{
    PushDeviceMatrices(CurrentDeviceMatrices());
}

void PopMatrix()
{
    // A named object, unlike the temporary in PushMatrix, because restoring writes to the device
    // through the adapter's setters.
    CurrentDeviceMatrices device;
    PopDeviceMatrices(device);
}

void IssuePluginEvent(int32_t eventID)
{
    GetGfxDevice().IssuePluginEvent(eventID);
}
} // namespace gl_natives
