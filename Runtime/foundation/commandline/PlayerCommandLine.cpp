#include "Runtime/foundation/commandline/PlayerCommandLine.h"

#include "Runtime/foundation/strings/StringComparison.h"

namespace
{
int g_ArgumentCount = 0;
const char* const* g_Arguments = nullptr;
bool g_BatchMode = false;
bool g_Automated = false;
bool g_RunUnitTests = false;

// Index of the first argument that is the option, or -1.
int FindOption(const char* name)
{
    EngineTempString option("-");
    option += name != nullptr ? name : "";
    for (int i = 0; i < g_ArgumentCount; ++i)
    {
        if (g_Arguments[i] != nullptr && CompareIgnoreCase(g_Arguments[i], option.c_str()) == 0)
            return i;
    }
    return -1;
}
} // namespace

void SetupCommandLine(int argumentCount, const char* const* arguments)
{
    g_ArgumentCount = arguments != nullptr && argumentCount > 0 ? argumentCount : 0;
    g_Arguments = arguments;
    g_BatchMode = HasCommandLineArgument("batchmode");
    g_Automated = HasCommandLineArgument("automated");
    g_RunUnitTests = HasCommandLineArgument("runUnitTests");
}

bool HasCommandLineArgument(const char* name)
{
    return FindOption(name) >= 0;
}

std::vector<EngineString> GetValuesForCommandLineArgument(const char* name)
{
    std::vector<EngineString> values;
    int option = FindOption(name);
    if (option < 0)
        return values;
    for (int i = option + 1; i < g_ArgumentCount; ++i)
    {
        const char* argument = g_Arguments[i];
        if (argument == nullptr || argument[0] == '-')
            break;
        values.emplace_back(argument);
    }
    return values;
}

EngineString GetValueForCommandLineArgument(const char* name)
{
    std::vector<EngineString> values = GetValuesForCommandLineArgument(name);
    return values.empty() ? EngineString() : values.front();
}

bool IsInteractiveSession()
{
    return !g_BatchMode && !g_Automated;
}

bool ShouldRunUnitTests()
{
    return g_RunUnitTests;
}
