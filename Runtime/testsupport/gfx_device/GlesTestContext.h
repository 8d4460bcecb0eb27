#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/RequireDisplay.h"
#include "Runtime/testsupport/gfx_device/GlesTestShell.h"

#include <gtest/gtest.h>

#include <memory>

// Creating a device prints what it runs on: the device it creates, renderer, vendor, version, API level and
// the extensions (in pieces, each holding "GL_"). A console capture open meanwhile expects these lines.
inline void IgnoreDeviceBanner(ConsoleCapture& console)
{
    for (const char* banner :
         {"OPENGL LOG: Creating OpenGL ES ", "Renderer: ", "Vendor: ", "Version: ", "GLES: ", "GL_"})
        console.Ignore(banner, "the device prints what it runs on");
}

// Tests that talk to GL: a GlesTestShell is installed and its context current; without an EGL display the
// test is skipped, or fails on CI (OXLEN_REQUIRE_DISPLAY). A derived SetUp returns when IsReady() is false.
class GlesContextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OXLEN_REQUIRE_DISPLAY(shell.context != nullptr);
        EAGLContext::SetCurrentContext(shell.context.get());
    }
    void TearDown() override { EAGLContext::SetCurrentContext(nullptr); }
    bool IsReady() const { return !IsSkipped() && !HasFatalFailure(); }

    GlesTestShell shell;
    ScopedService<ShellBridge> installed{&shell};
};
