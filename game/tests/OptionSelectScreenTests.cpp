/*
 * Drives the option selection screen by calling its methods directly and reads the result from the
 * store and the sprites. A press passes a button and that button's first option; the screen turns
 * repeated presses into variants, checks the unlock flags, and then either stores the option or
 * shows a locked notice with a hint. Confirming leads on to one of two panels or to a departure,
 * depending on two flags in the store. The fixture fills in the screen's references while its
 * object is inactive, so a test decides when the enable code runs. Start and Update are called by
 * hand where a test needs them.
 */
#include "game/flow/ProgressTracker.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/flow/SoundPlayer.h"
#include "game/screens/AvatarList.h"
#include "game/screens/OptionSelectScreen.h"
#include "game/screens/SetupTexts.h"
#include "game/services/AchievementRegistry.h"
#include "game/state/LookupTexts.h"
#include "script_api/audio/Audio.h"
#include "script_api/math/Color.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/AvatarListFixture.h"
#include "support/LifecycleFixture.h"
#include "support/LoaderPrefab.h"
#include "support/SetupScreenSprites.h"
#include "support/TestFont.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lifecycle_test
{
namespace
{
using Store = Morrowcart::GameStateStore;

// The still animation must stay first, because a test plays index 0 forwards and backwards to
// check mirroring.
std::vector<std::string> PortraitAnimations()
{
    return {"still", "first variant", "second variant", std::string(Morrowcart::SetupTexts::kLockedAnimName)};
}

// The loop includes 16, so an option's animation has the option's own number as its index, 0 to
// 16, and the locked one follows at 17.
std::vector<std::string> PreviewAnimations()
{
    std::vector<std::string> names;
    for (int option = 0; option <= 16; ++option)
        names.push_back("option " + std::to_string(option));
    names.emplace_back(Morrowcart::SetupTexts::kLockedAnimName);
    return names;
}

// Compares the floats exactly, which works because the highlights are expected to hold the
// unchanged white or clear colour.
bool IsColour(SpriteUI::SpriteRoot* sprite, const api::Color& wanted)
{
    const api::Color& c = sprite->color;
    return c.r == wanted.r && c.g == wanted.g && c.b == wanted.b && c.a == wanted.a;
}

// The option screen on a closed object: ten highlights, ten portraits (still, two variants, locked), the
// preview (one animation per option, then the locked one), its labels in the test font, the confirm object
// and locked notice, a switcher over the end and endless panels. No option above 7 is unlocked.
class OptionSelectScreenTest : public LifecycleTest
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        Awaken();
        lifecycle->achievements = script_runtime::New<Morrowcart::AchievementRegistry>();
        lifecycle->achievements->Construct();
        font = NewTestFontAsset("Font");
        // One flag per option, 0 to 16, so that each option number is a valid index.
        Store::FlagSetA = Morrowcart::NewArray<bool>(17);
        Store::FlagSetB = Morrowcart::NewArray<bool>(6);
        api::GameObject* screenObject = NewObject("Options");
        // Inactive before the component is added, so its enable code does not run until a test
        // activates the object with the references below in place.
        screenObject->SetActive(false);
        screen = screenObject->AddComponent<Morrowcart::OptionSelectScreen>();
        screen->highlights = Morrowcart::NewArray<SpriteUI::SpriteRoot*>(10);
        screen->portraits = Morrowcart::NewArray<SpriteUI::StateSprite*>(10);
        for (uint64_t i = 0; i < 10; ++i)
        {
            (*screen->highlights)[i] = NewNamedAnimationSprite("Highlight", {"frame"});
            (*screen->portraits)[i] = NewNamedAnimationSprite("Portrait", PortraitAnimations());
        }
        screen->previewSprite = NewNamedAnimationSprite("Preview", PreviewAnimations());
        screen->confirmObject = NewObject("Confirm");
        screen->lockedNotice = NewObject("Locked notice");
        screen->descriptionText = NewTestLabel("Description", font);
        screen->lockedText = NewTestLabel("Locked", font);
        endPanel = NewObject("End panel");
        endlessPanel = NewObject("Endless panel");
        screen->switcher = NewComponent<Morrowcart::ScreenSwitcher>("Switcher");
        screen->switcher->entries = Morrowcart::NewArray<Morrowcart::PanelEntry*>(2);
        uint64_t index = 0;
        // The entries hold the same two objects the screen refers to, so a test can compare the
        // switcher's current panel by pointer.
        for (api::GameObject* panel : {endPanel, endlessPanel})
        {
            auto* entry = script_runtime::New<Morrowcart::PanelEntry>();
            entry->panelObject = panel;
            (*screen->switcher->entries)[index++] = entry;
        }
        screen->endPanel = endPanel;
        screen->endlessPanel = endlessPanel;
    }

    // Presses of the button: the option stored after each.
    std::vector<int32_t> Presses(int32_t button, int times)
    {
        // The first option of each of the ten buttons, so the button must be 0 to 9. The numbers
        // skipped are variants: button 8 starts at 13 and also covers 14 and 15.
        static constexpr int32_t kOptions[] = {0, 2, 4, 6, 8, 9, 10, 11, 13, 16};
        std::vector<int32_t> stored;
        for (int i = 0; i < times; ++i)
        {
            // The same first option is passed every time; the step to a variant comes from the
            // count of repeats the screen keeps.
            screen->Select(button, kOptions[button]);
            stored.push_back(Store::StoreIntA);
        }
        return stored;
    }
    SpriteUI::StateSprite* Portrait(uint64_t i) { return (*screen->portraits)[i]; }

    api::TextAsset* font = nullptr;
    Morrowcart::OptionSelectScreen* screen = nullptr;
    api::GameObject* endPanel = nullptr;
    api::GameObject* endlessPanel = nullptr;
};

