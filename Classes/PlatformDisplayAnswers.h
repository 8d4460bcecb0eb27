#pragma once
#include <cstdint>

// What this platform answers to the multi-display and rendering queries of the scripts and the cameras:
// displays are neither activated nor configured from script, cameras have no external target.

int32_t DisplayActivate(void* display, int32_t width, int32_t height, int32_t refreshRate);
int32_t DisplaySetParams(void* display, int32_t width, int32_t height, int32_t x, int32_t y);
// Writes (0, 0).
int32_t DisplayRelativeMouseAt(float x, float y, float* relativeX, float* relativeY);
void* CameraExternalTarget(void* camera);
int32_t CanInitializeEngineGraphics();
// Whether a camera is rendered: the negation of its flag.
bool ShouldRenderThisCamera(bool flag);
