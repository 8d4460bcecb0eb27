#pragma once

// The engine's version number, the one the data folder is built for.
constexpr const char* kEngineVersionNumber = "5.2.1p3";

// The engine version text: the version number, then the build's source revision in parentheses
// ("5.2.1p3 (1a2b3c4d5e6f)"). Made on first use and kept in the player's cached string until
// PlayerGlobalStringCleanup frees it.
const char* GetEngineVersionText();

// Frees the player's cached string, when it exists; the player's stop calls it.
void PlayerGlobalStringCleanup(void* userData);
