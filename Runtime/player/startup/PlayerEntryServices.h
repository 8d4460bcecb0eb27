#pragma once
#include "Runtime/player/PlayerStartup.h"

// The player's services behind the player entry's seams (ServiceSlot<PlayerLoopService> and
// ServiceSlot<ScriptRuntimeService>): the start-up stages (the engine runtime's start gets the tables), the
// player loop, its clean-up and the script runtime. The player's main installs them before the shell starts;
// Uninstall removes them.
void InstallPlayerEntryServices(const PlayerTables& tables);
void UninstallPlayerEntryServices();
