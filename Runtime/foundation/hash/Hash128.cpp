/*
 * Prints a hash by handing its sixteen bytes to BytesToHex.
 */
#include "Runtime/foundation/hash/Hash128.h"

#include "Runtime/foundation/hash/HexText.h"

EngineString Hash128ToString(const Hash128& hash)
{
    return BytesToHex(hash.bytes, sizeof(hash.bytes));
}
