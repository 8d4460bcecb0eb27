#pragma once

// Registers classes (RegisterObjectClass) for the object model's start; userData is handed through.
using ClassRegistrationCallback = void (*)(void* userData);

// The object model's part of the engine start, in the engine's order: the event manager and the object
// registry (made here when the start-up callbacks have not made them yet), the classes that
// registerClasses registers, their records and the derivation matrix, the message dispatch table, the
// managers table, the module callback lists run before and while the modules are created, then the classes'
// initialise functions. The graphics start later runs the classes' post-initialise functions and builds the
// message dispatch (PostInitializeAllClasses).
void StartObjectModel(ClassRegistrationCallback registerClasses, void* userData = nullptr);

// Destroys every object still registered, which empties its managers-table slots: each game object with its
// components (the last one first, each taken off its list before it goes), then the rest. A caller that stops
// a library the objects hand resources back to (the shaders, for a renderer's property block) destroys them
// first, as the player unloads its scenes before it stops.
void DestroyRemainingObjects();

// The reverse: destroys every object still registered (which empties its managers-table slots), runs the
// classes' clean-up functions and the module destruction list, then ends the object registry and the event
// manager.
void StopObjectModel();
