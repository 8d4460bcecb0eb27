#pragma once
#include <cstdint>

class AsyncOperation;

// Points where another platform reacts to the player; on this platform they do nothing and answer their
// argument.

// The player's pause state changes to the given state.
int32_t PlatformPauseHook(int32_t pauseState);
// A scene load is about to register its objects (the operation), or the player's focus changes (null).
AsyncOperation* PlatformSceneLoadHook(AsyncOperation* operation);
