#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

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

// The legacy networking's queries.
struct Network : ScriptingObject
{
    // The local player: -1 while not connected.
    static NetworkPlayer get_player();

    // Binding.
    static int32_t Internal_GetPlayer();
};

static_assert(sizeof(NetworkPlayer) == sizeof(int32_t));

void RegisterNetwork(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
