#include "Classes/ShellPlayerFocus.h"

#include "Runtime/player/loop/PauseAndFocus.h"

void PlayerSetFocus(bool focus)
{
    SendApplicationFocus(focus);
}
