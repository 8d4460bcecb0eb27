// One directional light's shadow map (one cascade, 1024 x 1024) of 1,000 caster cubes: the light's caster
// culling, PrepareShadowMap (caster collection, plan, projection job) and RenderShadowMap (target, sorted
// casters with the depth program, depth bias), against a plain GL depth pass drawing the same cubes with the
// same program and the same model-view-projection uniforms into a framebuffer with a 16-bit depth texture of
// the same size, cleared the same way. Each frame ends with a flush. Built by the normal build, run by hand:
// build/Runtime/rendering/oxlen_shadow_map_bench (3 repetitions interleaved, medians compared). Target: the
// engine at most 1.3x the plain pass.
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/math/MatrixInversion.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/renderer/BaseRenderer.h"
#include "Runtime/rendering/shadows/ShadowCasterCulling.h"
#include "Runtime/rendering/shadows/ShadowMapJob.h"
#include "Runtime/testsupport/gfx_device/BenchPositionGeometry.h"
#include "Runtime/testsupport/gfx_device/GlesBenchDevice.h"
#include "Runtime/testsupport/rendering/CasterPassShaders.h"

#include <memory>
#include <vector>

namespace
{
constexpr int32_t kCasters = 1000;
constexpr int32_t kMapSize = 1024;
constexpr float kCubeCorners[8][3] = {{-0.1f, -0.1f, -0.1f}, {0.1f, -0.1f, -0.1f}, {-0.1f, 0.1f, -0.1f},
                                      {0.1f, 0.1f, -0.1f},   {-0.1f, -0.1f, 0.1f}, {0.1f, -0.1f, 0.1f},
                                      {-0.1f, 0.1f, 0.1f},   {0.1f, 0.1f, 0.1f}};
constexpr uint16_t kCubeTriangles[36] = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                         2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};

struct DepthProgram
{
    uint32_t program = 0;
    int32_t matrixLocation = -1;
};
DepthProgram g_Depth;

// Where cube i stands: a 40 x 25 grid one unit above the floor.
Vector3f PlaceOf(int32_t index)
{
    return Vector3f(static_cast<float>(index % 40) * 0.25f - 5.0f, 1.0f,
                    static_cast<float>(index / 40) * 0.25f - 3.0f);
}

// A cube drawn through the device with the model-view-projection of the device's matrices.
class BenchCubeRenderer final : public BaseRenderer
{
public:
    explicit BenchCubeRenderer(const Vector3f& place) : BaseRenderer(kRendererMesh)
    {
        m_TransformInfo.worldMatrix.SetTranslation(place);
        m_TransformInfo.worldAABB = AABB(place, Vector3f(0.1f, 0.1f, 0.1f));
        m_TransformInfo.localAABB = AABB(Vector3f(), Vector3f(0.1f, 0.1f, 0.1f));
        ClearDirtyFlags();
    }

    void Render(int32_t, const VertexInputMap&) override { s_Geometry.Draw(g_Depth.matrixLocation); }
    int32_t GetLayer() const override { return 0; }
    int32_t GetMaterialCount() const override { return 1; }
    int32_t GetMaterialID(int32_t) const override { return 1; }
    const TransformInfo& GetTransformInfo() override { return m_TransformInfo; }

    static void MakeShared(GfxDevice& device)
    {
        s_Geometry.Make(device, kCubeCorners, 8, kCubeTriangles, 36);
    }
    static void FreeShared(GfxDevice& device) { s_Geometry.Free(device); }

private:
    static inline BenchPositionGeometry s_Geometry;
};

void UseDepthProgram(void*)
{
    static_cast<GfxDeviceGLES&>(GetGfxDevice()).GetCallLayer().UseProgram(g_Depth.program, false);
}

