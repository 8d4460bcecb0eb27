/*
 * Passes script preference calls on to the player preference store, turning keys and texts into
 * UTF-8 on the way in and building a new script string on the way out.
 */
#include "artifacts/generated/common/runtime/PlayerPrefsNatives.h"

#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/platform_ios/PlayerPreferences.h"

namespace player_prefs_natives
{
bool TrySetSetString(BindingString key, BindingString value)
{
    return SetPrefsString(BindingString::ToUtf8(key), BindingString::ToUtf8(value));
}

ScriptingString* GetString(BindingString key, BindingString defaultValue)
{
    // c_str() stays valid during the call because a temporary text lives until the whole statement
    // ends.
    return ScriptingStringNew(
        GetPrefsString(BindingString::ToUtf8(key), BindingString::ToUtf8(defaultValue)).c_str());
}

bool HasKey(BindingString key)
{
    return HasPrefsKey(BindingString::ToUtf8(key));
}

void DeleteKey(BindingString key)
{
    DeletePrefsKey(BindingString::ToUtf8(key));
}

void Save()
{
    SavePrefs();
}
} // namespace player_prefs_natives
