#pragma once
#include <cstdint>

// Screenshots: a pending request (a file path and a supersize factor) is captured from the frame about to be
// presented (the shell's present step asks for it) and written as an 8-bit RGB PNG by one writer thread.

// Places the request, replacing one still pending: the path is copied. A factor below 2 reads the frame back
// as it is; a factor N of 2 or more renders the frame N x N times into a picture N times larger on each
// axis.
void RequestScreenshot(const char* path, int32_t supersize);
bool IsScreenshotPending();
// Captures the pending request (nothing when none is pending) and hands the picture to the writer, after
// the previous writer has finished; reports "Failed to capture screen shot" when the frame could not be read.
// The request is consumed either way. The writer reports "Failed to store screen shot" when the file could
// not be written.
void CaptureScreenshotNow();
// Waits until the writer has stored (or failed to store) its picture; returns at once when none runs.
void StopScreenshotWriterThread();
