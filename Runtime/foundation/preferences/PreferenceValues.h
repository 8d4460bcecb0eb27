#pragma once
#include "Runtime/foundation/strings/EngineString.h"

// Texts and yes/no values in the player preferences (through the installed preference store).

// The stored text; empty when absent.
EngineString GetPrefString(const EngineString& key);
void SetPrefString(const EngineString& key, const EngineString& value);

// True when the stored text is "yes", false when it is "no", otherwise the default.
bool GetPrefBool(const EngineString& key, bool defaultValue);
// Stores "yes" or "no".
void SetPrefBool(const EngineString& key, bool value);
