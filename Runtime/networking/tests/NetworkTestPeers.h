#pragma once
#include "Platform/RakNet/RakPeerInterface.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/messages/MessageDispatch.h"

#include <cstdint>
#include <functional>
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

    static void HandleMessage(Component*, int32_t messageIndex, MessageData& data)
    {
        const std::string heard =
            std::string(GetMessageName(messageIndex)) + " " + std::to_string(data.GetData<int32_t>());
        Heard().push_back(heard);
        if (Hook())
            Hook()(heard);
    }
    static bool CanHandleMessage(Component*, int32_t, MessageData&) { return true; }

    static void RegisterMessages()
    {
        RegisterGenericMessageHandler(kClassID, &HandleMessage, &CanHandleMessage);
    }
};

inline bool StartOnLoopback(RakNet::RakPeerInterface& peer, unsigned short maxConnections)
{
    RakNet::SocketDescriptor descriptor(0, "127.0.0.1");
    return peer.Startup(maxConnections, 0, &descriptor, 1);
}
