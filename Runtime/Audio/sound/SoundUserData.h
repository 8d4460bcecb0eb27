#pragma once
#include "Runtime/foundation/threads/ThreadOwnerCheck.h"

#include <cstdint>

// The user data the engine hands to the kit for its sounds and channels: a type tag, the object and the
// text the tag was made from. Whoever reads user data back from the kit compares the tag before trusting the
// pointer.
struct SoundUserDataGeneric
{
    uint32_t tag;
    void* pointer;
    const char* text;
};

// The tag texts of the two types the engine gives the kit, and their tags (CRC-32 of the text, computed
// once).
inline constexpr const char kSoundInstanceUserDataText[] =
    "static const char *SoundUserDataGeneric::GetUserDataString() [T = SoundHandle::Instance]";
inline constexpr const char kSoundChannelUserDataText[] =
    "static const char *SoundUserDataGeneric::GetUserDataString() [T = SoundChannelInstance]";

uint32_t SoundInstanceUserDataTag();
uint32_t SoundChannelUserDataTag();

// The object of a user-data record whose tag is the given one; null for any other record or none.
inline void* SoundUserDataObject(const void* userData, uint32_t tag)
{
    CheckNotOnMixingThread("SoundUserDataObject");
    const auto* record = static_cast<const SoundUserDataGeneric*>(userData);
    return record != nullptr && record->tag == tag ? record->pointer : nullptr;
}
