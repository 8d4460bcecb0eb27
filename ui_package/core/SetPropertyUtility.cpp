/*
 * Registers the property-setting helper with the script image, exposing its one non-template
 * setter.
 */
#include "ui_package/core/SetPropertyUtility.h"

#include "Platform/script_runtime/Registration.h"
#include "ui_package/UIPackageImage.h"

namespace UIPackage
{
void RegisterSetPropertyUtility(script_runtime::ImageBuilder& image)
{
    // Abstract and sealed together are how .NET metadata marks a static class, one that can be
    // neither instantiated nor derived from.
    image
        .Class<SetPropertyUtility, ScriptingObject>(kUINamespace, "SetPropertyUtility",
                                                    kTypeAttributePublic | kTypeAttributeAbstract |
                                                        kTypeAttributeSealed)
        .Method<&SetPropertyUtility::SetColor>("SetColor");
}
} // namespace UIPackage
