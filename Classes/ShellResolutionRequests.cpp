/*
 * Logs a resolution request and passes it to the screen manager; a request such as 0x720 logs as
 * native, yet 0 and 720 are forwarded unchanged.
 */
#include "Classes/ShellResolutionRequests.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/player/screen/ScreenManager.h"

void PlayerRequestResolution(uint32_t width, uint32_t height)
{
    if (width != 0 && height != 0)
        PrintToConsole("Requesting Resolution: %ux%u\n", width, height);
    else
        PrintToConsole("Requesting Native Resolution\n");
    if (ScreenManager* screen = GetScreenManager())
        screen->RequestResolution(static_cast<int32_t>(width), static_cast<int32_t>(height), 1, -1);
}
