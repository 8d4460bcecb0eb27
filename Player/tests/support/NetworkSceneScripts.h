#pragma once
#include "Platform/script_runtime/Registration.h"
#include "script_api/networking/Network.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <string>
#include <vector>

// The behaviour of the network scene test: it notes the players the server's messages name, with the local
// player's index as the script side reads it.
namespace scene_scripts
{
inline std::vector<std::string>& NetworkPlayerTrace()
{
    static std::vector<std::string> trace;
    return trace;
}

struct NetworkPlayerListener : OxlenEngine::MonoBehaviour
{
    void Note(const char* message, OxlenEngine::NetworkPlayer player)
    {
        NetworkPlayerTrace().push_back(std::string(message) + " " + std::to_string(player.index) + " local " +
                                       std::to_string(OxlenEngine::Network::get_player().index));
    }
    void OnPlayerConnected(OxlenEngine::NetworkPlayer player) { Note("OnPlayerConnected", player); }
    void OnPlayerDisconnected(OxlenEngine::NetworkPlayer player) { Note("OnPlayerDisconnected", player); }
};

inline void RegisterNetworkSceneScripts(script_runtime::ImageBuilder& image, const char* namespaceName)
{
    image.Class<NetworkPlayerListener, OxlenEngine::MonoBehaviour>(namespaceName, "NetworkPlayerListener")
        .Method<&NetworkPlayerListener::OnPlayerConnected>("OnPlayerConnected")
        .Method<&NetworkPlayerListener::OnPlayerDisconnected>("OnPlayerDisconnected");
}
} // namespace scene_scripts
