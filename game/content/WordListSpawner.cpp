/*
 * Sends the word lists across the screen one after another. Start deals the flat entry table out
 * to the lists; Update then runs a three-state cycle that shows a heading, spawns words until the
 * list is empty, and waits until the last of them has left. A label is in play while its collider
 * is in activeColliders; its own Advance calls Recycle, which moves it to the pool for
 * TrySpawnWord to reuse. The lists are used up as they are played. The speed multiplier scales
 * labels, heading, player and spawn intervals alike, and the linked rates are kept in step with
 * it.
 */
#include "game/content/WordListSpawner.h"

#include "Platform/script_runtime/Metadata.h"
#include "Platform/script_runtime/Registration.h"
#include "game/content/WordLabel.h"
#include "game/content/WordListContent.h"
#include "game/content/WordListTexts.h"
#include "game/flow/SceneController.h"
#include "game/input/InputHub.h"
#include "game/state/ScriptValues.h"
#include "script_api/input/Input.h"
#include "script_api/math/Color.h"
#include "script_api/math/Geometry.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/random/Random.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/support/KitCameras.h"
#include "sprite_ui/text/SpriteText.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
using WordList = ScriptingList<ScriptingString*>;

// Where new labels are created and recycled ones are put, far from the spawn area.
constexpr api::Vector3 kParkedPosition{-99990.0f, 99990.0f, 99990.0f};
constexpr int32_t kPlacementAttempts = 30;
constexpr int32_t kSkipPlayer = 0;
constexpr ButtonAction kSkipAction = ButtonAction::Menu;
constexpr int32_t kStartupFrames = 6;
constexpr int32_t kExtraObjectHeading = 8;
constexpr float kHeadingSlideSpeed = 200.0f;
// The pointer's height is kept this far inside the spawn heights below and beyond them above.
constexpr int32_t kPointerMarginBelow = 20;
constexpr int32_t kPointerMarginAbove = 80;

// Indexed by list number, the same number that a WordListRun carries, so the order here must not
// change on its own.
WordList* WordListSpawner::*const kListFields[kWordListCount] = {
    &WordListSpawner::list0, &WordListSpawner::list1, &WordListSpawner::list2, &WordListSpawner::list3,
    &WordListSpawner::list4, &WordListSpawner::list5, &WordListSpawner::list6, &WordListSpawner::list7,
    &WordListSpawner::list8, &WordListSpawner::list9};

// Multiplies the behaviour's one float rate: the first float field its class declares below the script
// behaviour.
void MultiplyLinkedRate(api::MonoBehaviour* behaviour, float factor)
{
    // The search starts at the object's own class and climbs through its parents, so a float
    // declared in a derived class wins over one in its base. Adding a float field ahead of the
    // rate would silently redirect the factor. A behaviour without any float raises the
    // null-reference error.
    const ScriptingClass* behaviourClass = script_runtime::ClassOf<api::MonoBehaviour>();
    for (const ScriptingClass* owner = Required(behaviour)->GetClass();
         owner != nullptr && owner != behaviourClass; owner = owner->parent)
        for (const ScriptingField* field : owner->fields)
            if (!field->IsStatic() && field->GetType()->kind == kTypeR4)
            {
                *reinterpret_cast<float*>(reinterpret_cast<char*>(behaviour) + field->offset) *= factor;
                return;
            }
    RaiseNullReference();
}
} // namespace

void WordListSpawner::Construct()
{
    // Play starts at the faster of the two speeds that ToggleSpeed switches between.
    speedMultiplier = 2.0f;
    spawnYMax = 120;
    spawnYMin = -350;
    playerStep = 1.0f;
    endDelay = 9.0f;
}

