#include "Player/registration/RegisterModules.h"

#include "Runtime/text/module/TextRenderingModule.h"

void RegisterModules()
{
    RegisterTextRenderingModule();
}
