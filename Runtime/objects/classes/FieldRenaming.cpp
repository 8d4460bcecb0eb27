#include "Runtime/objects/classes/FieldRenaming.h"

namespace
{
FieldRenamingFunction g_FieldRenamingFunction = nullptr;
}

void SetFieldRenamingFunction(FieldRenamingFunction function)
{
    g_FieldRenamingFunction = function;
}

void DeclareFieldRenaming(const char* typeName, const char* oldName, const char* newName)
{
    if (g_FieldRenamingFunction != nullptr)
        g_FieldRenamingFunction(typeName, oldName, newName);
}
