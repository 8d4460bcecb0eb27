/*
 * Moves one word across the screen for the spawner that owns it. The spawner calls SetWord, places
 * the label, then calls Launch, in that order: the placement needs the collider's size, and Launch
 * derives the exit from the position. From then on Advance moves the label until it hands itself
 * to Recycle, after which the same label can be set up with another word.
 */
#include "game/content/WordLabel.h"

#include "Platform/script_runtime/Registration.h"
#include "game/content/WordListSpawner.h"
#include "game/content/WordListTexts.h"
#include "game/state/ScriptValues.h"
#include "script_api/audio/Audio.h"
#include "script_api/math/Color.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/support/KitColliders.h"
#include "sprite_ui/text/SpriteText.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr int32_t kNormalAnimation = 0;
constexpr int32_t kHitAnimation = 1;
constexpr int32_t kMarkedAnimation = 2;
constexpr api::Color kHitColor{126.0f / 255.0f, 57.0f / 255.0f, 82.0f / 255.0f, 1.0f};
} // namespace

void WordLabel::Construct()
{
    normalSpeed = 80.0f;
    hitSpeed = 200.0f;
}

api::BoxCollider* WordLabel::SetWord(ScriptingString* word)
{
    Required(text)->set_Text(word);
    collider = SpriteUI::ColliderOfKind<api::BoxCollider>(text->get_gameObject());
    // With a character size of 20, a five-letter word gets a box 100 wide and 20 high.
    const float size = text->characterSize;
    Required(collider)->set_size({size * static_cast<float>(Required(word)->length), size, 1.0f});
    return collider;
}

void WordLabel::Launch(WordListSpawner* owner)
{
    spawner = owner;
    const bool marked = Utf8(Required(text)->get_Text()) == WordListTexts::kMarkedWord;
    Required(sprite)->PlayAnimIndex(marked ? kMarkedAnimation : kNormalAnimation);
    // Undoes the hit speed that a reused label may still carry.
    speed = normalSpeed;
    // Mirrors the start around x = 0: a label launched at -612 leaves at 612. The position must be
    // final before this call.
    exitX = -get_transform()->get_position().x;
    moving = true;
}

void WordLabel::MarkLast()
{
    isLast = true;
}

void WordLabel::Advance()
{
    if (!moving)
        return;
    api::Transform* transform = get_transform();
    const api::Vector3 position = transform->get_position();
    transform->set_position(
        {position.x + speed * api::Time::get_deltaTime() * Required(spawner)->speedMultiplier, position.y,
         position.z});
    // Both tests use the position from before this frame's move, so the hand-back comes one frame
    // after the label has reached its exit. Recycle clears isLast, so the test below is then
    // false.
    if (position.x >= exitX)
        spawner->Recycle(this);
    if (position.x > 0.0f && isLast)
        spawner->headingLeaving = true;
}

void WordLabel::OnHit()
{
    Required(sprite)->PlayAnimIndex(kHitAnimation);
    speed = hitSpeed;
    // The colour stays until Recycle sets it back to white.
    Required(text)->SetColor(kHitColor);
    Required(GetComponent<api::AudioSource>())->Play();
    Required(spawner)->RegisterHit();
}

void RegisterWordLabel(script_runtime::ImageBuilder& image)
{
    // Three methods carry a second name: Launch is also Init, MarkLast is also Mark, and Advance
    // is also Update, its per-frame entry.
    image.Class<WordLabel, api::MonoBehaviour>("", "WordLabel")
        .Field<&WordLabel::text>("text")
        .Field<&WordLabel::sprite>("sprite")
        .Field<&WordLabel::collider>("collider")
        .Field<&WordLabel::normalSpeed>("normalSpeed")
        .Field<&WordLabel::hitSpeed>("hitSpeed")
        .Field<&WordLabel::speed>("speed")
        .Field<&WordLabel::spawner>("spawner")
        .Field<&WordLabel::exitX>("exitX")
        .Field<&WordLabel::moving>("moving")
        .Field<&WordLabel::isLast>("isLast")
        .Constructor<&WordLabel::Construct>()
        .Method<&WordLabel::SetWord>("SetWord")
        .Method<&WordLabel::Launch>("Launch")
        .Method<&WordLabel::Launch>("Init")
        .Method<&WordLabel::MarkLast>("MarkLast")
        .Method<&WordLabel::MarkLast>("Mark")
        .Method<&WordLabel::Advance>("Advance")
        .Method<&WordLabel::Advance>("Update")
        .Method<&WordLabel::OnHit>("OnHit");
}
} // namespace Morrowcart
