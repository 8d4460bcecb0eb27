/*
 * Groups small screen components that work independently of one another: a diagnostic label,
 * immediate-mode GUI scaling and centring, a button that switches panels, and two minor panel
 * helpers. The label and the button prepare themselves in Start, and Update or Activate then works
 * from those fields. The GUI helpers keep no state; they read the scene's scale and the screen
 * size on each call, and BeginCentered must be matched by EndCentered in the same GUI pass. The
 * Forget methods only clear references and leave the objects themselves alone.
 */
#include "game/screens/ScreenHelpers.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/SceneController.h"
#include "game/screens/ScreenHelperTexts.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/ScriptValues.h"
#include "script_api/cameras/Camera.h"
#include "script_api/gui/GUILayout.h"
#include "script_api/gui/GUIUtility.h"
#include "script_api/math/Rect.h"
#include "script_api/screen/Screen.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/panels/UIPanel.h"
#include "sprite_ui/panels/UIPanelManager.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr float kDesignHeight = 768.0f;
constexpr float kDesignWidth = 1280.0f;

// Goes through ValueText because std::to_string would print 1280 as 1280.000000.
std::string FloatText(float value)
{
    return ValueText(StoredValue{value});
}

void ScaleAround(float scale, api::Vector2 pivot)
{
    api::GUIUtility::ScaleAroundPivot(api::Vector2{scale, scale}, pivot);
}
} // namespace

void ScreenInfoLabel::Start()
{
    label = GetComponent<SpriteUI::SpriteText>();
    // The height becomes a float before the division, so no fraction is lost: 1080 pixels give
    // 1.40625 times 1280, which is 1800. It is computed once, so a later change of resolution
    // doesn't reach it.
    designWidth = static_cast<float>(api::Screen::get_height()) / kDesignHeight * kDesignWidth;
    designHeight = kDesignHeight;
}

void ScreenInfoLabel::Update()
{
    // Covers an object without a text component as well as the time after Forget. It comes before
    // the camera lookup, so such a label needs no main object.
    if (!api::Object::op_Implicit(label))
        return;
    const int32_t width = api::Screen::get_width();
    const int32_t height = api::Screen::get_height();
    auto* camera = Required(Required(SceneController::get_MainObject())->GetComponent<api::Camera>());
    // This is the world point of the top-right corner. Doubling it below gives the whole visible
    // extent for a camera centred on the world origin: a corner at (640, 384) reads as 1280 x 768.
    const api::Vector3 world =
        camera->ScreenToWorldPoint(api::Vector3{static_cast<float>(width), static_cast<float>(height), 0.0f});
    const api::Resolution current = api::Screen::get_currentResolution();
    const std::string separator(ScreenHelperTexts::kScreenInfoSeparator);
    label->set_Text(NewString(
        std::string(ScreenHelperTexts::kScreenInfoTextA) + FloatText(designWidth) + separator +
        FloatText(designHeight) + std::string(ScreenHelperTexts::kScreenInfoTextB) + std::to_string(width) +
        separator + std::to_string(height) + std::string(ScreenHelperTexts::kScreenInfoTextC) +
        std::to_string(current.get_width()) + separator + std::to_string(current.get_height()) +
        std::string(ScreenHelperTexts::kScreenInfoTextD) + FloatText(world.x * 2.0f) + separator +
        FloatText(world.y * 2.0f)));
}

void ScreenInfoLabel::ShowTarget()
{
    // The target is required, so this must not be called after Forget has cleared it.
    Required(infoTarget)->get_gameObject()->SetActiveRecursively(true);
}

void ScreenInfoLabel::Forget()
{
    // Clearing the label also stops Update, which returns early without one.
    infoTarget = nullptr;
    label = nullptr;
}

void GuiScaling::ScaleFromScene()
{
    ScaleAtOrigin(SceneController::get_FixedScale());
}

void GuiScaling::ScaleAtOrigin(float scale)
{
    // GUI coordinates start at the top left, so that corner stays put and the content grows to the
    // right and down.
    ScaleAround(scale, api::Vector2{0.0f, 0.0f});
}

void GuiScaling::ScaleAtCentre(float scale)
{
    ScaleAround(scale, api::Vector2{static_cast<float>(api::Screen::get_width() / 2),
                                    static_cast<float>(api::Screen::get_height() / 2)});
}

// The size is in scaled units but the position centres it on the unscaled screen, which fits a GUI
// scaled around the screen's centre; the scaling itself is left to the caller. With a 1280 x 768
// screen, scale 2 and margin 20, the area is 600 x 344 at (340, 212). Scaled around the centre it
// covers 1200 x 688 pixels, leaving 40 on each side.
void GuiCentering::BeginCentered(float margin)
{
    const float scale = SceneController::get_FixedScale();
    const float screenWidth = static_cast<float>(api::Screen::get_width());
    const float screenHeight = static_cast<float>(api::Screen::get_height());
    const float width = screenWidth / scale - 2.0f * margin;
    const float height = screenHeight / scale - 2.0f * margin;
    api::GUILayout::BeginArea(
        api::Rect{(screenWidth - width) * 0.5f, (screenHeight - height) * 0.5f, width, height});
    // Each flexible space stretches along the group it sits in, so the first pushes from the left
    // and the second from the top. EndCentered adds the opposite two, and equal pushes from both
    // sides centre the content.
    api::GUILayout::BeginHorizontal(nullptr);
    api::GUILayout::FlexibleSpace();
    api::GUILayout::BeginVertical(nullptr);
    api::GUILayout::FlexibleSpace();
}

