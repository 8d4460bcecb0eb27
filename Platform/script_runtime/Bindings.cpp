#include "Platform/script_runtime/Bindings.h"

#include <cstring>
#include <map>
#include <string>

namespace script_runtime
{
namespace
{
std::map<std::string, void*>& Table()
{
    static std::map<std::string, void*> table;
    return table;
}
} // namespace

void AddBinding(const char* name, void* function)
{
    Table()[name] = function;
}

void* ResolveBinding(const char* requestedName)
{
    if (requestedName == nullptr)
        return nullptr;
    std::map<std::string, void*>& table = Table();
    auto found = table.find(requestedName);
    if (found != table.end())
        return found->second;
    const char* parenthesis = std::strchr(requestedName, '(');
    if (parenthesis == nullptr)
        return nullptr;
    found = table.find(std::string(requestedName, parenthesis));
    return found != table.end() ? found->second : nullptr;
}

void ClearBindingTable()
{
    Table().clear();
}
} // namespace script_runtime
