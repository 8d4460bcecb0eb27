#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
// A map from a 16-bit character to a record index, for a font's glyph table: 256 pages of 256 slots, a page
// made when its first character is added, each slot holding index + 1 (0: absent). A lookup is two array
// reads; a font of one script takes one or two pages.
struct CharIndexTable : ScriptingObject
{
    ScriptingArrayOf<ScriptingArrayOf<int32_t>*>* pages;

    void Construct() {}
    // The index of the character, -1 when absent.
    int32_t Find(char16_t key);
    bool Contains(char16_t key) { return Find(key) >= 0; }
    // Adds or replaces the character's index.
    void Set(char16_t key, int32_t index);
};

// A map from a 16-bit character to an amount, for one glyph's kerning pairs (a few entries): the keys kept
// sorted, found by binary search.
struct CharAmountTable : ScriptingObject
{
    ScriptingArrayOf<char16_t>* keys;
    ScriptingArrayOf<float>* amounts;
    int32_t count;

    void Construct() {}
    // The slot of the key, -1 when absent.
    int32_t IndexOf(char16_t key);
    bool Contains(char16_t key) { return IndexOf(key) >= 0; }
    // The amount of the key, 0 when absent.
    float Get(char16_t key);
    // Adds a key that is not present yet, keeping the keys sorted.
    void Add(char16_t key, float amount);
};

void RegisterCharTables(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
