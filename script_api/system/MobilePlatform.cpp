/*
 * Answers whether the application runs on a mobile platform by testing the number behind
 * get_platform, and adds that getter to the already registered Application class.
 */
#include "script_api/system/MobilePlatform.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/application/Application.h"

namespace OxlenEngine
{
bool Application::get_isMobilePlatform()
{
    const int32_t platform = static_cast<int32_t>(get_platform());
    if (platform >= 18 && platform <= 30)
    {
        switch (platform)
        {
        case 21:
        case 22:
        case 23:
        case 26:
        case 30:
            return true;
        case 18:
        case 19:
        case 20:
            return false;
        // The remaining values of the range, such as 24, leave the switch and fail the last
        // comparison, giving false.
        default:
            break;
        }
    }
    return platform == 8 || platform == 11;
}

void RegisterMobilePlatform(script_runtime::ImageBuilder&)
{
    // Extends the existing class, which is why the image parameter goes unused.
    script_runtime::ClassBuilder<Application>(script_runtime::ClassOf<Application>())
        .Method<&Application::get_isMobilePlatform>("get_isMobilePlatform");
}
} // namespace OxlenEngine
