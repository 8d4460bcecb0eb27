#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/platform_ios/entry/QuietShellBridge.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/camera/RenderCameraList.h"
#include "Runtime/rendering/lod/LODGroupManager.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/rendering/scene/SceneRendererList.h"
#include "Runtime/rendering/tests/CameraFrameDoubles.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"

#include <functional>
#include <string>
#include <vector>

// Stands in for a script on a camera's game object: notes the camera messages it receives as "<label>
// <message>" in the shared log and runs a test's hook with the message name.
class CameraScript : public Component
{
    OXLEN_CLASS_WITH_ID(CameraScript, Component, 318, false)

public:
    using Component::Component;

    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> log;
        return log;
    }
    static void Note(Component* component, int32_t messageIndex, MessageData&)
    {
        CameraScript& script = static_cast<CameraScript&>(*component);
        const std::string message = GetMessageName(messageIndex);
        Log().push_back(script.label + " " + message);
        if (script.onMessage)
            script.onMessage(message);
    }
    static void RegisterMessages()
    {
        for (const EngineMessage* message :
             {&Messages::OnPreCull, &Messages::OnPreRender, &Messages::OnPostRender})
            RegisterMessageCallback(kClassID, *message, &Note, kMessageParameterNone);
    }

    std::string label;
    std::function<void(const std::string& message)> onMessage;
};

// Serialization and the object model with the camera, the renderer and the camera script; the LOD group
// manager, the renderer scene and the camera list made as the rendering start makes them. A test may add
// classes of its own through `extraClasses`.
class CameraWorld
{
public:
    explicit CameraWorld(void (*extraClasses)() = nullptr)
    {
        s_ExtraClasses = extraClasses;
        CameraScript::Log().clear();
        StartSerialization();
        StartObjectModel(&RegisterClasses);
        PostInitializeAllClasses();
        CreateLODGroupManager(nullptr);
        CreateSceneRendererList(nullptr);
        CreateRenderCameraList();
    }
    ~CameraWorld()
    {
        StopObjectModel();
        DestroyRenderCameraList();
        DestroySceneRendererList(nullptr);
        DestroyLODGroupManager(nullptr);
        StopSerialization();
    }
    CameraWorld(const CameraWorld&) = delete;
    CameraWorld& operator=(const CameraWorld&) = delete;

    static RenderCameraList& List() { return *GetRenderCameraList(); }

    // An active game object with a transform at the position.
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

    // A camera at the position with a script of the label, looking along +z, enabled and listed.
    static Camera& NewCamera(const std::string& label, float depth = 0.0f,
                             const Vector3f& position = Vector3f())
    {
        GameObject& gameObject = NewGameObject(position);
        Camera* camera = Produce<Camera>();
        camera->SetDepth(depth);
        gameObject.AddComponentInternal(camera);
        CameraScript* script = Produce<CameraScript>();
        script->label = label;
        gameObject.AddComponentInternal(script);
        gameObject.Activate();
        return *camera;
    }
    static CameraScript& ScriptOf(Camera& camera)
    {
        const GameObject& gameObject = *camera.GetGameObject();
        for (size_t index = 0;; ++index)
            if (gameObject.GetComponentClassIDAtIndex(index) == CameraScript::kClassID)
                return static_cast<CameraScript&>(gameObject.GetComponentAtIndex(index));
    }

private:
    static void RegisterClasses(void*)
    {
        RegisterObjectModelClasses();
        RegisterCameraClass();
        RegisterRendererClass();
        RegisterClassOf<CameraScript>(&CameraScript::RegisterMessages);
        if (s_ExtraClasses != nullptr)
            s_ExtraClasses();
    }

    static inline void (*s_ExtraClasses)() = nullptr;
};
