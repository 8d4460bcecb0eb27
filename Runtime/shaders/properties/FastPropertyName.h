#pragma once
#include <cstdint>

// A shader property name interned as a 32-bit id. -1 is a name not set; ids below 0x40000000 are ordinary
// names, dense in order of creation; the device's built-in vectors, matrices and textures carry tagged ids
// (0x40000000, 0x80000000 or 0xC0000000 with the index in the device's table).
struct FastPropertyName
{
    static constexpr uint32_t kBuiltinVectorTag = 0x40000000u;
    static constexpr uint32_t kBuiltinMatrixTag = 0x80000000u;
    static constexpr uint32_t kBuiltinTextureTag = 0xC0000000u;
    static constexpr uint32_t kTagMask = 0xC0000000u;
    static constexpr uint32_t kIndexMask = 0x3FFFFFFFu;

    int32_t index = -1;

    // Sets the id of the name, creating the registry entry when new. Before the registry exists the request
    // is kept (this id and the name pointer, which must stay valid) and replayed at the registry's start.
    // A null name gives -1.
    void Init(const char* name);
    // The id of a registered name whose hash is the given one, the last in byte-wise name order; -1 when
    // none matches or there is no registry.
    void InitByNameHash(uint32_t hash);
    // The canonical name (a built-in alias gives the row it stands for); "<noninit>" for -1 and for any
    // ordinary id not yet given.
    const char* GetName() const;

    bool IsValid() const { return index != -1; }
    bool IsBuiltin() const { return index != -1 && (static_cast<uint32_t>(index) & kTagMask) != 0; }
    bool IsBuiltinTexture() const
    {
        return index != -1 && (static_cast<uint32_t>(index) & kTagMask) == kBuiltinTextureTag;
    }
    // The index in the device's table of a tagged id.
    int32_t BuiltinIndex() const { return static_cast<int32_t>(static_cast<uint32_t>(index) & kIndexMask); }
};

// The id of the name, creating it when new; before the registry exists: reported, -1 and nothing kept.
int32_t GetFastPropertyID(const char* name);
// The CRC-32 of the name's bytes (as zlib computes it) masked to its low 28 bits.
uint32_t ComputeFastPropertyNameHash(const char* name);

// The registry's start: the device's built-in name tables, the empty name map and list, then the names
// interned before the start, in their order.
void InitializeFastPropertyNames();
// Frees the names, the map, the list and the device's name tables. The ordinary-id counter keeps counting.
void CleanupFastPropertyNames();
