/*
 * Runs the registration functions of the system classes one after another on the same image.
 */
#include "script_api/system/SystemClasses.h"

#include "script_api/system/CullingGroup.h"
#include "script_api/system/Gradient.h"
#include "script_api/system/Layers.h"
#include "script_api/system/MobilePlatform.h"
#include "script_api/system/QualitySettings.h"
#include "script_api/system/SystemInfo.h"
#include "script_api/system/TouchScreenKeyboard.h"
#include "script_api/system/UnhandledExceptionHandler.h"

namespace OxlenEngine
{
void RegisterSystemClasses(script_runtime::ImageBuilder& image)
{
    RegisterSystemInfo(image);
    RegisterUnhandledExceptionHandler(image);
    RegisterQualitySettings(image);
    RegisterLayers(image);
    RegisterTouchScreenKeyboard(image);
    RegisterGradient(image);
    RegisterCullingGroup(image);
    // Adds a method to Application instead of creating a class, so Application must already be
    // registered, as must LayerMask for RegisterLayers above.
    RegisterMobilePlatform(image);
}
} // namespace OxlenEngine
