/*
 * Answers how wide or high a rect wants to be by asking the layout elements on its game object and
 * keeping the answer with the highest priority. The single-property queries end in the
 * GetLayoutProperty overload with a source, which walks the components through a pooled list.
 * GetSizes applies the same rules through PropertyAnswer, but gathers three properties of one axis
 * in one walk. Nothing is cached here, so a query reflects what the elements answer at that
 * moment. The selection rules stand in both walks and have to change together.
 */
#include "ui_package/layout/LayoutUtility.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "script_api/transforms/RectTransformHandle.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/core/ListPool.h"
#include "ui_package/layout/LayoutRebuilder.h"

#include <algorithm>
#include <limits>

namespace UIPackage
{
namespace api = OxlenEngine;

float LayoutUtility::GetMinSize(api::RectTransform* rect, int32_t axis)
{
    return axis == 0 ? GetMinWidth(rect) : GetMinHeight(rect);
}

float LayoutUtility::GetPreferredSize(api::RectTransform* rect, int32_t axis)
{
    return axis == 0 ? GetPreferredWidth(rect) : GetPreferredHeight(rect);
}

float LayoutUtility::GetFlexibleSize(api::RectTransform* rect, int32_t axis)
{
    return axis == 0 ? GetFlexibleWidth(rect) : GetFlexibleHeight(rect);
}

float LayoutUtility::GetMinWidth(api::RectTransform* rect)
{
    return GetLayoutProperty(rect, &ILayoutElement::Calls::minWidth, 0.0f);
}

float LayoutUtility::GetPreferredWidth(api::RectTransform* rect)
{
    // Two separate walks, so the minimum and the preferred width may come from different elements:
    // a minimum of 40 from one and a preferred width of 25 from another give 40.
    return std::max(GetLayoutProperty(rect, &ILayoutElement::Calls::minWidth, 0.0f),
                    GetLayoutProperty(rect, &ILayoutElement::Calls::preferredWidth, 0.0f));
}

float LayoutUtility::GetFlexibleWidth(api::RectTransform* rect)
{
    return GetLayoutProperty(rect, &ILayoutElement::Calls::flexibleWidth, 0.0f);
}

float LayoutUtility::GetMinHeight(api::RectTransform* rect)
{
    return GetLayoutProperty(rect, &ILayoutElement::Calls::minHeight, 0.0f);
}

float LayoutUtility::GetPreferredHeight(api::RectTransform* rect)
{
    return std::max(GetLayoutProperty(rect, &ILayoutElement::Calls::minHeight, 0.0f),
                    GetLayoutProperty(rect, &ILayoutElement::Calls::preferredHeight, 0.0f));
}

float LayoutUtility::GetFlexibleHeight(api::RectTransform* rect)
{
    return GetLayoutProperty(rect, &ILayoutElement::Calls::flexibleHeight, 0.0f);
}

float LayoutUtility::GetLayoutProperty(api::RectTransform* rect, LayoutProperty property, float defaultValue)
{
    ILayoutElement* source = nullptr;
    return GetLayoutProperty(rect, property, defaultValue, source);
}

float LayoutUtility::GetLayoutProperty(api::RectTransform* rect, LayoutProperty property, float defaultValue,
                                       ILayoutElement*& source)
{
    source = nullptr;
    // This path returns 0 rather than defaultValue, and leaves before a list is taken from the
    // pool, so there is nothing to release.
    if (IsEngineNull(rect))
        return 0.0f;
    float value = defaultValue;
    // The lowest possible start lets an element of any higher priority replace the default, even
    // with a smaller value.
    int32_t bestPriority = std::numeric_limits<int32_t>::min();
    ScriptingList<api::Component*>* components = ListPool<api::Component*>::Get();
    GetComponentsImplementing(rect, script_runtime::ClassOf<ILayoutElement>(), components);
    for (int32_t i = 0; i < components->GetCount(); ++i)
    {
        api::Component* component = (*components)[i];
        if (IsDisabledBehaviour(component))
            continue;
        const ILayoutElement::Calls& calls = CallsOf<ILayoutElement>(component);
        // Priority is read first, so an element below the best one so far is not asked for the
        // property at all.
        const int32_t priority = calls.layoutPriority(component);
        if (priority < bestPriority)
            continue;
        const float propertyValue = (calls.*property)(component);
        // A negative answer means no opinion. It is dropped before bestPriority changes, so an
        // element of priority 1 answering -1 still lets one of priority 0 answering 50 decide.
        if (propertyValue < 0.0f)
            continue;
        if (priority > bestPriority)
        {
            // Higher priority wins whatever the size: after 80 at priority 0, an answer of 30 at
            // priority 1 makes the value 30.
            value = propertyValue;
            bestPriority = priority;
            source = script_runtime::ObjectAs<ILayoutElement>(component);
        }
        else if (propertyValue > value)
        {
            // The comparison is strict, so on equal priority and equal value the element found
            // first stays the source.
            value = propertyValue;
            source = script_runtime::ObjectAs<ILayoutElement>(component);
        }
    }
    ListPool<api::Component*>::Release(components);
    return value;
}

namespace
{
// One property's running answer under GetLayoutProperty's rules.
struct PropertyAnswer
{
    float value = 0.0f;
    int32_t bestPriority = std::numeric_limits<int32_t>::min();

