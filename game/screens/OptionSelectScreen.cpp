/*
 * Turns button presses into one chosen option and sends the set-up on from there. The ten button
 * handlers go through Select, which works out the option from the button and the repeat count,
 * tests its lock, and then either writes it to StoreIntA or shows how it is unlocked. Confirm
 * takes no option: it relies on Select having stored one and having hidden the confirm object for
 * a locked one. OnEnable uses the same path for the first button and may run before Start, so
 * Select copes with having no current highlight or portrait.
 */
#include "game/screens/OptionSelectScreen.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/flow/SoundPlayer.h"
#include "game/screens/SetupTexts.h"
#include "game/services/PlatformServices.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "script_api/math/Color.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>

namespace Morrowcart
{
namespace
{
namespace api = OxlenEngine;

// The portraits' size on each axis. Update multiplies only x by the step direction, so mirroring
// leaves the size alone.
constexpr float kOptionPortraitScale = 3.0f;
// The option the platform's achievement of key 6 unlocks.
constexpr int32_t kAchievementOption = 11;
// The portrait numbers below are button numbers, so they must agree with the pairs the
// SelectOption handlers pass to Select: option 13 sits on button 8 and therefore on portrait 8.
constexpr int32_t kAchievementKey = 6;
// The locked portraits: (option, portrait) while the option is locked; option 16's is portrait 9.
constexpr int32_t kLockablePortraits[][2] = {{8, 4}, {9, 5}, {10, 6}, {11, 7}, {13, 8}};
constexpr int32_t kLastLockableOption = 16;
constexpr int32_t kLastPortrait = 9;
constexpr float kDepartureFadeSeconds = 0.8f;

// Bounds-checked read of the highlight or portrait array: an index outside 0 to length - 1 raises
// the index error. The element itself may come back null, so callers test it or wrap it in
// Required before use.
template <typename Element> Element* OptionScreenElement(ScriptingArrayOf<Element*>* array, int32_t index)
{
    if (index < 0 || static_cast<uint64_t>(index) >= Required(array)->length)
        RaiseIndexOutOfRange();
    return (*array)[static_cast<uint64_t>(index)];
}

// The store's unlock flag of the option: the null-reference error without the flags, the index error past
// their end.
bool IsOptionUnlocked(int32_t option)
{
    ScriptingArrayOf<bool>* flags = Required(GameStateStore::FlagSetA);
    if (option < 0 || static_cast<uint64_t>(option) >= flags->length)
        RaiseIndexOutOfRange();
    return (*flags)[static_cast<uint64_t>(option)];
}

// The same text Select compares with the playing animation's name; that is how a portrait showing
// the locked look is recognised and left playing.
ScriptingString* LockedAnimationName()
{
    return NewString(SetupTexts::kLockedAnimName);
}

// Select asks for a hint only when IsLocked holds, so options up to 7 do not get here and the
// default case serves option 16. A variant shares the hint of its button's first option, and the
// hint for 11 and 12 has the platform's label text set between its two halves.
std::string OptionLockHint(int32_t option)
{
    switch (option)
    {
    case 8:
        return std::string(SetupTexts::kHintOption8);
    case 9:
        return std::string(SetupTexts::kHintOption9);
    case 10:
        return std::string(SetupTexts::kHintOption10);
    case 11:
    case 12:
        return std::string(SetupTexts::kHintOption11Opening) + Utf8(PlatformServices::GetLabelText()) +
               std::string(SetupTexts::kHintOption11Closing);
    case 13:
    case 14:
    case 15:
        return std::string(SetupTexts::kHintOptions13To15);
    default:
        return std::string(SetupTexts::kHintOption16);
    }
}

// The portrait's animation for the option: 1 for the first variants, 2 for the second, 0 for the others.
int32_t PortraitAnimation(int32_t option)
{
    // A portrait belongs to a button, so its animations are numbered within that button's options,
    // while the preview sprite's are numbered by option: option 12 plays preview animation 12 but
    // animation 1 of portrait 7.
    switch (option)
    {
    case 1:
    case 3:
    case 5:
    case 7:
    case 12:
    case 14:
        return 1;
    case 15:
        return 2;
    default:
        return 0;
    }
}
} // namespace

bool OptionSelectScreen::IsLocked(int32_t option)
{
    // The order matters: options 0 to 7 are settled before the flags are read, so they need no
    // flag array. For higher options the flags are read even when the scene opens every option, so
    // the array must exist and reach the option.
    return option > 7 && !IsOptionUnlocked(option) && !SceneController::AllOptionsOpen;
}

void OptionSelectScreen::Start()
{
    for (uint64_t i = 0; i < Required(highlights)->length; ++i)
        Required((*highlights)[i])->SetColor(api::Color::get_clear());
    currentHighlight = OptionScreenElement(highlights, 0);
    currentPortrait = OptionScreenElement(portraits, 0);
    // The length is tested first because IsOptionUnlocked raises the index error past the end:
    // with 11 flags or fewer there is no entry 11, and Start leaves quietly instead.
    if (Required(GameStateStore::FlagSetA)->length <= static_cast<uint64_t>(kAchievementOption) ||
        IsOptionUnlocked(kAchievementOption))
        return;
    // Without the life-cycle object its getter logs and there is no achievement to ask about.
    AppLifecycle* lifecycle = AppLifecycle::get_Instance();
    if (lifecycle == nullptr ||
        !PlatformServices::IsAchievementUnlocked(lifecycle->GetAchievementRecord(kAchievementKey)))
        return;
    LogLine(SetupTexts::kOptionUnlockedLog);
    GameStateStore::FindListedEntryAt(kAchievementOption);
}

void OptionSelectScreen::OnEnable()
{
    // On a later enable the first button may still be the highlighted one, and Select then counts
    // this call as a repeat press. Clearing the count afterwards makes the player's next press of
    // that button the first repeat.
    Select(0, 0);
    repeatCount = 0;
    if (SceneController::AllOptionsOpen)
        return;
    for (const auto& [option, portrait] : kLockablePortraits)
        if (IsLocked(option))
            Required(OptionScreenElement(portraits, portrait))->PlayAnimName(LockedAnimationName());
    if (IsLocked(kLastLockableOption))
        Required(OptionScreenElement(portraits, kLastPortrait))->PlayAnimName(LockedAnimationName());
}

void OptionSelectScreen::Update()
{
    if (currentPortrait == nullptr || !currentPortrait->get_IsAnimating())
        return;
    // A step direction of -1 gives an x scale of -3, which flips the portrait; 1 gives the normal
    // 3.
    const auto direction = static_cast<float>(Required(currentPortrait->GetCurAnim())->get_StepDirection());
    currentPortrait->get_transform()->set_localScale(
        {kOptionPortraitScale * direction, kOptionPortraitScale, kOptionPortraitScale});
}

// The option passed in is the button's first one and may be replaced by a variant below.
// Everything after the repeat count, including the lock test and the description, works with the
// replaced value.
void OptionSelectScreen::Select(int32_t button, int32_t option)
{
    SpriteUI::SpriteRoot* highlight = OptionScreenElement(highlights, button);
    if (currentHighlight == highlight)
    {
        // Both the old and the new count are used. Button 8 goes 13, then 14 on the first repeat
        // (old count 0), 15 on the second (new count 2), and back to 13 on the third, which clears
        // the count. Button 0 still shows option 0 on the first repeat, steps to 1 on the second
        // and returns to 0 on the third. Options 8, 9, 10 and 16 have no variant, so repeats only
        // move the count.
        const int32_t oldCount = repeatCount++;
        if (option == 13 && oldCount == 0)
            option = 14;
        else if ((option == 0 || option == 2 || option == 4 || option == 6 || option == 11) &&
                 repeatCount == 2)
            option += 1;
        else if (option == 13 && repeatCount == 2)
            option = 15;
        else if (repeatCount >= 3)
            repeatCount = 0;
    }
    else
        repeatCount = 0;

    if (currentPortrait != nullptr)
    {
        SpriteUI::UVAnimation* playing = currentPortrait->GetCurAnim();
        if (playing != nullptr && Utf8(playing->name) != SetupTexts::kLockedAnimName)
            currentPortrait->StopAnim();
        // Update scales only the current portrait, so one left while mirrored would stay flipped
        // without this reset.
        currentPortrait->get_transform()->set_localScale(
            {kOptionPortraitScale, kOptionPortraitScale, kOptionPortraitScale});
    }
    currentPortrait = OptionScreenElement(portraits, button);

    // A variant is tested on its own flag: 13 can be open while 14 is still locked. In the locked
    // case StoreIntA is not written and keeps the last unlocked option.
    if (IsLocked(option))
    {
        Required(confirmObject)->SetActive(false);
        Required(previewSprite)->PlayAnimName(LockedAnimationName());
        Required(lockedNotice)->SetActive(true);
        Required(lockedText)->set_Text(NewString(OptionLockHint(option)));
    }
    else
    {
        GameStateStore::set_StoreIntA(option);
        Required(confirmObject)->SetActive(true);
        Required(previewSprite)->PlayAnimIndex(option);
        Required(lockedNotice)->SetActive(false);
        Required(currentPortrait)->PlayAnimIndex(PortraitAnimation(option));
    }

    // Before the first start there may be no highlight yet: nothing to clear then.
    if (currentHighlight != nullptr)
        currentHighlight->SetColor(api::Color::get_clear());
    // Set after the old highlight is cleared: on a repeat press both are the same sprite, and
    // clearing it last would leave the button unlit.
    currentHighlight = highlight;
    Required(currentHighlight)->SetColor(api::Color::get_white());
    Required(descriptionText)->set_Text(GameStateStore::GetOptionText(option));
}

void OptionSelectScreen::Confirm()
{
    // RunMode is tested first, so it wins when StoreFlagA is set as well. ScriptedStep is written
    // before the panel is shown, so code that runs as the panel opens already finds the new value.
    if (GameStateStore::RunMode)
    {
        GameStateStore::ScriptedStep = 100;
        Required(switcher)->ShowPanel(endlessPanel);
    }
    else if (GameStateStore::StoreFlagA)
        Required(switcher)->ShowPanel(endPanel);
    else
        DepartPanel::Depart();
}

void DepartPanel::StartEndlessSetup()
{
    GameStateStore::ScriptedStep = 100;
    Required(switcher)->ShowPanel(endlessPanel);
}

// Uses no member, which lets OptionSelectScreen::Confirm call it without having a DepartPanel at
// hand.
void DepartPanel::Depart()
{
    // Without a sound player its getter logs and nothing fades.
    if (SoundPlayer* sounds = SoundPlayer::get_Instance())
        sounds->StartFade(0, kDepartureFadeSeconds);
    GameStateStore::EndRun(ValueRecord::MakeKind9(0, 0, 0, 0, NewString(SetupTexts::kDepartureText), 0.0f,
                                                  0.0f, 0.0f, 0.0f, 0.0f, 1.0f),
                           0);
}

void RegisterOptionSelectScreen(script_runtime::ImageBuilder& image)
{
    // The SelectOption handlers are numbered by button, not by option: SelectOption7 calls
    // Select(7, 11). A field or method added to the struct has to be listed here too before the
    // image has it.
    image.Class<OptionSelectScreen, OxlenEngine::MonoBehaviour>("", "OptionSelectScreen")
        .Field<&OptionSelectScreen::highlights>("highlights")
        .Field<&OptionSelectScreen::currentHighlight>("currentHighlight")
        .Field<&OptionSelectScreen::portraits>("portraits")
        .Field<&OptionSelectScreen::currentPortrait>("currentPortrait")
        .Field<&OptionSelectScreen::confirmObject>("confirmObject")
        .Field<&OptionSelectScreen::previewSprite>("previewSprite")
        .Field<&OptionSelectScreen::descriptionText>("descriptionText")
        .Field<&OptionSelectScreen::lockedText>("lockedText")
        .Field<&OptionSelectScreen::lockedNotice>("lockedNotice")
        .Field<&OptionSelectScreen::repeatCount>("repeatCount")
        .Field<&OptionSelectScreen::switcher>("switcher")
        .Field<&OptionSelectScreen::endPanel>("endPanel")
        .Field<&OptionSelectScreen::endlessPanel>("endlessPanel")
        .Method<&OptionSelectScreen::Start>("Start")
        .Method<&OptionSelectScreen::OnEnable>("OnEnable")
        .Method<&OptionSelectScreen::Update>("Update")
        .Method<&OptionSelectScreen::Select>("Select")
        .Method<&OptionSelectScreen::SelectOption0>("SelectOption0")
        .Method<&OptionSelectScreen::SelectOption1>("SelectOption1")
        .Method<&OptionSelectScreen::SelectOption2>("SelectOption2")
        .Method<&OptionSelectScreen::SelectOption3>("SelectOption3")
        .Method<&OptionSelectScreen::SelectOption4>("SelectOption4")
        .Method<&OptionSelectScreen::SelectOption5>("SelectOption5")
        .Method<&OptionSelectScreen::SelectOption6>("SelectOption6")
        .Method<&OptionSelectScreen::SelectOption7>("SelectOption7")
        .Method<&OptionSelectScreen::SelectOption8>("SelectOption8")
        .Method<&OptionSelectScreen::SelectOption9>("SelectOption9")
        .Method<&OptionSelectScreen::Confirm>("Confirm");
    image.Class<DepartPanel, OxlenEngine::MonoBehaviour>("", "DepartPanel")
        .Field<&DepartPanel::switcher>("switcher")
        .Field<&DepartPanel::endlessPanel>("endlessPanel")
        .Method<&DepartPanel::StartEndlessSetup>("StartEndlessSetup")
        .Method<&DepartPanel::Depart>("Depart");
}
} // namespace Morrowcart
