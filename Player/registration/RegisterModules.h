#pragma once

// The engine's module registrations, in the engine's order (animation, audio, legacy particles, physics,
// physics 2D, text rendering, UI, immediate-mode GUI): each adds its module's functions to the module
// callback lists. Only modules that are built are listed.
void RegisterModules();
