#include "Runtime/Mono/TextAsset.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/testsupport/sprite_ui/KitSceneDouble.h"
#include "Runtime/testsupport/sprite_ui/RecordingKitMeshes.h"
#include "sprite_ui/sprites/SpriteRoot.h"
#include "sprite_ui/text/SpriteFont.h"
#include "sprite_ui/text/SpriteText.h"
#include "sprite_ui/tweens/ColorTweens.h"
#include "sprite_ui/tweens/KitAnimationParams.h"
#include "sprite_ui/tweens/SoundTweens.h"
#include "support/TweenFixture.h"

namespace
{
using Color = OxlenEngine::Color;
using SpriteUI::FadeSprite;
using SpriteUI::FadeSpriteAlpha;
using SpriteUI::KitAnimationParams;
using SpriteUI::SpriteRoot;
using SpriteUI::SpriteText;

// Colour and audio tweens on sprites, texts, materials of the recording meshes and the tests' audio sources.
class ColorTweenTest : public TweenTest
{
protected:
    void SetUp() override
    {
        TweenTest::SetUp();
        auto* camera = HandleOf<OxlenEngine::Component>(
            NewGameObject("Camera", Vector3f(0.0f, 0.0f, -10.0f))->GetTransformComponent());
        scene.SetMainCamera(camera);
        scene.SetPixelSize(camera, 640, 480);
    }

    SpriteRoot* NewSprite(Color color)
    {
        auto* sprite = AddBehaviour<SpriteRoot>(NewGameObject("Sprite"), "SpriteRoot");
        RunFrame();
        sprite->SetColor(color);
        return sprite;
    }
    // A started text showing "A" in a one-glyph font, with a filter, a renderer and the font's material.
    SpriteText* NewText()
    {
        TextAsset* asset = Produce<TextAsset>();
        asset->SetScript(
            EngineString("info face=\"T\" size=-32\ncommon lineHeight=40 base=30 scaleW=64 "
                         "scaleH=64 pages=1\nchars count=1\nchar id=65 x=0 y=0 width=8 height=12 "
                         "xoffset=0 yoffset=0 xadvance=10\n"),
            false);
        asset->SetName("OneGlyph");
        GameObject* gameObject = NewGameObject("Label", Vector3f(0.0f, 0.0f, 0.0f), false);
        auto* handle = HandleOf<OxlenEngine::GameObject>(gameObject);
        meshes.AddMeshFilter(handle);
        meshes.SetSharedMaterial(meshes.AddMeshRenderer(handle),
                                 meshes.NewMaterial(meshes.NewTexture(64, 64)));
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
        record->pingPong = false;
        return record;
    }
    static void ExpectColor(Color actual, Color expected)
    {
        EXPECT_NEAR(actual.r, expected.r, 1e-4f);
        EXPECT_NEAR(actual.g, expected.g, 1e-4f);
        EXPECT_NEAR(actual.b, expected.b, 1e-4f);
        EXPECT_NEAR(actual.a, expected.a, 1e-4f);
    }

