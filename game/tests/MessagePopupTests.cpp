#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/serialization/scenes/SceneManager.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "game/flow/MessagePopup.h"
#include "game/flow/PopupTexts.h"
#include "game/flow/ProgressTexts.h"
#include "game/flow/SoundPlayer.h"
#include "game/flow/StateTextContent.h"
#include "game/state/StateTexts.h"
#include "script_api/audio/Audio.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/SpriteFrame.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/ServicesFixture.h"
#include "support/TestFont.h"

#include <string>

namespace
{
namespace api = OxlenEngine;

// A popup woken at (0, 10, 0) flying to (0, 0, 0), with its two texts and a stage and a store icon (state
// sprites on inactive objects, one animation of seventeen frames); frames of 1/60 s of scaled time.
class MessagePopupTest : public ServicesTest
{
protected:
    MessagePopupTest() : ServicesTest([](script_runtime::ImageBuilder&) {}) {}

    void SetUp() override
    {
        ServicesTest::SetUp();
        auto* gameObject = script_runtime::New<api::GameObject>();
        gameObject->ConstructWithName(S("Popup"));
        gameObject->get_transform()->set_position({0.0f, 10.0f, 0.0f});
        ReportCapture reports;
        popup = gameObject->AddComponent<Morrowcart::MessagePopup>();
        // Without a sound player the popup's sound is not played.
        reports.IgnoreMode(kReportScriptLog, "the popup logs that no sound player is in the scene");
        popup->targetPos = {0.0f, 0.0f, 0.0f};
        OxlenEngine::TextAsset* font = NewTestFontAsset("Font");
        popup->titleText = NewTestLabel("Title", font);
        popup->messageText = NewTestLabel("Message", font);
        popup->stageIcon = Icon("Stage");
        popup->storeIcon = Icon("Store");
        api::Time::set_timeScale(2.0f / 15.0f);
    }
    void TearDown() override
    {
        api::Time::set_timeScale(1.0f);
        ServicesTest::TearDown();
    }

    static SpriteUI::StateSprite* Icon(const char* name)
    {
        auto* gameObject = script_runtime::New<api::GameObject>();
        gameObject->ConstructWithName(S(name));
        gameObject->SetActive(false);
        auto* sprite = gameObject->AddComponent<SpriteUI::StateSprite>();
        auto* definition = script_runtime::New<SpriteUI::FrameAnimDef>();
        definition->ConstructWithName(S("frames"));
        definition->framesPerSecond = 10.0f;
        definition->frameObjects = SpriteUI::NewKitArray<SpriteUI::SpriteFrameObject*>(17);
        for (size_t i = 0; i < 17; ++i)
        {
            auto* frame = script_runtime::New<SpriteUI::SpriteFrameObject>();
            frame->ConstructDefault();
            (*definition->frameObjects)[i] = frame;
        }
        sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
        (*sprite->states)[0] = definition;
        return sprite;
    }
    float Height() const { return popup->get_transform()->get_position().y; }
    // Frames until the popup is destroyed (at most 400); its height before the last one in lastHeight.
    int FramesUntilGone()
    {
        int frames = 0;
        for (; frames < 400 && api::Object::op_Implicit(popup); ++frames)
        {
            lastHeight = Height();
            RunFrames(1);
        }
        return frames;
    }

    float lastHeight = 0.0f;