    // Takes one element's answer. A refused answer leaves both fields as they were, so offers can
    // come in any order and end in the same value.
    void Offer(float propertyValue, int32_t priority)
    {
        if (priority < bestPriority || propertyValue < 0.0f)
            return;
        if (priority > bestPriority)
        {
            value = propertyValue;
            bestPriority = priority;
        }
        else if (propertyValue > value)
            value = propertyValue;
    }
};
} // namespace

LayoutUtility::AxisSizes LayoutUtility::GetSizes(api::RectTransform* rect, int32_t axis)
{
    if (IsEngineNull(rect))
        return {0.0f, 0.0f, 0.0f};
    PropertyAnswer min;
    PropertyAnswer preferred;
    PropertyAnswer flexible;
    // The search itself leaves out disabled behaviours here, so the loop needs no test of its own,
    // and the destructor returns any pooled list.
    const ComponentsImplementing components(rect, script_runtime::ClassOf<ILayoutElement>(), true);
    for (int32_t i = 0; i < components.GetCount(); ++i)
    {
        api::Component* component = components[i];
        const ILayoutElement::Calls& calls = CallsOf<ILayoutElement>(component);
        const int32_t priority = calls.layoutPriority(component);
        // Each property keeps its own best priority: an element that answers -1 for the minimum
        // can still decide the preferred or flexible size.
        min.Offer((axis == 0 ? calls.minWidth : calls.minHeight)(component), priority);
        preferred.Offer((axis == 0 ? calls.preferredWidth : calls.preferredHeight)(component), priority);
        flexible.Offer((axis == 0 ? calls.flexibleWidth : calls.flexibleHeight)(component), priority);
    }
    // The minimum is applied only after the walk, once both winners are known; inside the loop a
    // later element could still change either.
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

void RegisterLayoutUtility(script_runtime::ImageBuilder& image)
{
    // GetLayoutProperty takes the property as a C++ member of the element's call table, so only the size
    // queries are methods.
    image
        .Class<LayoutUtility, ScriptingObject>(kUINamespace, "LayoutUtility",
                                               kTypeAttributePublic | kTypeAttributeAbstract |
                                                   kTypeAttributeSealed)
        .Method<&LayoutUtility::GetMinSize>("GetMinSize")
        .Method<&LayoutUtility::GetPreferredSize>("GetPreferredSize")
        .Method<&LayoutUtility::GetFlexibleSize>("GetFlexibleSize")
        .Method<&LayoutUtility::GetMinWidth>("GetMinWidth")
        .Method<&LayoutUtility::GetPreferredWidth>("GetPreferredWidth")
        .Method<&LayoutUtility::GetFlexibleWidth>("GetFlexibleWidth")
        .Method<&LayoutUtility::GetMinHeight>("GetMinHeight")
        .Method<&LayoutUtility::GetPreferredHeight>("GetPreferredHeight")
        .Method<&LayoutUtility::GetFlexibleHeight>("GetFlexibleHeight");
}
} // namespace UIPackage
