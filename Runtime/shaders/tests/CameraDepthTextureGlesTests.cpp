/*
 * Renders a camera's depth and depth-normals textures on a real GLES device and reads the pixels
 * back. The fixture builds the camera, its target and a hand-filled cull result holding one quad;
 * each test then picks a depth texture mode and calls UpdateDepthTextures with that result. The
 * depth-normals texture is read directly, while the depth texture is first drawn into a colour
 * texture by a small shader. A third test attaches command buffers to the camera's depth texture
 * events and compares the order in which their callbacks ran.
 */
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/camera/RenderCameraList.h"
#include "Runtime/rendering/commands/CommandBufferEvents.h"
#include "Runtime/rendering/commands/RenderingCommandBuffer.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/renderer/BaseRenderer.h"
#include "Runtime/shaders/assets/ScriptMapper.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/rendering/NullRenderingServices.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/TempRenderTexturePool.h"
#include "Runtime/textures/startup/PipelineTextureServices.h"
#include "ShaderGlesDrawFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{
using ::testing::ElementsAre;

// A square two units wide in its own x-y plane, facing -z, drawn in immediate mode with the pass's channels.
class FacingQuad final : public BaseRenderer
{
public:
    // Element 14 is the z translation of the column-major matrix, so the quad stands at (0, 0,
    // distance). The box is given as centre and half-size: 1 by 1 matches the corners at plus and
    // minus 1, and 0.01 keeps it from being flat in z.
    FacingQuad(int32_t materialID, float distance) : BaseRenderer(kRendererMesh), m_Material(materialID)
    {
        m_TransformInfo.worldMatrix.SetIdentity();
        m_TransformInfo.worldMatrix.m_Data[14] = distance;
        m_TransformInfo.worldAABB = AABB(Vector3f(0.0f, 0.0f, distance), Vector3f(1.0f, 1.0f, 0.01f));
    }
    void Render(int32_t, const VertexInputMap& channels) override
    {
        GfxDevice& device = GetGfxDevice();
        device.ImmediateBegin(kPrimitiveQuads, &channels);
        for (const auto& [x, y] : {std::pair{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}})
        {
            // The normal points back along -z, towards a camera at the origin that looks along +z.
            // It is set before the vertex because a vertex takes the normal current at that
            // moment.
            device.ImmediateNormal(0.0f, 0.0f, -1.0f);
            device.ImmediateVertex(x, y, 0.0f);
        }
        device.ImmediateEnd();
    }
    int32_t GetLayer() const override { return 0; }
    int32_t GetMaterialCount() const override { return 1; }
    int32_t GetMaterialID(int32_t) const override { return m_Material; }
    const TransformInfo& GetTransformInfo() override { return m_TransformInfo; }

private:
    int32_t m_Material;
};

// The plugin callback is a plain function that gets just the event number, so its record has to be
// static. It outlives a test, which is why SetUp clears it.
std::vector<int32_t>& EventsRun()
{
    static std::vector<int32_t> events;
    return events;
}

void NoteEvent(int32_t event)
{
    EventsRun().push_back(event);
}

// Reads a texture's red channel into the bound target.
constexpr char kShowDepthShader[] =
    "Shader \"ShowDepth\" { SubShader { Cull Off ZWrite Off ZTest Always Pass { Program \"vp\" { SubProgram "
    "{ "
    "\"!!GLES3#version 300 es\n#ifdef VERTEX\nuniform highp mat4 glstate_matrix_mvp;\nin highp vec4 "
    "in_POSITION0;\nin highp vec2 in_TEXCOORD0;\nout highp vec2 uv;\nvoid main() { uv = in_TEXCOORD0; "
    "gl_Position = glstate_matrix_mvp * in_POSITION0; }\n#endif\n#ifdef FRAGMENT\nuniform highp sampler2D "
    "_CameraDepthTexture;\nin highp vec2 uv;\nlayout(location = 0) out highp vec4 fragColor;\nvoid main() { "
    "fragColor = vec4(texture(_CameraDepthTexture, uv).r); }\n#endif\n\" } } Program \"fp\" { SubProgram { "
    "\"!!GLES3#version 300 es\n#ifdef VERTEX\nuniform highp mat4 glstate_matrix_mvp;\nin highp vec4 "
    "in_POSITION0;\nin highp vec2 in_TEXCOORD0;\nout highp vec2 uv;\nvoid main() { uv = in_TEXCOORD0; "
    "gl_Position = glstate_matrix_mvp * in_POSITION0; }\n#endif\n#ifdef FRAGMENT\nuniform highp sampler2D "
    "_CameraDepthTexture;\nin highp vec2 uv;\nlayout(location = 0) out highp vec4 fragColor;\nvoid main() { "
    "fragColor = vec4(texture(_CameraDepthTexture, uv).r); }\n#endif\n\" } } } } Fallback Off }";

