#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Strings.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/support/KitArrays.h"
#include "support/FrameAnimDefs.h"
#include "support/SpriteFixture.h"

#include <cmath>
#include <vector>

// Counts the completion callbacks of sprites in the tests' image.
struct DoneRecorder : ScriptingObject
{
    static int32_t& Count()
    {
        static int32_t count = 0;
        return count;
    }
    void OnDone(SpriteUI::SpriteBase*) { ++Count(); }
};

inline void RegisterStateSpriteTestImage(script_runtime::ImageBuilder& image)
{
    RegisterSpriteTestImage(image);
    image.Class<DoneRecorder, ScriptingObject>("Tests", "DoneRecorder")
        .Method<&DoneRecorder::OnDone>("OnDone");
}

// State sprites whose definitions have frames 0.1 wide in UV space, frame i at x = 0.1 × i (NewFrameAnimDef),
// so that the frame a sprite shows is read from its current frame record.
class StateSpriteTest : public SpriteTest
{
protected:
    using FrameAnimDef = SpriteUI::FrameAnimDef;
    using FrameAnimEnd = SpriteUI::FrameAnimEnd;
    using StateSprite = SpriteUI::StateSprite;
    using UVAnimation = SpriteUI::UVAnimation;

    explicit StateSpriteTest(
        script_runtime::ImageRegistration registerTestImage = &RegisterStateSpriteTestImage)
        : SpriteTest(registerTestImage)
    {
    }

    void SetUp() override
    {
        SpriteTest::SetUp();
        DoneRecorder::Count() = 0;
    }

    static FrameAnimDef* Definition(const char* name, int32_t frameCount, float framesPerSecond = 10.0f,
                                    int32_t loopCount = 0,
                                    FrameAnimEnd endAction = FrameAnimEnd::KeepLastFrame)
    {
        return NewFrameAnimDef(name, frameCount, framesPerSecond, loopCount, endAction);
    }

    // A state sprite with the definitions, awake, and started by a frame unless told otherwise.
    StateSprite* NewStateSprite(const std::vector<FrameAnimDef*>& definitions, bool start = true,
                                const char* name = "StateSprite")
    {
        GameObject* gameObject = NewGameObject(name, Vector3f(0.0f, 0.0f, 0.0f), false);
        auto* sprite = AddBehaviour<StateSprite>(gameObject, "StateSprite");
        sprite->states = SpriteUI::NewKitArray<FrameAnimDef*>(definitions.size());
        for (size_t i = 0; i < definitions.size(); ++i)
            (*sprite->states)[i] = definitions[i];
        gameObject->Activate();
        if (start)
            RunFrame();
        return sprite;
    }

    static UVAnimation* AnimOf(StateSprite* sprite, int32_t index)
    {
        return (*sprite->animations)[static_cast<size_t>(index)];
    }

    // The frame the sprite shows (-1 for a record of no definition frame).
    static int32_t ShownFrame(SpriteUI::SpriteRoot* sprite)
    {
        if (sprite->frame.uvs.y != 0.0f)
            return -1;
        return static_cast<int32_t>(std::lround(sprite->frame.uvs.x * 10.0f));
    }

    // The sprite's completion callbacks count in DoneRecorder::Count.
    static void RecordDone(SpriteUI::SpriteBase* sprite)
    {
        auto* recorder = script_runtime::New<DoneRecorder>();
        for (const ScriptingMethodInfo* method : script_runtime::ClassOf<DoneRecorder>()->methods)
            if (method->name == "OnDone")
                sprite->animDone = static_cast<SpriteUI::AnimDoneDelegate*>(OxlenEngine::Delegate::Create(
                    script_runtime::ClassOf<SpriteUI::AnimDoneDelegate>(), recorder, method));
    }
};
