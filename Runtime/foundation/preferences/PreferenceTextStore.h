#pragma once
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/foundation/utility/ServiceSlot.h"

// The platform's player-preferences store, as far as the foundation uses it: texts under keys. The
// platform layer installs it at start-up; until then reads answer their default and writes are dropped
// with a warning.
struct PreferenceTextStore
{
    EngineString (*getString)(const EngineString& key, const EngineString& defaultValue);
    bool (*setString)(const EngineString& key, const EngineString& value);
};