TEST_F(OptionSelectScreenTest, PressingTheHighlightedButtonAgainStepsThroughTheOptionsVariants)
{
    // Without this the options above 7 would be locked and their presses would store nothing.
    Morrowcart::SceneController::AllOptionsOpen = true;
    // The first press of a button highlights it and stores its first option. With two variants the
    // second press still stores that option and the third moves on: button 1 gives 2, 2, 3, 2.
    // Button 8 has three variants and moves on at once: 13, 14, 15, 13. A button with a single
    // option repeats it.
    struct Case
    {
        int32_t button;
        std::vector<int32_t> stored;
    };
    // Button 0 is highlighted by the enable already, so its first press is a second one.
    const Case cases[] = {{0, {0, 1, 0}},    {8, {13, 14, 15, 13}}, {1, {2, 2, 3, 2}}, {7, {11, 11, 12, 11}},
                          {4, {8, 8, 8, 8}}, {5, {9, 9, 9}},        {6, {10, 10, 10}}, {9, {16, 16, 16, 16}}};
    for (const Case& c : cases)
    {
        // Each case needs a fresh enable, which chooses option 0 and sets the count to 0.
        // Deactivating at the end of the loop is what makes the next activation count as one.
        screen->get_gameObject()->SetActive(true);
        EXPECT_EQ(Store::StoreIntA, 0) << c.button;
        EXPECT_EQ(screen->repeatCount, 0) << c.button;
        EXPECT_EQ(Presses(c.button, static_cast<int>(c.stored.size())), c.stored) << c.button;
        screen->get_gameObject()->SetActive(false);
    }
    // The fourth press of option 13's button: 13 again and the count back at 0.
    EXPECT_EQ(screen->repeatCount, 0);
}

