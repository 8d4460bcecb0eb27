/*
 * Draws through the script-side GL calls on an OpenGL ES device and checks the pixels, matrices
 * and reports that result. The fixture makes the context, the device, a vertex colour program and
 * a small target in that order and releases them in reverse. A test sets state on the device,
 * issues GL calls, then reads back a pixel of the target or the immediate-mode state. The current
 * device, the matrix stacks and the saved pass binding are process-wide, so what one test leaves
 * there would reach the next.
 */
#include "Runtime/foundation/math/MatrixStack.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GLPassBinding.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/ImmediateMode.h"
#include "Runtime/gfx_device/opengles/CallLayerGLES.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/gfx_device/BatchGeometryDoubles.h"
#include "Runtime/testsupport/gfx_device/GlesTestContext.h"
#include "Runtime/testsupport/gfx_device/ScopedRenderTarget.h"
#include "Runtime/testsupport/gfx_device/TestGfxDevice.h"
#include "Runtime/testsupport/gfx_device/VertexColorProgramGLES.h"
#include "script_api/screen/GL.h"
#include "support/EngineObjectFixture.h"

#include <gmock/gmock.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using ::testing::ElementsAre;
using Pixel = std::array<uint8_t, 4>;

// Clip space from -1 to 1 covers 16 pixels, so one pixel is 0.125 wide and the centre of column x
// lies at -1 + (x + 0.5) * 0.125. The expected pixels below follow from this.
constexpr int32_t kSize = 16;
constexpr Pixel kBlack = {0, 0, 0, 255};

std::array<float, 16> Elements(const Matrix4x4f& m)
{
    std::array<float, 16> elements;
    for (int index = 0; index < 16; ++index)
        elements[index] = m.Get(index % 4, index / 4);
    return elements;
}

// Scripts drawing through GL on the OpenGL ES device, the current device (TestGfxDevice's: a threaded client
// over it under OXLEN_GFX_THREADING=1), into a 16 x 16 target with a program that takes positions as clip
// space; the meshes subsystem's services are the test doubles.
class GLScriptTest : public EngineObjectTest
{
protected:
    void SetUp() override
    {
        EngineObjectTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so it has to be
        // looked for here before anything is built on top of it.
        if (HasFatalFailure())
            return;
        OXLEN_REQUIRE_DISPLAY(shell.context != nullptr);
        EAGLContext::SetCurrentContext(shell.context.get());
        ResetGfxCaps();
        IgnoreDeviceBanner(console);
        made = std::make_unique<TestGfxDevice>(2);
        device = made->Get();
        ASSERT_NE(device, nullptr);
        SetGfxDevice(device);
        formats.device = device;
        {
            // The call layer is used directly here, past the device's own interface, so the device
            // is lent for the block. The lend ends with the block, before device is used again.
            const TestGfxDeviceLend lend(*made);
            program = MakeVertexColorProgram(made->Gles()->GetCallLayer());
        }
        ASSERT_NE(program, 0u);
        MakeTarget();
        device->SetViewport({0, 0, kSize, kSize});
        device->SetRasterState(device->CreateRasterState(RasterStateDesc{0, 0, 0.0f}));
        ClearTarget();
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp stopped early, for instance without a display. The device
        // pointer is then still null and the steps in this block have nothing to work on.
        if (device != nullptr)
        {
            target.reset();
            {
                const TestGfxDeviceLend lend(*made);
                made->Gles()->GetCallLayer().DeleteProgram(program);
            }
            // The global is cleared before the device is destroyed, so it does not point at a
            // destroyed one.
            SetGfxDevice(nullptr);
            made.reset();
            ResetGfxCaps();
        }
        EAGLContext::SetCurrentContext(nullptr);
        GetWorldMatrixStack().Reset();
        GetViewMatrixStack().Reset();
        GetProjectionMatrixStack().Reset();
        EngineObjectTest::TearDown();
    }

