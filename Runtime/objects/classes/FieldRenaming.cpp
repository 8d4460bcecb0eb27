/*
 * Passes a renaming straight to the function in the service slot, storing nothing itself.
 */
#include "Runtime/objects/classes/FieldRenaming.h"

void DeclareFieldRenaming(const char* typeName, const char* oldName, const char* newName)
{
    if (FieldRenamingFunction* function = ServiceSlot<FieldRenamingFunction>::Get())
        function(typeName, oldName, newName);
}
