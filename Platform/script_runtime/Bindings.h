#pragma once

// The binding table: native functions that script code calls, by name.
namespace script_runtime
{
// Adds or replaces the entry of the name.
void AddBinding(const char* name, void* function);
// The exact name, else the name cut at its first "(", else null.
void* ResolveBinding(const char* requestedName);
void ClearBindingTable();
} // namespace script_runtime
