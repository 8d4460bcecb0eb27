// The collector is initialised first, as the player's main does before anything allocates managed memory.
#include "Platform/Foundation/Bundle.h"
#include "Platform/script_runtime/GarbageCollector.h"
#include "support/TestProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

// The player starts once per process, as under its main: the engine's start-up callbacks run once and its
// shut-down leaves state behind. A run that selects several tests therefore runs each selected test in a
// process of its own (this executable again, filtered to that one test) and fails when any of them fails; a
// run of one test, a listing, and each of those processes run in this process.
namespace
{
using player_test_process::kGivenHome;
using player_test_process::kOneTestProcess;
using player_test_process::RunSelf;

// The full names ("Suite.Test") of a test listing.
std::vector<std::string> ListedTests(const std::string& listing)
{
    std::vector<std::string> names;
    std::istringstream lines(listing);
    std::string line;
    std::string suite;
    while (std::getline(lines, line))
    {
        if (line.empty())
            continue;
        std::istringstream words(line);
        std::string name;
        words >> name;
        if (line[0] != ' ')
            suite = name;
        else
            names.push_back(suite + name);
    }
    return names;
}

// The tests run in a home folder of their own, made for the process and removed after it: the player keeps
// its saves and preferences below the home's documents and configuration folders, where one test's run would
// otherwise meet another's and a developer's own saves. The process's bundle (where its test writes the
// player's "Data" folder) is a folder of that home too, so that test processes running at once, of one run or
// of two, never rewrite each other's data. A child that a test runs on its own home (a restart of the player)
// takes that home instead. Mesa's shader cache is turned off: below this home it would be removed unread with
// it, and Mesa writes its index through a mapped file, so that a full disk ends the process with a bus error
// in the middle of a shader compile. The sound library's client keeps its runtime folder below the home too
// (without one it makes a folder of its own in /tmp per process and leaves it there).
class ProcessHome
{
public:
    ProcessHome()
    {
        std::string folder;
        if (const char* given = std::getenv(kGivenHome))
            folder = given;
        else
        {
            char pattern[] = "/tmp/oxlen-player-home.XXXXXX";
            if (mkdtemp(pattern) == nullptr)
                return;
            folder = m_Made = pattern;
        }
        setenv("HOME", folder.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder + "/.config").c_str(), 1);
        setenv("XDG_DATA_HOME", (folder + "/.local/share").c_str(), 1);
        setenv("XDG_CACHE_HOME", (folder + "/.cache").c_str(), 1);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        const std::string runtime = folder + "/.runtime";
        std::error_code ignored;
        if (std::filesystem::create_directory(runtime, ignored))
            std::filesystem::permissions(runtime, std::filesystem::perms::owner_all, ignored);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        const std::string bundle = folder + "/bundle";
        std::filesystem::create_directory(bundle, ignored);
        Bundle::SetMainBundlePath(bundle);
    }
    // A home handed on by the parent process stays for the parent to remove.
    ~ProcessHome()
    {
        std::error_code ignored;
        if (!m_Made.empty())
            std::filesystem::remove_all(m_Made, ignored);
    }
    ProcessHome(const ProcessHome&) = delete;
    ProcessHome& operator=(const ProcessHome&) = delete;

private:
    std::string m_Made;
};

// The home is a static so that it is removed also when the process ends by std::exit, as the children of the
// death tests do.
int RunAllTestsAtHome()
{
    static const ProcessHome home;
    return RUN_ALL_TESTS();
}

int RunEachTestInAProcessOfItsOwn(const std::vector<std::string>& arguments,
                                  const std::vector<std::string>& names)
{
    std::vector<std::string> failed;
    for (const std::string& name : names)
    {
        std::vector<std::string> oneTest = arguments;
        oneTest.push_back("--gtest_filter=" + name);
        std::fflush(stdout);
        if (RunSelf(oneTest, nullptr) != 0)
            failed.push_back(name);
    }
    std::printf("[==========] %zu tests ran, each in a process of its own.\n", names.size());
    if (failed.empty())
    {
        std::printf("[  PASSED  ] %zu tests.\n", names.size());
        return 0;
    }
    std::printf("[  FAILED  ] %zu tests, listed below:\n", failed.size());
    for (const std::string& name : failed)
        std::printf("[  FAILED  ] %s\n", name.c_str());
    return 1;
}

// A filter without patterns, several names or exclusions selects one test at the most (ctest runs each test
// so): its process runs it without listing the tests first.
bool SelectsOneTestAtTheMost(const std::string& filter)
{
    return !filter.empty() && filter.find_first_of("*?:-") == std::string::npos;
}
} // namespace

int main(int argc, char** argv)
{
    GC_INIT();
    const std::vector<std::string> arguments(argv, argv + argc);
    ::testing::InitGoogleTest(&argc, argv);
    if (std::getenv(kOneTestProcess) != nullptr || GTEST_FLAG_GET(list_tests) ||
        SelectsOneTestAtTheMost(GTEST_FLAG_GET(filter)))
        return RunAllTestsAtHome();

    setenv(kOneTestProcess, "1", 1);
    std::vector<std::string> listing = arguments;
    listing.push_back("--gtest_list_tests");
    std::string listed;
    if (RunSelf(listing, &listed) != 0)
    {
        std::fprintf(stderr, "the test executable could not list its tests\n");
        return 1;
    }
    const std::vector<std::string> names = ListedTests(listed);
    if (names.size() <= 1)
        return RunAllTestsAtHome();
    return RunEachTestInAProcessOfItsOwn(arguments, names);
}
