// 10,000 legacy particles drawn as camera-facing quads each frame through ParticleRenderer::Render (the
// corners in camera space written into a chunk of the device's dynamic vertex buffer, drawn as quads with the
// vertex colour program), against a loop writing the same 40,000 vertices by hand into a mapped GL buffer
// and drawing them with one call over a static quad index buffer. Both draw into the bench device's 16 x 16
// target on Mesa; each frame ends with a flush (and the renderer's with the device's frame end, which
// recycles the dynamic buffer's storage). Built by the normal build, run by hand:
// build/Runtime/rendering/oxlen_particle_bench (by default 3 repetitions, interleaved, medians compared).
// Target: the renderer at most 1.3x the loop.
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/RenderTargetBinding.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/platform_ios/entry/QuietShellBridge.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/camera/RenderCameraList.h"
#include "Runtime/rendering/lod/LODGroupManager.h"
#include "Runtime/rendering/particles/EllipsoidParticleEmitter.h"
#include "Runtime/rendering/particles/ParticleRenderer.h"
#include "Runtime/rendering/particles/ParticleVertex.h"
#include "Runtime/rendering/scene/SceneRendererList.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/gfx_device/BatchGeometryDoubles.h"
#include "Runtime/testsupport/gfx_device/GlesBenchDevice.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
constexpr int32_t kParticles = 10000;
constexpr float kParticleSize = 0.02f;

// Installed while the camera is enabled: a camera stays enabled only when its display exists.
class OneDisplayShell : public QuietShellBridge
{
public:
    int32_t DisplayCount() override { return 1; }
};

GameObject& NewGameObject()
{
    GameObject* gameObject = Produce<GameObject>();
    gameObject->Reset();
    Transform* transform = Produce<Transform>();
    transform->Reset();
    gameObject->AddComponentInternal(transform);
    return *gameObject;
}

// The bench device, the object model with the camera and the particle classes, the camera list with the
// current camera drawing into the target, and one world-space system of 10,000 particles spread over the
// view in camera space (the device's view matrix is the identity).
class Scene
{
public:
    Scene()
    {
        SetGfxDevice(setup.device);
        formats.device = setup.device;
        StartObjectModel(
            [](void*)
            {
                RegisterObjectModelClasses();
                RegisterCameraClass();
                RegisterRendererClass();
                RegisterParticleEmitterClass();
                RegisterEllipsoidParticleEmitterClass();
                RegisterParticleRendererClass();
            });
        PostInitializeAllClasses();
        CreateLODGroupManager(nullptr);
        CreateSceneRendererList(nullptr);
        CreateRenderCameraList();

        OneDisplayShell cameraShell;
        ScopedService<ShellBridge> installedShell(&cameraShell);
        GameObject& cameraObject = NewGameObject();
        camera = Produce<Camera>();
        cameraObject.AddComponentInternal(camera);
        const int32_t noTexture = 0;
        RenderSurfaceBase* color = setup.target->Get();
        camera->SetTargetBuffers(0, 1, &color, nullptr, &noTexture);
        cameraObject.Activate();
        GetRenderCameraList()->SetCurrentCamera(camera);

        GameObject& systemObject = NewGameObject();
        emitter = Produce<EllipsoidParticleEmitter>();
        emitter->Reset();
        systemObject.AddComponentInternal(emitter);
        renderer = Produce<ParticleRenderer>();
        renderer->Reset();
        systemObject.AddComponentInternal(renderer);
        systemObject.Activate();
        for (int32_t index = 0; index < kParticles; ++index)
        {
            Particle particle{};
            particle.position = Vector3f(static_cast<float>(index % 100) * 0.018f - 0.9f,
                                         static_cast<float>(index / 100) * 0.018f - 0.9f, -0.5f);
            particle.size = kParticleSize;
            particle.energy = particle.startEnergy = 5.0f;
            particle.color = ColorRGBA32(static_cast<uint8_t>(index), 128, 255, 255);
            emitter->GetParticles().push_back(particle);
        }
        Matrix4x4f identity;
        identity.SetIdentity();
        setup.device->SetViewMatrix(identity);
        channels.Set(0, 0);
        channels.Set(2, 1);
    }
    ~Scene()
    {
        StopObjectModel();
        DestroyRenderCameraList();
        DestroySceneRendererList(nullptr);
        DestroyLODGroupManager(nullptr);
        SetGfxDevice(nullptr);
    }

