/*
 * Vets a URL and hands it to a program starter, a replaceable function pointer that by default
 * spawns a child process. The check comes first, so a refused text never reaches the starter.
 */
#include "Runtime/platform_ios/OpenURL.h"

#include "Runtime/foundation/logging/Logging.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

extern char** environ;

namespace
{
// Starts the program without waiting for it; a detached thread collects its exit status.
bool SpawnProgram(const std::vector<std::string>& arguments)
{
    // The pointers borrow the strings in arguments; the list must end with a null pointer, hence
    // the extra place reserved.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    // The pid is captured by value because this frame may be gone before the child ends. Without
    // the wait, an ended child would stay a zombie.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

// Never null, since the setter turns null into SpawnProgram, so OpenURL calls it untested.
ProgramStarter s_Starter = &SpawnProgram;
} // namespace

bool IsAbsoluteUrlWithScheme(const std::string& text)
{
    const size_t colon = text.find(':');
    // Refuses ":x" and "http:" but lets "a:b" through.
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size())
        return false;
    if (!std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    for (size_t index = 1; index < colon; ++index)
    {
        // The character functions are undefined for the negative values a plain char can hold.
        const unsigned char c = static_cast<unsigned char>(text[index]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    for (const char c : text)
        if (std::iscntrl(static_cast<unsigned char>(c)))
            return false;
    return true;
}

bool OpenURL(const std::string& url)
{
    if (url.empty() || url[0] == '-' || !IsAbsoluteUrlWithScheme(url))
    {
        ErrorString(("OpenURL refused a text that is not an absolute URL: " + url).c_str());
        return false;
    }
    return s_Starter({"xdg-open", url});
}

void SetProgramStarterForOpenURL(ProgramStarter starter)
{
    s_Starter = starter != nullptr ? starter : &SpawnProgram;
}
