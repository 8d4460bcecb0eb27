#pragma once

namespace OxlenEngine
{
struct Component;
}

namespace SpriteUI
{
// The kinds of change the transform and placement tweens announce after every step and at their end.
enum class TweenChange
{
    Position,
    Rotation,
    Scale,
};

// Broadcasts the change's message from the component (no value, no receiver required), so every behaviour on
// its object and below may receive it.
void BroadcastTweenChange(OxlenEngine::Component* component, TweenChange change);
// Forgets the message name strings (a new runtime makes a new heap).
void ForgetTweenMessages();
} // namespace SpriteUI