    Morrowcart::MessagePopup* popup = nullptr;
};

TEST_F(MessagePopupTest, AStageNoticeShowsItsTextAndFrameAndFliesInHoldsAndFliesBack)
{
    popup->ShowStage(9);
    EXPECT_EQ(Text(popup->titleText->get_Text()), Morrowcart::PopupTexts::kStageTitle);
    EXPECT_EQ(Text(popup->messageText->get_Text()), Morrowcart::StateTextContent::kTexts[6]);
    EXPECT_TRUE(popup->stageIcon->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(popup->storeIcon->get_gameObject()->get_activeSelf());
    ASSERT_NE(popup->stageIcon->GetCurAnim(), nullptr);
    EXPECT_EQ(popup->stageIcon->GetCurAnim()->get_CurrentFrame(), 9);
    EXPECT_EQ(popup->stageIcon->get_transform()->get_parent(), popup->get_transform());

    RunFrames(30);
    EXPECT_NEAR(Height(), 0.0f, 1e-3f);
    // Frozen while the time scale is 0.
    api::Time::set_timeScale(0.0f);
    RunFrames(20);
    EXPECT_NEAR(Height(), 0.0f, 1e-3f);
    api::Time::set_timeScale(2.0f / 15.0f);
    RunFrames(180);
    EXPECT_EQ(Height(), 0.0f);
    // Back at the start about 30 frames later (the timers' float steps may add a frame or two), gone in the
    // next.
    ReportCapture reports;
    const int frames = FramesUntilGone();
    EXPECT_GE(frames, 31);
    EXPECT_LE(frames, 33);
    EXPECT_NEAR(lastHeight, 10.0f, 1e-3f);
    // It hands on to the next notice: without an avatar list, the tracker's next goal, and without a
    // tracker its getter's line.
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, Morrowcart::ProgressTexts::kNoTracker);
}

TEST_F(MessagePopupTest, AStoreNoticeShowsTheListedEntrysTextAndKeepsFlyingThroughASceneLoad)
{
    // Not shown, it stays where it was placed.
    RunFrames(10);
    EXPECT_EQ(Height(), 10.0f);
    popup->ShowStore(13);
    EXPECT_EQ(Text(popup->titleText->get_Text()), Morrowcart::PopupTexts::kStoreTitle);
    EXPECT_EQ(Text(popup->messageText->get_Text()), Morrowcart::StateTexts::kListedEntryTexts[7]);
    EXPECT_TRUE(popup->storeIcon->get_gameObject()->get_activeSelf());
    EXPECT_EQ(popup->storeIcon->GetCurAnim()->get_CurrentFrame(), 13);

    // A scene load during the hold: the objects of the scene go, the popup holds and flies back.
    RunFrames(60);
    QualitySettings* quality = Produce<QualitySettings>();
    quality->Reset();
    SetManagerInSlot(kQualitySettingsSlot, quality);
    GameObject* other = Produce<GameObject>();
    other->Reset();
    GetSceneManager().LoadScene("level0", "sharedassets1.assets", 1, kSceneLoadSingle);
    RunFrames(60);
    EXPECT_EQ(Height(), 0.0f);
    ReportCapture reports;
    reports.Ignore(std::string(Morrowcart::ProgressTexts::kNoTracker), "the hand-off at its end");
    EXPECT_LT(FramesUntilGone(), 400);
    EXPECT_NEAR(lastHeight, 10.0f, 1e-3f);
}
} // namespace

namespace
{
TEST_F(MessagePopupTest, WithASoundPlayerTheSoundPlaysOnceOnTheEffectsSourceAsThePopupWakes)
{
    StartAudio();
    constexpr float kPopupLevel = 0.25f;
    auto* sounds = NewComponent<Morrowcart::SoundPlayer>("Sounds");
    sounds->effectsSource = NewComponent<api::AudioSource>("Effects");
    auto* gameObject = script_runtime::New<api::GameObject>();
    gameObject->ConstructWithName(S("Sounding Popup"));
    gameObject->SetActive(false);
    auto* sounding = gameObject->AddComponent<Morrowcart::MessagePopup>();
    sounding->popupSound = static_cast<api::AudioClip*>(
        GetOrCreateScriptingWrapper(audio->MakeClip("Popup", 1.0f, kPopupLevel)));
    gameObject->SetActive(true);
    auto& effects = *static_cast<::AudioSource*>(sounds->effectsSource->GetCachedPtr());
    EXPECT_EQ(effects.GetOneShotCount(), 1u);
    EXPECT_NEAR(CaptureAudio::Loudest(audio->Pull(1024)), kPopupLevel, 1e-3f);
    RunFrames(3);
    EXPECT_EQ(effects.GetOneShotCount(), 1u) << "once, not every frame";
}
} // namespace
