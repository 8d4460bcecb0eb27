/*
 * Reads and writes preference texts through the installed store, which is looked up anew on each
 * call. The yes/no functions are built on the text ones, so without a store a read gives the
 * caller's default and a write ends in the warning.
 */
#include "Runtime/foundation/preferences/PreferenceValues.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/preferences/PreferenceTextStore.h"

EngineString GetPrefString(const EngineString& key)
{
    const PreferenceTextStore* store = ServiceSlot<const PreferenceTextStore>::Get();
    if (store == nullptr)
        return EngineString();
    return store->getString(key, EngineString());
}

void SetPrefString(const EngineString& key, const EngineString& value)
{
    const PreferenceTextStore* store = ServiceSlot<const PreferenceTextStore>::Get();
    if (store == nullptr)
    {
        EngineString message("No player preferences store is installed; the preference \"");
        message += key;
        message += "\" was not saved";
        WarningString(message.c_str());
        return;
    }
    store->setString(key, value);
}

bool GetPrefBool(const EngineString& key, bool defaultValue)
{
    const EngineString text = GetPrefString(key);
    if (text == "yes")
        return true;
    if (text == "no")
        return false;
    // An absent key ends here too, since its empty text matches neither word.
    return defaultValue;
}

void SetPrefBool(const EngineString& key, bool value)
{
    SetPrefString(key, value ? "yes" : "no");
}
