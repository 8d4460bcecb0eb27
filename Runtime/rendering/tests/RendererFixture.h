#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/rendering/scene/SceneRendererList.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/rendering/RenderingServiceDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// A concrete renderer: a mesh renderer whose local bounds are a box the test sets; a test may hook its
// bounds computation.
class TestRenderer : public Renderer
{
    OXLEN_CLASS_WITH_ID(TestRenderer, Renderer, 316, false)

public:
    TestRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(kRendererMesh, label, mode) {}

    void Render(int32_t, const VertexInputMap&) override {}
    void UpdateLocalAABB() override
    {
        m_TransformInfo.localAABB = localBounds;
        if (onUpdateLocalAABB)
            onUpdateLocalAABB();
    }

    std::function<void()> onUpdateLocalAABB;
    AABB localBounds{Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f)};
};

// Notes the visibility messages and "OnWillRenderObject" its game object receives, in order; it wants the
// latter.
class VisibilityListener : public Component
{
    OXLEN_CLASS_WITH_ID(VisibilityListener, Component, 317, false)

public:
    using Component::Component;

    int32_t GetSupportedMessages() override { return Renderer::kWantsWillRenderObjectBit; }

    static void Note(Component* component, int32_t messageIndex, MessageData&)
    {
        static_cast<VisibilityListener*>(component)->messages.push_back(GetMessageName(messageIndex));
    }
    static void RegisterMessages()
    {
        RegisterMessageCallback(kClassID, Messages::OnBecameVisible, &Note, kMessageParameterNone);
        RegisterMessageCallback(kClassID, Messages::OnBecameInvisible, &Note, kMessageParameterNone);
        RegisterMessageCallback(kClassID, Messages::OnWillRenderObject, &Note, kMessageParameterNone);
    }

    std::vector<std::string> messages;
};

// Serialization and the object model started with the object model's classes, the renderer and the test
// renderer, the graphics start's class pass run (the shared identity transform made), the renderer scene
// created and the shader seam's double installed.
class RendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartSerialization();
        StartObjectModel(&RegisterClasses);
        PostInitializeAllClasses();
        CreateSceneRendererList(nullptr);
    }
    void TearDown() override
    {
        StopObjectModel();
        DestroySceneRendererList(nullptr);
        StopSerialization();
    }

    static void RegisterClasses(void*)
    {
        RegisterObjectModelClasses();
        RegisterRendererClass();
        RegisterClassOf<TestRenderer>();
        RegisterClassOf<VisibilityListener>(&VisibilityListener::RegisterMessages);
    }

    static SceneRendererList& Scene() { return *GetSceneRendererList(); }

    // A renderer alone, without a game object.
    static TestRenderer* NewRenderer() { return Produce<TestRenderer>(); }

    // A renderer on a game object with a transform at the position, awake; active unless asked otherwise.
    static TestRenderer* NewRendererObject(const Vector3f& position = Vector3f(), bool active = true)
    {
        GameObject* gameObject = Produce<GameObject>();
        gameObject->Reset();
        Transform* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        TestRenderer* renderer = NewRenderer();
        gameObject->AddComponentInternal(renderer);
        transform->SetPosition(position);
        if (active)
            gameObject->Activate();
        return renderer;
    }

    // A registered renderer: made, awake and flushed into the scene.
    static TestRenderer* NewRegisteredRenderer(const Vector3f& position = Vector3f())
    {
        TestRenderer* renderer = NewRendererObject(position);
        Renderer::FlushPendingSceneUpdates(true);
        return renderer;
    }

    // One camera's culling result over the dynamic nodes.
    static void CullSees(const std::vector<int32_t>& nodes)
    {
        CullingOutput output;
        IndexList& dynamic = output.visible[kDynamicRenderers];
        dynamic.Allocate(static_cast<int32_t>(nodes.size()));
        std::copy(nodes.begin(), nodes.end(), dynamic.indices);
        dynamic.size = static_cast<int32_t>(nodes.size());
        RendererList lists[kRendererListCount];
        GetGlobalCallbacks().Run(kAfterSceneCullingCallbacks, output, lists);
    }

    // Adds a listener of the renderer's game object's messages.
    static VisibilityListener& ListenTo(Renderer& renderer)
    {
        VisibilityListener* listener = Produce<VisibilityListener>();
        renderer.GetGameObject()->AddComponentInternal(listener);
        return *listener;
    }

    // The event codes the renderer's listeners were told, in order.
    std::vector<int32_t>& RecordEvents(Renderer& renderer)
    {
        renderer.AddEvent([](void* codes, Object*, int32_t code)
                          { static_cast<std::vector<int32_t>*>(codes)->push_back(code); },
                          &eventCodes);
        return eventCodes;
    }

    std::vector<int32_t> eventCodes;
    FakeShaderServices shaders;
    ScopedMaterialsAndShadersServices installedShaders{&shaders};
};
