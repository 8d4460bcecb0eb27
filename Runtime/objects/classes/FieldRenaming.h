#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"

// Renamed serialized fields: a class declares at start-up that a field stored under an old name is read
// under its new one. The renaming table belongs to the serialization library, which installs the function
// that adds to it (ServiceSlot<FieldRenamingFunction>) before the classes' start-up functions run; until one
// is installed nothing reads stored fields by name, and declarations are not kept.
using FieldRenamingFunction = void(const char* typeName, const char* oldName, const char* newName);

// Hands the renaming of a field of the type to the installed function.
void DeclareFieldRenaming(const char* typeName, const char* oldName, const char* newName);
