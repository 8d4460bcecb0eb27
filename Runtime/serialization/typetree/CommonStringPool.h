#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/strings/CommonStringPoolLookup.h"

#include <cstdint>

// An index of the common buffer's names by content, so that any text equal to a common name resolves to the
// buffer's own copy. Built once at start-up and only read afterwards, from any thread. While it exists it is
// the foundation's common string pool lookup, so pooled strings point into the same buffer.
class CommonStringPool : public CommonStringPoolLookup
{
public:
    static constexpr uint32_t kBucketCount = 19;

    CommonStringPool();

    // The buffer's copy of the text; the same pointer for a pointer into the buffer (even into the middle of
    // an entry); null for a null text or a text that is not a common name.
    const char* Lookup(const char* text) const;

    const char* Find(const char* text) const override { return Lookup(text); }
    bool Contains(const char* pointer) const override;

    // The PJW (ELF) hash of a text's bytes.
    static uint32_t Hash(const char* text);

    // Builds the single pool and installs it as the foundation's lookup; nothing when it exists already.
    static void Create();
    // Removes the lookup and frees the pool.
    static void Destroy();

private:
    struct Entry
    {
        uint32_t hash;
        const char* text;
    };

    dynamic_array<Entry> m_Buckets[kBucketCount];
};

// The single pool; null before start-up and after shut-down.
const CommonStringPool* GetCommonStringPool();
