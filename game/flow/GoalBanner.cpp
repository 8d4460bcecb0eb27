/*
 * Takes one notice from its text to its end. Start records where the banner stands, Show fills the
 * label and arms it, and from then on Update hands the transform, both positions and the three
 * phase timers to StepNoticeFlight. Once that reports the end, the next notice is asked for and
 * this object destroyed.
 */
#include "game/flow/GoalBanner.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/NoticeFlight.h"
#include "game/flow/SoundPlayer.h"
#include "game/screens/AvatarList.h"
#include "game/state/ScriptValues.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/text/SpriteText.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

void GoalBanner::Construct()
{
    // The three phases make 0.5 + 3.0 + 0.5 = 4 seconds, unless the fields are given other values.
    slideIn = 0.5f;
    hold = 3.0f;
    slideOut = 0.5f;
}

void GoalBanner::Start()
{
    api::Object::DontDestroyOnLoad(get_gameObject());
    startPosition = get_transform()->get_position();
    // Without a sound player its getter logs and nothing plays.
    if (SoundPlayer* sounds = SoundPlayer::get_Instance())
        sounds->PlayOneShot(clip);
}

void GoalBanner::Update()
{
    // The armed test stands first, so no phase time is spent while the banner waits for Show.
    if (!armed || !StepNoticeFlight(get_transform(), startPosition, shownPosition, slideIn, hold, slideOut))
        return;
    ShowNextNotice();
    api::Object::DestroyNow(get_gameObject());
}

void GoalBanner::Show(ScriptingString* text)
{
    Required(label)->set_Text(text);
    armed = true;
}

void RegisterGoalBanner(script_runtime::ImageBuilder& image)
{
    image.Class<GoalBanner, api::MonoBehaviour>("", "GoalBanner")
        .Field<&GoalBanner::clip>("clip")
        .Field<&GoalBanner::label>("label")
        .Field<&GoalBanner::startPosition>("startPosition")
        .Field<&GoalBanner::shownPosition>("shownPosition")
        .Field<&GoalBanner::armed>("armed")
        .Field<&GoalBanner::slideIn>("slideIn")
        .Field<&GoalBanner::hold>("hold")
        .Field<&GoalBanner::slideOut>("slideOut")
        .Constructor<&GoalBanner::Construct>()
        .Method<&GoalBanner::Start>("Start")
        .Method<&GoalBanner::Update>("Update")
        .Method<&GoalBanner::Show>("Show")
        .Method<&GoalBanner::ClearClip>("ClearClip");
}
} // namespace Morrowcart