// The bench device, the depth program, the cubes as one renderer list, an orthographic camera looking down
// on them and a light shining straight down.
class ShadowScene
{
public:
    ShadowScene()
    {
        SetGfxDevice(setup.device);
        static constexpr char kVertexShader[] =
            "attribute vec4 position;\n"
            "uniform mat4 modelViewProjection;\n"
            "void main() { gl_Position = modelViewProjection * position; }\n";
        static constexpr char kFragmentShader[] = "precision mediump float;\n"
                                                  "void main() { gl_FragColor = vec4(gl_FragCoord.z); }\n";
        g_Depth.program =
            MakeTestProgram(setup.device->GetCallLayer(), kVertexShader, kFragmentShader, {"position"});
        g_Depth.matrixLocation = glGetUniformLocation(g_Depth.program, "modelViewProjection");
        BenchCubeRenderer::MakeShared(*setup.device);
        for (int32_t index = 0; index < kCasters; ++index)
        {
            renderers.push_back(std::make_unique<BenchCubeRenderer>(PlaceOf(index)));
            SceneNode node;
            node.renderer = renderers.back().get();
            nodes.push_back(node);
            bounds.push_back(renderers.back()->GetTransformInfo().worldAABB);
        }

        Matrix4x4f cameraToWorld;
        cameraToWorld.SetPositionAndAxes(Vector3f(0.0f, 10.0f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f),
                                         Vector3f(0.0f, 0.0f, -1.0f), Vector3f(0.0f, 1.0f, 0.0f));
        Matrix4x4f worldToCamera;
        InvertMatrixGeneral(cameraToWorld, worldToCamera);
        ShadowCullView view;
        view.projection.SetOrthographic(-6.0f, 6.0f, -6.0f, 6.0f, 0.3f, 20.0f);
        view.worldToClip = view.projection;
        view.worldToClip *= worldToCamera;
        view.standardWorldToClip = view.worldToClip;
        view.cameraToWorld = cameraToWorld;
        view.eye = Vector3f(0.0f, 10.0f, 0.0f);
        view.nearClip = 0.3f;
        view.farClip = 20.0f;
        view.qualityShadowDistance = 20.0f;
        view.orthographic = true;
        // 1024 / 3.8 pixels give a 1024 map.
        view.pixelWidth = view.pixelHeight = 260.0f;
        cullView = view;

        Matrix4x4f lightToWorld;
        lightToWorld.SetPositionAndAxes(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f),
                                        Vector3f(0.0f, 0.0f, 1.0f), Vector3f(0.0f, -1.0f, 0.0f));
        sun.lightType = kLightDirectional;
        sun.shadowType = 1;
        InvertMatrixAffine(lightToWorld, sun.worldToLocal);

        quality.shadows = 1;
        quality.shadowResolution = 3;
        quality.shadowProjection = 0;
        quality.shadowCascades = 1;
        caps.videoMemoryMB = 512.0f;
        caps.maxTextureSize = 4096;
        caps.renderTextureFormatSupport[3] = true;
    }
    ~ShadowScene()
    {
        renderers.clear();
        BenchCubeRenderer::FreeShared(*setup.device);
        setup.device->GetCallLayer().DeleteProgram(g_Depth.program);
        SetGfxDevice(nullptr);
    }

    // One camera cull's worth of shadow work for the light: its casters, its map.
    void EngineFrame()
    {
        CullResults results;
        results.parameters.cullingMask = ~0u;
        results.parameters.renderPath = 1;
        results.parameters.renderers[kDynamicRenderers] =
            RendererList{bounds.data(), nodes.data(), nodes.size()};
        SetupShadowCullData(cullView, nullptr, nullptr, -1, results.parameters, results.shadowCullData);
        results.hasShadowCullData = true;
        results.activeLights.lights.push_back(sun);
        auto* shadowed = OXLEN_NEW(ShadowCasterCullResult, kMemTempAlloc, 0);
        results.shadowedLights.push_back(shadowed);
        results.activeLights.lights[0].shadowResult = shadowed;
        CullDirectionalShadowCasters(1, results.parameters, results);
        ShadowMapJobHeader* header = PrepareShadowMap(
            results, results.activeLights.lights[0],
            MinMaxAABB(Vector3f(-6.0f, -0.01f, -6.0f), Vector3f(6.0f, 0.0f, 6.0f)), quality, caps, 0);
        if (header == nullptr || header->plan.width != kMapSize)
            std::abort();
        RenderShadowMap(*header, *setup.device, false);
        glFlush();
        setup.device->SetRenderTargets(BindingOfPair(setup.target->Get(), nullptr));
        ReleaseShadowMap(header, *setup.device);
    }

    GlesBenchDevice setup;
    CasterPassShaders shaders{&UseDepthProgram, nullptr};
    ScopedMaterialsAndShadersServices installedShaders{&shaders};
    std::vector<std::unique_ptr<BenchCubeRenderer>> renderers;
    std::vector<SceneNode> nodes;
    std::vector<AABB> bounds;
    ShadowCullView cullView;
    ActiveLight sun;
    QualitySetting quality;
    GfxCaps caps;
};

