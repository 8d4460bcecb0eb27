#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "ui_package/layout/LayoutInterfaces.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct RectTransform;
}

namespace UIPackage
{
// The minimum, preferred and flexible sizes of a rect: the answer of the highest-priority layout element of
// its game object (disabled behaviours and negative answers skipped; equal priorities take the larger).
struct LayoutUtility : ScriptingObject
{
    // Axis 0 is the width, 1 the height.
    static float GetMinSize(OxlenEngine::RectTransform* rect, int32_t axis);
    static float GetPreferredSize(OxlenEngine::RectTransform* rect, int32_t axis);
    static float GetFlexibleSize(OxlenEngine::RectTransform* rect, int32_t axis);
    static float GetMinWidth(OxlenEngine::RectTransform* rect);
    // Never below the minimum width.
    static float GetPreferredWidth(OxlenEngine::RectTransform* rect);
    static float GetFlexibleWidth(OxlenEngine::RectTransform* rect);
    static float GetMinHeight(OxlenEngine::RectTransform* rect);
    // Never below the minimum height.
    static float GetPreferredHeight(OxlenEngine::RectTransform* rect);
    static float GetFlexibleHeight(OxlenEngine::RectTransform* rect);

    // The property's answer, the default value when no element answers; 0 for a null rect. The form with
    // the source also names the element that answered (null when none did).
    static float GetLayoutProperty(OxlenEngine::RectTransform* rect, LayoutProperty property,
                                   float defaultValue);
    static float GetLayoutProperty(OxlenEngine::RectTransform* rect, LayoutProperty property,
                                   float defaultValue, ILayoutElement*& source);

    // The minimum, preferred (never below the minimum) and flexible size of the rect on the axis, each as its
    // own query answers it, from one walk over the rect's components: a layout group asks all three of each
    // child.
    struct AxisSizes
    {
        float min;
        float preferred;
        float flexible;
    };
    static AxisSizes GetSizes(OxlenEngine::RectTransform* rect, int32_t axis);
};

void RegisterLayoutUtility(script_runtime::ImageBuilder& image);
} // namespace UIPackage
