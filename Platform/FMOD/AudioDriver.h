#pragma once
// SDL's audio driver, shared by every system of the process: SDL runs one audio driver at a time. The first
// use starts it, the last ends it.

namespace FMOD
{
// Starts or joins the driver of that name ("dummy"), or SDL's own choice for null (SDL_AUDIODRIVER, else the
// first driver that starts). False when it cannot start, or when another driver is running for another use.
bool AcquireAudioDriver(const char* name);
void ReleaseAudioDriver();
} // namespace FMOD