    GlesBenchDevice setup;
    DeviceVertexFormats formats;
    ScopedService<VertexFormats> installedFormats{&formats};
    Camera* camera = nullptr;
    EllipsoidParticleEmitter* emitter = nullptr;
    ParticleRenderer* renderer = nullptr;
    VertexInputMap channels;
};

void RendererFrame(benchmark::State& state)
{
    Scene scene;
    GfxDeviceGLES& device = *scene.setup.device;
    const RenderTargetBinding target = BindingOfPair(scene.setup.target->Get(), nullptr);
    for (auto _ : state)
    {
        scene.renderer->Render(0, scene.channels);
        device.EndDynamicVBOFrame();
        glFlush();
        // The device's frame end lets the dynamic buffer's storage be used again; it binds the back buffer.
        device.EndFrame();
        device.SetRenderTargets(target);
    }
    glFinish();
}

void PlainLoop(benchmark::State& state)
{
    Scene scene;
    const ParticleArray& particles = scene.emitter->GetParticles();
    const float limit = scene.camera->GetFarViewWidth() * scene.renderer->GetSettings().maxParticleSize /
                        scene.camera->GetFar();
    std::vector<uint16_t> indices;
    indices.reserve(static_cast<size_t>(kParticles) * 6);
    for (int32_t quad = 0; quad < kParticles; ++quad)
        for (int32_t corner : {0, 1, 2, 0, 2, 3})
            indices.push_back(static_cast<uint16_t>(quad * 4 + corner));
    const GLsizeiptr vertexBytes = static_cast<GLsizeiptr>(kParticles) * 4 * sizeof(ParticleVertex);
    GLuint buffers[2] = {};
    glGenBuffers(2, buffers);
    scene.setup.device->GetCallLayer().BindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, vertexBytes, nullptr, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), nullptr);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ParticleVertex),
                          reinterpret_cast<const void*>(offsetof(ParticleVertex, color)));
    Matrix4x4f view;
    view.SetIdentity();
    const Vector3f normal(0.0f, 0.0f, 1.0f);
    for (auto _ : state)
    {
        auto* vertex = static_cast<ParticleVertex*>(glMapBufferRange(
            GL_ARRAY_BUFFER, 0, vertexBytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
        for (const Particle& particle : particles)
        {
            const Vector3f c = view.MultiplyPoint3(particle.position);
            const float h = std::min(particle.size, -c.z * limit) * 0.5f;
            *vertex++ = {Vector3f(c.x - h, c.y + h, c.z), normal, particle.color, Vector2f(0.0f, 1.0f)};
            *vertex++ = {Vector3f(c.x + h, c.y + h, c.z), normal, particle.color, Vector2f(1.0f, 1.0f)};
            *vertex++ = {Vector3f(c.x + h, c.y - h, c.z), normal, particle.color, Vector2f(1.0f, 0.0f)};
            *vertex++ = {Vector3f(c.x - h, c.y - h, c.z), normal, particle.color, Vector2f(0.0f, 0.0f)};
        }
        glUnmapBuffer(GL_ARRAY_BUFFER);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, nullptr);
        glFlush();
    }
    glFinish();
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glDeleteBuffers(2, buffers);
}

BENCHMARK(RendererFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainLoop)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    bench_ratios::RunRepeatedAndPrintRatios(argc, argv, {{"RendererFrame", "PlainLoop", 1.3}});
    return 0;
}
