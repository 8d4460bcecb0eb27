/*
 * Steps the listed sprites from one coroutine. Add links a sprite at the head of a list held in
 * the sprites' own link fields, and the first into an empty list also gets the pump created, if
 * need be, and started. StartPump runs PumpStarter, which waits for loopDone and then runs
 * PumpLoop; that loop measures real time and passes it to AdvanceAnim of the sprites in turn. A
 * sprite may unlink itself through Remove while it is being stepped, so the walk holds its place
 * in cursor and nextCursor.
 */
#include "sprite_ui/sprites/SpriteAnimationPump.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/time/Time.h"
#include "sprite_ui/sprites/AnimationTexts.h"

#include <algorithm>

namespace SpriteUI
{
namespace api = OxlenEngine;

SpriteAnimationPump* SpriteAnimationPump::instance = nullptr;
IAnimatedNode* SpriteAnimationPump::head = nullptr;
IAnimatedNode* SpriteAnimationPump::cursor = nullptr;
float SpriteAnimationPump::speedFactor = 1.0f;
float SpriteAnimationPump::lastTime = 0.0f;
float SpriteAnimationPump::now = 0.0f;
float SpriteAnimationPump::elapsed = 0.0f;
float SpriteAnimationPump::pauseStart = 0.0f;
bool SpriteAnimationPump::paused = false;
IAnimatedNode* SpriteAnimationPump::nextCursor = nullptr;
bool SpriteAnimationPump::running = false;
// Starts true so that the first PumpStarter has no earlier loop to wait for.
bool SpriteAnimationPump::loopDone = true;

namespace
{
// The node must not be null. The last sprite's link is null, which comes back as null and ends the
// walks.
IAnimatedNode* NextOf(IAnimatedNode* node)
{
    return AsAnimatedNode(SpriteOfNode(node)->nextAnimated);
}
} // namespace

SpriteAnimationPump* SpriteAnimationPump::get_Instance()
{
    // Goes through the engine's comparison instead of testing the pointer, because what counts is
    // a live pump, not merely a stored reference.
    if (api::Object::op_Equality(instance, nullptr))
    {
        auto* gameObject = script_runtime::New<api::GameObject>();
        gameObject->ConstructWithName(script_runtime::NewStringFromUtf8(AnimationTexts::kPumpObjectName));
        instance = gameObject->AddComponent<SpriteAnimationPump>();
    }
    return instance;
}

// Leaves head alone on purpose: Add has already stored the first sprite there when it creates the
// pump. Clearing running is what lets StartPump start a coroutine on a new behaviour after an
// earlier pump was destroyed.
void SpriteAnimationPump::Awake()
{
    speedFactor = 1.0f;
    paused = false;
    running = false;
    loopDone = true;
    instance = this;
}

void SpriteAnimationPump::StartPump()
{
    if (running)
        return;
    running = true;
    StartCoroutine_Auto(api::EnumeratorOf(PumpStarter()));
}

void SpriteAnimationPump::OnDestroy()
{
    IAnimatedNode* node = head;
    while (node != nullptr)
    {
        SpriteBase* sprite = SpriteOfNode(node);
        // The successor is read before the links are cleared; the other way round the walk would
        // stop after the first sprite.
        node = NextOf(node);
        sprite->prevAnimated = nullptr;
        sprite->nextAnimated = nullptr;
        sprite->animating = false;
        sprite->inPump = false;
    }
    head = nullptr;
    cursor = nullptr;
    nextCursor = nullptr;
    instance = nullptr;
}

void SpriteAnimationPump::Add(IAnimatedNode* object)
{
    SpriteBase* sprite = api::AsInstanceOf<SpriteBase>(object);
    if (sprite == nullptr)
        return;
    if (head == nullptr)
    {
        head = object;
        // Once started, the loop keeps turning over an emptied list, so when a sprite joins later
        // this call finds running set and returns at once.
        get_Instance()->StartPump();
        return;
    }
    // Linking a listed sprite again would close the list into a ring. With A then B listed, adding
    // B would set B's next to A while A's next is still B, and a walk would never reach null.
    for (IAnimatedNode* node = head; node != nullptr; node = NextOf(node))
        if (node == object)
            return;
    sprite->nextAnimated = head;
    SpriteOfNode(head)->prevAnimated = sprite;
    head = object;
}

void SpriteAnimationPump::Remove(IAnimatedNode* object)
{
    SpriteBase* sprite = api::AsInstanceOf<SpriteBase>(object);
    if (sprite == nullptr)
        return;
    IAnimatedNode* next = AsAnimatedNode(sprite->nextAnimated);
    if (object == head)
    {
        // The new head keeps its old back link. Nothing here reads the back link of a head, and
        // Add overwrites it when another sprite goes in front.
        head = next;
    }
    else
    {
        SpriteBase* prev = static_cast<SpriteBase*>(sprite->prevAnimated);
        if (next != nullptr)
        {
            if (prev != nullptr)
                prev->nextAnimated = sprite->nextAnimated;
            SpriteOfNode(next)->prevAnimated = prev;
        }
        else if (prev != nullptr)
        {
            prev->nextAnimated = nullptr;
        }
    }
    sprite->nextAnimated = nullptr;
    sprite->prevAnimated = nullptr;
}

void SpriteAnimationPump::SetPaused(bool value)
{
    // Only a change of state touches the clock; repeating the current value leaves pauseStart and
    // lastTime as they are.
    if (value && !paused)
        pauseStart = api::Time::get_realtimeSinceStartup();
    else if (!value && paused)
        lastTime += api::Time::get_realtimeSinceStartup() - pauseStart;
    paused = value;
}

void SpriteAnimationPump::set_SpeedFactor(float value)
{
    // A factor of 0 does not stop the walk: the sprites are still stepped, with an elapsed time of
    // 0. NaN is stored as 0 too, since std::max returns its first argument when the comparison
    // fails.
    speedFactor = std::max(0.0f, value);
}

script_runtime::ScriptIterator SpriteAnimationPump::PumpStarter()
{
    while (!loopDone)
        co_yield nullptr;
    StartCoroutine_Auto(api::EnumeratorOf(PumpLoop()));
}

script_runtime::ScriptIterator SpriteAnimationPump::PumpLoop()
{
    // Taken before the first yield, so the first step covers one frame and not the time since
    // startup.
    lastTime = api::Time::get_realtimeSinceStartup();
    loopDone = false;
    for (;;)
    {
        if (!running)
        {
            loopDone = true;
            co_return;
        }
        const float timeScale = api::Time::get_timeScale();
        // The flag follows the time scale on each turn, so a value set by a direct SetPaused call
        // lasts only until this test disagrees with it.
        if (!paused && timeScale == 0.0f)
            SetPaused(true);
        else if (paused && timeScale != 0.0f)
            SetPaused(false);
        co_yield nullptr;

        now = api::Time::get_realtimeSinceStartup();
        // With lastTime 10.00, now 10.02 and a factor of 2, the sprites are told that 0.04 seconds
        // have passed.
        elapsed = (now - lastTime) * speedFactor;
        lastTime = now;
        for (cursor = head; cursor != nullptr; cursor = nextCursor)
        {
            // Remove clears the link of a sprite that leaves during its own step. With A, B and C
            // listed and A leaving, B is still reached because it was noted here first.
            nextCursor = NextOf(cursor);
            SpriteOfNode(cursor)->AdvanceAnim(elapsed);
        }
    }
}

void RegisterSpriteAnimationPump(script_runtime::ImageBuilder& image)
{
    using Pump = SpriteAnimationPump;
    image.Class<Pump, api::MonoBehaviour>("", "SpriteAnimationPump")
        .StaticField("instance", &Pump::instance, kFieldAttributePrivate | kFieldAttributeStatic)
        .StaticField("head", &Pump::head, kFieldAttributePrivate | kFieldAttributeStatic)
        .StaticField("cursor", &Pump::cursor, kFieldAttributePrivate | kFieldAttributeStatic)
        .StaticField("speedFactor", &Pump::speedFactor, kFieldAttributePrivate | kFieldAttributeStatic)
        .StaticField("lastTime", &Pump::lastTime, kFieldAttributePrivate | kFieldAttributeStatic)
        .StaticField("now", &Pump::now, kFieldAttributePrivate | kFieldAttributeStatic)
        .StaticField("elapsed", &Pump::elapsed, kFieldAttributePrivate | kFieldAttributeStatic)
        .StaticField("pauseStart", &Pump::pauseStart, kFieldAttributePrivate | kFieldAttributeStatic)
        .StaticField("paused", &Pump::paused, kFieldAttributePrivate | kFieldAttributeStatic)
        .StaticField("nextCursor", &Pump::nextCursor, kFieldAttributePrivate | kFieldAttributeStatic)
        .StaticField("running", &Pump::running, kFieldAttributePrivate | kFieldAttributeStatic)
        .StaticField("loopDone", &Pump::loopDone, kFieldAttributePrivate | kFieldAttributeStatic)
        .Constructor<&Pump::Construct>()
        .Method<&Pump::get_Instance>("get_Instance")
        .Method<&Pump::Awake>("Awake")
        .Method<&Pump::StartPump>("StartPump")
        .Method<&Pump::OnDestroy>("OnDestroy")
        .Method<&Pump::Add>("Add")
        .Method<&Pump::Remove>("Remove")
        .Method<&Pump::SetPaused>("SetPaused")
        .Method<&Pump::get_SpeedFactor>("get_SpeedFactor")
        .Method<&Pump::set_SpeedFactor>("set_SpeedFactor")
        .Method<&Pump::get_IsRunning>("get_IsRunning")
        .Method<&Pump::PumpStarter>("PumpStarter", kMethodAttributePrivate)
        .Method<&Pump::PumpLoop>("PumpLoop", kMethodAttributePrivate);
}

// Repeats the initial values of the definitions above, so a new static needs a line here as well.
// Unlike OnDestroy it does not visit the listed sprites; it just drops the pointers.
void ForgetSpriteAnimationPumpStatics()
{
    SpriteAnimationPump::instance = nullptr;
    SpriteAnimationPump::head = nullptr;
    SpriteAnimationPump::cursor = nullptr;
    SpriteAnimationPump::speedFactor = 1.0f;
    SpriteAnimationPump::lastTime = 0.0f;
    SpriteAnimationPump::now = 0.0f;
    SpriteAnimationPump::elapsed = 0.0f;
    SpriteAnimationPump::pauseStart = 0.0f;
    SpriteAnimationPump::paused = false;
    SpriteAnimationPump::nextCursor = nullptr;
    SpriteAnimationPump::running = false;
    SpriteAnimationPump::loopDone = true;
}
} // namespace SpriteUI
