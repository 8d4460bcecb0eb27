/*
 * Gives tests components whose life-cycle calls and messages leave texts in CallLog, in one
 * sequence with what the service doubles log. RegisterTestClasses calls
 * RegisterTestComponentClasses, which registers the classes, passing for those with handlers of
 * their own the function that hooks them up. Both ways of receiving messages are covered:
 * callbacks tied to single messages, and a generic handler with a query that goes with it.
 * Handlers are static and get the component as a base pointer, which they cast back where they
 * need its fields.
 */
#pragma once
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/testsupport/objects/CallLog.h"

#include <functional>
#include <string>

// Component classes of the tests' own, under class IDs no engine class uses. They log what happens to them
// as "<label> <event>", and tests may hook extra behaviour into their callbacks.

// Handles "OnLayersChanged", "OnDidAddComponent", "OnDidRemoveComponent", "OnTriggerEnter" and
// "OnApplicationQuit" with its own handler.
class TestComponent : public Component
{
    // TestClasses.h uses IDs 301 to 303 and the classes here 304 to 307; a new class needs a
    // number outside both ranges.
    OXLEN_CLASS_WITH_ID(TestComponent, Component, 304, false)

public:
    using Component::Component;

    // TestDerivedComponent inherits this default too, so a test with several components needs
    // distinct labels to tell their entries apart.
    std::string label = "component";
    // Hooks may stay empty: each callback tests its own before the call, as calling an empty
    // std::function throws.
    std::function<void(TestComponent&, int32_t messageIndex, MessageData&)> onMessage;
    std::function<void(TestComponent&)> onAwake;
    std::function<void(TestComponent&)> onDeactivate;
    std::function<void(TestComponent&)> onWillDestroy;

    void AwakeFromLoad(AwakeFromLoadMode mode) override
    {
        // Logged before the hook runs, so whatever the hook logs comes after this entry; the other
        // callbacks keep the same order. The mode appears as its number.
        CallLog().push_back(label + " awake " + std::to_string(mode));
        if (onAwake)
            onAwake(*this);
    }
    void Deactivate(DeactivateOperation operation) override
    {
        CallLog().push_back(label + " deactivate " + std::to_string(operation));
        if (onDeactivate)
            onDeactivate(*this);
    }
    void WillDestroyComponent() override
    {
        CallLog().push_back(label + " will be destroyed");
        if (onWillDestroy)
            onWillDestroy(*this);
    }

    static void HandleMessage(Component* component, int32_t messageIndex, MessageData& data)
    {
        // The cast holds for TestComponent and classes derived from it, so this handler must not
        // be registered for an unrelated class.
        TestComponent& self = static_cast<TestComponent&>(*component);
        CallLog().push_back(self.label + " got " + GetMessageName(messageIndex));
        if (self.onMessage)
            self.onMessage(self, messageIndex, data);
    }
};

// No handlers of its own: it receives its base's.
class TestDerivedComponent : public TestComponent
{
    OXLEN_CLASS_WITH_ID(TestDerivedComponent, TestComponent, 305, false)

public:
    using TestComponent::TestComponent;
};

// A script behaviour's stand-in: only a generic handler, whose query answers `canHandle`.
class TestScriptComponent : public Component
{
    OXLEN_CLASS_WITH_ID(TestScriptComponent, Component, 306, false)

public:
    using Component::Component;

    std::string label = "script";
    bool canHandle = true;

    static void HandleMessage(Component* component, int32_t messageIndex, MessageData&)
    {
        // With the default label the text begins "script script got", the second "script" marking
        // the generic handler.
        CallLog().push_back(static_cast<TestScriptComponent&>(*component).label + " script got " +
                            GetMessageName(messageIndex));
    }
    static bool CanHandleMessage(Component* component, int32_t, MessageData& data)
    {
        CallLog().push_back("can handle asked with kind " + std::to_string(data.parameterKind));
        return static_cast<TestScriptComponent&>(*component).canHandle;
    }
};

// Handles "OnTransformChanged", so that a transform of its game object reports listeners.
class TestTransformListener : public Component
{
    OXLEN_CLASS_WITH_ID(TestTransformListener, Component, 307, false)

public:
    using Component::Component;

    static void HandleMessage(Component*, int32_t messageIndex, MessageData&)
    {
        CallLog().push_back(std::string("listener got ") + GetMessageName(messageIndex));
    }
};

inline void RegisterTestComponentMessages()
{
    // Each message is registered with its own parameterKind, so the kind cannot drift from the
    // message's declaration when the list changes.
    for (const EngineMessage* message :
         {&Messages::OnLayersChanged, &Messages::OnDidAddComponent, &Messages::OnDidRemoveComponent,
          &Messages::OnTriggerEnter, &Messages::OnApplicationQuit})
        RegisterMessageCallback(TestComponent::kClassID, *message, &TestComponent::HandleMessage,
                                message->parameterKind);
}

inline void RegisterTestScriptComponentMessages()
{
    RegisterGenericMessageHandler(TestScriptComponent::kClassID, &TestScriptComponent::HandleMessage,
                                  &TestScriptComponent::CanHandleMessage);
}

inline void RegisterTestTransformListenerMessages()
{
    RegisterMessageCallback(TestTransformListener::kClassID, Messages::OnTransformChanged,
                            &TestTransformListener::HandleMessage, kMessageParameterInt);
}

inline void RegisterTestComponentClasses()
{
    RegisterClassOf<TestComponent>(&RegisterTestComponentMessages);
    // No message function is passed, so this class adds no callbacks to those of TestComponent.
    RegisterClassOf<TestDerivedComponent>();
    RegisterClassOf<TestScriptComponent>(&RegisterTestScriptComponentMessages);
    RegisterClassOf<TestTransformListener>(&RegisterTestTransformListenerMessages);
}
