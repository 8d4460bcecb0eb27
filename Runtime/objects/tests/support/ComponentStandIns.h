/*
 * Defines empty component classes plus one working component, ChildrenWatcher, and registers them
 * all with the class system. A test fixture calls RegisterComponentStandIns once, before it makes
 * game objects with these components. ChildrenWatcher gets its message callback during that
 * registration, and its handler writes to the shared CallLog, where a test reads the entries back
 * in order.
 */
#pragma once
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/testsupport/objects/CallLog.h"

#include <string>

// Stand-ins of component classes of other subsystems, under their real class IDs and names, so that the
// component rule tables meet them. They have no behaviour of their own.
#define OXLEN_COMPONENT_STAND_IN(Name, Base, Abstract)                                                       \
    class Name : public Base                                                                                 \
    {                                                                                                        \
        OXLEN_CLASS_WITH_ID(Name, Base, ClassID::Name, Abstract)                                             \
        using Base::Base;                                                                                    \
    };

// Each line expands to a full class definition, so a base has to stand above the classes that
// derive from it: Renderer before MeshRenderer and SpriteRenderer, AudioBehaviour before
// AudioListener, Collider before BoxCollider. The last argument marks the abstract ones.
OXLEN_COMPONENT_STAND_IN(Camera, Component, false)
OXLEN_COMPONENT_STAND_IN(Renderer, Component, true)
OXLEN_COMPONENT_STAND_IN(MeshRenderer, Renderer, false)
OXLEN_COMPONENT_STAND_IN(MeshFilter, Component, false)
OXLEN_COMPONENT_STAND_IN(Collider2D, Component, false)
OXLEN_COMPONENT_STAND_IN(Rigidbody, Component, false)
OXLEN_COMPONENT_STAND_IN(TextMesh, Component, false)
OXLEN_COMPONENT_STAND_IN(FlareLayer, Component, false)
OXLEN_COMPONENT_STAND_IN(AudioBehaviour, Component, true)
OXLEN_COMPONENT_STAND_IN(AudioListener, AudioBehaviour, false)
OXLEN_COMPONENT_STAND_IN(AudioSource, AudioBehaviour, false)
// One of the audio filters, which require an AudioBehaviour.
OXLEN_COMPONENT_STAND_IN(LowPassFilter, Component, false)
OXLEN_COMPONENT_STAND_IN(SpriteRenderer, Renderer, false)
OXLEN_COMPONENT_STAND_IN(Collider, Component, false)
OXLEN_COMPONENT_STAND_IN(BoxCollider, Collider, false)
OXLEN_COMPONENT_STAND_IN(CharacterController, Collider, false)

#undef OXLEN_COMPONENT_STAND_IN

// Logs "<game object> children changed" when its game object's transform children change.
class ChildrenWatcher : public Component
{
    OXLEN_CLASS_WITH_ID(ChildrenWatcher, Component, 312, false)

public:
    using Component::Component;

    // Static, because the callback is registered as a plain function pointer; the receiving
    // component comes in as the first argument.
    static void HandleMessage(Component* component, int32_t, MessageData&)
    {
        CallLog().push_back(std::string(component->GetName()) + " children changed");
    }
};

inline void RegisterChildrenWatcherMessages()
{
    // The handler ignores its message data, which fits the registration with
    // kMessageParameterNone. The callback is tied to the class ID, so one registration serves
    // every ChildrenWatcher.
    RegisterMessageCallback(ChildrenWatcher::kClassID, Messages::OnTransformChildrenChanged,
                            &ChildrenWatcher::HandleMessage, kMessageParameterNone);
}

inline void RegisterComponentStandIns()
{
    RegisterClassOf<Camera>();
    RegisterClassOf<Renderer>();
    RegisterClassOf<MeshRenderer>();
    RegisterClassOf<MeshFilter>();
    RegisterClassOf<Collider2D>();
    RegisterClassOf<Rigidbody>();
    RegisterClassOf<TextMesh>();
    RegisterClassOf<FlareLayer>();
    RegisterClassOf<AudioBehaviour>();
    RegisterClassOf<AudioListener>();
    RegisterClassOf<AudioSource>();
    RegisterClassOf<LowPassFilter>();
    RegisterClassOf<SpriteRenderer>();
    RegisterClassOf<Collider>();
    RegisterClassOf<BoxCollider>();
    RegisterClassOf<CharacterController>();
    // The one class with a start-up function: without it the watcher would exist but never hear
    // that children changed.
    RegisterClassOf<ChildrenWatcher>(&RegisterChildrenWatcherMessages);
}
