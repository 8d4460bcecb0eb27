/*
 * Starts an object model with the canvas classes for each test and gives tests short ways to make
 * objects, canvases and cameras in it. Recorder components write the messages they receive to one
 * shared log, which TakeLog() hands out and empties. The makers are public and static, so fixtures
 * with another base can use them too, once an object model with the needed classes runs.
 */
#pragma once
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/RectTransform.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/engine/TestScreenManager.h"
#include "Runtime/text/canvas/Canvas.h"
#include "Runtime/text/canvas/CanvasGroup.h"
#include "Runtime/text/canvas/CanvasManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Notes the canvas messages its game object receives: "<name> <message>", with the change bits of
// "OnTransformChanged" in hexadecimal.
class CanvasMessageRecorder : public Component
{
    OXLEN_CLASS_WITH_ID(CanvasMessageRecorder, Component, 316, false)

public:
    using Component::Component;

    static void Record(Component* component, int32_t messageIndex, MessageData& data)
    {
        std::string entry = component->GetGameObject()->GetName();
        entry += " ";
        entry += GetMessageName(messageIndex);
        if (data.parameterKind == kMessageParameterInt)
        {
            // Room for a space, at most 8 hexadecimal digits and the end mark. Bits of 18 on an
            // object "Child" give "Child OnTransformChanged 12".
            char bits[16];
            std::snprintf(bits, sizeof(bits), " %x", data.GetData<int32_t>());
            entry += bits;
        }
        Log().push_back(entry);
    }
    static std::vector<std::string>& Log()
    {
        // One log for all recorders, so entries of different objects stand in the order they
        // arrived. It outlives a test, which is why SetUp() clears it.
        static std::vector<std::string> log;
        return log;
    }
    static void RegisterMessages()
    {
        RegisterMessageCallback(kClassID, Messages::OnTransformChanged, &Record, kMessageParameterInt);
        for (const EngineMessage* message :
             {&Messages::OnCanvasGroupChanged, &Messages::OnCanvasHierarchyChanged,
              &Messages::OnRectTransformDimensionsChange})
            RegisterMessageCallback(kClassID, *message, &Record, kMessageParameterNone);
    }
};

// The object model with canvases, canvas groups and cameras on an 800 x 600 screen.
class CanvasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CanvasMessageRecorder::Log().clear();
        screen.Get().width = 800;
        screen.Get().height = 600;
        StartSerialization();
        StartObjectModel(&RegisterClasses, this);
        PostInitializeAllClasses();
    }
    void TearDown() override
    {
        // Objects go before the serialization they were started on. CanvasBuffersTest repeats
        // these two stops among its own instead of calling this method, so a step added here is
        // needed there too.
        StopObjectModel();
        StopSerialization();
    }

    static void RegisterClasses(void* fixture)
    {
        RegisterObjectModelClasses();
        RegisterCameraClass();
        RegisterCanvasClass();
        RegisterCanvasGroupClass();
        RegisterClassOf<CanvasMessageRecorder>(&CanvasMessageRecorder::RegisterMessages);
        // The pointer was passed as a CanvasTest*, so this cast gets the same one back. The call
        // happens in SetUp(), not in the constructor, and so reaches a derived fixture's override.
        static_cast<CanvasTest*>(fixture)->RegisterMoreClasses();
    }
    virtual void RegisterMoreClasses() {}

public:
    // A game object with a rect transform below the parent (a root without one), active unless asked.
    static GameObject& NewObject(const char* name, GameObject* parent = nullptr, bool active = true)
    {
        GameObject* gameObject = Produce<GameObject>();
        gameObject->Reset();
        gameObject->SetName(name);
        RectTransform* transform = Produce<RectTransform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        // The world position is kept, so below a moved parent the local position need not be zero;
        // a test that wants it at the parent's origin sets it afterwards.
        if (parent != nullptr)
            transform->SetParent(parent->GetTransformComponent(), kWorldPositionStays);
        if (active)
            gameObject->Activate();
        return *gameObject;
    }
    template <typename T> static T& Add(GameObject& gameObject)
    {
        T* component = Produce<T>();
        component->Reset();
        gameObject.AddComponentInternal(component);
        return *component;
    }
    static CanvasMessageRecorder& Record(GameObject& gameObject)
    {
        return Add<CanvasMessageRecorder>(gameObject);
    }
    // A canvas on a new game object below the parent's.
    static Canvas& NewCanvas(const char* name, GameObject* parent = nullptr)
    {
        return Add<Canvas>(NewObject(name, parent));
    }
    // A root overlay canvas of the sorting order, listed when its game object becomes active.
    static Canvas& NewOverlayCanvas(const char* name, int32_t order)
    {
        // Made inactive so that the render mode and the order are set before activation lists the
        // canvas; NewCanvas() adds its canvas to an object already active.
        GameObject& gameObject = NewObject(name, nullptr, false);
        Canvas& canvas = Add<Canvas>(gameObject);
        canvas.SetRenderMode(RenderMode::Overlay);
        canvas.SetSortingOrder(order);
        gameObject.Activate();
        return canvas;
    }
    // A camera on a new root game object.
    static Camera& NewCamera(const char* name)
    {
        GameObject& gameObject = NewObject(name);
        return Add<Camera>(gameObject);
    }
    static std::vector<Canvas*> Listed()
    {
        const dynamic_array<Canvas*>& canvases = GetCanvasManager()->GetCanvases();
        return std::vector<Canvas*>(canvases.begin(), canvases.end());
    }
    static std::vector<std::string> TakeLog()
    {
        // Copies before clearing, so each call returns just the messages since the last one.
        std::vector<std::string> log = CanvasMessageRecorder::Log();
        CanvasMessageRecorder::Log().clear();
        return log;
    }

    ScopedTestScreen screen;
};
