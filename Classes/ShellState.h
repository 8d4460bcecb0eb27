#pragma once

// Shell-wide state, main thread only.
struct ShellState
{
    // Whether the system version is at least the named one; set once by InitAppShell.
    bool osAtLeast7_0 = false;
    bool osAtLeast8_0 = false;
    bool osAtLeast8_1 = false;
    bool osAtLeast8_2 = false;

    // Set when the game UI is first shown; never cleared.
    bool engineReady = false;
    // Set while the application is not active.
    bool appInactive = false;
    // Set by the first activation, which schedules the start.
    bool startScheduled = false;

    // Rendering state (the frame driving): graphics are initialised; presents are dropped while set.
    bool gfxInited = false;
    bool presentSuppressed = false;
};

ShellState& GetShellState();

// Sets the four version facts from the device's system version.
void SetOSVersionFacts();
