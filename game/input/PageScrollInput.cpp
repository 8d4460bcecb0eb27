/*
 * Turns vertical axis events into a new stored position for a scroll page and turns a released
 * Back button into a return to the menu scene. The listener is subscribed while enabled, and
 * events then arrive through OnButton and OnAxis. Only the page's stored position and its changed
 * flag are written here; the content's own transform is just read, as the reference for the
 * limits.
 */
#include "game/input/PageScrollInput.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/SceneController.h"
#include "game/input/ListenerSubscription.h"
#include "game/input/MenuNavigator.h"
#include "game/screens/ScrollPage.h"
#include "game/state/ScriptValues.h"
#include "script_api/math/Mathf.h"
#include "script_api/transforms/TransformHandle.h"

#include <cmath>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr float kLowestPageY = -330.0f;
constexpr float kHighestPageY = 110.0f;
} // namespace

void PageScrollInput::Construct()
{
    step = 1.0f;
    deadZone = 0.05f;
}

void PageScrollInput::OnEnable()
{
    SubscribeIfDriving(this, page);
}

void PageScrollInput::OnDisable()
{
    UnsubscribeListener(this);
}

void PageScrollInput::OnButton(ButtonAction action, ButtonState state, ScriptingString*, int32_t)
{
    // Acting on the release means that holding Back triggers nothing until the button comes up.
    if (action != ButtonAction::Back || state != ButtonState::Released)
        return;
    SceneController::ClearGameOver();
    SceneController::LoadLevelSimple(NewString(SceneTexts::kMenuScene));
}

void PageScrollInput::OnAxis(AxisAction action, ScriptingString*, int32_t, float value)
{
    ScrollPage& scrolled = *Required(page);
    const api::Vector3 content = Required(scrolled.content)->get_transform()->get_localPosition();
    // This setup runs before the dead zone and direction tests, so a horizontal or tiny first
    // event also does it. OnDisable leaves started set, so enabling again does not repeat it.
    if (!started)
    {
        scrolled.storedPosition = content;
        scrolled.changed = false;
        if (MenuNavigator* navigator = MenuNavigator::get_Instance())
            navigator->Click();
        started = true;
    }
    if (!IsVertical(action) || std::fabs(value) <= deadZone)
        return;
    float y = scrolled.storedPosition.y - step * value;
    // The content's present place limits how far the target runs ahead: with content and stored y
    // at 0 and -0.5, step 1 and value 1, y becomes -1.5 and is clamped to -1. The page bounds come
    // last, so they win over the step.
    y = api::Mathf::ClampFloat(y, content.y - step, content.y + step);
    y = api::Mathf::ClampFloat(y, kLowestPageY, kHighestPageY);
    scrolled.storedPosition = {content.x, y, scrolled.storedPosition.z};
    scrolled.changed = true;
}

void RegisterPageScrollInput(script_runtime::ImageBuilder& image)
{
    image.Class<PageScrollInput, api::MonoBehaviour>("", "PageScrollInput")
        .Field<&PageScrollInput::step>("step")
        .Field<&PageScrollInput::deadZone>("deadZone")
        .Field<&PageScrollInput::page>("page")
        .Field<&PageScrollInput::started>("started")
        .Constructor<&PageScrollInput::Construct>()
        .Method<&PageScrollInput::OnEnable>("OnEnable")
        .Method<&PageScrollInput::OnDisable>("OnDisable")
        .Method<&PageScrollInput::OnButton>("OnButton")
        .Method<&PageScrollInput::OnAxis>("OnAxis");
}
} // namespace Morrowcart
