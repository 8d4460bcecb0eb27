#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstddef>
#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// A player of the legacy networking, by its index.
struct NetworkPlayer
{
    int32_t index;

    // The local address when this is the local player's own index, else the network manager's address of
    // that player ("" for a player it does not know).
    ScriptingString* get_ipAddress() const;
    // The index as decimal text.
    ScriptingString* ToString() const;
    int32_t GetHashCode() const { return index; }
    // True for a boxed player of the same index.
    bool Equals(ScriptingObject* other) const;

    // Bindings.
    static int32_t Internal_GetPlayerIndex();
    static ScriptingString* Internal_GetIPAddress(int32_t index);
    static ScriptingString* Internal_GetLocalIP();
};

// The identity of a network view, laid out as the engine's: its level prefix, its ID and whether it belongs
// to a scene (1) or was allocated (0).
struct NetworkViewID
{
    uint32_t levelPrefix;
    uint32_t id;
    uint32_t isSceneID;
};

// What a method called by a remote procedure call learns of the call: its time in seconds, the sending
// player and the view ID it belongs to.
struct NetworkMessageInfo
{
    double timeStamp;
    NetworkPlayer sender;
    NetworkViewID viewID;
};

// The stream a behaviour's "OnSerializeNetworkView" packs its state with: its link to the engine's packer,
// set only while the method runs.
struct BitStream : ScriptingObject
{
    void* m_Ptr;
};

// One host of a master server's host list, as the master server interface reads it from its row: whether it
// uses NAT punch-through, the game type asked for, the game's name, its players and player limit, its
// addresses and port, whether it asks for a password, its comment and its GUID text.
struct HostData : ScriptingObject
{
    int32_t useNat;
    ScriptingString* gameType;
    ScriptingString* gameName;
    int32_t connectedPlayers;
    int32_t playerLimit;
    ScriptingArrayOf<ScriptingString*>* ip;
    int32_t port;
    bool passwordProtected;
    ScriptingString* comment;
    ScriptingString* guid;
};

// The legacy networking's queries.
struct Network : ScriptingObject
{
    // The local player: -1 while not connected.
    static NetworkPlayer get_player();

    // Binding.
    static int32_t Internal_GetPlayer();
};

static_assert(sizeof(NetworkPlayer) == sizeof(int32_t));
static_assert(sizeof(NetworkViewID) == 12);
static_assert(sizeof(NetworkMessageInfo) == 24 && offsetof(NetworkMessageInfo, sender) == 8 &&
              offsetof(NetworkMessageInfo, viewID) == 12);

void RegisterNetwork(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
