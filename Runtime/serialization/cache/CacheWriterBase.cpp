/*
 * Supplies the answer of sinks without contiguous memory: a logged error and null.
 */
#include "Runtime/serialization/cache/CacheWriterBase.h"

#include "Runtime/foundation/logging/Logging.h"

const uint8_t* CacheWriterBase::GetAddressOfMemory() const
{
    ErrorString("GetAddressOfMemory called on CacheWriterBase which does not support it");
    return nullptr;
}
