#pragma once

// Registers classes (RegisterObjectClass) for the object model's start; userData is handed through.
using ClassRegistrationCallback = void (*)(void* userData);

// The object model's part of the engine start, in the engine's order: the event manager and the object
// registry (made here when the start-up callbacks have not made them yet), the classes that
// registerClasses registers, their records and the derivation matrix, the message dispatch table, the
// managers table, the classes' initialise functions, then their post-initialise functions and the message
// dispatch.
void StartObjectModel(ClassRegistrationCallback registerClasses, void* userData = nullptr);

// The reverse: destroys every object still registered (which empties its managers-table slots), runs the
// classes' clean-up functions, then ends the object registry and the event manager.
void StopObjectModel();
