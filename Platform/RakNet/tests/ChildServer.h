/*
 * Starts a server program with its standard input and output on two pipes and keeps the parent's
 * ends. The constructor waits for the printed port, so a caller can connect as soon as Port() is
 * not 0; Command writes to the input pipe. The destructor closes that pipe first, then waits for
 * the child to exit. A child that fails to start leaves the port 0 and nothing to wait for.
 */
#pragma once
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

// One of our servers run as a child process on 127.0.0.1: started with port 0, its printed port read back;
// closing its standard input ends it, and a child still running 10 seconds later is killed.
class ChildServer
{
public:
    ChildServer(const char* program, std::vector<std::string> arguments = {})
    {
        int input[2];
        int output[2];
        if (pipe(input) != 0)
            return;
        if (pipe(output) != 0)
        {
            close(input[0]);
            close(input[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        // The child must not keep the write end of its own input, or it would not see that input
        // end when the parent closes it.
        posix_spawn_file_actions_addclose(&actions, input[1]);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        arguments.insert(arguments.begin(), {program, "0"});
        std::vector<char*> argv;
        // argv points into the strings themselves, so arguments must not change from here until
        // the spawn.
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (posix_spawn(&m_Child, program, &actions, nullptr, argv.data(), environ) != 0)
            m_Child = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(input[0]);
        // With the parent's copy closed, ReadPort can see the end of the output when the child
        // exits early.
        close(output[1]);
        m_Input = input[1];
        m_Output = output[0];
        if (m_Child != 0)
            m_Port = ReadPort();
    }

    ~ChildServer()
    {
        if (m_Input >= 0)
            close(m_Input);
        if (m_Child != 0)
            Wait();
        if (m_Output >= 0)
            close(m_Output);
    }

    ChildServer(const ChildServer&) = delete;
    ChildServer& operator=(const ChildServer&) = delete;

    // The port the server listens on, or 0 when it did not start.
    unsigned short Port() const { return m_Port; }

    // Writes a command line to the server's standard input.
    bool Command(const std::string& line)
    {
        const std::string text = line + "\n";
        return m_Input >= 0 && write(m_Input, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }

private:
    // Reads "port N" within 5 seconds.
    unsigned short ReadPort()
    {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The line can arrive in pieces, so they are collected up to the newline; the 100 ms poll
        // lets the deadline be checked while nothing arrives.
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline)
        {
            pollfd ready{m_Output, POLLIN, 0};
            if (poll(&ready, 1, 100) <= 0)
                continue;
            char buffer[64];
            const ssize_t count = read(m_Output, buffer, sizeof(buffer));
            if (count <= 0)
                return 0;
            line.append(buffer, static_cast<size_t>(count));
        }
        if (line.rfind("port ", 0) != 0)
            return 0;
        return static_cast<unsigned short>(std::strtoul(line.c_str() + 5, nullptr, 10));
    }

    void Wait()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline)
        {
            if (waitpid(m_Child, &status, WNOHANG) == m_Child)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // The waitpid after the kill blocks, which collects the child so it does not stay a
        // zombie.
        kill(m_Child, SIGKILL);
        waitpid(m_Child, &status, 0);
    }

    // 0 and -1 mark what was not started or opened; the constructor's early returns rely on them,
    // since the destructor still runs.
    pid_t m_Child = 0;
    int m_Input = -1;
    int m_Output = -1;
    unsigned short m_Port = 0;
};
