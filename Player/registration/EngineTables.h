#pragma once
#include "Runtime/player/PlayerStartup.h"

// The tables the player's start gets from the top of the program: the class table (RegisterAllClasses), the
// binding list (RegisterAllBindings), the script images, in registration order, the runtime-stage start and
// stop of the rendering pipeline and the module list (RegisterModules). Each subsystem that lands adds its
// rows to these lists.
PlayerTables GetEngineTables();

// The script runtime's content of the tables: the binding list and the script images.
ScriptRuntimeContent GetEngineScriptContent();