// On Mesa: a camera at the origin looking along +z (near 0.3, far 10) into an 8 x 8 render texture, the
// diffuse material (tagged "Opaque", with a shadow-caster pass) on a quad 5 ahead that covers the middle of
// the view, the depth-normals shader listed by the script mapper and the textures library's pool.
class CameraDepthTextureGlesTest : public ShaderGlesDrawTest
{
protected:
    void SetUp() override
    {
        ShaderGlesDrawTest::SetUp();
        if (gles == nullptr)
            return;
        mapper = Produce<ScriptMapper>();
        SetManagerInSlot(kScriptMapperSlot, mapper);
        mapper->AddShader(Build(ReadBuiltinShader("Camera-DepthNormalTexture.shader")),
                          "Hidden/Camera-DepthNormalTexture");
        diffuse = Material::CreateMaterial(Build(ReadBuiltinShader("Normal-Diffuse.shader")), 0);
        CreateRenderCameraList();
        target = GetTempRenderTexturePool().GetTemporary(8, 8, 2, kRTFormatARGB32, 0, 1, 1);
        ASSERT_NE(target, nullptr);

        GameObject* gameObject = Produce<GameObject>();
        gameObject->Reset();
        Transform* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        camera = Produce<Camera>();
        gameObject->AddComponentInternal(camera);
        gameObject->Activate();
        camera->SetNear(0.3f);
        camera->SetFar(10.0f);
        camera->SetTargetTexture(target->GetInstanceID());
        GetRenderCameraList()->SetCurrentCamera(camera);

        quad = std::make_unique<FacingQuad>(diffuse->GetInstanceID(), 5.0f);
        // No culling runs here. The node is filled by hand, so the quad is the one thing the depth
        // passes find to draw.
        VisibleNode node;
        node.renderer = quad.get();
        node.transformInfo = quad->GetTransformInfo();
        results.visibleNodes.push_back(node);
        EventsRun().clear();
    }
    void RegisterClasses() override
    {
        RegisterObjectModelClasses();
        ShaderGlesDrawTest::RegisterClasses();
        RegisterRenderTextureClass();
        RegisterCameraClass();
        RegisterScriptMapperClass();
        RegisterMaterialClass();
    }
    void ReleaseDeviceObjects() override
    {
        // The camera gives up its command buffers and depth textures, and the active target is
        // unset, while the pool and the device still exist. Deleting the pool earlier would take
        // the textures away from under them.
        camera->GetCommandBufferLists().ClearAll();
        camera->ReleaseDepthTextures();
        RenderTexture::SetActive(nullptr, 0, -1, 0);
        DestroyRenderCameraList();
        ForgetDefaultMaterials();
        SetManagerInSlot(kScriptMapperSlot, nullptr);
        DeleteTempRenderTexturePool();
        ShaderGlesDrawTest::ReleaseDeviceObjects();
    }

    // The window depth of a point the distance ahead.
    static float WindowDepth(float distance)
    {
        // Perspective depth is linear in 1/distance: 0 at the near plane 0.3 and 1 at the far
        // plane 10, whose inverse is the 0.1. For distance 5 this is (3.333 - 0.2) / (3.333 -
        // 0.1), about 0.969. It must change along with the planes set in SetUp.
        return (1.0f / 0.3f - 1.0f / distance) / (1.0f / 0.3f - 0.1f);
    }