void GuiCentering::EndCentered()
{
    // Closes in reverse order of opening. Each space must be added before its own group ends, or
    // it would land in the wrong group and push along the wrong axis.
    api::GUILayout::FlexibleSpace();
    api::GUILayout::EndVertical();
    api::GUILayout::FlexibleSpace();
    api::GUILayout::EndHorizontal();
    api::GUILayout::EndArea();
}

void PanelSwitchButton::Construct()
{
    // A button left at this default needs a parent that carries a UIPanel, because Activate then
    // calls DismissParent.
    closeParent = true;
}

void PanelSwitchButton::Start()
{
    auto* button = GetComponent<SpriteUI::UIButton>();
    if (!api::Object::op_Implicit(button))
        return;
    // Target and method are filled in separately, so a scene that names only another target gets
    // Activate called on that target.
    if (api::Object::op_Equality(button->invokeTarget, nullptr))
        button->invokeTarget = this;
    if (button->invokeMethod == nullptr || button->invokeMethod->length == 0)
        button->invokeMethod = NewString(ScreenHelperTexts::kActivateMethodName);
}

// The steps run in a fixed order, and later ones win: a panel that is both shown and listed for
// dismissal ends dismissed, and an object in both object lists ends inactive. The shown panel and
// the three arrays are optional, but each entry of an array is required.
void PanelSwitchButton::Activate()
{
    if (closeParent)
        DismissParent();
    if (api::Object::op_Implicit(showPanel))
        showPanel->BringIn();
    if (dismissPanels != nullptr)
        for (uint64_t i = 0; i < dismissPanels->length; ++i)
            Required((*dismissPanels)[i])->Dismiss();
    if (activateObjects != nullptr)
        for (uint64_t i = 0; i < activateObjects->length; ++i)
            Required((*activateObjects)[i])->SetActive(true);
    if (deactivateObjects != nullptr)
        for (uint64_t i = 0; i < deactivateObjects->length; ++i)
            Required((*deactivateObjects)[i])->SetActive(false);
}

void PanelSwitchButton::DismissParent()
{
    // Looks at the direct parent only; a panel further up the hierarchy is not searched for.
    api::Transform* parent = Required(get_transform()->get_parent());
    Required(parent->GetComponent<SpriteUI::UIPanel>())->Dismiss();
}

void PanelSwitchButton::Forget()
{
    // closeParent is kept, so Activate can still run afterwards and then does no more than dismiss
    // the parent.
    showPanel = nullptr;
    dismissPanels = nullptr;
    activateObjects = nullptr;
    deactivateObjects = nullptr;
}

void PanelManagerReopen::Reopen()
{
    auto* manager = Required(GetComponent<SpriteUI::UIPanelManager>());
    // The manager must already have a current panel; there is no fallback to a first one.
    Required(manager->currentPanel)->BringIn();
}

void PanelLinks::Forget()
{
    linkA = nullptr;
    linkB = nullptr;
    linkC = nullptr;
    linkD = nullptr;
    linkE = nullptr;
}

void RegisterScreenHelpers(script_runtime::ImageBuilder& image)
{
    image.Class<ScreenInfoLabel, api::MonoBehaviour>("", "ScreenInfoLabel")
        .Field<&ScreenInfoLabel::infoTarget>("infoTarget")
        .Field<&ScreenInfoLabel::label>("label")
        .Field<&ScreenInfoLabel::designWidth>("designWidth")
        .Field<&ScreenInfoLabel::designHeight>("designHeight")
        .Method<&ScreenInfoLabel::Start>("Start")
        .Method<&ScreenInfoLabel::Update>("Update")
        .Method<&ScreenInfoLabel::ShowTarget>("ShowTarget")
        .Method<&ScreenInfoLabel::Forget>("Forget");
    image.Class<GuiScaling, ScriptingObject>("", "GuiScaling")
        .Method<&GuiScaling::ScaleFromScene>("ScaleFromScene")
        .Method<&GuiScaling::ScaleAtOrigin>("ScaleAtOrigin")
        .Method<&GuiScaling::ScaleAtCentre>("ScaleAtCentre");
    image.Class<GuiCentering, ScriptingObject>("", "GuiCentering")
        .Method<&GuiCentering::BeginCentered>("BeginCentered")
        .Method<&GuiCentering::EndCentered>("EndCentered");
    // The only class here registered with a constructor, since closeParent must start out true.
    image.Class<PanelSwitchButton, api::MonoBehaviour>("", "PanelSwitchButton")
        .Field<&PanelSwitchButton::showPanel>("showPanel")
        .Field<&PanelSwitchButton::closeParent>("closeParent")
        .Field<&PanelSwitchButton::dismissPanels>("dismissPanels")
        .Field<&PanelSwitchButton::activateObjects>("activateObjects")
        .Field<&PanelSwitchButton::deactivateObjects>("deactivateObjects")
        .Constructor<&PanelSwitchButton::Construct>()
        .Method<&PanelSwitchButton::Start>("Start")
        .Method<&PanelSwitchButton::Activate>("Activate")
        .Method<&PanelSwitchButton::DismissParent>("DismissParent")
        .Method<&PanelSwitchButton::Forget>("Forget");
    image.Class<PanelManagerReopen, api::MonoBehaviour>("", "PanelManagerReopen")
        .Method<&PanelManagerReopen::Reopen>("Reopen");
    image.Class<PanelLinks, api::MonoBehaviour>("", "PanelLinks")
        .Field<&PanelLinks::linkA>("linkA")
        .Field<&PanelLinks::linkB>("linkB")
        .Field<&PanelLinks::linkC>("linkC")
        .Field<&PanelLinks::linkD>("linkD")
        .Field<&PanelLinks::linkE>("linkE")
        .Method<&PanelLinks::Forget>("Forget");
}
} // namespace Morrowcart
