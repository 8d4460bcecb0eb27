#pragma once
// This test executable run again in a child process: the test main runs each selected test in a process of
// its own, and a test restarts the player by running a test of its own choosing in a child on its home.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace player_test_process
{
// Set in the environment of a process that runs its selected tests itself, in its own home.
inline constexpr const char* kOneTestProcess = "OXLEN_PLAYER_ONE_TEST_PROCESS";
// A home folder a parent process hands on: the child runs in it, and leaves it for the parent to remove.
inline constexpr const char* kGivenHome = "OXLEN_PLAYER_GIVEN_HOME";

// Runs this executable with the arguments; the exit status, or -1 when it could not run or did not exit. With
// `output`, what it prints on standard output is collected there instead.
inline int RunSelf(const std::vector<std::string>& arguments, std::string* output)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    int pipeEnds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output != nullptr)
    {
        if (pipe(pipeEnds) != 0)
            return -1;
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    }
    pid_t child = 0;
    const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (output != nullptr)
    {
        close(pipeEnds[1]);
        char buffer[4096];
        ssize_t count = 0;
        while ((count = read(pipeEnds[0], buffer, sizeof(buffer))) > 0)
            output->append(buffer, static_cast<size_t>(count));
        close(pipeEnds[0]);
    }
    if (spawned != 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Runs the test (its full name, "Suite.Test", which may be a disabled one) in a child process on this
// process's home, where the player starts afresh and reads what this one saved; the child's exit status.
inline int RunTestOnThisHome(const std::string& test)
{
    const char* home = std::getenv("HOME");
    if (home == nullptr)
        return -1;
    setenv(kGivenHome, home, 1);
    setenv(kOneTestProcess, "1", 1);
    const int status =
        RunSelf({"/proc/self/exe", "--gtest_filter=" + test, "--gtest_also_run_disabled_tests"}, nullptr);
    unsetenv(kGivenHome);
    return status;
}
} // namespace player_test_process
