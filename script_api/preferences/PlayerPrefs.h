#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// String preferences kept in the platform's preference store.
struct PlayerPrefs : ScriptingObject
{
    // The message of the exception SetString raises when the store refuses a value.
    static constexpr const char* kSetFailedText = "Could not store preference value";

    // Stores the value (null as "") under the key (null as ""); false when the store refused it.
    static bool TrySetSetString(ScriptingString* key, ScriptingString* value);
    // OxlenEngine.PlayerPrefsException when the store refuses the value.
    static void SetString(ScriptingString* key, ScriptingString* value);
    // The stored text; the default for a missing key or a value of another type.
    static ScriptingString* GetString(ScriptingString* key, ScriptingString* defaultValue);
    static ScriptingString* GetStringOrEmpty(ScriptingString* key);
    // Whether the key holds a value of any type.
    static bool HasKey(ScriptingString* key);
    static void DeleteKey(ScriptingString* key);
    // Writes the store's values now.
    static void Save();
};

// PlayerPrefs and OxlenEngine.PlayerPrefsException.
void RegisterPlayerPrefs(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
