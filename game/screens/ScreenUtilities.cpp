/*
 * Collects independent helpers for menus and diagnostics: a box fitted to its label, info pages
 * opened by buttons, keyboard focus handling, a billboard and a screen overlay. Most look up their
 * components in Start and use them in Update or in a handler, so Start has to run first. The info
 * pages depend on one naming scheme: Start gives each button a numbered method name, and the
 * registration at the end publishes handlers under the same prefix. Screen measurements go through
 * the main object's camera.
 */
#include "game/screens/ScreenUtilities.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/input/MenuNavigator.h"
#include "game/screens/MenuPanelParts.h"
#include "game/screens/ScreenUtilityTexts.h"
#include "game/state/ScriptValues.h"
#include "script_api/cameras/Camera.h"
#include "script_api/math/Quaternion.h"
#include "script_api/math/Vector2.h"
#include "script_api/random/Random.h"
#include "script_api/screen/Screen.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UIScrollList.h"
#include "sprite_ui/controls/UITextField.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// With nine draws a frame the histogram's counts add up to 900 after 100 frames.
constexpr int32_t kDrawsPerFrame = 9;

// The position is read and written back whole so that x and z survive, and it is the world
// position, not the one relative to the parent.
void SetWorldY(api::Transform* transform, float y)
{
    const api::Vector3 position = transform->get_position();
    transform->set_position(api::Vector3{position.x, y, position.z});
}

// The world point of the screen's top-right corner through the main camera.
api::Vector3 Corner()
{
    auto* camera = Required(Required(SceneController::get_MainObject())->GetComponent<api::Camera>());
    return camera->ScreenToWorldPoint(api::Vector3{static_cast<float>(api::Screen::get_width()),
                                                   static_cast<float>(api::Screen::get_height()), 0.0f});
}

std::string CornerLine(api::Vector3 corner)
{
    return std::string(ScreenUtilityTexts::kCornerText) + Utf8(corner.ToString()) + "\n";
}

// Twice the corner is the full visible size when the camera is centred on the world origin: a
// corner at (640, 384) gives (1280, 768).
std::string ExtentLine(api::Vector3 corner)
{
    return std::string(ScreenUtilityTexts::kExtentText) +
           Utf8(api::Vector2{corner.x * 2.0f, corner.y * 2.0f}.ToString()) + "\n";
}
} // namespace

void LabelBoxFitter::Construct()
{
    // The margin is the total for both sides of an axis, not for each side: text 200 wide gives a
    // box 230 wide.
    margin = 30.0f;
    capSpace = 90.0f;
}

void LabelBoxFitter::Start()
{
    control = GetComponent<SpriteUI::SpriteControlBase>();
    label = Required(control)->textChild;
}

void LabelBoxFitter::Update()
{
    // The fit happens once, so later text changes don't resize the box. Clearing done would fit it
    // again, but would also add the parent to the list a second time.
    if (done)
        return;
    SpriteUI::SpriteText* text = Required(label);
    const api::Vector3 topLeft = text->get_TopLeft();
    const api::Vector3 bottomRight = text->get_BottomRight();
    const float textWidth = bottomRight.x - topLeft.x;
    // World y grows upwards, so the height is top minus bottom.
    const float textHeight = topLeft.y - bottomRight.y;
    SpriteUI::SpriteControlBase* box = Required(control);
    // Both caps are needed for this layout, which ignores the two fixed flags; with a single cap
    // the plain fit below applies.
    if (api::Object::op_Implicit(capA) && api::Object::op_Implicit(capB))
    {
        // Makes room for a strip of capSpace under the text. With the default values, text of 200
        // x 40 gives a box of 230 x 160.
        box->SetSize(margin + textWidth, margin + capSpace + textHeight);
        api::Transform* labelTransform = text->get_transform();
        // Raising the label by half the strip keeps it centred in the part above the strip, 45
        // units up with the default.
        SetWorldY(labelTransform, labelTransform->get_position().y + capSpace * 0.5f);
        // The middle of the strip along the bottom edge, read after SetSize because it needs the
        // new height. For a box centred at y 0 and 160 high this is -80 + 45 = -35.
        const float capY = box->get_transform()->get_position().y - box->height * 0.5f + capSpace * 0.5f;
        SetWorldY(capA->get_transform(), capY);
        SetWorldY(capB->get_transform(), capY);
    }
    else
    {
        if (!fixedWidth)
            box->SetSize(margin + textWidth, box->height);
        // Reads the width again after the call above, so a width fitted there is kept while the
        // height changes.
        if (!fixedHeight)
            box->SetSize(box->width, margin + textHeight);
    }
    done = true;
    // The list receives the parent's object, not this one, and only after the box has its final
    // size.
    if (api::Object::op_Implicit(list))
        list->AddItemObject(Required(get_transform()->get_parent())->get_gameObject());
}

