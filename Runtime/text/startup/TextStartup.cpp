/*
 * Starts and stops text by registering and unregistering its rendering module.
 */
#include "Runtime/text/startup/TextStartup.h"

#include "Runtime/text/module/TextRenderingModule.h"

void StartText()
{
    RegisterTextRenderingModule();
}

void StopText()
{
    UnregisterTextRenderingModule();
}
