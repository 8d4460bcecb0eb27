#pragma once
#include <map>
#include <string>

// The binding table: native functions that script code calls, by name.
namespace script_runtime
{
// Adds or replaces the entry of the name.
void AddBinding(const char* name, void* function);
// The exact name, else the name cut at its first "(", else null.
void* ResolveBinding(const char* requestedName);
// Every registered name with its function, in name order.
const std::map<std::string, void*>& GetBindingTable();
void ClearBindingTable();
} // namespace script_runtime
