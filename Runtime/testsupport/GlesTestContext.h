#pragma once
#include "Platform/EAGL/EAGLContext.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/testsupport/QuietShellBridge.h"

#include <gtest/gtest.h>

#include <memory>

// A shell with one real OpenGL ES 3 context (surfaceless EGL), selected and current, that counts presents.
class GlesTestShell : public QuietShellBridge
{
public:
    int32_t SelectedRenderingApi() override { return 3; }
    EAGLContext* ShellEAGLContext() override { return context.get(); }
    EAGLContext* MainDisplayGlesContext() override { return context.get(); }
    void CallbackPresent(const OxlenFrameStats& stats) override
    {
        ++presents;
        lastStats = stats;
    }

    std::unique_ptr<EAGLContext> context = EAGLContext::Create(3);
    int32_t presents = 0;
    OxlenFrameStats lastStats = {};
};

// Tests that talk to GL: the shell above is installed and its context current; skipped where the machine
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
