#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/Mono/ScriptingBindings.h"

// The natives of OxlenEngine.PlayerPrefs over the player preferences; null strings count as "".
namespace player_prefs_natives
{
// The store's answer: false (reported) only for a text it cannot hold.
bool TrySetSetString(BindingString key, BindingString value);
ScriptingString* GetString(BindingString key, BindingString defaultValue);
bool HasKey(BindingString key);
void DeleteKey(BindingString key);
void Save();
} // namespace player_prefs_natives
