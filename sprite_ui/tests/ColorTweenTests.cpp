/*
 * Checks the colour, material and audio tweens by starting one, running frames of chosen length
 * and comparing the value on the target with the one worked out by hand. Sprites, texts and
 * materials use real engine meshes and materials, so a text's colour can be read back from its
 * vertices, and audio is measured in the mixed output as well. A tween starts either through a
 * static Do call with its values or from a parameter record handed to an animation taken from the
 * pump. Easing is linear in the Do calls, so half the duration gives half the change.
 */
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/testsupport/sprite_ui/EngineMeshClasses.h"
#include "sprite_ui/sprites/SpriteRoot.h"
#include "sprite_ui/text/SpriteFont.h"
#include "sprite_ui/text/SpriteText.h"
#include "sprite_ui/tweens/ColorTweens.h"
#include "sprite_ui/tweens/KitAnimationParams.h"
#include "sprite_ui/tweens/SoundTweens.h"
#include "support/TweenFixture.h"

#include <optional>

namespace
{
using Color = OxlenEngine::Color;
using SpriteUI::FadeSprite;
using SpriteUI::FadeSpriteAlpha;
using SpriteUI::KitAnimationParams;
using SpriteUI::SpriteRoot;
using SpriteUI::SpriteText;

// Colour and audio tweens on sprites, texts and materials over the engine's meshes and materials, and on real
// audio sources mixed into the capture output.
class ColorTweenTest : public TweenTest
{
protected:
    // The base classes are registered first and the engine mesh classes added to them; leaving out
    // the base call would lose the tween classes the fixture depends on.
    void RegisterFurtherClasses() override
    {
        TweenTest::RegisterFurtherClasses();
        RegisterEngineMeshClasses();
    }
    void SetUp() override
    {
        // The mesh libraries have to exist before the base fixture sets up its world and must
        // outlast it, so they are created first here and released last in TearDown.
        libraries.emplace();
        TweenTest::SetUp();
        cameras.NewCamera("Camera", Vector3f(0.0f, 0.0f, -10.0f));
    }
    void TearDown() override
    {
        TweenTest::TearDown();
        libraries.reset();
    }

    SpriteRoot* NewSprite(Color color)
    {
        auto* sprite = AddBehaviour<SpriteRoot>(NewGameObject("Sprite"), "SpriteRoot");
        // One frame lets the sprite start before the colour is set, so the startup does not
        // interfere with the colour the test asks for.
        RunFrame();
        sprite->SetColor(color);
        return sprite;
    }
    // A started text showing "A" in a one-glyph font, with a filter, a renderer and the font's material.
    SpriteText* NewText()
    {
        // A minimal font description: one page of 64 × 64 and the single character 65, which is
        // "A". Text with other characters would find no glyph in it.
        TextAsset* asset = Produce<TextAsset>();
        asset->SetScript(
            EngineString("info face=\"T\" size=-32\ncommon lineHeight=40 base=30 scaleW=64 "
                         "scaleH=64 pages=1\nchars count=1\nchar id=65 x=0 y=0 width=8 height=12 "
                         "xoffset=0 yoffset=0 xadvance=10\n"),
            false);
        asset->SetName("OneGlyph");
        // Inactive until filter, renderer, material and font are attached, since the text looks
        // for them when it starts. The string is set one frame later, on a text that is already
        // running.
        GameObject* gameObject = NewGameObject("Label", Vector3f(0.0f, 0.0f, 0.0f), false);
        auto* handle = HandleOf<OxlenEngine::GameObject>(gameObject);
        handle->AddComponent<OxlenEngine::MeshFilter>();
        handle->AddComponent<OxlenEngine::MeshRenderer>()->set_sharedMaterial(
            NewEngineMaterial(NewEngineTexture(64, 64)));
        auto* text = AddBehaviour<SpriteText>(gameObject, "SpriteText");
        text->fontAsset = HandleOf<OxlenEngine::TextAsset>(asset);
        gameObject->Activate();
        RunFrame();
        text->set_Text(ScriptingStringNew("A"));
        return text;
    }
    KitAnimationParams* Record(AnimMode mode, float duration)
    {
        KitAnimationParams* record = KitAnimationParams::Make(nullptr);
        record->mode = mode;
        record->duration = duration;
        // Without ping-pong a repeating tween does not run back to its start between cycles, which
        // lets a relative change add up.
        record->pingPong = false;
        return record;
    }
    static void ExpectColor(Color actual, Color expected, float tolerance = 1e-4f)
    {
        EXPECT_NEAR(actual.r, expected.r, tolerance);
        EXPECT_NEAR(actual.g, expected.g, tolerance);
        EXPECT_NEAR(actual.b, expected.b, tolerance);
        EXPECT_NEAR(actual.a, expected.a, tolerance);
    }
    // The first vertex colour of the engine mesh, to the mesh's 8-bit precision.
    static void ExpectFirstVertexColor(OxlenEngine::Object* mesh, Color expected)
    {
        // Vertex colours are stored in steps of 1/255, so a channel can be off by half a step: 0.5
        // becomes 127 or 128, that is 0.498 or 0.502. The tolerance is this half step plus a
        // little for float error.
        std::vector<OxlenEngine::Color32> colors =
            ElementsOf(static_cast<OxlenEngine::Mesh*>(mesh)->get_colors32());
        ASSERT_FALSE(colors.empty());
        const OxlenEngine::Color32 first = colors.front();
        ExpectColor({first.r / 255.0f, first.g / 255.0f, first.b / 255.0f, first.a / 255.0f}, expected,
                    0.5f / 255.0f + 1e-4f);
    }

