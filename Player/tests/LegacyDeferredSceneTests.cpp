#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/shaders/assets/ScriptMapper.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/testsupport/Produce.h"
#include "support/DefaultSceneView.h"
#include "support/PlayerBundleFixture.h"
#include "support/PresentedFrame.h"
#include "support/SceneGameObjects.h"
#include "tools/datafolder/DefaultScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kLegacyDeferredPath = 2;
// The deferred camera's picture goes through its temporary and the copy: the cube's saturated red comes out
// about 12 levels lower than in the back buffer, as it does for a path-2 camera whose opaque phase is drawn
// by the forward loop alone. An object the leftovers left out would show the background instead.
constexpr int32_t kCopyTolerance = 16;

testing::AssertionResult WithinCopyTolerance(const Rgb& actual, const Rgb& expected)
{
    if (std::abs(actual.r - expected.r) <= kCopyTolerance &&
        std::abs(actual.g - expected.g) <= kCopyTolerance &&
        std::abs(actual.b - expected.b) <= kCopyTolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << actual.r << ", " << actual.g << ", " << actual.b << ") is not (" << expected.r << ", "
           << expected.g << ", " << expected.b << ")";
}

// The copy of a picture into its destination, which a deferred camera's last step needs and the default data
// folder does not hold yet.
constexpr char kBlitCopyProgram[] =
    "!!GLES3#version 300 es\n#ifdef VERTEX\nuniform highp mat4 glstate_matrix_mvp;\nin highp vec4 "
    "in_POSITION0;\nin highp vec2 in_TEXCOORD0;\nout highp vec2 uv;\nvoid main() { uv = in_TEXCOORD0; "
    "gl_Position = glstate_matrix_mvp * in_POSITION0; }\n#endif\n#ifdef FRAGMENT\nuniform lowp sampler2D "
    "_MainTex;\nin highp vec2 uv;\nlayout(location = 0) out lowp vec4 fragColor;\nvoid main() { fragColor = "
    "texture(_MainTex, uv); }\n#endif\n";

class LegacyDeferredSceneTest : public PlayerBundleTest
{
protected:
    void AddBlitCopyShader()
    {
        const std::string program = kBlitCopyProgram;
        const std::string text = "Shader \"Hidden/BlitCopy\" { Properties { _MainTex (\"Texture\", 2D) = "
                                 "\"white\" {} } SubShader { Cull Off ZWrite Off ZTest Always Pass { "
                                 "Program \"vp\" { SubProgram \"gles3 \" { \"" +
                                 program + "\" } } Program \"fp\" { SubProgram \"gles3 \" { \"" + program +
                                 "\" } } } } Fallback Off }";
        auto* shader = Produce<Shader>();
        shader->Reset();
        ASSERT_TRUE(shader->SetScript(EngineString(text.c_str()), false)) << console->All();
        GetScriptMapper()->AddShader(shader, "Hidden/BlitCopy");
    }
};

// The colours at the shapes' centres and in the quad's shadowed band and below it.
std::vector<Rgb> SampledColours(const PresentedFrame& frame)
{
    std::vector<Rgb> colours;
    for (const DefaultSceneShape& shape : kDefaultSceneShapes)
        colours.push_back(AtWorld(frame, shape.position.x, shape.position.y));
    const DefaultSceneShape& quad = kDefaultSceneShapes[2];
    colours.push_back(AtWorld(frame, quad.position.x, -2.9f));
    colours.push_back(AtWorld(frame, quad.position.x, quad.position.y - 0.6f));
    return colours;
}

// The player's OpenGL ES 3 device offers legacy deferred lighting, so a path-2 camera keeps its path and
// draws through the legacy deferred loop (its normals-specular pass, the depth copy) into its temporary
// picture. The default scene's shaders have no base pass for it, so every object is handed back and drawn
// forward after the loop: the lit shapes and the sun's shadow band come out where the forward frame has them.
TEST_F(LegacyDeferredSceneTest, APathTwoCameraDrawsTheLeftoversWhereTheForwardFrameDoes)
{
    ASSERT_EQ(GetGfxDevice().rendererKind, kRendererOpenGLES3);
    ASSERT_TRUE(GetGfxCaps().hasLegacyDeferred);
    GameObject* mainCamera = FindSceneGameObject("Main Camera");
    ASSERT_NE(mainCamera, nullptr);
    auto* camera = static_cast<Camera*>(mainCamera->FindComponentExact(ClassID::Camera));
    ASSERT_NE(camera, nullptr);
    for (int frame = 0; frame < 3; ++frame)
        RunFrame();
    const PresentedFrame forward(&RunFrame);
    ASSERT_TRUE(forward.decoded) << console->All();

    // A deferred camera draws into a temporary picture and copies it to the back buffer at the end.
    AddBlitCopyShader();
    camera->SetRenderingPath(kLegacyDeferredPath);
    ASSERT_EQ(camera->GetRenderingPath(), kLegacyDeferredPath);
    RunFrame();
    const PresentedFrame deferred(&RunFrame);
    ASSERT_TRUE(deferred.decoded) << console->All();

    const std::vector<Rgb> expected = SampledColours(forward);
    const std::vector<Rgb> actual = SampledColours(deferred);
    for (size_t index = 0; index < expected.size(); ++index)
        EXPECT_TRUE(WithinCopyTolerance(actual[index], expected[index])) << "sample " << index;
}
} // namespace
