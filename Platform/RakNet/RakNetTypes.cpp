#include "Platform/RakNet/RakNetTypes.h"

#include <enet/enet.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace RakNet
{
std::string SystemAddress::ToString(bool writePort) const
{
    ENetAddress address{binaryAddress, port};
    char text[32] = {};
    if (enet_address_get_host_ip(&address, text, sizeof(text)) != 0)
        return std::string();
    std::string result(text);
    if (writePort)
        result += ":" + std::to_string(port);
    return result;
}

bool SystemAddress::SetBinaryAddress(const char* dottedQuad)
{
    if (dottedQuad == nullptr)
        return false;
    ENetAddress address{};
    if (enet_address_set_host_ip(&address, dottedQuad) != 0)
        return false;
    binaryAddress = address.host;
    return true;
}

std::string RakNetGUID::ToString() const
{
    return std::to_string(g);
}

SocketDescriptor::SocketDescriptor(unsigned short portNumber, const char* host) : port(portNumber)
{
    if (host != nullptr)
        std::strncpy(hostAddress, host, sizeof(hostAddress) - 1);
}

RakNetTime GetTime()
{
    const auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<RakNetTime>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count());
}

void RakSleep(unsigned int milliseconds)
{
    // A sleep of 0 ms returns at once. It would hand the processor to the peer's own networking thread, and
    // this kit has none: its work runs on the caller's thread. Yielding would only hand it to whatever else
    // runs on the machine, and the fair scheduler puts a yielding thread behind every runnable task for a
    // whole time slice (milliseconds on a busy machine), once per network step.
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
} // namespace RakNet
