/*
 * Forwards the engine's start and stop to the module's registration.
 */
#include "Runtime/imgui/startup/IMGUIStartup.h"

#include "Runtime/imgui/IMGUIModule.h"

void StartIMGUI()
{
    RegisterIMGUIModule();
}

void StopIMGUI()
{
    UnregisterIMGUIModule();
}
