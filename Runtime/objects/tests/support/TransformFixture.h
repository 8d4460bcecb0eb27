#pragma once
#include "Runtime/objects/transform/RectTransform.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/testsupport/objects/GameObjectFixture.h"

#include <cstdio>
#include <string>

// Logs the hierarchy messages its game object receives as "<label> <message>".
class HierarchyMessageRecorder : public Component
{
    OXLEN_CLASS_WITH_ID(HierarchyMessageRecorder, Component, 309, false)

public:
    using Component::Component;

    std::string label = "recorder";

    static void HandleMessage(Component* component, int32_t messageIndex, MessageData& data)
    {
        std::string entry =
            static_cast<HierarchyMessageRecorder&>(*component).label + " " + GetMessageName(messageIndex);
        if (data.parameterKind == kMessageParameterInt)
        {
            char value[16];
            std::snprintf(value, sizeof(value), " 0x%x", static_cast<unsigned>(data.GetData<int32_t>()));
            entry += value;
        }
        CallLog().push_back(entry);
    }
};

// Logs "OnTransformChanged" with its change bits too, so that its game object's transform has a listener.
class TransformChangeRecorder : public HierarchyMessageRecorder
{
    OXLEN_CLASS_WITH_ID(TransformChangeRecorder, HierarchyMessageRecorder, 308, false)

public:
    using HierarchyMessageRecorder::HierarchyMessageRecorder;
};

inline void RegisterHierarchyMessageRecorderMessages()
{
    for (const EngineMessage* message :
         {&Messages::OnBeforeTransformParentChanged, &Messages::OnTransformParentChanged,
          &Messages::OnTransformChildrenChanged, &Messages::OnRectTransformDimensionsChange,
          &Messages::OnRectTransformRemoved})
        RegisterMessageCallback(HierarchyMessageRecorder::kClassID, *message,
                                &HierarchyMessageRecorder::HandleMessage, message->parameterKind);
}

inline void RegisterTransformChangeRecorderMessages()
{
    RegisterMessageCallback(TransformChangeRecorder::kClassID, Messages::OnTransformChanged,
                            &HierarchyMessageRecorder::HandleMessage, kMessageParameterInt);
}

// Hierarchies of active game objects with transforms, and recorders of what their game objects hear.
class TransformTest : public GameObjectTest
{
protected:
    void RegisterFixtureClasses() override
    {
        RegisterClassOf<HierarchyMessageRecorder>(&RegisterHierarchyMessageRecorderMessages);
        RegisterClassOf<TransformChangeRecorder>(&RegisterTransformChangeRecorderMessages);
    }

    // An active game object with a transform of class T below the parent (local values kept).
    template <typename T = Transform> T* NewTransform(const char* name, Transform* parent = nullptr)
    {
        GameObject* gameObject = NewGameObject(name);
        T* transform = AddComponent<T>(*gameObject);
        gameObject->Activate();
        if (parent != nullptr)
            transform->SetParent(parent, kLocalPositionStays);
        return transform;
    }

    // Logs what the transform's game object hears; with changes, "OnTransformChanged" too.
    void Record(Transform& transform, const std::string& label, bool changes = true)
    {
        HierarchyMessageRecorder* recorder =
            changes ? Produce<TransformChangeRecorder>() : Produce<HierarchyMessageRecorder>();
        recorder->label = label;
        transform.GetGameObject()->AddComponentInternal(recorder);
    }
};
