#pragma once
#include "Runtime/foundation/strings/EngineString.h"

class UserDefaults;

// The player preferences, kept in the user defaults (UserDefaults::Standard). Every '@' in a key is
// replaced by '_' before use. Texts are stored as texts; integers are read from any integer or boolean
// value, cut to 32 bits.

// False, with a report, when the key or the text is not valid UTF-8 (the store holds UTF-8 only).
bool SetPrefsString(const EngineString& key, const EngineString& value);
// The stored integer (or boolean as 0 or 1); the default for absent keys, texts and floating-point numbers.
int GetPrefsInt(const EngineString& key, int defaultValue);
// The stored text; the default for absent keys and values of other types.
EngineString GetPrefsString(const EngineString& key, const EngineString& defaultValue);
bool HasPrefsKey(const EngineString& key);
void DeletePrefsKey(const EngineString& key);
// Writes the preferences to their file; a failure, and a load problem met on the way, is reported.
void SavePrefs();

// Reports, once, what went wrong reading the store's file. Called on the first use of the preferences.
void ReportUserDefaultsLoadProblem(UserDefaults& defaults);

// Makes these preferences the foundation's preference text store (yes/no values and texts).
void InstallPlayerPreferencesStore();
