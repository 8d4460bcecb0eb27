#pragma once
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/rendering/loop/RenderLoop.h"
#include "Runtime/rendering/tests/CameraFixture.h"
#include "Runtime/rendering/tests/RenderLoopFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// A deferred camera (render path 2 or 3) at the origin looking along +z on the recording device, with the
// shader and texture doubles installed; the test lays out the shaders, materials, renderers and lights.
class DeferredLoopTest : public CameraTest
{
protected:
    explicit DeferredLoopTest(int32_t path) : m_Path(path) {}

    void SetUp() override
    {
        CameraTest::SetUp();
        SetGfxDevice(&device);
        device.rendererKind = kRendererOpenGLES3;
        camera = NewCameraObject();
        camera->SetRenderingPath(m_Path);
    }
    void TearDown() override
    {
        SetGfxDevice(nullptr);
        ResetGfxCaps();
        CameraTest::TearDown();
    }

    // A renderer of one material whose bounds are centred depth units ahead.
    LoopTestRenderer& AddRenderer(const std::string& name, int32_t material, float depth = 5.0f,
                                  float extent = 0.5f)
    {
        renderers.push_back(std::make_unique<LoopTestRenderer>(name, std::vector<int32_t>{material}, log));
        VisibleNode node;
        node.renderer = renderers.back().get();
        node.transformInfo.worldMatrix.SetIdentity();
        node.transformInfo.worldAABB = AABB(Vector3f(0.0f, 0.0f, depth), Vector3f(extent, extent, extent));
        results.visibleNodes.push_back(node);
        return *renderers.back();
    }
    // An active light five units ahead, of range 2, over a corner of the screen.
    ActiveLight& AddLight(int32_t type)
    {
        ActiveLight light;
        light.lightInstanceID = static_cast<int32_t>(results.activeLights.lights.size()) + 50;
        light.lightType = type;
        light.range = 2.0f;
        light.spotAngle = 60.0f;
        light.position = Vector3f(0.0f, 0.0f, 5.0f);
        light.screenRect = Rectf(0.2f, 0.2f, 0.3f, 0.3f);
        results.activeLights.lights.push_back(light);
        return results.activeLights.lights.back();
    }
    void Render() { DoRenderLoop(camera->GetRenderLoopContext(), m_Path, results); }

    std::vector<std::string> DeviceCallsStartingWith(const std::string& prefix) const
    {
        std::vector<std::string> found;
        std::copy_if(device.calls.begin(), device.calls.end(), std::back_inserter(found),
                     [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
        return found;
    }
    std::vector<std::string> PassesSet() const
    {
        std::vector<std::string> passes;
        std::copy_if(shaders.calls.begin(), shaders.calls.end(), std::back_inserter(passes),
                     [](const std::string& call) { return call.rfind("SetPass", 0) == 0; });
        return passes;
    }
    // The name the texture of the built-in slot was given, "" when the slot is empty.
    std::string NameOfSlot(int32_t slot) const
    {
        const int32_t texture = camera->GetRenderLoopContext().GetBuiltinTexture(slot);
        const std::string prefix = "SetName " + std::to_string(texture) + " ";
        for (const std::string& call : textures.calls)
            if (texture != 0 && call.rfind(prefix, 0) == 0)
                return call.substr(prefix.size());
        return "";
    }
    // The values of the command buffers' global floats that ran (each buffer sets its event's number).
    std::vector<std::string> EventFloatsRun() const
    {
        std::vector<std::string> ran;
        std::copy_if(shaders.calls.begin(), shaders.calls.end(), std::back_inserter(ran),
                     [](const std::string& call)
                     { return call.rfind("GlobalFloat", 0) == 0 && call.rfind("GlobalFloat -1", 0) != 0; });
        return ran;
    }

    RecordingGfxDevice device;
    FakeShaderServices shaders;
    ScopedMaterialsAndShadersServices installedShaders{&shaders};
    FakeTextureServices textures;
    ScopedPipelineTextureServices installedTextures{&textures};
    Camera* camera = nullptr;
    std::vector<std::string> log;
    std::vector<std::unique_ptr<LoopTestRenderer>> renderers;
    CullResults results;

private:
    int32_t m_Path;
};
