#pragma once
#include <cstdint>

// The engine's record of one user-interface event (mouse, touch as mouse, keyboard, command). The scripting
// accessors read the fields at their positions, so their order and sizes are fixed.
struct InputEvent
{
    static constexpr int32_t kInitialType = 11;

    int32_t type = kInitialType;
    // Stored together with the type when a new type is written as one 64-bit value.
    int32_t typeUpperWord = 0;
    // Screen coordinates, y counted from the bottom.
    float mousePositionX = 0.0f;
    float mousePositionY = 0.0f;
    float deltaX = 0.0f;
    float deltaY = 0.0f;
    int32_t button = 0;
    uint32_t modifiers = 0;
    float pressure = 0.0f;
    int32_t clickCount = 0;
    uint16_t character = 0;
    uint16_t keyCode = 0;
    // Owned NUL-terminated text from the array form of operator new, or null.
    char* commandName = nullptr;

    InputEvent() = default;
    InputEvent(const InputEvent& other);
    InputEvent& operator=(const InputEvent& other);
    ~InputEvent();
};