void WordListSpawner::Start()
{
    state = SpawnerState::Heading;
    // Counts from the start of the scene, so the first word waits a full interval: 2 seconds
    // divided by multiplier 2, so 1 second.
    lastSpawnTime = SceneController::get_GameTime();
    Required(hitCounterObject)->SetActive(false);
    // Brings the linked rates up to the starting multiplier. ToggleSpeed later applies 0.5 or 2 to
    // them, so a rate of 3 becomes 6 here, then 3, then 6 again.
    MultiplyLinkedRate(linkedRateA, speedMultiplier);
    MultiplyLinkedRate(linkedRateB, speedMultiplier);
    pool = script_runtime::New<ScriptingList<WordLabel*>>();
    // Lists 9, 7 and 6 have no run in the first fill block, so they must exist before the later
    // blocks append to them.
    list9 = script_runtime::New<WordList>();
    list7 = script_runtime::New<WordList>();
    list6 = script_runtime::New<WordList>();
    activeColliders = script_runtime::New<ScriptingList<api::BoxCollider*>>();
    // Half the screen extent to the left of 0, with the fraction cut off towards 0: an extent of
    // 1025 gives -512.
    leftEdge = static_cast<int32_t>(std::trunc(SceneController::get_ScreenExtent().x * -0.5f));

    const std::span<const std::string_view> entries = WordListEntries();
    // Runs on across all blocks, so each run starts where the one before it ended.
    size_t next = 0;
    bool firstBlock = true;
    for (const WordListFillBlock& block : WordListFillBlocks())
    {
        for (const WordListRun& run : block)
        {
            // The first block creates the lists it fills.
            WordList*& list = this->*kListFields[run.list];
            // A list may have only one run in the first block, as a second one would replace the
            // list and lose its words.
            if (firstBlock)
                list = script_runtime::New<WordList>();
            for (int32_t i = 0; i < run.count; ++i)
                list->Add(NewString(entries[next++]));
        }
        firstBlock = false;
    }

    // The array refers to the same list objects as the fields, so a word removed through one is
    // gone from the other.
    lists = NewArray<WordList*>(kWordListCount);
    intervals = NewArray<float>(kWordListCount);
    for (int32_t i = 0; i < kWordListCount; ++i)
    {
        (*lists)[static_cast<size_t>(i)] = this->*kListFields[i];
        (*intervals)[static_cast<size_t>(i)] = WordListIntervals()[static_cast<size_t>(i)];
    }
}

void WordListSpawner::Update()
{
    // Runs before Advance because it may cancel a player move that Advance would otherwise carry
    // out in the same frame.
    CheckSkip();
    Advance();
}

void WordListSpawner::CheckSkip()
{
    // For the first six updates any pointer move is cancelled; the skip action below already works
    // during that time.
    if (startupFrames < kStartupFrames)
    {
        playerMoving = false;
        ++startupFrames;
    }
    if (InputHub::get_Instance()->GetActionDown(kSkipPlayer, kSkipAction))
        Leave();
}

void WordListSpawner::Leave()
{
    SceneController::ClearGameOver();
    SceneController::LoadLevelSimple(NewString(WordListTexts::kFollowUpScene));
}

