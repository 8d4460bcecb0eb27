/*
 * Gives networking tests their common ground: a component that writes down engine messages,
 * loopback helpers for peers, and a fixture that puts both beside a network manager. The fixture
 * places the listener on an active game object, so a message that reaches it becomes text in one
 * static list and then goes to the test's hook. List and hook are static and outlive a test, so
 * the fixture resets them around each one.
 */
#pragma once
#include "Platform/RakNet/RakPeerInterface.h"
#include "Runtime/networking/NetworkManager.h"
#include "Runtime/networking/startup/NetworkingStartup.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/ObjectModelStartFixture.h"
#include "Runtime/testsupport/Produce.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Records every engine message its game object hears, with the message's integer argument; a test's hook
// runs on each.
class NetworkMessageListener : public Component
{
    OXLEN_CLASS_WITH_ID(NetworkMessageListener, Component, 318, false)

public:
    using Component::Component;

    static std::vector<std::string>& Heard()
    {
        static std::vector<std::string> heard;
        return heard;
    }
    static std::function<void(const std::string&)>& Hook()
    {
        static std::function<void(const std::string&)> hook;
        return hook;
    }

    // The component argument is ignored, so several listeners would share one list. The text is
    // the message name, a space and the number, so an argument of 3 ends in " 3".
    static void HandleMessage(Component*, int32_t messageIndex, MessageData& data)
    {
        const std::string heard =
            std::string(GetMessageName(messageIndex)) + " " + std::to_string(data.GetData<int32_t>());
        // Recorded before the hook runs, so a hook finds its own message last in Heard().
        Heard().push_back(heard);
        // An empty std::function throws when called.
        if (Hook())
            Hook()(heard);
    }
    static bool CanHandleMessage(Component*, int32_t, MessageData&) { return true; }

    static void RegisterMessages()
    {
        RegisterGenericMessageHandler(kClassID, &HandleMessage, &CanHandleMessage);
    }
};

// 127.0.0.1 at the port.
inline RakNet::SystemAddress Loopback(uint16_t port)
{
    RakNet::SystemAddress address;
    address.SetBinaryAddress("127.0.0.1");
    address.port = port;
    return address;
}

inline bool StartOnLoopback(RakNet::RakPeerInterface& peer, unsigned short maxConnections)
{
    // Port 0 lets the system pick a free port, so several peers can run side by side.
    RakNet::SocketDescriptor descriptor(0, "127.0.0.1");
    return peer.Startup(maxConnections, 0, &descriptor, 1);
}

// The networking kit and the object model started, a network manager in the managers table and an active game
// object whose listener hears the engine messages the manager sends.
class NetworkManagerStartTest : public ObjectModelStartTest
{
protected:
    void RegisterClasses() override
    {
        RegisterObjectModelClasses();
        RegisterClassOf<NetworkMessageListener>(&NetworkMessageListener::RegisterMessages);
    }

    void SetUp() override
    {
        StartNetworking();
        ObjectModelStartTest::SetUp();
        manager.emplace(kMemBaseObject, kCreateObjectDefault);
        manager->Reset();
        // The table gets a plain pointer into the optional, which is why TearDown clears the slot
        // before it destroys the manager.
        SetManagerInSlot(kNetworkManagerSlot, &*manager);
        GameObject* listening = Produce<GameObject>();
        listening->Reset();
        Transform* transform = Produce<Transform>();
        transform->Reset();
        listening->AddComponentInternal(transform);
        listening->AddComponentInternal(Produce<NetworkMessageListener>());
        listening->Activate();
        // Cleared after the activation, so a test starts without messages heard during the setup.
        NetworkMessageListener::Heard().clear();
        NetworkMessageListener::Hook() = nullptr;
    }
    void TearDown() override
    {
        // A hook may refer to locals of the finished test, so it goes before the teardown can send
        // anything.
        NetworkMessageListener::Hook() = nullptr;
        SetManagerInSlot(kNetworkManagerSlot, nullptr);
        manager.reset();
        ObjectModelStartTest::TearDown();
        StopNetworking();
    }

    std::optional<NetworkManager> manager;
};
