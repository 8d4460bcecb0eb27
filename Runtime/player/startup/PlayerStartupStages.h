#pragma once
#include "Runtime/player/PlayerStartup.h"

// The engine's start in its four stages and its shut-down, as the player entry drives them: the engine
// runtime, the engine without graphics, the engine with graphics and the first scene; then the player's
// clean-up and the runtime's. Main thread only. Start-up failures are printed to the console.

// The outermost set-up: the starts of the foundation (main thread, memory manager, file system, start-up
// callbacks), the platform layer, serialization, the libraries above the player that the tables start (the
// rendering pipeline) and the player with the tables (docs/decisions.md, "Start and stop"). Once: a second
// call does nothing until the clean-up.
void InitializeEngineRuntime(const PlayerTables& tables);
// The reverse, once after InitializeEngineRuntime; nothing without it: the stops in the reverse order. The
// current folder is reset.
void CleanupEngineRuntime();
bool IsEngineRuntimeInitialized();

// The engine without graphics on the data folder, which becomes the current folder: false with a console
// line when "mainData" is missing there (before the persistent manager exists), or when the preloaded
// managers do not load from it.
bool PlayerInitEngineNoGraphics(const char* dataFolder, const char* applicationFolder);
// Redirects the built-in resource files: "library/oxlen default resources" to the application folder's
// "Data/oxlen default resources", and "Resources/oxlen_builtin_extra" (lower-cased) to
// "Resources/oxlen_builtin_extra" in the data folder. Needs the persistent manager.
void RegisterBuiltinResourceFiles(const char* applicationFolder);
// Batch deletion, the asynchronous reads, the object model's start with the class table of the player's
// tables (classes, message table, managers table, modules) and the screen manager. False when the player's
// tables have no class table, or when the engine is already initialised (CleanupEngine ends it).
bool InitializeEngine();

// The graphics stage: the engine's graphics, the graphics device's requirements, the hardware statistics
// report, then every global manager from "mainData" (a missing one is created from code). False with a
// console line when a step fails.
bool PlayerInitEngineGraphics();
// The request of the hardware statistics report sent by the graphics stage, freed by the player's clean-up.
struct HardwareStatsRequestHolder;
HardwareStatsRequestHolder& PlayerHardwareStatsRequest();
// Prints "Initialize engine version: <version text>", then the graphics-time class set-up, the message
// dispatch and the built-in resources table; once until CleanupEngineGraphics. False while the engine is
// not initialised (InitializeEngine).
bool InitializeEngineGraphics();
// Destroys the loaded built-in resources and ends the graphics stage.
void CleanupEngineGraphics();
bool IsEngineGraphicsInitialized();

// The scene managers, then the first scene with the methods the scripts registered around it.
void LoadFirstScene();

// Undoes InitializeEngine: destroys every object, ends the graphics stage, stops batch deletion and the job
// queue, stops the object model (classes, modules, registry) and releases the screen manager.
void CleanupEngine();
