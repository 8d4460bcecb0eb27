#include "ui_package/core/Clipping.h"

#include "Platform/script_runtime/Registration.h"
#include "ui_package/UIPackageImage.h"

namespace UIPackage
{
void RegisterClipping(script_runtime::ImageBuilder& image)
{
    // FindCullAndClipWorldRect is a C++ template over the mask type, so only the intersection is a method.
    image
        .Class<Clipping, ScriptingObject>(
            kUINamespace, "Clipping", kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed)
        .Method<&Clipping::RectIntersect>("RectIntersect");
}
} // namespace UIPackage
