#pragma once

// The immediate-mode GUI module: what script behaviours ask of the GUI (their GUI state, joining the GUI's
// list, running one OnGUI; Mono's ImmediateModeGUIModule), started and stopped through the engine's module
// lists.

// Adds the module's functions to the engine's module lists: no work before the modules are created, the
// creation, the destruction.
void RegisterIMGUIModule();
// The reverse: the module's functions leave the lists.
void UnregisterIMGUIModule();
// Makes and publishes the module (label EditorGui), then starts the GUI: the GUI manager with its hooks, and
// the script field rows of the GUI's value types.
void CreateIMGUIModule();
// Stops the GUI first, then frees and unpublishes the module.
void DestroyIMGUIModule();
