/*
 * Turns a kind of change into one of three message names and broadcasts it from a component,
 * making each name's runtime string at first use and keeping it until the strings are forgotten.
 */
#include "sprite_ui/tweens/TweenMessages.h"

#include "Runtime/Mono/ScriptingApi.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/tweens/TweenTexts.h"

namespace SpriteUI
{
namespace
{
// The message name strings, made once per runtime.
ScriptingString* g_Messages[3];
} // namespace

void BroadcastTweenChange(OxlenEngine::Component* component, TweenChange change)
{
    static const char* const kNames[] = {TweenTexts::kPositionChangedMessage,
                                         TweenTexts::kRotationChangedMessage,
                                         TweenTexts::kScaleChangedMessage};
    // The enum's order must match kNames: Rotation is 1, so it picks the second name and caches it
    // in slot 1.
    const auto index = static_cast<int>(change);
    if (g_Messages[index] == nullptr)
        g_Messages[index] = ScriptingStringNew(kNames[index]);
    component->BroadcastMessageWithOptions(g_Messages[index], kDontRequireReceiver);
}

void ForgetTweenMessages()
{
    for (ScriptingString*& message : g_Messages)
        message = nullptr;
}
} // namespace SpriteUI