void WordListSpawner::Advance()
{
    if (playerMoving)
    {
        api::Transform* transform = Required(player)->get_transform();
        const api::Vector3 before = transform->get_localPosition();
        // The step is per frame: playerStep 1 at multiplier 2 moves the player 2 units each time.
        transform->set_localPosition(
            api::Vector3::MoveTowards(before, playerTarget, playerStep * speedMultiplier));
        // Compares the distance from before the move. At multiplier 2 the move ends from a squared
        // distance of 2, about 1.41 units, which the step of 2 just made has already covered.
        if (api::Vector3::op_Subtraction(before, playerTarget).get_sqrMagnitude() <=
            playerStep * playerStep * speedMultiplier)
            playerMoving = false;
    }

    api::Transform* headingTransform = Required(heading)->get_transform();
    api::Vector3 headingPosition = headingTransform->get_position();
    // The heading slides in from the left and stops once it is at or past 0. Setting
    // headingLeaving lets it go on to the right. At multiplier 2 it covers 400 units per second.
    if (headingPosition.x < 0.0f || headingLeaving)
    {
        headingPosition.x += api::Time::get_deltaTime() * kHeadingSlideSpeed * speedMultiplier;
        headingTransform->set_position(headingPosition);
    }

    switch (state)
    {
    case SpawnerState::Heading:
        // This state lasts one frame, so words can already spawn while the heading is still
        // sliding in.
        ShowHeading(listIndex);
        state = SpawnerState::Spawning;
        break;
    case SpawnerState::Spawning:
    {
        // The cast turns a negative index into a huge one, so a single comparison covers both
        // ends.
        if (static_cast<uint64_t>(listIndex) >= Required(lists)->length)
            RaiseIndexOutOfRange();
        WordList* list = (*lists)[static_cast<size_t>(listIndex)];
        // TrySpawnWord takes words out of the list; an empty one means that all have been sent
        // off, though some may still be on screen.
        if (Required(list)->GetCount() == 0)
            state = SpawnerState::Draining;
        else
            TrySpawnWord(list, (*Required(intervals))[static_cast<size_t>(listIndex)] / speedMultiplier);
        break;
    }
    case SpawnerState::Draining:
        // An index one past the last list marks the end. The state stays at Draining, and the
        // scene is left once the end delay has run down, in real frame time without the
        // multiplier.
        if (listIndex == kWordListCount)
        {
            endDelay -= api::Time::get_deltaTime();
            if (endDelay <= 0.0f)
                Leave();
        }
        else if (Required(activeColliders)->GetCount() == 0)
        {
            // No active collider is left, so every launched label has been recycled and the next
            // list can begin.
            ++listIndex;
            // After the last list only the closing heading is shown; staying in Draining makes the
            // branch above take over from the next frame.
            if (listIndex == kWordListCount)
                ShowHeading(listIndex);
            else
                state = SpawnerState::Heading;
        }
        break;
    }
}

void WordListSpawner::ShowHeading(int32_t index)
{
    if (index < 0)
        RaiseIndexOutOfRange();
    // Indices past the last heading show the last one; negative ones have already raised the
    // error.
    const size_t headingIndex =
        std::min<size_t>(static_cast<size_t>(index), std::size(WordListTexts::kHeadings) - 1);
    Required(heading)->set_Text(NewString(WordListTexts::kHeadings[headingIndex]));
    if (index == kExtraObjectHeading)
    {
        InputHub::get_Instance();
        Required(extraObject)->get_gameObject()->SetActive(true);
    }
    api::Transform* transform = heading->get_transform();
    api::Vector3 position = transform->get_position();
    // Half the text's width beyond the left edge: at edge -512, 10 characters of size 40 start at
    // -712. The text is set first because its length is read here.
    position.x = static_cast<float>(leftEdge) +
                 heading->characterSize * static_cast<float>(Required(heading->get_Text())->length) * -0.5f;
    transform->set_position(position);
    // Without this reset a new heading would slide through the middle without stopping.
    headingLeaving = false;
}

