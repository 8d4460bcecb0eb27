#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct BoxCollider;
}

namespace SpriteUI
{
struct SpriteText;
struct StateSpriteBase;
} // namespace SpriteUI

namespace Morrowcart
{
struct WordListSpawner;

// One moving word of the word-list spawner: launched just beyond the left edge, it travels right at its
// speed times the spawner's speed multiplier and hands itself back to the spawner at its exit.
struct WordLabel : OxlenEngine::MonoBehaviour
{
    SpriteUI::SpriteText* text;
    // Animation 0 normal, 1 hit, 2 the marked word.
    SpriteUI::StateSpriteBase* sprite;
    // The box collider of the text's game object, taken by SetWord.
    OxlenEngine::BoxCollider* collider;
    float normalSpeed;
    float hitSpeed;
    float speed;
    WordListSpawner* spawner;
    // The world x at or beyond which the label is recycled.
    float exitX;
    bool moving;
    bool isLast;

    // normalSpeed 80, hitSpeed 200.
    void Construct();

    // Shows the word and sizes the text's box collider to it (character size per character, one character
    // size high, 1 deep); the collider is the result.
    OxlenEngine::BoxCollider* SetWord(ScriptingString* word);
    // Sets off to the right from where the label stands; it leaves as far beyond the right edge as it
    // started beyond the left one.
    void Launch(WordListSpawner* owner);
    void MarkLast();
    // Once per frame while under way: the move, the hand-back at the exit, the heading sent off by the last
    // word of a list once it has passed the middle.
    void Advance();
    // The hit: animation 1, the hit speed, the hit colour, the label's sound and the spawner's count.
    void OnHit();
};

void RegisterWordLabel(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
