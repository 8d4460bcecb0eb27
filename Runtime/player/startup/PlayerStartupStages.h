#pragma once

// The engine's start in its four stages and its shut-down, as the player entry drives them: the engine
// runtime, the engine without graphics, the engine with graphics and the first scene; then the player's
// clean-up and the runtime's. Main thread only. Start-up failures are printed to the console.

// The outermost set-up: records the main thread, activates the memory manager, creates the file system,
// runs the start-up callbacks, installs the player preferences as the preference text store and seeds the
// global random state from the wall clock. Once: a second call does nothing until the clean-up.
void InitializeEngineRuntime();
// The reverse, once after InitializeEngineRuntime; nothing without it. The current folder is reset.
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
// Batch deletion, the engine's classes, the asynchronous reads, the message table, the managers table, the
// modules and the screen manager. Always true.
bool InitializeEngine();

// The graphics stage: the engine's graphics, the graphics device's requirements, the hardware statistics
// report, then every global manager from "mainData" (a missing one is created from code). False with a
// console line when a step fails.
bool PlayerInitEngineGraphics();
// The request of the hardware statistics report sent by the graphics stage, freed by the player's clean-up.
struct HardwareStatsRequestHolder;
HardwareStatsRequestHolder& PlayerHardwareStatsRequest();
// Prints "Initialize engine version: <version text>", then the graphics-time class set-up and the message
// dispatch; once until CleanupEngineGraphics.
bool InitializeEngineGraphics();
void CleanupEngineGraphics();
bool IsEngineGraphicsInitialized();

// The scene managers, then the first scene with the methods the scripts registered around it.
void LoadFirstScene();

// Undoes InitializeEngine: destroys every object, cleans the classes, the modules and the graphics up and
// stops batch deletion.
void CleanupEngine();