void EngineShadowMap(benchmark::State& state)
{
    ShadowScene scene;
    for (auto _ : state)
        scene.EngineFrame();
    glFinish();
}

void PlainDepthPass(benchmark::State& state)
{
    ShadowScene scene;
    // The same light camera as the engine's map.
    ShadowScene& s = scene;
    CullResults results;
    SetupShadowCullData(s.cullView, nullptr, nullptr, -1, results.parameters, results.shadowCullData);
    DirectionalShadowInputs inputs;
    inputs.cullData = &results.shadowCullData;
    inputs.lightX = Vector3f(1.0f, 0.0f, 0.0f);
    inputs.lightY = Vector3f(0.0f, 0.0f, 1.0f);
    inputs.lightZ = Vector3f(0.0f, -1.0f, 0.0f);
    for (const AABB& box : s.bounds)
    {
        inputs.casterBounds.Encapsulate(box.m_Center - box.m_Extent);
        inputs.casterBounds.Encapsulate(box.m_Center + box.m_Extent);
    }
    inputs.receiverBounds = MinMaxAABB(Vector3f(-6.0f, -0.01f, -6.0f), Vector3f(6.0f, 0.0f, 6.0f));
    inputs.splits = CalculateCascadeSplits(1, 0.3f, 20.0f, 0.5f, Vector3f());
    inputs.mapWidth = inputs.mapHeight = kMapSize;
    DirectionalShadowResult cascades;
    CalculateDirectionalShadowCascades(inputs, cascades);
    const ShadowCascadeInfo& cascade = cascades.cascades[0];

    GLuint buffers[2] = {};
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kCubeCorners), kCubeCorners, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(kCubeTriangles), kCubeTriangles, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    GLuint textures[2] = {};
    glGenTextures(2, textures);
    glBindTexture(GL_TEXTURE_2D, textures[0]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kMapSize, kMapSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, textures[1]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kMapSize, kMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures[0], 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, textures[1], 0);
    glUseProgram(g_Depth.program);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    for (auto _ : state)
    {
        glViewport(0, 0, kMapSize, kMapSize);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glViewport(1, 1, kMapSize - 2, kMapSize - 2);
        for (const auto& renderer : s.renderers)
        {
            Matrix4x4f modelViewProjection;
            MultiplyMatrices4x4(&cascade.viewProjection, &renderer->GetTransformInfo().worldMatrix,
                                &modelViewProjection);
            glUniformMatrix4fv(g_Depth.matrixLocation, 1, GL_FALSE, modelViewProjection.m_Data);
            glDrawElements(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr);
        }
        glFlush();
    }
    glFinish();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(2, textures);
    glDeleteBuffers(2, buffers);
}

BENCHMARK(EngineShadowMap)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(PlainDepthPass)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    CreateJobQueue();
    bench_ratios::RunRepeatedAndPrintRatios(argc, argv,
                                            {{"EngineShadowMap/real_time", "PlainDepthPass/real_time", 1.3}});
    DestroyJobQueue();
    return 0;
}