void WordListSpawner::TrySpawnWord(WordList* list, float interval)
{
    const float now = SceneController::get_GameTime();
    // The wait has to be exceeded, not just reached.
    if (!(now > lastSpawnTime + interval))
        return;
    if (Required(list)->GetCount() == 0)
        return;
    const int32_t entry = api::Random::RandomRangeInt(0, list->GetCount());

    api::GameObject* labelObject = nullptr;
    if (Required(pool)->GetCount() > 0)
    {
        // Reuse goes from the front while Recycle adds at the back, so the label that has rested
        // longest comes first. A new one is created only when the pool is empty.
        labelObject = Required((*pool)[0])->get_gameObject();
        pool->RemoveAt(0);
        labelObject->SetActive(true);
    }
    else
    {
        labelObject = api::CastTo<api::GameObject>(
            api::Object::InstantiatePlaced(labelPrefab, kParkedPosition, api::Quaternion::get_identity()));
    }
    currentLabelObject = labelObject;
    WordLabel* label = Required(Required(labelObject)->GetComponent<WordLabel>());
    // Comes before the placement, which needs the width of the new word's box.
    api::BoxCollider* collider = label->SetWord((*list)[entry]);

    api::Transform* transform = labelObject->get_transform();
    // Puts the box's right side on the left edge: a word 200 wide at edge -512 starts at -612.
    const float spawnX = static_cast<float>(leftEdge) - Required(collider)->get_size().x / 2.0f;
    bool placed = false;
    for (int32_t attempt = 0; attempt < kPlacementAttempts && !placed; ++attempt)
    {
        transform->set_position(
            {spawnX, static_cast<float>(api::Random::RandomRangeInt(spawnYMin, spawnYMax)), 0.0f});
        // Read again after each move, since the bounds follow the position. The loop below stops
        // at the first label it overlaps.
        const api::Bounds bounds = collider->get_bounds();
        placed = true;
        for (int32_t i = 0; i < Required(activeColliders)->GetCount() && placed; ++i)
            placed = !bounds.Intersects(Required((*activeColliders)[i])->get_bounds());
    }
    if (!placed)
    {
        // No free height was found. The word stays in the list and lastSpawnTime is unchanged, so
        // the next frame tries again with a fresh draw.
        Recycle(label);
        return;
    }

    if (labelObject->get_activeSelf())
    {
        // From here on the label blocks its place for later words and keeps the list from counting
        // as drained.
        activeColliders->Add(collider);
        label->Launch(this);
        list->RemoveAt(entry);
        // The label that took the last word sends the heading off when it passes the middle.
        if (list->GetCount() == 0)
            label->MarkLast();
    }
    lastSpawnTime = now;
}

void WordListSpawner::Recycle(WordLabel* label)
{
    Required(pool)->Add(Required(label));
    label->get_gameObject()->SetActive(false);
    // Finds nothing for a label that failed its placement, as its collider was not added yet.
    RemoveActiveCollider(label->collider);
    Required(label->text)->SetColor(api::Color::get_white());
    label->get_transform()->set_position(kParkedPosition);
    // A reused label must not keep the mark, or an ordinary word would send the heading off. Speed
    // and animation are left as they are, since Launch sets both.
    label->isLast = false;
}

bool WordListSpawner::RemoveActiveCollider(api::BoxCollider* collider)
{
    // The result tells whether the collider was listed.
    return Required(activeColliders)->Remove(collider);
}

void WordListSpawner::RegisterHit()
{
    // The counter is hidden by Start and appears with the first hit.
    if (!Required(hitCounterObject)->get_activeInHierarchy())
        hitCounterObject->SetActive(true);
    ++hitCount;
    Required(hitCounterText)->set_Text(NewString(std::to_string(hitCount)));
}

void WordListSpawner::SendHeadingOff()
{
    headingLeaving = true;
}

void WordListSpawner::ToggleSpeed()
{
    // Exact comparison works because only the literals 1 and 2 are assigned in this code; at any
    // other value the call changes nothing. The next spawn check already uses the new interval, so
    // a base of 2 seconds goes from 1 second to 2.
    if (speedMultiplier == 1.0f)
    {
        speedMultiplier = 2.0f;
        MultiplyLinkedRate(linkedRateA, 2.0f);
        MultiplyLinkedRate(linkedRateB, 2.0f);
    }
    else if (speedMultiplier == 2.0f)
    {
        speedMultiplier = 1.0f;
        MultiplyLinkedRate(linkedRateA, 0.5f);
        MultiplyLinkedRate(linkedRateB, 0.5f);
    }
}

void WordListSpawner::MoveToPointer()
{
    playerMoving = true;
    const api::Vector3 world = Required(SpriteUI::CameraOf(SceneController::get_MainObject()))
                                   ->ScreenToWorldPoint(api::Input::get_mousePosition());
    // With the constructor's heights of -350 and 120 the target stays between -330 and 200; a
    // pointer at 500 gives 200.
    const float y = std::min(std::max(world.y, static_cast<float>(spawnYMin + kPointerMarginBelow)),
                             static_cast<float>(spawnYMax + kPointerMarginAbove));
    const api::Vector3 local = Required(player)->get_transform()->get_localPosition();
    // Only the height changes; x and z are the player's own, so the move is vertical.
    playerTarget = {local.x, y, local.z};
}

