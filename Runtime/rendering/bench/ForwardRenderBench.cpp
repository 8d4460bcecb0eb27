// One camera culling and drawing 1,000 renderers of a small indexed square (4 vertices, 2 triangles) with 4
// flat-colour materials, each its own GLSL program (250 renderers a material): the camera list's frame (cull,
// render queue, pass sort, draw batcher, device draws), against a plain GL loop issuing the same 1,000 draws
// of the same geometry with the same 4 programs, the same uniforms (colour per program, model-view-projection
// per draw) and the same clear. Both draw into the bench device's 16 x 16 target on Mesa; each frame ends
// with a flush. Built by the normal build, run by hand: build/Runtime/rendering/oxlen_forward_render_bench
// (by default 3 repetitions, interleaved, medians compared). Target: the camera at most 1.3x the loop.
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/camera/RenderCameraList.h"
#include "Runtime/rendering/lod/LODGroupManager.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/rendering/scene/SceneRendererList.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/gfx_device/BenchPositionGeometry.h"
#include "Runtime/testsupport/gfx_device/GlesBenchDevice.h"
#include "Runtime/testsupport/rendering/RenderingServiceDoubles.h"

#include <array>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kRenderers = 1000;
constexpr int32_t kMaterials = 4;
constexpr std::array<std::array<float, 4>, kMaterials> kColors = {
    {{1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.0f, 1.0f}}};
constexpr float kCorners[4][3] = {
    {-0.1f, -0.1f, 0.0f}, {0.1f, -0.1f, 0.0f}, {0.1f, 0.1f, 0.0f}, {-0.1f, 0.1f, 0.0f}};
constexpr uint16_t kTriangles[6] = {0, 1, 2, 0, 2, 3};

// The 4 programs with their uniform locations; the pass set-up of the shader double makes one current.
struct FlatColorPrograms
{
    std::array<uint32_t, kMaterials> programs = {};
    std::array<int32_t, kMaterials> colorLocations = {};
    std::array<int32_t, kMaterials> matrixLocations = {};
    int32_t currentMatrixLocation = -1;
};
FlatColorPrograms g_Programs;

// Where renderer i stands: a 40 x 25 grid at distance 10 in front of the camera.
Vector3f PlaceOf(int32_t index)
{
    return Vector3f(static_cast<float>(index % 40) * 0.25f - 5.0f,
                    static_cast<float>(index / 40) * 0.25f - 3.0f, 10.0f);
}

// A renderer drawing the square through the device with the model-view-projection of the device's matrices.
class BenchSquareRenderer : public Renderer
{
    OXLEN_CLASS_WITH_ID(BenchSquareRenderer, Renderer, 320, false)

public:
    BenchSquareRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(kRendererMesh, label, mode) {}

    void Render(int32_t, const VertexInputMap&) override
    {
        s_Geometry.Draw(g_Programs.currentMatrixLocation);
    }
    void UpdateLocalAABB() override
    {
        m_TransformInfo.localAABB = AABB(Vector3f(), Vector3f(0.1f, 0.1f, 0.01f));
    }

    static void MakeShared(GfxDevice& device) { s_Geometry.Make(device, kCorners, 4, kTriangles, 6); }
    static void FreeShared(GfxDevice& device) { s_Geometry.Free(device); }

private:
    static inline BenchPositionGeometry s_Geometry;
};

// Materials 1 to 4 of the shader double, each setting up its program and colour.
class FlatColorMaterials final : public FakeShaderServices
{
public:
    PassSetup SetPassWithSubshader(Material& material, Shader& shader, int32_t subShader,
                                   int32_t pass) override
    {
        const PassSetup setup = FakeShaderServices::SetPassWithSubshader(material, shader, subShader, pass);
        const int32_t index = reinterpret_cast<FakeMaterial&>(material).instanceID - 1;
        static_cast<GfxDeviceGLES&>(GetGfxDevice())
            .GetCallLayer()
            .UseProgram(g_Programs.programs[index], false);
        glUniform4fv(g_Programs.colorLocations[index], 1, kColors[index].data());
        g_Programs.currentMatrixLocation = g_Programs.matrixLocations[index];
        return setup;
    }
};

// Installed while the camera is enabled: a camera stays enabled only when its display exists.
class OneDisplayShell : public QuietShellBridge
{
public:
    int32_t DisplayCount() override { return 1; }
};