    ScopedPipelineTextureServices pipelineTextures{&GetPipelineTextureServices()};
    ScriptMapper* mapper = nullptr;
    Material* diffuse = nullptr;
    RenderTexture* target = nullptr;
    Camera* camera = nullptr;
    // The visible node in results holds a bare pointer to this quad. Declared before results, it
    // is destroyed after it.
    std::unique_ptr<FacingQuad> quad;
    CullResults results;
};

TEST_F(CameraDepthTextureGlesTest, TheDepthNormalsTextureHoldsTheClearColourAroundTheQuadAndItsEncodingOnIt)
{
    // The mode is a set of bits: 1 asks for the depth texture, 2 for the depth-normals texture,
    // and 3 for both, as the event test does.
    camera->SetDepthTextureMode(2);
    camera->UpdateDepthTextures(results);

    auto* texture = DereferencePPtr<RenderTexture>(camera->GetDepthNormalsTextureID());
    ASSERT_NE(texture, nullptr);
    RenderTexture::SetActive(texture, 0, -1, 0);
    EXPECT_THAT(At(0, 0), ElementsAre(128, 128, 255, 255));
    // The quad faces the camera: its view normal (0, 0, 1) projects to the middle; its depth is half the far
    // plane, split over blue and alpha.
    const Pixel onQuad = At(4, 4);
    EXPECT_NEAR(onQuad[0], 128, 1);
    EXPECT_NEAR(onQuad[1], 128, 1);
    // Blue holds the coarse part and alpha the remainder in steps of 1/255. For a depth of 5 / 10
    // = 0.5, blue 127 and alpha 128 give 0.498 + 0.002. The tolerance is one step of blue.
    EXPECT_NEAR(onQuad[2] / 255.0f + onQuad[3] / (255.0f * 255.0f), 0.5f, 1.0f / 255.0f);
}

TEST_F(CameraDepthTextureGlesTest, ADepthTextureCameraPublishesItsDepthsAsTheGlobalDepthTexture)
{
    camera->SetDepthTextureMode(1);
    camera->UpdateDepthTextures(results);
    ASSERT_NE(camera->GetDepthTextureID(), 0);

    RenderTexture* shown = GetTempRenderTexturePool().GetTemporary(8, 8, 0, kRTFormatARGB32, 0, 1, 1);
    RenderTexture::SetActive(shown, 0, -1, 0);
    // The test never sets _CameraDepthTexture itself, so the shader can find the depths just if
    // the camera has published them under that name.
    DrawQuad(*Build(kShowDepthShader), 0, {0, 0, 0, 255});
    EXPECT_EQ(At(0, 0)[0], 255) << "nothing drawn there";
    // WindowDepth(5) is about 0.969, so red should be near 247. With a tolerance of 2, the 255 of
    // an empty pixel would not pass.
    EXPECT_NEAR(At(4, 4)[0], WindowDepth(5.0f) * 255.0f, 2.0f);
}

TEST_F(CameraDepthTextureGlesTest, BuffersOfTheDepthTextureEventsRunOnceEachInOrder)
{
    // The buffers are added out of event order, so the recorded 0, 1, 2, 3 comes from when the
    // camera runs them and not from when they were added.
    for (int32_t event : {kCameraEventAfterDepthNormalsTexture, kCameraEventBeforeDepthTexture,
                          kCameraEventBeforeDepthNormalsTexture, kCameraEventAfterDepthTexture})
    {
        auto* buffer = OXLEN_NEW(RenderingCommandBuffer, kMemRenderer, "events");
        buffer->IssuePluginEvent(&NoteEvent, event);
        camera->GetCommandBufferLists().Add(event, *buffer);
        // This drops the test's own reference. The camera's list keeps the buffer alive until
        // ClearAll in ReleaseDeviceObjects.
        buffer->Release();
    }
    camera->SetDepthTextureMode(3);
    camera->UpdateDepthTextures(results);
    EXPECT_THAT(EventsRun(), ElementsAre(0, 1, 2, 3));
}
} // namespace