void RegisterWordListSpawner(script_runtime::ImageBuilder& image)
{
    image.Enum<SpawnerState>("", "SpawnerState");
    // Update already calls CheckSkip and Advance, so a script that calls either by name as well
    // runs that step twice in the frame.
    image.Class<WordListSpawner, api::MonoBehaviour>("", "WordListSpawner")
        .Field<&WordListSpawner::state>("state")
        .Field<&WordListSpawner::lists>("lists")
        .Field<&WordListSpawner::intervals>("intervals")
        .Field<&WordListSpawner::listIndex>("listIndex")
        .Field<&WordListSpawner::pool>("pool")
        .Field<&WordListSpawner::list0>("list0")
        .Field<&WordListSpawner::list1>("list1")
        .Field<&WordListSpawner::list2>("list2")
        .Field<&WordListSpawner::list3>("list3")
        .Field<&WordListSpawner::list4>("list4")
        .Field<&WordListSpawner::list5>("list5")
        .Field<&WordListSpawner::list6>("list6")
        .Field<&WordListSpawner::list7>("list7")
        .Field<&WordListSpawner::list8>("list8")
        .Field<&WordListSpawner::list9>("list9")
        .Field<&WordListSpawner::heading>("heading")
        .Field<&WordListSpawner::headingLeaving>("headingLeaving")
        .Field<&WordListSpawner::hitCounterObject>("hitCounterObject")
        .Field<&WordListSpawner::hitCounterText>("hitCounterText")
        .Field<&WordListSpawner::hitCount>("hitCount")
        .Field<&WordListSpawner::lastSpawnTime>("lastSpawnTime")
        .Field<&WordListSpawner::extraObject>("extraObject")
        .Field<&WordListSpawner::speedMultiplier>("speedMultiplier")
        .Field<&WordListSpawner::linkedRateA>("linkedRateA")
        .Field<&WordListSpawner::linkedRateB>("linkedRateB")
        .Field<&WordListSpawner::activeColliders>("activeColliders")
        .Field<&WordListSpawner::labelPrefab>("labelPrefab")
        .Field<&WordListSpawner::currentLabelObject>("currentLabelObject")
        .Field<&WordListSpawner::spawnYMax>("spawnYMax")
        .Field<&WordListSpawner::spawnYMin>("spawnYMin")
        .Field<&WordListSpawner::leftEdge>("leftEdge")
        .Field<&WordListSpawner::player>("player")
        .Field<&WordListSpawner::playerTarget>("playerTarget")
        .Field<&WordListSpawner::playerMoving>("playerMoving")
        .Field<&WordListSpawner::playerStep>("playerStep")
        .Field<&WordListSpawner::endDelay>("endDelay")
        .Field<&WordListSpawner::startupFrames>("startupFrames")
        .Constructor<&WordListSpawner::Construct>()
        .Method<&WordListSpawner::Start>("Start")
        .Method<&WordListSpawner::Update>("Update")
        .Method<&WordListSpawner::CheckSkip>("CheckSkip")
        .Method<&WordListSpawner::Leave>("Leave")
        .Method<&WordListSpawner::Advance>("Advance")
        .Method<&WordListSpawner::ShowHeading>("ShowHeading")
        .Method<&WordListSpawner::TrySpawnWord>("TrySpawnWord")
        .Method<&WordListSpawner::Recycle>("Recycle")
        .Method<&WordListSpawner::RemoveActiveCollider>("RemoveActiveCollider")
        .Method<&WordListSpawner::RegisterHit>("RegisterHit")
        .Method<&WordListSpawner::SendHeadingOff>("SendHeadingOff")
        .Method<&WordListSpawner::ToggleSpeed>("ToggleSpeed")
        .Method<&WordListSpawner::MoveToPointer>("MoveToPointer")
        .Method<&WordListSpawner::get_ActiveColliders>("get_ActiveColliders");
}
} // namespace Morrowcart