// The bench device, the 4 programs, the object model with the camera and the renderers, the scene and the
// camera list.
class Scene
{
public:
    Scene()
    {
        SetGfxDevice(setup.device);
        static constexpr char kVertexShader[] =
            "attribute vec4 position;\n"
            "uniform mat4 modelViewProjection;\n"
            "void main() { gl_Position = modelViewProjection * position; }\n";
        static constexpr char kFragmentShader[] = "precision mediump float;\n"
                                                  "uniform vec4 color;\n"
                                                  "void main() { gl_FragColor = color; }\n";
        for (int32_t index = 0; index < kMaterials; ++index)
        {
            const uint32_t program =
                MakeTestProgram(setup.device->GetCallLayer(), kVertexShader, kFragmentShader, {"position"});
            g_Programs.programs[index] = program;
            g_Programs.colorLocations[index] = glGetUniformLocation(program, "color");
            g_Programs.matrixLocations[index] = glGetUniformLocation(program, "modelViewProjection");
            shaders.materials[index + 1] = {"M" + std::to_string(index + 1), 0, -1, {}, index + 1};
        }
        BenchSquareRenderer::MakeShared(*setup.device);
        StartObjectModel(
            [](void*)
            {
                RegisterObjectModelClasses();
                RegisterCameraClass();
                RegisterRendererClass();
                RegisterClassOf<BenchSquareRenderer>();
            });
        PostInitializeAllClasses();
        CreateLODGroupManager(nullptr);
        CreateSceneRendererList(nullptr);
        CreateRenderCameraList();

        OneDisplayShell cameraShell;
        ScopedService<ShellBridge> installedShell(&cameraShell);
        GameObject& cameraObject = NewGameObject(Vector3f());
        camera = Produce<Camera>();
        cameraObject.AddComponentInternal(camera);
        const int32_t noTexture = 0;
        RenderSurfaceBase* color = setup.target->Get();
        camera->SetTargetBuffers(0, 1, &color, nullptr, &noTexture);
        camera->SetBackgroundColor(ColorRGBA(0.0f, 0.0f, 0.0f, 1.0f));
        cameraObject.Activate();
        for (int32_t index = 0; index < kRenderers; ++index)
        {
            GameObject& gameObject = NewGameObject(PlaceOf(index));
            auto* renderer = Produce<BenchSquareRenderer>();
            gameObject.AddComponentInternal(renderer);
            renderer->SetMaterialCount(1);
            renderer->SetMaterial(index % kMaterials + 1, 0);
            gameObject.Activate();
        }
        UpdateAllRenderers();
    }
    ~Scene()
    {
        StopObjectModel();
        DestroyRenderCameraList();
        DestroySceneRendererList(nullptr);
        DestroyLODGroupManager(nullptr);
        BenchSquareRenderer::FreeShared(*setup.device);
        for (uint32_t program : g_Programs.programs)
            setup.device->GetCallLayer().DeleteProgram(program);
        SetGfxDevice(nullptr);
    }

    static GameObject& NewGameObject(const Vector3f& position)
    {
        GameObject* gameObject = Produce<GameObject>();
        gameObject->Reset();
        Transform* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        transform->SetPosition(position);
        return *gameObject;
    }

    GlesBenchDevice setup;
    FlatColorMaterials shaders;
    ScopedMaterialsAndShadersServices installedShaders{&shaders};
    Camera* camera = nullptr;
};

void CameraFrame(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state)
    {
        GetRenderCameraList()->RenderCameras();
        glFlush();
    }
    glFinish();
}

void PlainLoop(benchmark::State& state)
{
    Scene scene;
    GLuint buffers[2] = {};
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(kTriangles), kTriangles, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    const Matrix4x4f& projection = scene.camera->GetProjectionMatrix();
    const Matrix4x4f& view = scene.camera->GetWorldToCameraMatrix();
    Matrix4x4f viewProjection;
    MultiplyMatrices4x4(&projection, &view, &viewProjection);
    std::vector<Matrix4x4f> worlds(kRenderers);
    for (int32_t index = 0; index < kRenderers; ++index)
    {
        const Vector3f place = PlaceOf(index);
        worlds[index].SetIdentity();
        worlds[index].Get(0, 3) = place.x;
        worlds[index].Get(1, 3) = place.y;
        worlds[index].Get(2, 3) = place.z;
    }
    glViewport(0, 0, 16, 16);
    for (auto _ : state)
    {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        for (int32_t material = 0; material < kMaterials; ++material)
        {
            glUseProgram(g_Programs.programs[material]);
            glUniform4fv(g_Programs.colorLocations[material], 1, kColors[material].data());
            for (int32_t index = material; index < kRenderers; index += kMaterials)
            {
                Matrix4x4f modelViewProjection;
                MultiplyMatrices4x4(&viewProjection, &worlds[index], &modelViewProjection);
                glUniformMatrix4fv(g_Programs.matrixLocations[material], 1, GL_FALSE,
                                   modelViewProjection.m_Data);
                glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
            }
        }
        glFlush();
    }
    glFinish();
    glDeleteBuffers(2, buffers);
}

BENCHMARK(CameraFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainLoop)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    CreateJobQueue();
    bench_ratios::RunRepeatedAndPrintRatios(argc, argv, {{"CameraFrame", "PlainLoop", 1.3}});
    DestroyJobQueue();
    return 0;
}
