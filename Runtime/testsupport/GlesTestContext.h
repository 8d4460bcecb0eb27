#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/testsupport/GlesTestShell.h"

#include <gtest/gtest.h>

#include <memory>

// Tests that talk to GL: a GlesTestShell is installed and its context current; skipped where the machine
// offers no EGL display.
class GlesContextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!shell.context)
            GTEST_SKIP() << "no OpenGL ES context on this machine";
        EAGLContext::SetCurrentContext(shell.context.get());
    }
    void TearDown() override { EAGLContext::SetCurrentContext(nullptr); }

    GlesTestShell shell;
    ScopedService<ShellBridge> installed{&shell};
};
