#pragma once
#include "Runtime/player/PlayerStartup.h"

// The tables the player's start gets from the top of the program: the class table (RegisterAllClasses), the
// binding list (RegisterAllBindings), the script images, in registration order, and the start and stop of
// the libraries above the player (StartLibrariesAbovePlayer). Each subsystem that lands adds its rows to
// these lists; the module list joins them when the first module is built.
PlayerTables GetEngineTables();

// The script runtime's content of the tables: the binding list and the script images.
ScriptRuntimeContent GetEngineScriptContent();
