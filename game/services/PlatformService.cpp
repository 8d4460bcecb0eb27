/*
 * Registers IPlatformService from the shared operations list, treating forwarded and wrapped
 * entries alike as abstract methods.
 */
#include "game/services/PlatformService.h"

namespace Morrowcart
{
void RegisterPlatformServiceInterface(script_runtime::ImageBuilder& image)
{
    image.Interface<IPlatformService>("", "IPlatformService")
        OXLEN_PLATFORM_SERVICE_OPERATIONS(OXLEN_INTERFACE_ABSTRACT_METHOD, OXLEN_INTERFACE_ABSTRACT_METHOD);
}
} // namespace Morrowcart