TEST_F(OptionSelectScreenTest, TheChosenOptionIsShownHighlightedWithItsPortraitPreviewAndDescription)
{
    Morrowcart::SceneController::AllOptionsOpen = true;
    (*Store::FlagSetA)[11] = true;
    screen->get_gameObject()->SetActive(true);
    screen->Start();
    // Three presses go through 13, 14 and 15, so the third variant is the one on show.
    Presses(8, 3);
    EXPECT_EQ(Store::StoreIntA, 15);
    EXPECT_TRUE(screen->confirmObject->get_activeSelf());
    EXPECT_FALSE(screen->lockedNotice->get_activeSelf());
    // The preview has an animation for every option, while the portrait knows only its button's
    // variants.
    EXPECT_EQ(CurrentAnimationName(screen->previewSprite), "option 15");
    EXPECT_EQ(CurrentAnimationName(Portrait(8)), "second variant");
    EXPECT_EQ(Text(screen->descriptionText->get_Text()), Text(Store::GetOptionText(15)));
    // The variants of a button share one description, so 15 reads the same as 13.
    EXPECT_EQ(Text(Store::GetOptionText(15)), Text(Store::GetOptionText(13)));
    EXPECT_TRUE(IsColour((*screen->highlights)[8], api::Color::get_white()));
    EXPECT_TRUE(IsColour((*screen->highlights)[0], api::Color::get_clear()));

    // Another button: the old portrait stops at its normal size, the new one plays its variant.
    Portrait(8)->get_transform()->set_localScale({-3.0f, 3.0f, 3.0f});
    // The presses store 6, 6 and 7, so the new portrait ends on its first variant. The old one was
    // left mirrored above to show that losing the highlight resets its scale.
    Presses(3, 3);
    EXPECT_EQ(Store::StoreIntA, 7);
    EXPECT_FALSE(Portrait(8)->get_IsAnimating());
    EXPECT_EQ(Portrait(8)->get_transform()->get_localScale().x, 3.0f);
    EXPECT_EQ(CurrentAnimationName(Portrait(3)), "first variant");
    EXPECT_TRUE(IsColour((*screen->highlights)[8], api::Color::get_clear()));
    EXPECT_TRUE(IsColour((*screen->highlights)[3], api::Color::get_white()));

    // A portrait animating backwards shows mirrored, forwards at its normal size.
    Portrait(3)->PlayAnimReversedIndex(0);
    // The mirroring is worked out in Update from the direction of play, so it has to run after
    // each change of animation.
    screen->Update();
    EXPECT_EQ(Portrait(3)->get_transform()->get_localScale().x, -3.0f);
    Portrait(3)->PlayAnimIndex(0);
    screen->Update();
    EXPECT_EQ(Portrait(3)->get_transform()->get_localScale().x, 3.0f);
}

TEST_F(OptionSelectScreenTest, ALockedOptionShowsHowItIsUnlockedAndCannotBeChosen)
{
    // Neither the flags nor the switch that opens every option is set here, so the enable finds
    // all options above 7 locked.
    screen->get_gameObject()->SetActive(true);
    // The enable shows the locked look on the portraits of locked options.
    for (uint64_t portrait = 4; portrait < 10; ++portrait)
        EXPECT_EQ(CurrentAnimationName(Portrait(portrait)), Morrowcart::SetupTexts::kLockedAnimName)
            << portrait;
    // Button 3 covers options 6 and 7, the last ones that need no unlocking.
    EXPECT_NE(CurrentAnimationName(Portrait(3)), Morrowcart::SetupTexts::kLockedAnimName);

    // Unlike the other hints, this one has a word between two fixed parts, so the expected text is
    // put together the same way.
    const std::string platformHint = std::string(Morrowcart::SetupTexts::kHintOption11Opening) + "label" +
                                     std::string(Morrowcart::SetupTexts::kHintOption11Closing);
    struct Case
    {
        int32_t button;
        int presses;
        std::string hint;
    };
    // Option 12 is 11's variant: the third press.
    const Case cases[] = {{4, 1, std::string(Morrowcart::SetupTexts::kHintOption8)},
                          {7, 1, platformHint},
                          {7, 3, platformHint},
                          {8, 2, std::string(Morrowcart::SetupTexts::kHintOptions13To15)},
                          {9, 1, std::string(Morrowcart::SetupTexts::kHintOption16)}};
    for (const Case& c : cases)
    {
        // Moves the highlight to button 0, so the presses that follow start from a first press.
        // Button 7 comes twice in a row and would otherwise go on counting from the case before.
        screen->Select(0, 0);
        // A known value before the presses shows that a locked option leaves the stored choice
        // alone.
        Store::StoreIntA = 0;
        Presses(c.button, c.presses);
        EXPECT_EQ(Store::StoreIntA, 0) << c.button << " " << c.presses;
        EXPECT_FALSE(screen->confirmObject->get_activeSelf()) << c.button;
        EXPECT_TRUE(screen->lockedNotice->get_activeSelf()) << c.button;
        EXPECT_EQ(CurrentAnimationName(screen->previewSprite), Morrowcart::SetupTexts::kLockedAnimName);
        // Three presses of button 7 reach option 12, which shows the hint of option 11 because the
        // two are unlocked together.
        EXPECT_EQ(Text(screen->lockedText->get_Text()), c.hint) << c.button << " " << c.presses;
    }

    // An unlocked option above 7 can be chosen.
    (*Store::FlagSetA)[9] = true;
    // Button 5 stands for option 9. The flag set just above takes effect without another enable,
    // since the press itself looks at it.
    Presses(5, 1);
    EXPECT_EQ(Store::StoreIntA, 9);
    EXPECT_TRUE(screen->confirmObject->get_activeSelf());
    EXPECT_FALSE(screen->lockedNotice->get_activeSelf());
}

