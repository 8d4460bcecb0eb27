#include "ui_package/layout/LayoutInterfaces.h"

#include "ui_package/UIPackageImage.h"

namespace UIPackage
{
void RegisterLayoutInterfaces(script_runtime::ImageBuilder& image)
{
    image.Interface<ILayoutElement>(kUINamespace, "ILayoutElement")
        OXLEN_LAYOUT_ELEMENT_CALLS(OXLEN_INTERFACE_ABSTRACT_METHOD);
    ScriptingClass* controller = image
                                     .Interface<ILayoutController>(kUINamespace, "ILayoutController")
                                         OXLEN_LAYOUT_CONTROLLER_CALLS(OXLEN_INTERFACE_ABSTRACT_METHOD)
                                     .Get();
    image.Interface<ILayoutGroup>(kUINamespace, "ILayoutGroup").Implements(controller);
    image.Interface<ILayoutSelfController>(kUINamespace, "ILayoutSelfController").Implements(controller);
    image.Interface<ILayoutIgnorer>(kUINamespace, "ILayoutIgnorer")
        OXLEN_LAYOUT_IGNORER_CALLS(OXLEN_INTERFACE_ABSTRACT_METHOD);
}
} // namespace UIPackage
