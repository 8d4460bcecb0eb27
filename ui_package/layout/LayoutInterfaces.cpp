#include "ui_package/layout/LayoutInterfaces.h"

#include "ui_package/UIPackageImage.h"

namespace UIPackage
{
void RegisterLayoutInterfaces(script_runtime::ImageBuilder& image)
{
    image.Interface<ILayoutElement>(kUINamespace, "ILayoutElement")
        .AbstractMethod<void()>("CalculateLayoutInputHorizontal")
        .AbstractMethod<void()>("CalculateLayoutInputVertical")
        .AbstractMethod<float()>("get_minWidth")
        .AbstractMethod<float()>("get_preferredWidth")
        .AbstractMethod<float()>("get_flexibleWidth")
        .AbstractMethod<float()>("get_minHeight")
        .AbstractMethod<float()>("get_preferredHeight")
        .AbstractMethod<float()>("get_flexibleHeight")
        .AbstractMethod<int32_t()>("get_layoutPriority");
    ScriptingClass* controller = image.Interface<ILayoutController>(kUINamespace, "ILayoutController")
                                     .AbstractMethod<void()>("SetLayoutHorizontal")
                                     .AbstractMethod<void()>("SetLayoutVertical")
                                     .Get();
    image.Interface<ILayoutGroup>(kUINamespace, "ILayoutGroup").Implements(controller);
    image.Interface<ILayoutSelfController>(kUINamespace, "ILayoutSelfController").Implements(controller);
    image.Interface<ILayoutIgnorer>(kUINamespace, "ILayoutIgnorer")
        .AbstractMethod<bool()>("get_ignoreLayout");
}
} // namespace UIPackage
