#pragma once
#include "Platform/RakNet/RakPeerInterface.h"

#include <functional>
#include <string>

// What the servers of this folder share: the peer bound to 127.0.0.1 on the port of the command line (0: the
// system's, printed as "port N"), and the loop that hands each packet to the server until standard input
// closes or 60 seconds have passed, and each line of standard input to the server's commands.
namespace netservers
{
// Reads the port, the first argument; false (with a usage line on standard error) when it is missing or not a
// port.
bool ReadPortArgument(int argc, char** argv, unsigned short& port);

// Starts the kit and the peer on 127.0.0.1 and prints the bound port; false when either fails.
bool StartServerPeer(RakNet::RakPeerInterface& peer, unsigned short maxConnections, unsigned short port);

// Receives until standard input reaches its end or the time is up, handing every packet and every line of
// standard input over, and calling the idle work after each pass; then shuts the peer and the kit down.
void RunServerLoop(RakNet::RakPeerInterface& peer, const std::function<void(RakNet::Packet&)>& handle,
                   const std::function<void(const std::string&)>& handleLine = {},
                   const std::function<void()>& idle = {});
} // namespace netservers
