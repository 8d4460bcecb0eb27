#include "Platform/RakNet/PunchthroughFrames.h"

#include "Platform/RakNet/MessageIdentifiers.h"

#include <cstring>

namespace RakNet
{
namespace
{
constexpr unsigned char kPunchMarker[8] = {'O', 'X', 'L', 'N', 'P', 'N', 'C', 'H'};

bool IsClientStep(PunchthroughStep step)
{
    return step == PunchthroughStep::Ask || step == PunchthroughStep::Ready;
}
} // namespace

void WritePunchthroughMessage(BitStream& stream, const PunchthroughMessage& message)
{
    stream.Write(static_cast<uint8_t>(IsClientStep(message.step) ? ID_NAT_PUNCHTHROUGH_REQUEST
                                                                 : ID_NAT_PUNCHTHROUGH_NOTICE));
    stream.Write(static_cast<uint8_t>(message.step));
    stream.Write(message.guid);
    if (!IsClientStep(message.step))
        stream.Write(message.address);
}

bool ReadPunchthroughMessage(const unsigned char* data, size_t length, PunchthroughMessage& message)
{
    if (data == nullptr || length < 2)
        return false;
    BitStream stream(data, length);
    uint8_t identifier = 0;
    uint8_t step = 0;
    if (!stream.Read(identifier) || !stream.Read(step) || step < 1 || step > 4)
        return false;
    message.step = static_cast<PunchthroughStep>(step);
    const uint8_t expected =
        IsClientStep(message.step) ? ID_NAT_PUNCHTHROUGH_REQUEST : ID_NAT_PUNCHTHROUGH_NOTICE;
    if (identifier != expected || !stream.Read(message.guid))
        return false;
    if (!IsClientStep(message.step) && !stream.Read(message.address))
        return false;
    return stream.GetNumberOfUnreadBits() == 0;
}

PunchDatagram EncodePunch(PunchKind kind, RakNetGUID sender)
{
    PunchDatagram datagram{};
    std::memcpy(datagram.data(), kPunchMarker, sizeof(kPunchMarker));
    datagram[8] = static_cast<unsigned char>(kind);
    for (int index = 0; index < 8; ++index)
        datagram[9 + index] = static_cast<unsigned char>(sender.g >> (56 - 8 * index));
    return datagram;
}

bool ParsePunch(const unsigned char* data, size_t length, PunchKind& kind, RakNetGUID& sender)
{
    if (data == nullptr || length != PunchDatagram().size() ||
        std::memcmp(data, kPunchMarker, sizeof(kPunchMarker)) != 0)
        return false;
    if (data[8] != static_cast<unsigned char>(PunchKind::Punch) &&
        data[8] != static_cast<unsigned char>(PunchKind::Acknowledgement))
        return false;
    kind = static_cast<PunchKind>(data[8]);
    sender.g = 0;
    for (int index = 0; index < 8; ++index)
        sender.g = (sender.g << 8) | data[9 + index];
    return true;
}
} // namespace RakNet
