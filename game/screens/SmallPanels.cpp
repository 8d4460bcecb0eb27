/*
 * Holds three independent small panels and registers them with the script runtime. The achievement
 * detail copies a prefab below a popup, fills it from an avatar list entry and keeps the copy in
 * shownDetail until the next show or close. The setting picker reads its level from the store once
 * at the start, then writes each choice back and saves at once. The midpoint label computes its
 * height from two values when placed.
 */
#include "game/screens/SmallPanels.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/AppLifecycle.h"
#include "game/screens/AvatarList.h"
#include "game/screens/ShopTexts.h"
#include "game/screens/StopControls.h"
#include "game/services/PlatformServices.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/math/Quaternion.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIRadioButton.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;
using Store = GameStateStore;

namespace
{
// The depth of an achievement's icon in front of its detail.
constexpr float kAchievementIconZ = -301.0f;
} // namespace

// Builds the detail in a fixed order: find the entry, drop the old copy, make and fill the new
// one, add the icon. The entry comes first so that a missing one fails while the former detail
// still stands.
void AchievementDetail::Show()
{
    AvatarList* list = AvatarList::get_Instance();
    AvatarEntry* entry = (*Required(Required(list)->entries))[static_cast<uint64_t>(entryIndex)];
    Required(entry);
    RemoveShownDetail();
    auto* detail = api::CastTo<api::GameObject>(api::Object::Instantiate(Required(detailPrefab)));
    Required(detail)->get_transform()->set_parent(Required(popupObject)->get_transform());
    // Recorded before the labels are filled, so a Close or another Show can still remove the copy
    // if one of the parts required below is missing.
    shownDetail = detail;
    popupObject->SetActive(true);
    AchievementDetailView* view = Required(Required(detail)->GetComponent<AchievementDetailView>());
    Required(view->titleLabel)->set_Text(entry->title);
    Required(view->textLabel)->set_Text(entry->text);
    // An entry with a null or empty extra text leaves the label as the prefab has it, without the
    // lead standing alone.
    if (entry->extraText != nullptr && entry->extraText->length != 0)
        SetLabel(view->extraLabel, std::string(ShopTexts::kAchievementExtraLead) + Utf8(entry->extraText));
    AppLifecycle* lifecycle = AppLifecycle::get_Instance();
    // Without a lifecycle object the platform is not asked and the achievement shows as not
    // achieved.
    const bool achieved = lifecycle != nullptr &&
                          PlatformServices::IsAchievementUnlocked(lifecycle->GetAchievementRecord(entry->id));
    Required(view->achievedMarker)->SetActive(achieved);
    auto* icon = api::CastTo<api::GameObject>(
        api::Object::InstantiatePlaced(Required(iconPrefab), {view->iconX, view->iconY, kAchievementIconZ},
                                       api::Quaternion::get_identity()));
    auto* sprite = Required(Required(icon)->GetComponent<SpriteUI::StateSpriteBase>());
    // The animation is started before its frame is set, so iconFrame picks the picture within
    // animation 0.
    sprite->PlayAnimIndex(0);
    sprite->SetCurFrame(entry->iconFrame);
    // Parented to the view, the icon belongs to the detail copy and needs no reference of its own
    // here.
    icon->get_transform()->set_parent(view->get_transform());
}

// The popup object is hidden and kept for the next Show, which puts a new copy below it.
void AchievementDetail::Close()
{
    Required(popupObject)->SetActive(false);
    RemoveShownDetail();
}

void AchievementDetail::RemoveShownDetail()
{
    // Removed at the frame's end: the tap that closes may come from a control of the copy itself.
    api::Object::DestroyNow(shownDetail);
    // Forgotten at once, so another show or close in the same frame does not ask for the same
    // copy's removal twice.
    shownDetail = nullptr;
}

// Drops the references without destroying the copy; Close is the way to remove it.
void AchievementDetail::ClearReferences()
{
    popupObject = nullptr;
    shownDetail = nullptr;
    detailPrefab = nullptr;
    iconPrefab = nullptr;
}

