/*
 * Implements the value that raycasters fill in for each hit: a validity test, a reset and a text
 * form for display. Validity depends on both the raycaster and the hit object still being alive,
 * so a stored result can become invalid without being changed. The text is built natively in Text,
 * and ToString wraps it for scripts.
 */
#include "ui_package/event_system/RaycastResult.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/cameras/Camera.h"
#include "script_api/format/NumberFormatting.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/event_system/BaseRaycaster.h"

#include <string>

namespace UIPackage
{
namespace
{
std::string VectorText(const OxlenEngine::Vector3& value)
{
    return script_runtime::StringToUtf8(value.ToString());
}

std::string VectorText(const OxlenEngine::Vector2& value)
{
    return script_runtime::StringToUtf8(value.ToString());
}
} // namespace

bool RaycastResult::get_isValid() const
{
    // Checked on each call and not stored, because either object may be destroyed after the hit
    // was recorded.
    return IsAlive(module) && IsAlive(gameObject);
}

// Resets every field to its default, including both object pointers, so the result is no longer
// valid afterwards.
void RaycastResult::Clear()
{
    *this = RaycastResult{};
}

std::string RaycastResult::Text() const
{
    // Also guards the code below, which calls into the module for its camera and its two
    // priorities. An invalid result gives an empty text, not a null one.
    if (!get_isValid())
        return std::string();
    using OxlenEngine::FormatSingle;
    // One label and value per line, with no line break after the last. Camera and priorities are
    // read from the module now, so they can differ from those at the time of the hit.
    return std::string(Texts::kResultNameLabel) + TextOf(gameObject) + "\n" + Texts::kResultModuleLabel +
           TextOf(module) + "\n" + Texts::kResultCameraLabel + TextOf(module->get_eventCamera()) + "\n" +
           Texts::kResultDistanceLabel + FormatSingle(distance) + "\n" + Texts::kResultIndexLabel +
           FormatSingle(index) + "\n" + Texts::kResultDepthLabel + std::to_string(depth) + "\n" +
           Texts::kResultNormalLabel + VectorText(worldNormal) + "\n" + Texts::kResultPositionLabel +
           VectorText(worldPosition) + "\n" + Texts::kResultScreenPositionLabel + VectorText(screenPosition) +
           "\n" + Texts::kResultSortOrderLabel + std::to_string(module->get_sortOrderPriority()) + "\n" +
           Texts::kResultRenderOrderLabel + std::to_string(module->get_renderOrderPriority()) + "\n" +
           Texts::kResultSortingLayerLabel + std::to_string(sortingLayer) + "\n" +
           Texts::kResultSortingOrderLabel + std::to_string(sortingOrder);
}

ScriptingString* RaycastResult::ToString() const
{
    return script_runtime::NewStringFromUtf8(Text().c_str());
}

void RegisterRaycastResult(script_runtime::ImageBuilder& image)
{
    using R = RaycastResult;
    // Registered as a value type: lists hold the results themselves, and assigning one copies all
    // its fields.
    image.ValueType<R>(kEventSystemsNamespace, "RaycastResult")
        .Field<&R::gameObject>("gameObject")
        .Field<&R::module>("module")
        .Field<&R::distance>("distance")
        .Field<&R::index>("index")
        .Field<&R::depth>("depth")
        .Field<&R::sortingLayer>("sortingLayer")
        .Field<&R::sortingOrder>("sortingOrder")
        .Field<&R::worldPosition>("worldPosition")
        .Field<&R::worldNormal>("worldNormal")
        .Field<&R::screenPosition>("screenPosition")
        .Method<&R::get_isValid>("get_isValid")
        .Method<&R::Clear>("Clear")
        .Method<&R::ToString>("ToString", kMethodAttributePublic | kMethodAttributeVirtual);
}
} // namespace UIPackage
