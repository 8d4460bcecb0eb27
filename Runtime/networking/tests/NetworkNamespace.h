#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

enum class NamespaceRun
{
    Inside,
    RanOutside,
    Unavailable
};

// Runs the current test again in a private network namespace, where nothing leaves the machine: the loopback
// up, ICMP datagram sockets open to the caller, then the setup commands given. Answers Inside in the copy
// running inside, which then makes the test's checks; outside RanOutside after the copy has run (failing the
// test when the copy failed), or Unavailable when this machine has no namespaces for the caller.
inline NamespaceRun RunInNetworkNamespace(const std::string& setup)
{
    if (std::getenv("OXLEN_NETWORK_NAMESPACE") != nullptr)
        return NamespaceRun::Inside;
    if (std::system("unshare -rn true >/dev/null 2>&1") != 0)
        return NamespaceRun::Unavailable;
    char executable[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", executable, sizeof(executable) - 1);
    if (length <= 0)
    {
        ADD_FAILURE() << "cannot find the test executable";
        return NamespaceRun::RanOutside;
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string(test->test_suite_name()) + "." + test->name();
    const std::string command =
        "unshare -rn sh -c 'ip link set lo up && echo \"0 0\" > /proc/sys/net/ipv4/ping_group_range" +
        (setup.empty() ? std::string() : " && " + setup) + " && OXLEN_NETWORK_NAMESPACE=1 timeout 20 \"" +
        std::string(executable) + "\" --gtest_filter=" + filter + " >/dev/null'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return NamespaceRun::RanOutside;
}

// Opens a test that runs in a network namespace: outside, the test ends here (skipped without namespaces,
// failed then under CI=true).
#define OXLEN_IN_NETWORK_NAMESPACE(setup)                                                                    \
    do                                                                                                       \
    {                                                                                                        \
        const NamespaceRun run = RunInNetworkNamespace(setup);                                               \
        if (run == NamespaceRun::RanOutside)                                                                 \
            return;                                                                                          \
        if (run == NamespaceRun::Unavailable)                                                                \
        {                                                                                                    \
            const char* ci = std::getenv("CI");                                                              \
            if (ci != nullptr && std::string(ci) == "true")                                                  \
                FAIL() << "network namespaces (unshare -rn) are not available";                              \
            GTEST_SKIP() << "network namespaces (unshare -rn) are not available";                            \
        }                                                                                                    \
    } while (false)
