/*
 * Fills a popup with its texts and icon, then moves it a step per frame until its flight is over,
 * when it asks for the next notice and destroys itself. The show methods fill in the content and
 * raise `shown`; until then Update leaves the popup alone. Awake has to run before the first step,
 * because the flight works from the start position recorded there. The three times are handed to
 * the flight step on each frame and hold what is left of it.
 */
#include "game/flow/MessagePopup.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/NoticeFlight.h"
#include "game/flow/PopupTexts.h"
#include "game/flow/SoundPlayer.h"
#include "game/flow/StateTextTable.h"
#include "game/screens/AvatarList.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/math/Quaternion.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/text/SpriteText.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

// Together these make a flight of about four seconds: 0.5 in, 3.0 in place, 0.5 out.
void MessagePopup::Construct()
{
    flyInTime = 0.5f;
    holdTime = 3.0f;
    flyOutTime = 0.5f;
}

void MessagePopup::Awake()
{
    api::Object::DontDestroyOnLoad(get_gameObject());
    // Read before any step of the flight has moved the transform; later the resting place could no
    // longer be told from it.
    startPos = get_transform()->get_position();
    // Without a sound player its getter logs and nothing plays.
    if (SoundPlayer* sounds = SoundPlayer::get_Instance())
        sounds->PlayOneShot(popupSound);
}

void MessagePopup::ShowAvatar(AvatarEntry* entry)
{
    Required(titleText)->set_Text(NewString(PopupTexts::kAvatarTitle));
    // Raised ahead of the null test: Update gets to ShowNextNotice only for a shown popup, so
    // returning first would leave the notices behind this one waiting.
    shown = true;
    if (entry == nullptr)
        return;
    Required(messageText)->set_Text(entry->text);
    const api::Vector3 anchor = Required(iconAnchor)->get_transform()->get_position();
    auto* icon = api::CastTo<api::GameObject>(api::Object::InstantiatePlaced(
        Required(iconPrefab), {anchor.x, anchor.y, anchor.z + 1.0f}, api::Quaternion::get_identity()));
    // The prefab has to carry a StateSpriteBase. Its animation is started before the frame is set,
    // so that the entry's frame is the last one chosen.
    auto* sprite = Required(Required(icon)->GetComponent<SpriteUI::StateSpriteBase>());
    sprite->PlayAnimIndex(0);
    sprite->SetCurFrame(entry->iconFrame);
    // As a child of the popup the icon follows the transform that the flight moves.
    icon->get_transform()->set_parent(get_transform());
}

// One index picks both the text and the icon's frame, so the stage texts and the frames of the
// stage icon must be in the same order: index 3 shows text 3 beside frame 3.
void MessagePopup::ShowStage(int32_t index)
{
    ShowWith(PopupTexts::kStageTitle, StateTextTable::GetStageTextFor(index), stageIcon, index);
}

void MessagePopup::ShowStore(int32_t index)
{
    ShowWith(PopupTexts::kStoreTitle, GameStateStore::GetListedEntryText(index), storeIcon, index);
}

// Unlike the avatar notice, this uses an icon object the popup already refers to: it is activated,
// not cloned, and the other icon is left as it was.
void MessagePopup::ShowWith(std::string_view title, ScriptingString* message, SpriteUI::StateSpriteBase* icon,
                            int32_t frame)
{
    Required(titleText)->set_Text(NewString(title));
    Required(messageText)->set_Text(message);
    Required(icon)->get_gameObject()->SetActive(true);
    icon->PlayAnimIndex(0);
    icon->SetCurFrame(frame);
    icon->get_transform()->set_parent(get_transform());
    shown = true;
}

void MessagePopup::Update()
{
    // The test of `shown` comes first, so a waiting popup uses up none of its times. The step
    // returns true once the flight is over.
    if (!shown || !StepNoticeFlight(get_transform(), startPos, targetPos, flyInTime, holdTime, flyOutTime))
        return;
    // The next notice is requested while this popup still exists; destroying it comes last, as
    // nothing of it is used afterwards.
    ShowNextNotice();
    api::Object::DestroyNow(get_gameObject());
}

void RegisterMessagePopup(script_runtime::ImageBuilder& image)
{
    // Two methods are registered under a second name as well, ShowAvatar as ShowAchievement and
    // ShowStore as ShowMilestone, so a change to either affects callers of both names.
    image.Class<MessagePopup, api::MonoBehaviour>("", "MessagePopup")
        .Field<&MessagePopup::iconPrefab>("iconPrefab")
        .Field<&MessagePopup::stageIcon>("stageIcon")
        .Field<&MessagePopup::storeIcon>("storeIcon")
        .Field<&MessagePopup::titleText>("titleText")
        .Field<&MessagePopup::messageText>("messageText")
        .Field<&MessagePopup::iconAnchor>("iconAnchor")
        .Field<&MessagePopup::popupSound>("popupSound")
        .Field<&MessagePopup::startPos>("startPos")
        .Field<&MessagePopup::targetPos>("targetPos")
        .Field<&MessagePopup::shown>("shown")
        .Field<&MessagePopup::flyInTime>("flyInTime")
        .Field<&MessagePopup::holdTime>("holdTime")
        .Field<&MessagePopup::flyOutTime>("flyOutTime")
        .Constructor<&MessagePopup::Construct>()
        .Method<&MessagePopup::Awake>("Awake")
        .Method<&MessagePopup::ShowAvatar>("ShowAvatar")
        .Method<&MessagePopup::ShowAvatar>("ShowAchievement")
        .Method<&MessagePopup::ShowStage>("ShowStage")
        .Method<&MessagePopup::ShowStore>("ShowStore")
        .Method<&MessagePopup::ShowStore>("ShowMilestone")
        .Method<&MessagePopup::Update>("Update");
}
} // namespace Morrowcart
