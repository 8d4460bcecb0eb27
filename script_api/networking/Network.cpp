/*
 * Answers script queries about network players and registers the value types and classes of the
 * legacy networking. The queries read integers and strings from the engine through a small slot
 * table. The view ID, message info, bit stream and host data have no methods here, just fields
 * made visible to the script runtime.
 */
#include "script_api/networking/Network.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/math/ValueRules.h"

#include <string>

namespace OxlenEngine
{
namespace
{
// Indexes g_NetworkBindings in the same order: kGetIPAddress is 2 and selects the third entry.
enum NetworkBinding
{
    kGetPlayer,
    kGetPlayerIndex,
    kGetIPAddress,
    kGetLocalIP,
};

NamedBindingSlot g_NetworkBindings[] = {
    {"OxlenEngine.Network::Internal_GetPlayer()", {}},
    {"OxlenEngine.NetworkPlayer::Internal_GetPlayerIndex()", {}},
    {"OxlenEngine.NetworkPlayer::Internal_GetIPAddress(System.Int32)", {}},
    {"OxlenEngine.NetworkPlayer::Internal_GetLocalIP()", {}},
};

// Function must match the engine function in the slot; none of these bindings takes an object, so
// they are called with plain integers or nothing.
template <typename Function> Function Binding(NetworkBinding binding)
{
    return g_NetworkBindings[binding].Get<Function>();
}
} // namespace

std::span<NamedBindingSlot> NetworkBindingSlots()
{
    return g_NetworkBindings;
}

ScriptingString* NetworkPlayer::get_ipAddress() const
{
    // The own index is asked for on every call, not cached. If it is 2, player 2 gets the local
    // address, while player 3 goes on to Internal_GetIPAddress(3).
    if (index == Internal_GetPlayerIndex())
        return Internal_GetLocalIP();
    return Internal_GetIPAddress(index);
}

ScriptingString* NetworkPlayer::ToString() const
{
    return NewScriptString(std::to_string(index));
}

bool NetworkPlayer::Equals(ScriptingObject* other) const
{
    NetworkPlayer player;
    // The order matters: player has no initial value, and its index is read only after
    // UnboxExactly has succeeded. Equal players also share a hash code, since that is the index
    // itself.
    return UnboxExactly(other, player) && player.index == index;
}

int32_t NetworkPlayer::Internal_GetPlayerIndex()
{
    return Binding<int32_t (*)()>(kGetPlayerIndex)();
}

ScriptingString* NetworkPlayer::Internal_GetIPAddress(int32_t index)
{
    return Binding<ScriptingString* (*)(int32_t)>(kGetIPAddress)(index);
}

ScriptingString* NetworkPlayer::Internal_GetLocalIP()
{
    return Binding<ScriptingString* (*)()>(kGetLocalIP)();
}

NetworkPlayer Network::get_player()
{
    // The binding returns a bare integer, which is wrapped without a test, so a negative index
    // reaches the caller as a NetworkPlayer too.
    return NetworkPlayer{Internal_GetPlayer()};
}

int32_t Network::Internal_GetPlayer()
{
    return Binding<int32_t (*)()>(kGetPlayer)();
}

void RegisterNetwork(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    image.ValueType<NetworkPlayer>("OxlenEngine", "NetworkPlayer")
        .Field<&NetworkPlayer::index>("index", kFieldAttributePrivate)
        .Method<&NetworkPlayer::get_ipAddress>("get_ipAddress")
        .Method<&NetworkPlayer::ToString>("ToString")
        .Method<&NetworkPlayer::GetHashCode>("GetHashCode")
        .Method<&NetworkPlayer::Equals>("Equals")
        .Method<&NetworkPlayer::Internal_GetPlayerIndex>("Internal_GetPlayerIndex", kPrivate)
        .Method<&NetworkPlayer::Internal_GetIPAddress>("Internal_GetIPAddress", kPrivate)
        .Method<&NetworkPlayer::Internal_GetLocalIP>("Internal_GetLocalIP", kPrivate);
    image.ValueType<NetworkViewID>("OxlenEngine", "NetworkViewID")
        .Field<&NetworkViewID::levelPrefix>("levelPrefix", kFieldAttributePrivate)
        .Field<&NetworkViewID::id>("id", kFieldAttributePrivate)
        .Field<&NetworkViewID::isSceneID>("isSceneID", kFieldAttributePrivate);
    // Script names differ from the C++ names here: timeStamp is published as m_TimeStamp. The
    // struct holds a NetworkPlayer and a NetworkViewID by value, and both are registered above.
    image.ValueType<NetworkMessageInfo>("OxlenEngine", "NetworkMessageInfo")
        .Field<&NetworkMessageInfo::timeStamp>("m_TimeStamp", kFieldAttributePrivate)
        .Field<&NetworkMessageInfo::sender>("m_Sender", kFieldAttributePrivate)
        .Field<&NetworkMessageInfo::viewID>("m_ViewID", kFieldAttributePrivate);
    // m_Ptr is a raw native pointer, registered as private to keep it out of the public script
    // interface.
    image
        .Class<BitStream, ScriptingObject>("OxlenEngine", "BitStream",
                                           kTypeAttributePublic | kTypeAttributeSealed)
        .Field<&BitStream::m_Ptr>("m_Ptr", kFieldAttributePrivate);
    // These fields are registered without the private attribute that the types above use.
    image
        .Class<HostData, ScriptingObject>("OxlenEngine", "HostData",
                                          kTypeAttributePublic | kTypeAttributeSealed)
        .Field<&HostData::useNat>("useNat")
        .Field<&HostData::gameType>("gameType")
        .Field<&HostData::gameName>("gameName")
        .Field<&HostData::connectedPlayers>("connectedPlayers")
        .Field<&HostData::playerLimit>("playerLimit")
        .Field<&HostData::ip>("ip")
        .Field<&HostData::port>("port")
        .Field<&HostData::passwordProtected>("passwordProtected")
        .Field<&HostData::comment>("comment")
        .Field<&HostData::guid>("guid");
    image
        .Class<Network, ScriptingObject>("OxlenEngine", "Network",
                                         kTypeAttributePublic | kTypeAttributeSealed)
        .Method<&Network::get_player>("get_player")
        .Method<&Network::Internal_GetPlayer>("Internal_GetPlayer", kPrivate);
}
} // namespace OxlenEngine
