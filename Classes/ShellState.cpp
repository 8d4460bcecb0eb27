/*
 * Holds the one shell state object, built on the first GetShellState call, and fills in its
 * version flags.
 */
#include "Classes/ShellState.h"

#include "Platform/UIKit/UIDevice.h"

ShellState& GetShellState()
{
    static ShellState state;
    return state;
}

void SetOSVersionFacts()
{
    // The flags are cumulative: version 8.1 sets the first three and leaves osAtLeast8_2 false.
    const std::string& version = UIDevice::CurrentDevice().SystemVersion();
    ShellState& state = GetShellState();
    state.osAtLeast7_0 = CompareVersionsNumerically(version, "7.0") >= 0;
    state.osAtLeast8_0 = CompareVersionsNumerically(version, "8.0") >= 0;
    state.osAtLeast8_1 = CompareVersionsNumerically(version, "8.1") >= 0;
    state.osAtLeast8_2 = CompareVersionsNumerically(version, "8.2") >= 0;
}
