/*
 * Counts the uses of SDL's single audio driver under a lock, so that starting, joining and ending
 * it cannot overlap between threads.
 */
#include "Platform/FMOD/AudioDriver.h"

#include "Platform/FMOD/Debug.h"

#include <SDL.h>

#include <cstring>
#include <mutex>

namespace
{
std::mutex s_DriverLock;
int s_DriverUses = 0;
// The driver a named use asked for, empty for SDL's choice.
char s_RequestedName[32] = {};
} // namespace

namespace FMOD
{
bool AcquireAudioDriver(const char* name)
{
    std::lock_guard<std::mutex> lock(s_DriverLock);
    const char* wanted = name ? name : "";
    if (s_DriverUses > 0)
    {
        // A name may match the request or the running driver: if a nameless use made SDL pick
        // "dummy", a later request for "dummy" joins it.
        const char* current = SDL_GetCurrentAudioDriver();
        // A use without a name takes whatever runs.
        const bool same =
            !name || std::strcmp(name, s_RequestedName) == 0 || (current && std::strcmp(name, current) == 0);
        if (!same)
            return false;
        ++s_DriverUses;
        return true;
    }
    if (SDL_AudioInit(name) != 0)
    {
        KitLog("SDL's audio driver %s did not start: %s", name ? name : "(default)", SDL_GetError());
        return false;
    }
    // Copies at most 31 characters; the last byte is never written and stays zero, ending the
    // string.
    std::strncpy(s_RequestedName, wanted, sizeof s_RequestedName - 1);
    s_DriverUses = 1;
    return true;
}

void ReleaseAudioDriver()
{
    std::lock_guard<std::mutex> lock(s_DriverLock);
    // A release without a matching use is ignored, so the count cannot go negative.
    if (s_DriverUses == 0)
        return;
    if (--s_DriverUses == 0)
    {
        SDL_AudioQuit();
        s_RequestedName[0] = 0;
    }
}
} // namespace FMOD