    // An RGBA 8-bit colour render texture made the device's render target.
    void MakeTarget() { target.emplace(*device, kSize, kSize); }
    void ClearTarget() { device->Clear(kClearColor, ClearColor{0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0); }
    // Reads one pixel back as RGBA bytes. Row 0 is the bottom of the target: a point with clip y
    // near -1 is found at a small y.
    Pixel At(int32_t x, int32_t y)
    {
        Pixel pixel = {};
        device->CaptureScreenshot(x, y, 1, 1, pixel.data());
        return pixel;
    }
    // The OpenGL ES device's immediate mode, once it has carried out everything sent so far.
    const ImmediateModeState& Immediate()
    {
        device->FinishRendering();
        return *made->Gles()->immediate;
    }
    bool ImmediateOpen() { return Immediate().writePosition != nullptr; }

    GlesTestShell shell;
    // Declared after the object it points to: members are destroyed in reverse order, so the
    // installed service ends before the shell does. The two services further down rely on the same
    // order.
    ScopedService<ShellBridge> installedShell{&shell};
    ConsoleCapture console;
    std::unique_ptr<TestGfxDevice> made;
    GfxDevice* device = nullptr;
    DeviceVertexFormats formats;
    DeviceQuadIndexBuffers quadIndices;
    ScopedService<VertexFormats> installedFormats{&formats};
    ScopedService<QuadIndexBuffers> installedQuads{&quadIndices};
    uint32_t program = 0;
    std::optional<ScopedRenderTarget> target;
};

TEST_F(GLScriptTest, AScriptTriangleBetweenPushAndPopDrawsAndLeavesTheMatricesAsTheyWere)
{
    Matrix4x4f view, world, projection;
    view.SetTranslation(Vector3f(1.0f, 2.0f, 3.0f));
    world.SetScale(Vector3f(2.0f, 3.0f, 4.0f));
    projection.SetPerspective(60.0f, 1.5f, 0.3f, 1000.0f);
    device->SetViewMatrix(view);
    device->SetWorldMatrix(world);
    device->SetProjectionMatrix(projection);
    // Read back from the device instead of taken from the locals, so the comparison holds even if
    // the device changes a matrix when it is set.
    const auto viewBefore = Elements(device->GetViewMatrix());
    const auto worldBefore = Elements(device->GetWorldMatrix());
    const auto projectionBefore = Elements(device->GetProjectionMatrix());

    EXPECT_EQ(RaisedBy(
                  []
                  {
                      api::GL::PushMatrix();
                      // The program takes positions as clip space, so LoadOrtho moves no vertex
                      // here. It changes the matrices that PopMatrix has to bring back.
                      api::GL::LoadOrtho();
                      api::GL::Begin(4);
                      api::GL::Color(api::Color::get_red());
                      api::GL::Vertex3(-1.0f, -1.0f, 0.0f);
                      api::GL::Vertex3(0.0f, -1.0f, 0.0f);
                      api::GL::Vertex3(-1.0f, 1.0f, 0.0f);
                      api::GL::End();
                      api::GL::PopMatrix();
                  }),
              "");

    // The centre of pixel 2, 4 is at clip -0.6875, -0.4375. The slanted edge crosses that row at x
    // = -0.28125, so the pixel is inside. Pixel 12, 8 has its centre at x = 0.5625, right of the
    // whole triangle.
    EXPECT_EQ(At(2, 4), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(12, 8), kBlack);
    EXPECT_FALSE(ImmediateOpen());
    EXPECT_EQ(Elements(device->GetViewMatrix()), viewBefore);
    EXPECT_EQ(Elements(device->GetWorldMatrix()), worldBefore);
    EXPECT_EQ(Elements(device->GetProjectionMatrix()), projectionBefore);
}

TEST_F(GLScriptTest, LoadOrthoSetsTheIdentityViewAndTheUnitSquaresProjection)
{
    Matrix4x4f view;
    view.SetTranslation(Vector3f(1.0f, 2.0f, 3.0f));
    device->SetViewMatrix(view);
    api::GL::LoadOrtho();
    Matrix4x4f identity;
    identity.SetIdentity();
    EXPECT_EQ(Elements(device->GetViewMatrix()), Elements(identity));
    const Vector3f corner = device->GetProjectionMatrix().MultiplyPoint3(Vector3f(1.0f, 1.0f, 0.0f));
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
}

TEST_F(GLScriptTest, ModesMapToTheirPrimitivesAndAnUnknownModeRaisesAndBeginsNothing)
{
    ReportCapture reports;
    MakeAwakeManager();
    // Mode 2 has no primitive. The exception leaves no block open, so the vertices and the End
    // that follow have nothing to add to and draw nothing.
    EXPECT_EQ(RaisedBy([] { api::GL::Begin(2); }), "OxlenEngine.OxlenException: Invalid mode for GL.Begin");
    EXPECT_FALSE(ImmediateOpen());
    api::GL::Vertex3(-1.0f, -1.0f, 0.0f);
    api::GL::Vertex3(1.0f, -1.0f, 0.0f);
    api::GL::Vertex3(1.0f, 1.0f, 0.0f);
    api::GL::End();
    EXPECT_EQ(At(12, 4), kBlack);

    // Eight vertices of mode 7: the lower left and the upper right quarter.
    ClearTarget();
    api::GL::Begin(7);
    api::GL::Color(api::Color{0.0f, 1.0f, 0.0f, 1.0f});
    for (float x0 : {-1.0f, 0.0f})
    {
        const float y0 = x0;
        api::GL::Vertex3(x0, y0, 0.0f);
        api::GL::Vertex3(x0 + 1.0f, y0, 0.0f);
        api::GL::Vertex3(x0 + 1.0f, y0 + 1.0f, 0.0f);
        api::GL::Vertex3(x0, y0 + 1.0f, 0.0f);
    }
    api::GL::End();
    EXPECT_EQ(At(3, 3), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(At(12, 12), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(At(12, 3), kBlack);
    EXPECT_EQ(At(3, 12), kBlack);

    // Mode 1: one line along row 8.
    ClearTarget();
    api::GL::Begin(1);
    api::GL::Color(api::Color::get_blue());
    // 0.0625 is the centre of row 8: -1 + 8.5 * 0.125. A line there keeps clear of the border
    // between two rows.
    api::GL::Vertex3(-1.0f, 0.0625f, 0.0f);
    api::GL::Vertex3(1.0f, 0.0625f, 0.0f);
    api::GL::End();
    EXPECT_EQ(At(5, 8), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(At(5, 4), kBlack);

    // Mode 5: a strip over the top half.
    ClearTarget();
    // No colour is set in this block. The strip still comes out white and not in the line's blue,
    // so Begin starts from white.
    api::GL::Begin(5);
    api::GL::Vertex3(-1.0f, 0.0f, 0.0f);
    api::GL::Vertex3(1.0f, 0.0f, 0.0f);
    api::GL::Vertex3(-1.0f, 1.0f, 0.0f);
    api::GL::Vertex3(1.0f, 1.0f, 0.0f);
    api::GL::End();
    EXPECT_EQ(At(8, 12), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(At(8, 3), kBlack);
}

TEST_F(GLScriptTest, OverflowAndUnderflowAreReportedOncePerStack)
{
    Matrix4x4f view;
    view.SetTranslation(Vector3f(1.0f, 2.0f, 3.0f));
    {
        ReportCapture reports;
        // An empty stack has depth 1. Fifteen pushes bring it to 16, and the sixteenth fails on
        // the world, view and projection stacks, which gives the three reports.
        for (int push = 0; push < 16; ++push)
            api::GL::PushMatrix();
        reports.ExpectTexts(ElementsAre("Matrix stack full depth reached", "Matrix stack full depth reached",
                                        "Matrix stack full depth reached"));
        EXPECT_EQ(GetViewMatrixStack().GetDepth(), MatrixStack::kMaxDepth);
    }
    GetWorldMatrixStack().Reset();
    GetViewMatrixStack().Reset();
    GetProjectionMatrixStack().Reset();

    // On empty stacks the pop keeps depth 1 and sets the identity of entry 0 on the device.
    device->SetViewMatrix(view);
    device->SetProjectionMatrix(view);
    ReportCapture reports;
    api::GL::PopMatrix();
    reports.ExpectTexts(ElementsAre("Matrix stack empty", "Matrix stack empty", "Matrix stack empty"));
    Matrix4x4f identity;
    identity.SetIdentity();
    EXPECT_EQ(GetViewMatrixStack().GetDepth(), 1);
    EXPECT_EQ(Elements(device->GetViewMatrix()), Elements(identity));
    EXPECT_EQ(Elements(device->GetWorldMatrix()), Elements(identity));
    EXPECT_EQ(Elements(device->GetProjectionMatrix()), Elements(identity));
}

TEST_F(GLScriptTest, BeginHandsTheSavedPassBindingUntilItsShaderClearsIt)
{
    // A binding of the position channel only, saved with shader 5; another shader's clearing keeps it.
    VertexInputMap positionOnly;
    positionOnly.Set(0, 0);
    SaveGLPassBinding(positionOnly, 5);
    ClearGLPassBindingOfShader(6);
    ASSERT_NE(GetGLPassBinding(), nullptr);
    api::GL::Begin(4);
    // Read while the block is open, as Begin chooses the inputs. No vertex is sent because only
    // that choice matters here.
    EXPECT_EQ(Immediate().currentInputs.channelMask, positionOnly.channelMask);
    api::GL::End();

    ClearGLPassBindingOfShader(5);
    EXPECT_EQ(GetGLPassBinding(), nullptr);
    api::GL::Begin(4);
    // Without a saved binding, Begin falls back to the device's default inputs.
    EXPECT_EQ(Immediate().currentInputs.channelMask, Immediate().defaultInputs.channelMask);
    api::GL::End();
}

TEST_F(GLScriptTest, APluginEventWithoutPluginsRaisesNothing)
{
    ReportCapture reports;
    EXPECT_EQ(RaisedBy([] { api::GL::IssuePluginEvent(7); }), "");
    reports.ExpectNoReports();
}
} // namespace
