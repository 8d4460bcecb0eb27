/*
 * Holds the installed file-listing interface as a plain pointer, null until set and never deleted
 * here.
 */
#include "Runtime/objects/registry/PersistentManagerFiles.h"

namespace
{
PersistentManagerFiles* g_PersistentManagerFiles = nullptr;
}

void SetPersistentManagerFiles(PersistentManagerFiles* files)
{
    g_PersistentManagerFiles = files;
}

PersistentManagerFiles* GetPersistentManagerFiles()
{
    return g_PersistentManagerFiles;
}
