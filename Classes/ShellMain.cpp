#include "Classes/ShellMain.h"

#include "Classes/OxlenAppController.h"
#include "Classes/PlayerEntry.h"
#include "Classes/ShellAssertion.h"
#include "Classes/ShellRendering.h"
#include "Classes/ShellState.h"
#include "Classes/startup/ClassesStartup.h"
#include "Platform/Foundation/SystemLog.h"
#include "Platform/UIKit/UIApplication.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/ParseInteger.h"
#include "Runtime/platform_ios/sensors/GameControllers.h"
#include "Runtime/platform_ios/sensors/MotionSensors.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

namespace
{
std::terminate_handler s_PreviousHandler = nullptr;

// The script runtime's native modules; none are registered.
void* const s_RuntimeModules[1] = {nullptr};

void RegisterRuntimeModules()
{
    SystemLog("-> registered mono modules %p\n", static_cast<const void*>(s_RuntimeModules));
}

void ApplyFrameLimit()
{
    const char* frames = std::getenv("OXLEN_FRAMES");
    if (frames == nullptr)
        return;
    const std::optional<int64_t> limit = ParseInteger<int64_t>(frames);
    if (limit && *limit > 0)
        SetShellFrameLimit(*limit);
    SetShellLastFrameScreenshot(std::getenv("OXLEN_SCREENSHOT"));
}
} // namespace

int ShellLog(int32_t, const char* format, va_list arguments)
{
    SystemLogV(format, arguments);
    return 0;
}

void HandleUncaughtException()
{
    if (const std::exception_ptr exception = std::current_exception())
    {
        try
        {
            std::rethrow_exception(exception);
        }
        catch (const ShellException& shellException)
        {
            std::string stack;
            for (const std::string& symbol : shellException.CallStackSymbols())
                stack += symbol + "\n";
            SystemLog("Uncaught exception: %s: %s\n%s", shellException.Name().c_str(),
                      shellException.Reason().c_str(), stack.c_str());
        }
        catch (const std::exception& other)
        {
            SystemLog("Uncaught exception: %s: %s\n", "std::exception", other.what());
        }
        catch (...)
        {
            SystemLog("Uncaught exception: %s: %s\n", "unknown", "");
        }
    }
    if (s_PreviousHandler != nullptr)
        s_PreviousHandler();
    std::abort();
}

void InstallUncaughtExceptionHandler()
{
    s_PreviousHandler = std::set_terminate(&HandleUncaughtException);
}

void RemoveShellLog()
{
    if (ServiceSlot<ConsoleLogHook>::Get() == &ShellLog)
        ServiceSlot<ConsoleLogHook>::Install(nullptr);
}

void InitAppShell()
{
    InstallUncaughtExceptionHandler();
    SetOSVersionFacts();

    std::fputs("\n", stdout);
    if (std::ftell(stdout) < 0)
        ServiceSlot<ConsoleLogHook>::Install(&ShellLog);

    StartClasses();
    LoadGameControllerFramework();
    RegisterAppControllerClass();
    ApplyFrameLimit();
}

int ShellMain(int argc, char** argv)
{
    InitAppShell();
    PlayerInitRuntime(argc, argv);
    RegisterRuntimeModules();
    RegisterShellFeatures();
    std::signal(SIGPIPE, SIG_IGN);
    return UIApplicationMain(argc, argv, nullptr, "OxlenAppController");
}
