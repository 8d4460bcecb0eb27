/*
 * Renders a small camera world in which a mesh is destroyed in the middle of the frame, from each
 * of four callbacks in turn, and counts the draws that reach the device. The mesh is up for
 * drawing twice: through a mesh renderer in the scene and through a request submitted for the
 * camera. Three of the messages arrive at the camera's script and the fourth at a hook component
 * beside the renderer. Device, library and world are started in that order and stopped in reverse.
 */
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/meshes/renderers/MeshFilter.h"
#include "Runtime/meshes/renderers/MeshIntermediateRenderer.h"
#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/meshes/startup/MeshesStartup.h"
#include "Runtime/meshes/tests/MeshRendererFixture.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/rendering/tests/CameraWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace
{
// Runs a test's hook when "OnWillRenderObject" reaches its game object (it wants the message).
class WillRenderHook : public Component
{
    OXLEN_CLASS_WITH_ID(WillRenderHook, Component, 321, false)

public:
    using Component::Component;

    // The bit tells the renderer on the same game object that somebody listens for the message.
    int32_t GetSupportedMessages() override { return Renderer::kWantsWillRenderObjectBit; }
    static void Run(Component* component, int32_t, MessageData&)
    {
        // The cast holds because Run is registered for this class id alone.
        WillRenderHook& hook = static_cast<WillRenderHook&>(*component);
        // Calling an empty std::function throws, and a new hook stays empty until a test fills it.
        if (hook.onWillRender)
            hook.onWillRender();
    }
    static void RegisterMessages()
    {
        RegisterMessageCallback(kClassID, Messages::OnWillRenderObject, &Run, kMessageParameterNone);
    }

    std::function<void()> onWillRender;
};

// The camera world with the mesh classes and the meshes library started, on the drawing device, with a shader
// double whose material 1 draws.
class CameraMeshDestructionTest : public ::testing::Test, protected CameraFrameDoubles
{
protected:
    void SetUp() override
    {
        ResetGfxCaps();
        SetGfxDevice(&device);
        StartMeshes();
        // The world comes last, since it registers the mesh classes and will hold objects that
        // need the library and the device.
        world.emplace(&MeshClasses);
        shaders.materials[1] = {"Red", 0, -1, {}, 1};
    }
    void TearDown() override
    {
        // Destroys the world's objects while the library and the device they may call on still
        // exist.
        world.reset();
        StopMeshes();
        SetGfxDevice(nullptr);
        ResetGfxCaps();
    }

    static void MeshClasses()
    {
        RegisterMeshClass();
        RegisterMeshFilterClass();
        RegisterMeshRendererClass();
        RegisterClassOf<WillRenderHook>(&WillRenderHook::RegisterMessages);
    }
    static Mesh* NewTriangleMesh()
    {
        Mesh* mesh = Produce<Mesh>();
        const Vector3f positions[3] = {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}};
        mesh->SetVertices(positions, 3);
        const uint32_t triangle[3] = {0, 1, 2};
        EXPECT_TRUE(mesh->SetTriangles(0, triangle, 3, kPrimitiveTriangles));
        return mesh;
    }
    // A mesh renderer of material 1 in front of a camera at the origin, with the will-render hook.
    static WillRenderHook& NewMeshRenderer(Mesh* mesh)
    {
        GameObject& gameObject = CameraWorld::NewGameObject(Vector3f(0.0f, 0.0f, 5.0f));
        MeshFilter* filter = Produce<MeshFilter>();
        gameObject.AddComponentInternal(filter);
        MeshRenderer* renderer = Produce<MeshRenderer>();
        gameObject.AddComponentInternal(renderer);
        WillRenderHook* hook = Produce<WillRenderHook>();
        gameObject.AddComponentInternal(hook);
        // The slot has to exist before material 1 can be put into slot 0.
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(1, 0);
        filter->SetSharedMesh(mesh->GetInstanceID());
        gameObject.Activate();
        // Brings the activated renderer into the scene now, so that the next render already finds
        // it.
        Renderer::FlushPendingSceneUpdates(true);
        return *hook;
    }
    // A draw request of the mesh with material 1 for the camera, in front of it.
    static void SubmitFor(Camera& camera, Mesh* mesh)
    {
        Matrix4x4f matrix;
        matrix.SetIdentity();
        matrix.Translate(Vector3f(0.0f, 0.0f, 5.0f));
        // Bound to this one camera. The mesh may be null, which the test uses for a request with
        // nothing to draw.
        MeshIntermediateRenderer::Create(matrix, mesh, 1, 0, 0, false, 0, &camera);
    }

    // The draws the device saw, of buffers or of dynamic batches, since the last call.
    size_t TakeDraws()
    {
        // A search that may only match at position 0 tests for a prefix. The events are cleared
        // afterwards, so each call counts from zero.
        const size_t draws = static_cast<size_t>(std::count_if(device.events.begin(), device.events.end(),
                                                               [](const std::string& event) {
                                                                   return event.rfind("draw", 0) == 0 ||
                                                                          event.rfind("chunk", 0) == 0;
                                                               }));
        device.events.clear();
        return draws;
    }

    MeshDrawDevice device;
    // Optional, so that it is built in SetUp after the library starts rather than with the
    // fixture.
    std::optional<CameraWorld> world;
};

TEST_F(CameraMeshDestructionTest, AMeshDestroyedFromAnyCallbackDrawsNothingMore)
{
    for (const char* message : {"OnPreCull", "OnWillRenderObject", "OnPreRender", "OnPostRender"})
    {
        SCOPED_TRACE(message);
        Camera& camera = CameraWorld::NewCamera("camera");
        Mesh* mesh = NewTriangleMesh();
        WillRenderHook& hook = NewMeshRenderer(mesh);
        SubmitFor(camera, mesh);
        // Setting the pointer to null makes a second message harmless and later proves that the
        // callback came.
        const auto destroyMesh = [&mesh]
        {
            if (mesh != nullptr)
                DestroyObjectImmediate(mesh, false);
            mesh = nullptr;
        };
        // The camera's script sees only the camera messages; OnWillRenderObject comes through the
        // hook below.
        CameraWorld::ScriptOf(camera).onMessage = [&](const std::string& got)
        {
            if (got == message)
                destroyMesh();
        };
        hook.onWillRender = [&]
        {
            if (std::string(message) == "OnWillRenderObject")
                destroyMesh();
        };

        // Throws away events from setting up the objects, so only the frame's own draws are
        // counted.
        TakeDraws();
        CameraWorld::List().RenderCameras();
        EXPECT_EQ(mesh, nullptr);
        // Destroyed after the draws, the mesh was drawn; destroyed before them, it was not.
        if (std::string(message) == "OnPostRender")
            EXPECT_GT(TakeDraws(), 0u);
        else
            EXPECT_EQ(TakeDraws(), 0u);

        // A second frame with the mesh gone: the renderer still refers to the destroyed mesh and
        // the new request has none, so neither may draw.
        SubmitFor(camera, nullptr);
        CameraWorld::List().RenderCameras();
        EXPECT_EQ(TakeDraws(), 0u);
        // Both callbacks hold references to this round's locals, so their objects must go before
        // the round ends; they would also take part in the next round's frame.
        DestroyObjectImmediate(hook.GetGameObject(), false);
        DestroyObjectImmediate(camera.GetGameObject(), false);
    }
}
} // namespace