void LabelBoxFitter::Forget()
{
    // Update requires the label until the fit is done, so this must not run before the first
    // Update.
    control = nullptr;
    label = nullptr;
    capA = nullptr;
    capB = nullptr;
    list = nullptr;
}

void InfoPages::Start()
{
    for (uint64_t i = 0; i < Required(buttons)->length; ++i)
    {
        SpriteUI::UIButton* button = Required((*buttons)[i]);
        button->invokeTarget = this;
        // The number must match a handler registered below, so there may be at most kHandlerCount
        // buttons.
        button->invokeMethod =
            NewString(std::string(ScreenUtilityTexts::kInfoHandlerPrefix) + std::to_string(i));
    }
    // The entries keep the order of the text table, and their position is the index Show receives.
    entries = script_runtime::New<ScriptingList<InfoEntry*>>();
    for (const auto& [title, text] : ScreenUtilityTexts::kInfoEntries)
    {
        auto* entry = script_runtime::New<InfoEntry>();
        entry->title = NewString(title);
        entry->text = NewString(text);
        entries->Add(entry);
    }
}

void InfoPages::Show(int32_t index)
{
    // Has to be read before ShowPanel, after which the panel would no longer count as closed.
    const bool opening = !Required(panel)->get_activeInHierarchy();
    Required(switcher)->ShowPanel(panel);
    // The pages lie over whatever the title shows (the new-run options too): the keys stay on them until
    // they close. A page turned while they show keeps the focus where it is.
    if (opening)
        MenuNavigator::HoldFocusIn(panel);
    // An index past the last entry still opens the panel, but leaves the body text as it was.
    if (index < Required(entries)->GetCount())
        Required(bodyText)->set_Text((*entries)[index]->text);
}

void FocusOnStart::Start()
{
    SpriteUI::UITextField* field = Required(GetComponent<SpriteUI::UITextField>());
    // The manager instance must exist by the time this Start runs.
    Required(SpriteUI::UIManager::get_Instance())->set_FocusObject(field->AsUIObject());
}

void FocusLift::Start()
{
    // Both places are fixed here, so Start must see the object at its resting position. The lift
    // changes only y: an extent of 768 puts it at 384.
    homePosition = get_transform()->get_position();
    liftedPosition =
        api::Vector3{homePosition.x, SceneController::get_ScreenExtent().y * 0.5f, homePosition.z};
}

void FocusLift::Update()
{
    // Focus on any control lifts the object, not just on one of its own. The position is written
    // every frame, so movement from elsewhere doesn't last.
    const bool focused = Required(SpriteUI::UIManager::get_Instance())->get_FocusObject() != nullptr;
    get_transform()->set_position(focused ? liftedPosition : homePosition);
}

void FacingBillboard::Update()
{
    api::Transform* transform = get_transform();
    // Takes over the target's viewing direction instead of turning towards its position, so the
    // object stays parallel to a camera's view wherever it stands.
    transform->set_rotation(api::Quaternion::LookRotation(Required(target)->get_transform()->get_forward(),
                                                          api::Vector3{0.0f, 1.0f, 0.0f}));
    // The angles are read after the rotation has been set afresh, so the offset is added once per
    // frame and doesn't build up: 10 degrees stay 10.
    const api::Vector3 angles = transform->get_eulerAngles();
    transform->set_eulerAngles(
        api::Vector3{angles.x + eulerOffset.x, angles.y + eulerOffset.y, angles.z + eulerOffset.z});
}

void ScreenInfoOverlay::Construct()
{
    // Sizes the histogram in Start and bounds the loops in Update, so it must not be negative or
    // grow after Start.
    bucketCount = 10;
}

void ScreenInfoOverlay::Awake()
{
    api::Vector3 corner = Corner();
    std::string text = CornerLine(corner);
    // The corner is measured again only while the screen is taller than wide; on a landscape
    // screen both extent lines come out the same.
    for (int pass = 0; pass < 2; ++pass)
    {
        if (api::Screen::get_width() < api::Screen::get_height())
            corner = Corner();
        text += ExtentLine(corner);
    }
    baseText = NewString(text);
}

void ScreenInfoOverlay::Start()
{
    label = GetComponent<SpriteUI::SpriteText>();
    histogram = NewArray<int32_t>(static_cast<uint64_t>(bucketCount));
}