TEST_F(OptionSelectScreenTest, StartUnlocksOption11WhenThePlatformReportsItsAchievementAndTheListHoldsIt)
{
    Morrowcart::AvatarList::InitializeStatics();
    NewComponent<Morrowcart::ProgressTracker>("Tracker");
    // The unlock shows a popup, so a list with popups has to exist before Start reaches that step.
    NewAvatarListWithPopups();
    // A list of 11 flags has no option 11: the check is skipped.
    Store::FlagSetA = Morrowcart::NewArray<bool>(11);
    {
        ReportCapture reports;
        screen->Start();
        reports.ExpectNoReports();
    }
    // The object was never activated in this test, so it is Start itself that highlights the first
    // button and picks its portrait.
    EXPECT_EQ(screen->currentHighlight, (*screen->highlights)[0]);
    EXPECT_EQ(screen->currentPortrait, Portrait(0));

    // With 17 flags index 11 exists, and the same call now goes through with the unlock.
    Store::FlagSetA = Morrowcart::NewArray<bool>(17);
    {
        ReportCapture reports;
        reports.Ignore("has no font texture", "the unlock's popup labels have no font texture");
        reports.Ignore("which is not a Oxlen engine type", "the game's test image has no mesh classes");
        screen->Start();
        reports.ExpectTexts(testing::Contains(std::string(Morrowcart::SetupTexts::kOptionUnlockedLog)));
    }
    EXPECT_TRUE((*Store::FlagSetA)[11]);
    // The variant is unlocked along with its first option, though only option 11 has the
    // achievement.
    EXPECT_TRUE((*Store::FlagSetA)[12]);
}

TEST_F(OptionSelectScreenTest, ConfirmGoesOnToTheEndlessOrEndPanelOrDepartsWithTheDepartureRecord)
{
    // The last confirm below loads a level, which needs the loader prefab in place.
    InstallLoaderPrefab();
    Store::RunMode = true;
    screen->Confirm();
    // The endless path is the one that moves the step to 100; the step is set to 1 below to show
    // that the end path leaves it alone.
    EXPECT_EQ(Store::ScriptedStep, 100);
    EXPECT_EQ(screen->switcher->currentPanel, endlessPanel);

    Store::RunMode = false;
    Store::ScriptedStep = 1;
    Store::StoreFlagA = true;
    screen->Confirm();
    EXPECT_EQ(Store::ScriptedStep, 1);
    EXPECT_EQ(screen->switcher->currentPanel, endPanel);

    // With both flags off neither panel is chosen, and the confirm departs instead.
    Store::StoreFlagA = false;
    auto* sounds = NewComponent<Morrowcart::SoundPlayer>("Sounds");
    sounds->musicSource = NewComponent<api::AudioSource>("Music");
    sounds->musicSource->set_volume(1.0f);
    {
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, "the save and the load log their steps");
        screen->Confirm();
    }
    // The music fades out.
    EXPECT_TRUE(sounds->fading);
    Morrowcart::ValueRecord* record = Store::OutcomeRecord;
    // Stops the test here if no record was made, since the lines below read through the pointer.
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Kind, 9);
    EXPECT_EQ(Text(record->Text), Morrowcart::SetupTexts::kDepartureText);
    EXPECT_EQ(record->Variant, Store::GetEntryVariant());
    // The whole numbers and the other floats are expected to stay at zero; FloatE alone carries a
    // value, 1.
    EXPECT_EQ(record->IntA + record->IntB + record->IntC, 0);
    EXPECT_EQ(record->FloatA + record->FloatB + record->FloatC + record->FloatD + record->FloatF, 0.0f);
    EXPECT_EQ(record->FloatE, 1.0f);
    // The level name is set by the time the confirm returns, with no frame run in between.
    EXPECT_EQ(Text(Morrowcart::SceneController::CurrentLevelName), Morrowcart::LookupTexts::kLevelL3);
}
} // namespace
} // namespace lifecycle_test