void SettingTwoPicker::Start()
{
    SpriteUI::UIRadioButton* const buttons[] = {buttonZero, buttonOne, buttonTwo};
    const int32_t level = Store::ConsumptionLevel;
    // The level is the index into the array, so the range test must come before the lookup. Level
    // 1 checks buttonOne, while -1 or 3 touches no button. Only the button picked has to be set.
    if (level >= 0 && level < 3)
        Required(buttons[level])->set_Value(true);
}

// The level is changed before the save, so that the save already holds it; the other two choices
// keep the same order.
void SettingTwoPicker::ChooseZero()
{
    Store::ChooseConsumptionLevel0();
    Store::Save(true, true);
}

void SettingTwoPicker::ChooseOne()
{
    Store::ChooseConsumptionLevel1();
    Store::Save(true, true);
}

void SettingTwoPicker::ChooseTwo()
{
    Store::ChooseConsumptionLevel2();
    Store::Save(true, true);
}

void SettingTwoPicker::ClearReferences()
{
    buttonZero = nullptr;
    buttonOne = nullptr;
    buttonTwo = nullptr;
}

// Changes only the y of the world position: heights of 2 and 5 give 3.5, whichever of the two is
// low. The label joins number and suffix, so the suffix text must bring its own space if one is
// wanted.
void MidpointLabel::Place()
{
    api::Transform* transform = get_transform();
    api::Vector3 position = transform->get_position();
    position.y = (low + high) / 2.0f;
    transform->set_position(position);
    SetLabel(label, std::to_string(number) + std::string(ShopTexts::kMidpointSuffix));
}

// The quoted names are what the runtime knows these members by, and renaming a C++ member does not
// change them. ClearReferences is entered twice, so that OnDestroy runs the same code.
// RemoveShownDetail is left out and is reached through Show and Close.
void RegisterSmallPanels(script_runtime::ImageBuilder& image)
{
    image.Class<AchievementDetailView, api::MonoBehaviour>("", "AchievementDetailView")
        .Field<&AchievementDetailView::titleLabel>("titleLabel")
        .Field<&AchievementDetailView::textLabel>("textLabel")
        .Field<&AchievementDetailView::extraLabel>("extraLabel")
        .Field<&AchievementDetailView::achievedMarker>("achievedMarker")
        .Field<&AchievementDetailView::iconX>("iconX")
        .Field<&AchievementDetailView::iconY>("iconY");
    image.Class<AchievementDetail, api::MonoBehaviour>("", "AchievementDetail")
        .Field<&AchievementDetail::entryIndex>("entryIndex")
        .Field<&AchievementDetail::popupObject>("popupObject")
        .Field<&AchievementDetail::detailPrefab>("detailPrefab")
        .Field<&AchievementDetail::iconPrefab>("iconPrefab")
        .Field<&AchievementDetail::shownDetail>("shownDetail")
        .Method<&AchievementDetail::Show>("Show")
        .Method<&AchievementDetail::Close>("Close")
        .Method<&AchievementDetail::ClearReferences>("ClearReferences")
        .Method<&AchievementDetail::ClearReferences>("OnDestroy");
    image.Class<SettingTwoPicker, api::MonoBehaviour>("", "SettingTwoPicker")
        .Field<&SettingTwoPicker::buttonZero>("buttonZero")
        .Field<&SettingTwoPicker::buttonOne>("buttonOne")
        .Field<&SettingTwoPicker::buttonTwo>("buttonTwo")
        .Method<&SettingTwoPicker::Start>("Start")
        .Method<&SettingTwoPicker::ChooseZero>("ChooseZero")
        .Method<&SettingTwoPicker::ChooseOne>("ChooseOne")
        .Method<&SettingTwoPicker::ChooseTwo>("ChooseTwo")
        .Method<&SettingTwoPicker::ClearReferences>("ClearReferences")
        .Method<&SettingTwoPicker::ClearReferences>("OnDestroy");
    image.Class<MidpointLabel, api::MonoBehaviour>("", "MidpointLabel")
        .Field<&MidpointLabel::label>("label")
        .Field<&MidpointLabel::low>("low")
        .Field<&MidpointLabel::high>("high")
        .Field<&MidpointLabel::number>("number")
        .Method<&MidpointLabel::Place>("Place");
}
} // namespace Morrowcart
