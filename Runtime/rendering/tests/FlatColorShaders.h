#pragma once
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/opengles/CallLayerGLES.h"
#include "Runtime/testsupport/gfx_device/TestGfxDevice.h"
#include "Runtime/testsupport/rendering/RenderingServiceDoubles.h"

#include <array>
#include <map>
#include <string>

// The shader double with a pass set-up that binds a flat-colour GLSL program through the device's call
// layer: the colour of the material's pass ("Sky 2"), else of the material, as a uniform, alpha-blended for
// materials drawn in the transparent queue; the model-view-projection uniform from the device's matrices. The
// GL calls run with the context lent by a threaded client when there is one.
class FlatColorShaders : public FakeShaderServices
{
public:
    PassSetup SetPassWithSubshader(Material& material, Shader& shader, int32_t subShader,
                                   int32_t pass) override
    {
        const PassSetup setup = FakeShaderServices::SetPassWithSubshader(material, shader, subShader, pass);
        const std::string& name = reinterpret_cast<FakeMaterial&>(material).name;
        const auto ofPass = colors.find(name + " " + std::to_string(pass));
        const FlatColor& color = ofPass != colors.end() ? ofPass->second : colors.at(name);
        GfxDevice& device = GetGfxDevice();
        BlendStateDesc blend;
        if (color.blended)
        {
            blend.sourceColor = blend.sourceAlpha = 5;
            blend.destinationColor = blend.destinationAlpha = 10;
        }
        device.SetBlendState(device.CreateBlendState(blend));
        const TestGfxDeviceLend lend(client);
        layer->UseProgram(program, false);
        layer->GL().glUniform4fv(layer->GL().glGetUniformLocation(program, "color"), 1, color.rgba.data());
        Matrix4x4f viewProjection;
        Matrix4x4f modelViewProjection;
        MultiplyMatrices4x4(&device.GetProjectionMatrix(), &device.GetViewMatrix(), &viewProjection);
        MultiplyMatrices4x4(&viewProjection, &device.GetWorldMatrix(), &modelViewProjection);
        layer->GL().glUniformMatrix4fv(layer->GL().glGetUniformLocation(program, "modelViewProjection"), 1, 0,
                                       modelViewProjection.m_Data);
        return setup;
    }

    struct FlatColor
    {
        std::array<float, 4> rgba;
        bool blended;
    };
    std::map<std::string, FlatColor> colors;
    CallLayerGLES* layer = nullptr;
    // The threaded client that lends the context for the program's GL calls (none with a direct device).
    GfxDeviceClient* client = nullptr;
    uint32_t program = 0;
};
