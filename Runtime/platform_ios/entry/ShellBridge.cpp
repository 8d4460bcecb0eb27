#include "Runtime/platform_ios/entry/ShellBridge.h"

namespace
{
ShellBridge* Shell()
{
    return ServiceSlot<ShellBridge>::Get();
}
} // namespace

void ShellCallbackGfxInited()
{
    if (ShellBridge* shell = Shell())
        shell->CallbackGfxInited();
}

void ShellCallbackPresent(const OxlenFrameStats* stats)
{
    ShellBridge* shell = Shell();
    if (shell != nullptr && stats != nullptr)
        shell->CallbackPresent(*stats);
}

void ShellCallbackFramerateChange(int32_t rate)
{
    if (ShellBridge* shell = Shell())
        shell->CallbackFramerateChange(rate);
}

void ShellInitMainDisplayRendering()
{
    if (ShellBridge* shell = Shell())
        shell->InitMainDisplayRendering();
}

int32_t OxlenSelectedRenderingAPI()
{
    ShellBridge* shell = Shell();
    return shell != nullptr ? shell->SelectedRenderingApi() : 0;
}

void StartDisplayFrameRendering()
{
    if (ShellBridge* shell = Shell())
        shell->StartDisplayFrameRendering();
}
