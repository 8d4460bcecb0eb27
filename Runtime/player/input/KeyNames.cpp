/*
 * Builds the table of key names at compile time and serves both directions from it: a code indexes
 * the table, and a name is looked up in a map filled from the table at run time. The map's keys
 * are views into the table's text, which stays valid because the table is constant. KeyCodeToName
 * therefore works at any time, whereas KeyNameToCode finds names only between CreateKeyNameMap and
 * DestroyKeyNameMap.
 */
#include "Runtime/player/input/KeyNames.h"

#include "Runtime/foundation/containers/LabelledAllocator.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <utility>

namespace
{
// The longest name, "joystick 11 button 19", takes 21 characters and its NUL.
constexpr size_t kKeyNameCapacity = 24;

struct KeyNameText
{
    // The zero fill supplies the terminating NUL, which KeyNameBuilder never writes, so a name may
    // have at most 23 characters.
    char text[kKeyNameCapacity] = {};
};

// Writes one name from pieces at compile time.
struct KeyNameBuilder
{
    KeyNameText name;
    // Index of the next free character; each piece is appended here, and the methods return the
    // builder so that pieces can be chained.
    size_t length = 0;

    constexpr KeyNameBuilder& Text(const char* text)
    {
        while (*text != '\0')
            name.text[length++] = *text++;
        return *this;
    }

    constexpr KeyNameBuilder& Character(char character)
    {
        name.text[length++] = character;
        return *this;
    }

    // Expects a number of 0 or more. Digits come out lowest first and are then copied backwards:
    // 19 is stored as '9', '1' and written as "19". The do loop runs at least once, so 0 gives
    // "0", and ten digits are enough for the largest int32_t.
    constexpr KeyNameBuilder& Number(int32_t number)
    {
        char digits[10] = {};
        int32_t count = 0;
        do
        {
            digits[count++] = static_cast<char>('0' + number % 10);
            number /= 10;
        } while (number != 0);
        while (count != 0)
            name.text[length++] = digits[--count];
        return *this;
    }
};

using KeyNameTable = std::array<KeyNameText, kKeyCodeCount>;

// Gives the names consecutive codes from firstCode on, so inserting a name in a list shifts all
// those after it. The list at 300 has 23 names and ends at 322, just below the first mouse button.
consteval void SetNames(KeyNameTable& table, int32_t firstCode, std::initializer_list<const char*> names)
{
    int32_t code = firstCode;
    for (const char* name : names)
        table[code++] = KeyNameBuilder().Text(name).name;
}

// Codes of printable characters are named by their one character.
consteval void SetCharacterNames(KeyNameTable& table, int32_t firstCode, int32_t lastCode)
{
    for (int32_t code = firstCode; code <= lastCode; ++code)
        table[code] = KeyNameBuilder().Character(static_cast<char>(code)).name;
}

consteval KeyNameTable BuildKeyNameTable()
{
    // Value-initialised, so codes that no step below touches keep an empty name.
    KeyNameTable table{};
    SetNames(table, 8, {"backspace", "tab"});
    SetNames(table, 12, {"clear", "return"});
    SetNames(table, 19, {"pause"});
    SetNames(table, 27, {"escape"});
    SetNames(table, 32, {"space"});
    SetCharacterNames(table, 33, 64);
    // The range above has just named code 37 "%"; this takes the name away again and so has to
    // follow it.
    table[37] = KeyNameText();
    // Runs from '[' to 'z'. Codes 65 to 90, the upper-case letters, stay unnamed, so "a" is found
    // as 97 but "A" gives 0.
    SetCharacterNames(table, 91, 122);
    SetNames(table, 127, {"delete"});
    for (int32_t world = 0; world < 96; ++world)
        table[160 + world] = KeyNameBuilder().Text("world ").Number(world).name;
    for (int32_t digit = 0; digit < 10; ++digit)
        table[256 + digit] = KeyNameBuilder().Character('[').Number(digit).Character(']').name;
    SetNames(table, 266, {"[.]", "[/]", "[*]", "[-]", "[+]", "enter", "equals"});
    SetNames(table, 273, {"up", "down", "right", "left", "insert", "home", "end", "page up", "page down"});
    // Counts from 1, hence the base of 281: f1 lands on 282, right after "page down", and f15 on
    // 296.
    for (int32_t function = 1; function <= 15; ++function)
        table[281 + function] = KeyNameBuilder().Character('f').Number(function).name;
    SetNames(table, 300,
             {"numlock",     "caps lock", "scroll lock", "right shift", "left shift",   "right ctrl",
              "left ctrl",   "right alt", "left alt",    "right cmd",   "left cmd",     "left super",
              "right super", "alt gr",    "compose",     "help",        "print screen", "sys req",
              "break",       "menu",      "power",       "euro",        "undo"});
    for (int32_t button = 0; button < 7; ++button)
        table[kFirstMouseButtonKeyCode + button] = KeyNameBuilder().Text("mouse ").Number(button).name;
    for (int32_t button = 0; button < kJoystickButtonsPerJoystick; ++button)
        table[kFirstJoystickButtonKeyCode + button] =
            KeyNameBuilder().Text("joystick button ").Number(button).name;
    // Starts at 1 because the block for 0 was filled above with the names for any joystick.
    // Joystick 11, button 19 gets 330 + 220 + 19 = 569, the last code of the table.
    for (int32_t joystick = 1; joystick <= 11; ++joystick)
    {
        for (int32_t button = 0; button < kJoystickButtonsPerJoystick; ++button)
            table[kFirstJoystickButtonKeyCode + kJoystickButtonsPerJoystick * joystick + button] =
                KeyNameBuilder().Text("joystick ").Number(joystick).Text(" button ").Number(button).name;
    }
    return table;
}

constexpr KeyNameTable kKeyNameTable = BuildKeyNameTable();

// The names point into the constant table.
using KeyNameMap = std::map<std::string_view, int32_t, std::less<>,
                            StaticLabelAllocator<std::pair<const std::string_view, int32_t>, kMemResource>>;

// Null whenever no map exists, which both KeyNameToCode and CreateKeyNameMap test for.
KeyNameMap* g_KeyNameMap = nullptr;
} // namespace

