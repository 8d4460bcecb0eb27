/*
 * Remembers the given store by pointer only, so it must outlive its use.
 */
#include "Runtime/foundation/preferences/PreferenceTextStore.h"

namespace
{
const PreferenceTextStore* g_Store = nullptr;
}

void SetPreferenceTextStore(const PreferenceTextStore* store)
{
    g_Store = store;
}

const PreferenceTextStore* GetPreferenceTextStore()
{
    return g_Store;
}
