#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

class PingTime;

// The Internet checksum (RFC 1071) of the bytes: 16-bit words in host order, an odd last byte as the low
// byte, the carries folded in and the one's complement taken.
uint16_t ComputeICMPChecksum(const void* bytes, size_t length);

// The 64-byte echo request: type 8, code 0, the checksum (host order), identifier and sequence 0, 'X' in
// bytes 8 to 62 and 0 in byte 63.
using EchoRequest = std::array<uint8_t, 64>;
EchoRequest BuildEchoRequest();

// The ping thread's routine for one PingTime (the argument), whose one reference it consumes: sends one echo
// request over an unprivileged ICMP socket and waits up to a second for the answer. It ends with the
// round-trip time and done, or, whatever failed (no address, no socket, no answer), with -1 and done.
void* PingThreadMain(void* pingTime);
