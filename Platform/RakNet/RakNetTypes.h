#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace RakNet
{
// Milliseconds of the kit's clock (RakNetTime.h).
using RakNetTime = uint64_t;
using BitSize_t = uint32_t;

// An IPv4 address and UDP port. The address is kept in network byte order, the port in host order, as the
// wire form and ENet's address record hold them.
struct SystemAddress
{
    uint32_t binaryAddress = 0xFFFFFFFF;
    uint16_t port = 0xFFFF;

    // Dotted-quad text, with ":port" when asked.
    std::string ToString(bool writePort = true) const;
    // Takes a dotted-quad text (host names are not resolved); answers false and leaves the address as it was
    // for any other text.
    bool SetBinaryAddress(const char* dottedQuad);

    bool operator==(const SystemAddress& other) const = default;
};

inline constexpr SystemAddress UNASSIGNED_SYSTEM_ADDRESS{0xFFFFFFFF, 0xFFFF};

// The 64-bit identity a peer draws at its creation; its text is the decimal number.
struct RakNetGUID
{
    uint64_t g = ~uint64_t(0);

    std::string ToString() const;
    bool operator==(const RakNetGUID& other) const = default;
};

inline constexpr RakNetGUID UNASSIGNED_RAKNET_GUID{~uint64_t(0)};

// One delivered message: its bytes, who sent it and that system's GUID.
struct Packet
{
    SystemAddress systemAddress;
    RakNetGUID guid;
    uint32_t length = 0;
    BitSize_t bitSize = 0;
    unsigned char* data = nullptr;

    std::vector<unsigned char> storage;
};

// Accepted for the callers' sake; every message leaves at the peer's next service, whatever its priority.
enum PacketPriority
{
    SYSTEM_PRIORITY,
    HIGH_PRIORITY,
    MEDIUM_PRIORITY,
    LOW_PRIORITY,
    NUMBER_OF_PRIORITIES
};

// Reliable kinds travel on ENet's reliable channel in send order; the unreliable kinds on its unreliable
// channel, where a message older than one already delivered is dropped.
enum PacketReliability
{
    UNRELIABLE,
    UNRELIABLE_SEQUENCED,
    RELIABLE,
    RELIABLE_ORDERED,
    RELIABLE_SEQUENCED
};

// Where a peer listens: a port (0: the system picks one) and a dotted-quad host ("" or null: every address).
struct SocketDescriptor
{
    SocketDescriptor() = default;
    SocketDescriptor(unsigned short port, const char* hostAddress);

    unsigned short port = 0;
    char hostAddress[32] = {};
};

// The kit's millisecond clock: the system's monotonic clock, shared by every process on the machine, so a
// time stamp written by one peer reads in the same time base on another peer of this machine.
RakNetTime GetTime();

// Gives up the processor for at least the given milliseconds; 0 returns at once (see RakNetTypes.cpp).
void RakSleep(unsigned int milliseconds);
} // namespace RakNet
