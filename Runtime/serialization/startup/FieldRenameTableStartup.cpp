#include "Runtime/foundation/startup/StartupCallbacks.h"
#include "Runtime/objects/classes/FieldRenaming.h"
#include "Runtime/serialization/renaming/FieldRenameTable.h"

namespace
{
// The table exists and receives the classes' declarations before any class initialises.
void CreateFieldRenameTableAtStartup(void*)
{
    FieldRenameTable::Create();
    SetFieldRenamingFunction(&RegisterFieldRenaming);
}

void DestroyFieldRenameTableAtShutdown(void*)
{
    SetFieldRenamingFunction(nullptr);
    FieldRenameTable::Destroy();
}

StartupCallbackRegistration g_FieldRenameTableStartup(&CreateFieldRenameTableAtStartup,
                                                      &DestroyFieldRenameTableAtShutdown, 0);
} // namespace
