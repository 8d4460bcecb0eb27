/*
 * Turns punch-through messages into bytes and back: the exchange with the facilitator as
 * bit-stream messages, the punches between peers as marked datagrams. Writer and reader both ask
 * IsClientStep which identifier belongs to a step and whether an address follows, which keeps the
 * two on one layout.
 */
#include "Platform/RakNet/PunchthroughFrames.h"

#include "Platform/RakNet/MessageIdentifiers.h"

namespace RakNet
{
namespace
{
constexpr DatagramMarker kPunchMarker = {'O', 'X', 'L', 'N', 'P', 'N', 'C', 'H'};

// Ask and Ready travel from a client to the facilitator; Incoming and Go come back as notices.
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
    // The identifier has to fit the step: a notice whose step byte is 1 (Ask) is rejected.
    if (identifier != expected || !stream.Read(message.guid))
        return false;
    if (!IsClientStep(message.step) && !stream.Read(message.address))
        return false;
    // Left-over bits make the message invalid. By then the fields of message are already filled,
    // so they count only when the answer is true.
    return stream.GetNumberOfUnreadBits() == 0;
}

PunchDatagram EncodePunch(PunchKind kind, RakNetGUID sender)
{
    return EncodeMarkedDatagram(kPunchMarker, static_cast<uint8_t>(kind), sender.g);
}

bool ParsePunch(const unsigned char* data, size_t length, PunchKind& kind, RakNetGUID& sender)
{
    uint8_t kindByte = 0;
    if (!ParseMarkedDatagram(data, length, kPunchMarker, static_cast<uint8_t>(PunchKind::Punch),
                             static_cast<uint8_t>(PunchKind::Acknowledgement), kindByte, sender.g))
        return false;
    kind = static_cast<PunchKind>(kindByte);
    return true;
}
} // namespace RakNet