void ScreenInfoOverlay::Update()
{
    // The upper bound of the integer range is exclusive, so ten buckets give indices 0 to 9, all
    // inside the array.
    for (int draw = 0; draw < kDrawsPerFrame; ++draw)
        ++(*Required(histogram))[static_cast<uint64_t>(api::Random::RandomRangeInt(0, bucketCount))];
    const api::Vector3 corner = Corner();
    // The text from Awake stays at the top, so the starting measurements can be compared with the
    // current ones below it.
    std::string text = Utf8(baseText) + CornerLine(corner) + ExtentLine(corner);
    for (int32_t i = 0; i < bucketCount; ++i)
        text += std::to_string(i) + std::string(ScreenUtilityTexts::kBucketSeparator) +
                std::to_string((*histogram)[static_cast<uint64_t>(i)]) + "\n";
    Required(label)->set_Text(NewString(text));
}

void ScreenInfoOverlay::Forget()
{
    // Update requires the label, so this belongs after the overlay's last Update.
    label = nullptr;
}

void RegisterScreenUtilities(script_runtime::ImageBuilder& image)
{
    image.Class<LabelBoxFitter, api::MonoBehaviour>("", "LabelBoxFitter")
        .Field<&LabelBoxFitter::control>("control")
        .Field<&LabelBoxFitter::label>("label")
        .Field<&LabelBoxFitter::margin>("margin")
        .Field<&LabelBoxFitter::capSpace>("capSpace")
        .Field<&LabelBoxFitter::fixedHeight>("fixedHeight")
        .Field<&LabelBoxFitter::fixedWidth>("fixedWidth")
        .Field<&LabelBoxFitter::capA>("capA")
        .Field<&LabelBoxFitter::capB>("capB")
        .Field<&LabelBoxFitter::list>("list")
        .Field<&LabelBoxFitter::done>("done")
        .Constructor<&LabelBoxFitter::Construct>()
        .Method<&LabelBoxFitter::Start>("Start")
        .Method<&LabelBoxFitter::Update>("Update")
        .Method<&LabelBoxFitter::Forget>("Forget");
    image.Class<InfoEntry, ScriptingObject>("", "InfoEntry")
        .Field<&InfoEntry::title>("title")
        .Field<&InfoEntry::text>("text");
    // Kept in a variable because the numbered handlers are added to the same class after the
    // chain.
    auto pages = image.Class<InfoPages, api::MonoBehaviour>("", "InfoPages");
    pages.Field<&InfoPages::switcher>("switcher")
        .Field<&InfoPages::panel>("panel")
        .Field<&InfoPages::bodyText>("bodyText")
        .Field<&InfoPages::buttons>("buttons")
        .Field<&InfoPages::entries>("entries")
        .Method<&InfoPages::Start>("Start")
        .Method<&InfoPages::Show>("Show");
    // Covers the numbers 0 to kHandlerCount - 1 and shares its prefix constant with
    // InfoPages::Start, so the button names and the registered names change together.
    RegisterSelectHandlers<InfoPages>(pages, ScreenUtilityTexts::kInfoHandlerPrefix,
                                      std::make_integer_sequence<int32_t, InfoPages::kHandlerCount>());
    image.Class<FocusOnStart, api::MonoBehaviour>("", "FocusOnStart").Method<&FocusOnStart::Start>("Start");
    image.Class<FocusLift, api::MonoBehaviour>("", "FocusLift")
        .Field<&FocusLift::homePosition>("homePosition")
        .Field<&FocusLift::liftedPosition>("liftedPosition")
        .Method<&FocusLift::Start>("Start")
        .Method<&FocusLift::Update>("Update");
    image.Class<FacingBillboard, api::MonoBehaviour>("", "FacingBillboard")
        .Field<&FacingBillboard::target>("target")
        .Field<&FacingBillboard::eulerOffset>("eulerOffset")
        .Method<&FacingBillboard::Update>("Update");
    image.Class<ScreenInfoOverlay, api::MonoBehaviour>("", "ScreenInfoOverlay")
        .Field<&ScreenInfoOverlay::label>("label")
        .Field<&ScreenInfoOverlay::histogram>("histogram")
        .Field<&ScreenInfoOverlay::bucketCount>("bucketCount")
        .Field<&ScreenInfoOverlay::baseText>("baseText")
        .Constructor<&ScreenInfoOverlay::Construct>()
        .Method<&ScreenInfoOverlay::Awake>("Awake")
        .Method<&ScreenInfoOverlay::Start>("Start")
        .Method<&ScreenInfoOverlay::Update>("Update")
        .Method<&ScreenInfoOverlay::Forget>("Forget");
}
} // namespace Morrowcart
