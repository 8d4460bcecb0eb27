#pragma once
class CopyToScreenBlitter;
class EAGLContext;

// What the GLES graphics device asks of the platform: its contexts come from the shell.

// Remembers the shell's context, has the shell set up the main display's rendering, remembers the main
// display's context and makes it current, and drops the copy-to-screen blitter. Answers whether the shell
// made a context. (Cameras with an automatic aspect are not told: the camera service has no such call.)
bool GlesDeviceInitialize();
// The device state is always valid here.
bool GlesDeviceStateValid();
// Nothing to reset: reports no reset needed and answers true.
bool GlesDeviceResetAfterInvalidState(bool* resetNeeded);
// Makes the main display's context current (looked up again when none is remembered).
bool GlesAcquireContext();
void GlesReleaseContext();
EAGLContext* GlesCurrentContext();
// The blitter, prepared on first use in the current context; the release deletes it.
CopyToScreenBlitter& GetCopyToScreenBlitter();
void ReleaseCopyToScreenBlitter();
// The contexts the device remembered (tests).
EAGLContext* GlesDeviceShellContext();
