// Arbitrary bytes as packets from a connection tester, handed to a test of either phase (one test per phase,
// kept across inputs, as a test's packets keep arriving until its peer is down): each is handled or reported,
// and the status is always one of its table.
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Runtime/networking/ConnectionTester.h"
#include "Runtime/networking/NetworkManager.h"
#include "Runtime/networking/fuzz/NetworkFuzzSetup.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/testsupport/FuzzSupport.h"

#include <cstdint>
#include <memory>

namespace
{
// Nothing listens there: the tests' connection attempts stay on the loopback.
const RakNet::SystemAddress kTester{0x0100007Fu, 9};

double FixedClock()
{
    return 1000.0;
}

std::unique_ptr<NetworkManager>& Manager()
{
    static std::unique_ptr<NetworkManager> manager;
    return manager;
}

ConnectionTester& TestOfPhase(ConnectionTester::Phase phase)
{
    static ConnectionTester natTypeTest(kTester, ConnectionTester::kNatTypeTest, &FixedClock);
    static ConnectionTester reachabilityTest(kTester, ConnectionTester::kReachabilityTest, &FixedClock);
    return phase == ConnectionTester::kNatTypeTest ? natTypeTest : reachabilityTest;
}

bool IsTableStatus(int32_t status)
{
    return status == -1 || status == -2 || status == 2 || status == 3 || (status >= 5 && status <= 8);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartNetworkingForFuzzing();
    Manager() = std::make_unique<NetworkManager>(kMemBaseObject, kCreateObjectDefault);
    Manager()->Reset();
    SetManagerInSlot(kNetworkManagerSlot, Manager().get());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const auto phase =
        (data[0] & 1) != 0 ? ConnectionTester::kNatTypeTest : ConnectionTester::kReachabilityTest;
    ConnectionTester& tester = TestOfPhase(phase);
    RakNet::Packet packet = PacketOf(kTester, data + 1, size - 1);
    tester.HandlePacket(packet);
    FuzzCheck(IsTableStatus(tester.GetStatus()));
    return 0;
}
