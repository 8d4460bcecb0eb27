/*
 * Makes each user-data tag on first use in a function-local static, which C++ initialises once
 * even when several threads call together.
 */
#include "Runtime/Audio/sound/SoundUserData.h"
#include "Runtime/foundation/hash/CRC32.h"

#include <cstring>

namespace
{
uint32_t UserDataTagOf(const char* text)
{
    // The closing zero is not part of the sum.
    return CRC32Done(CRC32Update(CRC32Begin(), text, std::strlen(text)));
}
} // namespace

uint32_t SoundInstanceUserDataTag()
{
    static const uint32_t tag = UserDataTagOf(kSoundInstanceUserDataText);
    return tag;
}

uint32_t SoundChannelUserDataTag()
{
    static const uint32_t tag = UserDataTagOf(kSoundChannelUserDataText);
    return tag;
}
