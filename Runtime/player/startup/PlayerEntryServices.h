#pragma once
#include "Runtime/player/PlayerStartup.h"

// The player's service behind the player entry's seam (ServiceSlot<PlayerLoopService>): the start-up stages
// (the engine runtime's start gets the tables, the script runtime starts through the player's start), the
// player loop and its clean-up. The player's main installs it before the shell starts; Uninstall removes it.
void InstallPlayerEntryServices(const PlayerTables& tables);
void UninstallPlayerEntryServices();
