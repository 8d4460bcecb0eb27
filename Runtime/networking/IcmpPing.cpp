/*
 * Measures one ICMP round trip on a thread of its own and hands the result back through a shared
 * PingTime. The thread routine resets that record, takes the address, runs the blocking
 * measurement and then stores the time before it sets done, so a poller should wait for done
 * before reading the time.
 */
#include "Runtime/networking/IcmpPing.h"

#include "Platform/RakNet/RakNetTypes.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/networking/PingTime.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
constexpr int kEchoRequestType = 8;

// Closes the socket, reporting a failure.
void CloseSocket(int socketHandle)
{
    if (close(socketHandle) != 0)
        std::perror("Ping: Error closing socket");
}

// The round-trip time in milliseconds, or -1 when the target did not answer or the ping could not be made.
int32_t MeasureRoundTrip(const std::string& ip)
{
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = inet_addr(ip.c_str());
    const int icmp = socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (icmp < 0)
    {
        std::perror("Ping: Error creating socket");
        return -1;
    }
    // Without this limit a lost answer would hold the thread in recv indefinitely.
    timeval timeout{1, 0};
    if (setsockopt(icmp, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout)) != 0)
    {
        std::perror("Ping: Error setting socket options");
        CloseSocket(icmp);
        return -1;
    }
    // Connecting fixes the destination, which is why send and recv below name no address.
    if (connect(icmp, reinterpret_cast<const sockaddr*>(&target), sizeof(target)) != 0)
    {
        std::perror("Ping: Error during connect");
        CloseSocket(icmp);
        return -1;
    }
    const EchoRequest request = BuildEchoRequest();
    // The clock starts after the socket is set up, so only sending and waiting are measured.
    const RakNet::RakNetTime start = RakNet::GetTime();
    if (send(icmp, request.data(), request.size(), 0) != static_cast<ssize_t>(request.size()))
    {
        std::perror("Ping: Error sending ICMP packet");
        CloseSocket(icmp);
        return -1;
    }
    uint8_t answer[64];
    const ssize_t received = recv(icmp, answer, sizeof(answer), 0);
    int32_t roundTrip = -1;
    if (received < 0)
        std::perror("Ping: Error receiving ICMP packet response. Possibly a timeout.");
    else if (received == 0)
        PrintToConsole("Ping: Nothing to receive");
    else
        roundTrip = static_cast<int32_t>(RakNet::GetTime() - start);
    CloseSocket(icmp);
    return roundTrip;
}
} // namespace

uint16_t ComputeICMPChecksum(const void* bytes, size_t length)
{
    const auto* data = static_cast<const uint8_t*>(bytes);
    uint32_t sum = 0;
    size_t index = 0;
    // Comparing index + 1 with length, rather than index with length - 1, keeps a length of 0 from
    // wrapping round.
    for (; index + 1 < length; index += 2)
    {
        uint16_t word;
        std::memcpy(&word, data + index, sizeof(word));
        sum += word;
    }
    if (index < length)
        sum += data[index];
    // The first fold can carry again, hence the second: 0x1FFFF becomes 0x10000, then 0x0001, and
    // the complement is 0xFFFE.
    sum = (sum >> 16) + (sum & 0xFFFF);
    sum = (sum >> 16) + (sum & 0xFFFF);
    return static_cast<uint16_t>(~sum & 0xFFFF);
}

EchoRequest BuildEchoRequest()
{
    EchoRequest request{};
    request[0] = kEchoRequestType;
    for (size_t index = 8; index < 63; ++index)
        request[index] = 'X';
    // The sum is taken while bytes 2 and 3 are still zero, as the checksum requires. Copying the
    // result in host order matches the way the words were read.
    const uint16_t checksum = ComputeICMPChecksum(request.data(), request.size());
    std::memcpy(&request[2], &checksum, sizeof(checksum));
    return request;
}

void* PingThreadMain(void* pingTime)
{
    auto* ping = static_cast<PingTime*>(pingTime);
    ping->SetTime(-1);
    ping->SetDone(false);
    const std::string ip = ping->GetIP();
    int32_t roundTrip = -1;
    if (ip.empty())
        ErrorString("No IP present in PingTime structure.");
    else
        roundTrip = MeasureRoundTrip(ip);
    ping->SetTime(roundTrip);
    ping->SetDone(true);
    // The reference is given up last: the object may be gone afterwards, so nothing may touch it
    // below this line.
    ping->Release();
    return nullptr;
}