const char* KeyCodeToName(int32_t keyCode)
{
    if (keyCode < 0 || keyCode >= kKeyCodeCount)
        return "";
    return kKeyNameTable[keyCode].text;
}

int32_t KeyNameToCode(std::string_view name)
{
    if (name.empty() || g_KeyNameMap == nullptr)
        return kNoKeyCode;
    auto entry = g_KeyNameMap->find(name);
    return entry == g_KeyNameMap->end() ? kNoKeyCode : entry->second;
}

void CreateKeyNameMap()
{
    // A repeated call keeps the existing map instead of leaking it.
    if (g_KeyNameMap != nullptr)
        return;
    g_KeyNameMap = OXLEN_NEW(KeyNameMap, kMemResource);
    // When the allocation fails the pointer stays null, and every name lookup then answers
    // kNoKeyCode.
    if (g_KeyNameMap == nullptr)
        return;
    // In ascending code order, so a later code would replace an earlier one of the same name; only the
    // unnamed codes share a name, and the empty name is never looked up, so it is left out.
    for (int32_t code = 0; code < kKeyCodeCount; ++code)
    {
        const char* name = kKeyNameTable[code].text;
        if (name[0] != '\0')
            (*g_KeyNameMap)[name] = code;
    }
}

void DestroyKeyNameMap()
{
    OXLEN_DELETE(g_KeyNameMap, kMemResource);
    // Makes later lookups answer kNoKeyCode instead of reading freed memory, and lets
    // CreateKeyNameMap build the map anew.
    g_KeyNameMap = nullptr;
}
