#pragma once
#include "Runtime/Mono/startup/MonoStartup.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"

// The start and stop of the libraries above the player (the top's StartLibrariesAbovePlayer and its stop,
// which run the rows of the top's list); the player cannot name them.
using LibraryStartFunction = void (*)();

// What the top of the program hands the player's start: the class table the engine stage registers
// (RegisterAllClasses), the script runtime's content (the binding list and the script images) and the
// runtime-stage start and stop of the libraries above the player.
struct PlayerTables
{
    ClassRegistrationCallback registerClasses = nullptr;
    ScriptRuntimeContent scriptContent;
    LibraryStartFunction startLibrariesAbove = nullptr;
    LibraryStartFunction stopLibrariesAbove = nullptr;
};

// The player library's part of the engine start, in the runtime stage after the libraries below it (docs/
// decisions.md, "Start and stop"): keeps the tables for the later stages, creates the GUI event queue,
// installs scene loading's view of the player and seeds the global random state from the wall clock.
void StartPlayer(const PlayerTables& tables);

// The reverse: removes scene loading's view, destroys the GUI event queue, frees the engine version text and
// the native plug-in list, and forgets the tables.
void StopPlayer();

// The tables of the running player's start; empty outside it.
const PlayerTables& GetPlayerTables();
