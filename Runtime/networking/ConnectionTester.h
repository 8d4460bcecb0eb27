#pragma once
#include "Platform/RakNet/NatTypeDetectionClient.h"
#include "Platform/RakNet/RakPeerInterface.h"

#include <cstdint>

// A test of how reachable this peer is, against a connection tester, on a peer of its own. Phase 1 asks the
// tester for the kind of address translation between them; phase 2 asks it to connect back to the network
// manager's port. Status: -2 error or no result, 2 the tester reached this peer (or no translation), 3 the
// tester's answer 254, 5 to 8 the translation kinds 3, 4, 1, 2.
class ConnectionTester
{
public:
    // Wall-clock seconds (the 60-second time-out).
    using SecondsClock = double (*)();
    enum Phase : int32_t
    {
        kIdle = 0,
        kNatTypeTest = 1,
        kReachabilityTest = 2
    };

    // Starts the own peer and connects it to the tester; the test runs once the tester accepts.
    ConnectionTester(const RakNet::SystemAddress& testerAddress, Phase phase, SecondsClock wallClock);
    ~ConnectionTester();
    ConnectionTester(const ConnectionTester&) = delete;
    ConnectionTester& operator=(const ConnectionTester&) = delete;

    // Handles the tester's packets and the time-out; answers the status.
    int32_t Update();
    void StartTest();
    // The tester reached the network manager's peer: status 2, the test ends.
    void ReachedByTester();
    // One packet from the tester's connection.
    void HandlePacket(const RakNet::Packet& packet);

    int32_t GetStatus() const { return m_Status; }
    int32_t GetPhase() const { return m_Phase; }

private:
    void Finish(int32_t status);

    int32_t m_Status = -1;
    int32_t m_Phase = kIdle;
    RakNet::RakPeerInterface* m_Peer = nullptr;
    RakNet::NatTypeDetectionClient* m_NatTypeDetection = nullptr;
    RakNet::SystemAddress m_TesterAddress;
    SecondsClock m_WallClock;
    double m_StartTime = 0.0;
};
