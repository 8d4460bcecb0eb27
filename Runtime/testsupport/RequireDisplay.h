#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

// Whether the run is the project's CI (CI=true, set by .ci/run), where ./test.sh installs Mesa and an EGL
// display is always there.
inline bool RunningOnCI()
{
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::strcmp(ci, "true") == 0;
}

// The one gate of the tests that need an EGL display (an OpenGL ES context): where `available` is false
// the calling test is skipped on a machine without a display, and fails on CI, where a missing display is
// a broken installation. Returns from the calling function either way.
#define OXLEN_REQUIRE_DISPLAY(available)                                                                     \
    do                                                                                                       \
    {                                                                                                        \
        if (!(available))                                                                                    \
        {                                                                                                    \
            if (RunningOnCI())                                                                               \
                FAIL() << "no EGL display: on CI, Mesa installed by ./test.sh must offer one";               \
            else                                                                                             \
                GTEST_SKIP() << "no EGL display on this machine";                                            \
        }                                                                                                    \
    } while (false)
