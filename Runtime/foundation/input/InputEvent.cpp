/*
 * Gives input events value semantics although they own a heap string, and pins the field layout at
 * compile time. Copying and assignment duplicate the command name, so no two events share a buffer
 * and each destructor frees its own.
 */
#include "Runtime/foundation/input/InputEvent.h"

#include <cstddef>
#include <cstring>

namespace
{
char* DuplicateText(const char* text)
{
    if (text == nullptr)
        return nullptr;
    // Counts the terminator, so the copy is NUL-terminated as well.
    size_t size = std::strlen(text) + 1;
    char* copy = new char[size];
    std::memcpy(copy, text, size);
    return copy;
}
} // namespace

InputEvent::InputEvent(const InputEvent& other)
    : type(other.type), typeUpperWord(other.typeUpperWord), mousePositionX(other.mousePositionX),
      mousePositionY(other.mousePositionY), deltaX(other.deltaX), deltaY(other.deltaY), button(other.button),
      modifiers(other.modifiers), pressure(other.pressure), clickCount(other.clickCount),
      character(other.character), keyCode(other.keyCode), commandName(DuplicateText(other.commandName))
{
}

InputEvent& InputEvent::operator=(const InputEvent& other)
{
    if (this == &other)
        return *this;
    // Duplicated before the old text is freed: if the allocation throws, this event is still
    // unchanged.
    char* name = DuplicateText(other.commandName);
    delete[] commandName;
    type = other.type;
    typeUpperWord = other.typeUpperWord;
    mousePositionX = other.mousePositionX;
    mousePositionY = other.mousePositionY;
    deltaX = other.deltaX;
    deltaY = other.deltaY;
    button = other.button;
    modifiers = other.modifiers;
    pressure = other.pressure;
    clickCount = other.clickCount;
    character = other.character;
    keyCode = other.keyCode;
    commandName = name;
    return *this;
}

InputEvent::~InputEvent()
{
    // Matches the new[] in DuplicateText; deleting null does nothing.
    delete[] commandName;
}

// The scripting accessors read the fields at these positions.
static_assert(offsetof(InputEvent, mousePositionX) == 8);
static_assert(offsetof(InputEvent, button) == 24);
static_assert(offsetof(InputEvent, pressure) == 32);
static_assert(offsetof(InputEvent, character) == 40);
static_assert(offsetof(InputEvent, keyCode) == 42);
// The 16-bit fields end at byte 44, and 8-byte pointer alignment moves this one to 48. A target
// with 4-byte pointers would fail the check.
static_assert(offsetof(InputEvent, commandName) == 48);
