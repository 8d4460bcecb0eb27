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
struct ILayoutElement : script_runtime::ScriptInterface
{
    struct Calls
    {
        void (*CalculateLayoutInputHorizontal)(ScriptingObject* self);
        void (*CalculateLayoutInputVertical)(ScriptingObject* self);
        float (*minWidth)(ScriptingObject* self);
        float (*preferredWidth)(ScriptingObject* self);
        float (*flexibleWidth)(ScriptingObject* self);
        float (*minHeight)(ScriptingObject* self);
        float (*preferredHeight)(ScriptingObject* self);
        float (*flexibleHeight)(ScriptingObject* self);
        int32_t (*layoutPriority)(ScriptingObject* self);
    };

    template <typename T>
    static constexpr Calls kCallsOf = {
        [](ScriptingObject* self) { static_cast<T*>(self)->CalculateLayoutInputHorizontal(); },
        [](ScriptingObject* self) { static_cast<T*>(self)->CalculateLayoutInputVertical(); },
        [](ScriptingObject* self) { return static_cast<T*>(self)->get_minWidth(); },
        [](ScriptingObject* self) { return static_cast<T*>(self)->get_preferredWidth(); },
        [](ScriptingObject* self) { return static_cast<T*>(self)->get_flexibleWidth(); },
        [](ScriptingObject* self) { return static_cast<T*>(self)->get_minHeight(); },
        [](ScriptingObject* self) { return static_cast<T*>(self)->get_preferredHeight(); },
        [](ScriptingObject* self) { return static_cast<T*>(self)->get_flexibleHeight(); },
        [](ScriptingObject* self) { return static_cast<T*>(self)->get_layoutPriority(); },
    };
};

// One size an element reports, as the member of its call table that reads it.
using LayoutProperty = float (*ILayoutElement::Calls::*)(ScriptingObject* self);

// A layout controller: it sets rect transforms, horizontally and then vertically.
struct ILayoutController : script_runtime::ScriptInterface
{
    struct Calls
    {
        void (*SetLayoutHorizontal)(ScriptingObject* self);
        void (*SetLayoutVertical)(ScriptingObject* self);
    };

    template <typename T>
    static constexpr Calls kCallsOf = {
        [](ScriptingObject* self) { static_cast<T*>(self)->SetLayoutHorizontal(); },
        [](ScriptingObject* self) { static_cast<T*>(self)->SetLayoutVertical(); },
    };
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
struct ILayoutIgnorer : script_runtime::ScriptInterface
{
    struct Calls
    {
        bool (*ignoreLayout)(ScriptingObject* self);
    };

    template <typename T>
    static constexpr Calls kCallsOf = {
        [](ScriptingObject* self) { return static_cast<T*>(self)->get_ignoreLayout(); },
    };
};

template <typename T> void ImplementLayoutElement(script_runtime::ClassBuilder<T>& builder)
{
    ImplementInterface<ILayoutElement>(builder, ILayoutElement::kCallsOf<T>);
    builder.template Method<&T::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal")
        .template Method<&T::CalculateLayoutInputVertical>("CalculateLayoutInputVertical")
        .template Method<&T::get_minWidth>("get_minWidth")
        .template Method<&T::get_preferredWidth>("get_preferredWidth")
        .template Method<&T::get_flexibleWidth>("get_flexibleWidth")
        .template Method<&T::get_minHeight>("get_minHeight")
        .template Method<&T::get_preferredHeight>("get_preferredHeight")
        .template Method<&T::get_flexibleHeight>("get_flexibleHeight")
        .template Method<&T::get_layoutPriority>("get_layoutPriority");
}

template <typename T> void ImplementLayoutController(script_runtime::ClassBuilder<T>& builder)
{
    ImplementInterface<ILayoutController>(builder, ILayoutController::kCallsOf<T>);
    builder.template Method<&T::SetLayoutHorizontal>("SetLayoutHorizontal")
        .template Method<&T::SetLayoutVertical>("SetLayoutVertical");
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
    ImplementInterface<ILayoutIgnorer>(builder, ILayoutIgnorer::kCallsOf<T>);
    builder.template Method<&T::get_ignoreLayout>("get_ignoreLayout");
}

// The five interfaces; the group and the self controller extend the controller.
void RegisterLayoutInterfaces(script_runtime::ImageBuilder& image);
} // namespace UIPackage
