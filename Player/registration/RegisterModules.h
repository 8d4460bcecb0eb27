#pragma once

// Runs the registration function of every built engine module once per process, in the order animation,
// audio, legacy particles, physics, physics 2D, text rendering, UI, immediate-mode GUI (each adds its
// functions to the engine's module callback lists, which the object model's start runs next). Later calls
// do nothing: the lists keep what the first call added.
void RegisterModules();