    // Optional, so that its lifetime follows SetUp and TearDown and not the construction of the
    // test object.
    std::optional<EngineMeshLibraries> libraries;
};

TEST_F(ColorTweenTest, AFadeEasesEveryChannelAndStoppingItsGameObjectDoesNotReachIt)
{
    SpriteRoot* sprite = NewSprite({1.0f, 1.0f, 1.0f, 1.0f});
    FadeSprite::Do(sprite, AnimMode::To, {1.0f, 1.0f, 1.0f, 0.0f}, Linear(), 1.0f, 0.0f, nullptr, nullptr);
    Frame(0.5f);
    ExpectColor(sprite->color, {1.0f, 1.0f, 1.0f, 0.5f});
    // The fade was started on the sprite, and stopping by subject compares with that object.
    // Naming the sprite's game object therefore stops nothing, and the fade runs on to alpha 0.
    KitAnimationPump::StopSubject(sprite->get_gameObject());
    EXPECT_EQ(KitAnimationPump::get_RunningCount(), 1);
    Frame(0.5f);
    ExpectColor(sprite->color, {1.0f, 1.0f, 1.0f, 0.0f});
    EXPECT_EQ(KitAnimationPump::get_RunningCount(), 0);
}

TEST_F(ColorTweenTest, ARepeatingByFadeFromARecordLowersTheAlphaEachCycleBelowZero)
{
    SpriteRoot* sprite = NewSprite({1.0f, 1.0f, 1.0f, 1.0f});
    // The negative duration makes the tween repeat without end in cycles of one second, so the
    // loop below runs one full cycle per frame.
    KitAnimationParams* record = Record(AnimMode::By, -1.0f);
    record->color = {0.0f, 0.0f, 0.0f, -0.25f};
    KitAnimation* fade = KitAnimationPump::GetAnimation(SpriteUI::AnimType::FadeSprite);
    ASSERT_TRUE(fade->Start(sprite->get_gameObject(), record));
    // Each cycle starts from where the last one ended and takes 0.25 off. Alpha is not clamped, so
    // the fifth cycle goes from 0 to -0.25.
    for (float alpha : {0.75f, 0.5f, 0.25f, 0.0f, -0.25f})
    {
        Frame(1.0f);
        EXPECT_NEAR(sprite->color.a, alpha, 1e-4f);
    }
    // Compared exactly: the record's colour change is zero in red, green and blue, so these
    // channels must stay at 1.
    EXPECT_EQ(sprite->color.r + sprite->color.g + sprite->color.b, 3.0f);
}

TEST_F(ColorTweenTest, AnAlphaFadeKeepsTheColourTakenAtItsStartAndWritesItOverEveryChange)
{
    SpriteRoot* sprite = NewSprite({1.0f, 0.0f, 0.0f, 1.0f});
    // The blue in the target colour is ignored; just its alpha of 0 counts.
    FadeSpriteAlpha::Do(sprite, AnimMode::To, {0.0f, 0.0f, 1.0f, 0.0f}, Linear(), 1.0f, 0.0f, nullptr,
                        nullptr);
    Frame(0.25f);
    ExpectColor(sprite->color, {1.0f, 0.0f, 0.0f, 0.75f});
    // The sprite turns green in the middle of the fade, yet the next step writes the red from the
    // start again, with alpha 1 - 0.5 = 0.5. Colour changes made while such a fade runs are lost.
    sprite->SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    Frame(0.25f);
    ExpectColor(sprite->color, {1.0f, 0.0f, 0.0f, 0.5f});
    Frame(0.5f);
    ExpectColor(sprite->color, {1.0f, 0.0f, 0.0f, 0.0f});
}

TEST_F(ColorTweenTest, ATextFadeRebuildsTheTextMeshEveryStep)
{
    SpriteText* text = NewText();
    SpriteUI::FadeText::DoFrom(text, AnimMode::FromTo, {1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f},
                               Linear(), 1.0f, 0.0f, nullptr, nullptr);
    Frame(0.5f);
    ExpectColor(text->color, {0.5f, 0.5f, 1.0f, 1.0f});
    // The colour field alone would not prove that anything visible changed, so the mesh is read
    // too. After 0.75 s red and green have gone from 1 to 0.25.
    ExpectFirstVertexColor(text->mesh, {0.5f, 0.5f, 1.0f, 1.0f});
    Frame(0.25f);
    ExpectFirstVertexColor(text->mesh, {0.25f, 0.25f, 1.0f, 1.0f});
    Frame(0.25f);
    ExpectColor(text->color, {0.0f, 0.0f, 1.0f, 1.0f});

    // This one starts from the blue the first fade left behind and lowers alpha by 0.5, so the
    // vertices keep their blue and end at 1 - 0.5 = 0.5.
    SpriteUI::FadeTextAlpha::Do(text, AnimMode::By, {0.0f, 0.0f, 0.0f, -0.5f}, Linear(), 1.0f, 0.0f, nullptr,
                                nullptr);
    Frame(1.0f);
    ExpectFirstVertexColor(text->mesh, {0.0f, 0.0f, 1.0f, 0.5f});
}

TEST_F(ColorTweenTest, AMaterialFadeNeedsARendererWithAMaterial)
{
    OxlenEngine::GameObject* bare = Subject("Bare");
    OxlenEngine::GameObject* without = Subject("Without");
    without->AddComponent<OxlenEngine::MeshRenderer>();
    OxlenEngine::GameObject* with = Subject("With");
    auto* renderer = with->AddComponent<OxlenEngine::MeshRenderer>();
    OxlenEngine::Material* shared = NewEngineMaterial(nullptr);
    renderer->set_sharedMaterial(shared);
    KitAnimationParams* record = Record(AnimMode::To, 1.0f);
    record->color = {0.0f, 0.0f, 0.0f, 1.0f};
    // Three subjects that cannot be faded: none at all, one without a renderer, and one whose
    // renderer has no material. Start returns false for them and leaves nothing in the pump, and
    // the same record still works afterwards.
    for (OxlenEngine::GameObject* subject : {static_cast<OxlenEngine::GameObject*>(nullptr), bare, without})
        EXPECT_FALSE(
            KitAnimationPump::GetAnimation(SpriteUI::AnimType::FadeMaterial)->Start(subject, record));
    EXPECT_EQ(KitAnimationPump::get_RunningCount(), 0);

    ASSERT_TRUE(KitAnimationPump::GetAnimation(SpriteUI::AnimType::FadeMaterial)->Start(with, record));
    Frame(0.5f);
    // The fade works on the renderer's own instance of the material, halfway from white to black
    // at 0.5. The shared material stays white, so other objects that use it do not change.
    ExpectColor(renderer->get_material()->get_color(), {0.5f, 0.5f, 0.5f, 1.0f});
    ExpectColor(shared->get_color(), {1.0f, 1.0f, 1.0f, 1.0f});
}

TEST_F(ColorTweenTest, AudioFadesSetTheirStartAtOnceAndEndAtTheirEndValueLeavingTheOtherValue)
{
    StartAudio();
    constexpr float kLevel = 0.5f;
    constexpr unsigned int kBlock = 1024;
    OxlenEngine::AudioSource* source = NewAudioSource("Speaker", 4.0f, kLevel);
    source->set_volume(0.5f);
    source->Play();
    audio->Frame();
    // The source stood at volume 0.5, so reading 0 before any frame has run shows that the start
    // value is applied by the call itself. Otherwise the first block would still be heard at the
    // old volume.
    SpriteUI::FadeAudio::DoFrom(source, AnimMode::FromTo, 0.0f, 1.0f, Linear(), 1.0f, 0.0f, nullptr, nullptr);
    EXPECT_EQ(source->get_volume(), 0.0f);
    EXPECT_EQ(CaptureAudio::Loudest(audio->Pull(kBlock)), 0.0f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(source->get_volume(), 0.5f);
    // The loudest sample is the clip's level times the volume, 0.5 × 0.5 = 0.25 halfway through
    // and 0.5 at the end.
    EXPECT_NEAR(CaptureAudio::Loudest(audio->Pull(kBlock)), 0.5f * kLevel, 1e-3f);
    Frame(0.5f);
    EXPECT_EQ(source->get_volume(), 1.0f);
    EXPECT_NEAR(CaptureAudio::Loudest(audio->Pull(kBlock)), kLevel, 1e-3f);

    KitAnimationParams* record = Record(AnimMode::By, 1.0f);
    record->floatVal = 0.5f;
    EXPECT_FALSE(
        KitAnimationPump::GetAnimation(SpriteUI::AnimType::AnimatePitch)->Start(Subject("Mute"), record))
        << "no source on the game object";
    ASSERT_TRUE(KitAnimationPump::GetAnimation(SpriteUI::AnimType::AnimatePitch)
                    ->Start(source->get_gameObject(), record));
    // Pitch starts at 1 and rises by 0.5 over a second, so 1.25 after half of it. The volume keeps
    // the 1 it got from the finished fade, as a pitch tween does not touch it.
    Frame(0.5f);
    EXPECT_FLOAT_EQ(source->get_pitch(), 1.25f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(source->get_pitch(), 1.5f);
    EXPECT_EQ(source->get_volume(), 1.0f);
}
} // namespace