    KitSceneDouble scene;
    ScopedService<SpriteUI::KitCameraQueries> cameras{&scene};
    RecordingKitMeshes meshes;
    ScopedService<SpriteUI::KitMeshes> meshService{&meshes};
    RecordingKitSounds sounds;
    ScopedService<SpriteUI::KitSounds> soundService{&sounds};
};

TEST_F(ColorTweenTest, AFadeEasesEveryChannelAndStoppingItsGameObjectDoesNotReachIt)
{
    SpriteRoot* sprite = NewSprite({1.0f, 1.0f, 1.0f, 1.0f});
    FadeSprite::Do(sprite, AnimMode::To, {1.0f, 1.0f, 1.0f, 0.0f}, Linear(), 1.0f, 0.0f, nullptr, nullptr);
    Frame(0.5f);
    ExpectColor(sprite->color, {1.0f, 1.0f, 1.0f, 0.5f});
    KitAnimationPump::StopSubject(sprite->get_gameObject());
    EXPECT_EQ(KitAnimationPump::get_RunningCount(), 1);
    Frame(0.5f);
    ExpectColor(sprite->color, {1.0f, 1.0f, 1.0f, 0.0f});
    EXPECT_EQ(KitAnimationPump::get_RunningCount(), 0);
}

TEST_F(ColorTweenTest, ARepeatingByFadeFromARecordLowersTheAlphaEachCycleBelowZero)
{
    SpriteRoot* sprite = NewSprite({1.0f, 1.0f, 1.0f, 1.0f});
    KitAnimationParams* record = Record(AnimMode::By, -1.0f);
    record->color = {0.0f, 0.0f, 0.0f, -0.25f};
    KitAnimation* fade = KitAnimationPump::GetAnimation(SpriteUI::AnimType::FadeSprite);
    ASSERT_TRUE(fade->Start(sprite->get_gameObject(), record));
    for (float alpha : {0.75f, 0.5f, 0.25f, 0.0f, -0.25f})
    {
        Frame(1.0f);
        EXPECT_NEAR(sprite->color.a, alpha, 1e-4f);
    }
    EXPECT_EQ(sprite->color.r + sprite->color.g + sprite->color.b, 3.0f);
}

TEST_F(ColorTweenTest, AnAlphaFadeKeepsTheColourTakenAtItsStartAndWritesItOverEveryChange)
{
    SpriteRoot* sprite = NewSprite({1.0f, 0.0f, 0.0f, 1.0f});
    FadeSpriteAlpha::Do(sprite, AnimMode::To, {0.0f, 0.0f, 1.0f, 0.0f}, Linear(), 1.0f, 0.0f, nullptr,
                        nullptr);
    Frame(0.25f);
    ExpectColor(sprite->color, {1.0f, 0.0f, 0.0f, 0.75f});
    sprite->SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    Frame(0.25f);
    ExpectColor(sprite->color, {1.0f, 0.0f, 0.0f, 0.5f});
    Frame(0.5f);
    ExpectColor(sprite->color, {1.0f, 0.0f, 0.0f, 0.0f});
}

TEST_F(ColorTweenTest, ATextFadeRebuildsTheTextMeshEveryStep)
{
    SpriteText* text = NewText();
    RecordingKitMeshes::MeshRecord& mesh = meshes.Mesh(text->mesh);
    const int32_t uploads = mesh.uploads[RecordingKitMeshes::kColors];
    SpriteUI::FadeText::DoFrom(text, AnimMode::FromTo, {1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f},
                               Linear(), 1.0f, 0.0f, nullptr, nullptr);
    Frame(0.5f);
    ExpectColor(text->color, {0.5f, 0.5f, 1.0f, 1.0f});
    ExpectColor(mesh.colors.at(0), {0.5f, 0.5f, 1.0f, 1.0f});
    EXPECT_GT(mesh.uploads[RecordingKitMeshes::kColors], uploads);
    const int32_t later = mesh.uploads[RecordingKitMeshes::kColors];
    Frame(0.25f);
    EXPECT_GT(mesh.uploads[RecordingKitMeshes::kColors], later);
    Frame(0.25f);
    ExpectColor(text->color, {0.0f, 0.0f, 1.0f, 1.0f});

    SpriteUI::FadeTextAlpha::Do(text, AnimMode::By, {0.0f, 0.0f, 0.0f, -0.5f}, Linear(), 1.0f, 0.0f, nullptr,
                                nullptr);
    Frame(1.0f);
    ExpectColor(mesh.colors.at(0), {0.0f, 0.0f, 1.0f, 0.5f});
}

TEST_F(ColorTweenTest, AMaterialFadeNeedsARendererWithAMaterial)
{
    OxlenEngine::GameObject* bare = Subject("Bare");
    OxlenEngine::GameObject* without = Subject("Without");
    meshes.AddMeshRenderer(without);
    OxlenEngine::GameObject* with = Subject("With");
    OxlenEngine::Component* renderer = meshes.AddMeshRenderer(with);
    meshes.SetSharedMaterial(renderer, meshes.NewMaterial(nullptr));
    KitAnimationParams* record = Record(AnimMode::To, 1.0f);
    record->color = {0.0f, 0.0f, 0.0f, 1.0f};
    for (OxlenEngine::GameObject* subject : {static_cast<OxlenEngine::GameObject*>(nullptr), bare, without})
        EXPECT_FALSE(
            KitAnimationPump::GetAnimation(SpriteUI::AnimType::FadeMaterial)->Start(subject, record));
    EXPECT_EQ(KitAnimationPump::get_RunningCount(), 0);

    ASSERT_TRUE(KitAnimationPump::GetAnimation(SpriteUI::AnimType::FadeMaterial)->Start(with, record));
    Frame(0.5f);
    ExpectColor(meshes.GetColor(meshes.GetMaterial(renderer)), {0.5f, 0.5f, 0.5f, 1.0f});
}

TEST_F(ColorTweenTest, AudioFadesSetTheirStartAtOnceAndEndAtTheirEndValueLeavingTheOtherValue)
{
    OxlenEngine::GameObject* subject = Subject("Speaker");
    auto* source =
        AddBehaviour<TestAudioSource>(static_cast<GameObject*>(subject->GetCachedPtr()), "TestAudioSource");
    source->volume = 0.5f;
    source->pitch = 1.0f;
    SpriteUI::FadeAudio::DoFrom(source, AnimMode::FromTo, 0.0f, 1.0f, Linear(), 1.0f, 0.0f, nullptr, nullptr);
    EXPECT_EQ(source->volume, 0.0f);
    Frame(1.0f);
    EXPECT_EQ(source->volume, 1.0f);

    KitAnimationParams* record = Record(AnimMode::By, 1.0f);
    record->floatVal = 0.5f;
    EXPECT_FALSE(
        KitAnimationPump::GetAnimation(SpriteUI::AnimType::AnimatePitch)->Start(Subject("Mute"), record));
    ASSERT_TRUE(KitAnimationPump::GetAnimation(SpriteUI::AnimType::AnimatePitch)->Start(subject, record));
    Frame(0.5f);
    EXPECT_FLOAT_EQ(source->pitch, 1.25f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(source->pitch, 1.5f);
    EXPECT_EQ(source->volume, 1.0f);
}
} // namespace
