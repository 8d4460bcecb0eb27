#pragma once
#include <cstdint>

class AsyncOperation;

// Points where the platform reacts to the player; each answers its argument.

// The player's pause state changes to the given state.
int32_t PlatformPauseHook(int32_t pauseState);
// A scene load is about to register its objects (the operation; the on-screen keyboard is hidden), or the
// player's focus changes (null: nothing happens).
AsyncOperation* PlatformSceneLoadHook(AsyncOperation* operation);
