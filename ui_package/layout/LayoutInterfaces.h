#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/ScriptInterface.h"
#include "ui_package/core/InterfaceCalls.h"

#include <cstdint>

namespace UIPackage
{
// A layout element: it calculates its sizes per axis, then reports minimum, preferred and flexible width
// and height (a negative size is no opinion) and its priority among the elements of its game object.
#define OXLEN_LAYOUT_ELEMENT_CALLS(X)                                                                        \
    X(CalculateLayoutInputHorizontal, CalculateLayoutInputHorizontal, void())                                \
    X(CalculateLayoutInputVertical, CalculateLayoutInputVertical, void())                                    \
    X(minWidth, get_minWidth, float())                                                                       \
    X(preferredWidth, get_preferredWidth, float())                                                           \
    X(flexibleWidth, get_flexibleWidth, float())                                                             \
    X(minHeight, get_minHeight, float())                                                                     \
    X(preferredHeight, get_preferredHeight, float())                                                         \
    X(flexibleHeight, get_flexibleHeight, float())                                                           \
    X(layoutPriority, get_layoutPriority, int32_t())

struct ILayoutElement : script_runtime::ScriptInterface
{
    OXLEN_UI_INTERFACE_CALLS(OXLEN_LAYOUT_ELEMENT_CALLS)
};

// One size an element reports, as the member of its call table that reads it.
using LayoutProperty = float (*ILayoutElement::Calls::*)(ScriptingObject* self);

// A layout controller: it sets rect transforms, horizontally and then vertically.
#define OXLEN_LAYOUT_CONTROLLER_CALLS(X)                                                                     \
    X(SetLayoutHorizontal, SetLayoutHorizontal, void())                                                      \
    X(SetLayoutVertical, SetLayoutVertical, void())

struct ILayoutController : script_runtime::ScriptInterface
{
    OXLEN_UI_INTERFACE_CALLS(OXLEN_LAYOUT_CONTROLLER_CALLS)
};

// A controller that lays out its children; only these make a parent part of a larger layout root.
struct ILayoutGroup : script_runtime::ScriptInterface
{
};

// A controller that sets its own rect transform; it runs before the other controllers of its game object.
struct ILayoutSelfController : script_runtime::ScriptInterface
{
};

// A child whose ignorers all say true is left out of its parent group.
#define OXLEN_LAYOUT_IGNORER_CALLS(X) X(ignoreLayout, get_ignoreLayout, bool())

struct ILayoutIgnorer : script_runtime::ScriptInterface
{
    OXLEN_UI_INTERFACE_CALLS(OXLEN_LAYOUT_IGNORER_CALLS)
};

template <typename T> void ImplementLayoutElement(script_runtime::ClassBuilder<T>& builder)
{
    ImplementListedInterface<ILayoutElement>(builder);
}

template <typename T> void ImplementLayoutController(script_runtime::ClassBuilder<T>& builder)
{
    ImplementListedInterface<ILayoutController>(builder);
}

// A layout group is a layout controller.
template <typename T> void ImplementLayoutGroup(script_runtime::ClassBuilder<T>& builder)
{
    ImplementLayoutController(builder);
    builder.Implements(script_runtime::ClassOf<ILayoutGroup>());
}

// A self controller is a layout controller.
template <typename T> void ImplementLayoutSelfController(script_runtime::ClassBuilder<T>& builder)
{
    ImplementLayoutController(builder);
    builder.Implements(script_runtime::ClassOf<ILayoutSelfController>());
}

template <typename T> void ImplementLayoutIgnorer(script_runtime::ClassBuilder<T>& builder)
{
    ImplementListedInterface<ILayoutIgnorer>(builder);
}

// The five interfaces; the group and the self controller extend the controller.
void RegisterLayoutInterfaces(script_runtime::ImageBuilder& image);
} // namespace UIPackage
