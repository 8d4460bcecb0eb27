/*
 * Drives the word list spawner in a test scene, mostly frame by frame, and checks what it does to
 * its lists, labels, heading, counter and player. A spawn takes an entry out of its list and puts
 * a label under way with its collider among the active ones; recycling parks the label in the pool
 * for a later spawn. Time is set through the clock, and random draws are predicted by seeding the
 * global state, drawing the expected values and seeding again. Such tests therefore depend on the
 * number and order of the spawner's draws.
 */
#include "game/content/WordListContent.h"
#include "game/content/WordListTexts.h"
#include "script_api/math/Color.h"
#include "script_api/random/Random.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/SpawnerSceneFixture.h"

#include <map>
#include <string>
#include <vector>

namespace
{
using OxlenEngine::Random;

using WordListSpawnerTest = SpawnerSceneTest;

TEST_F(WordListSpawnerTest, StartFillsTheListsHidesTheCounterAndDoublesTheLinkedRates)
{
    // An odd width shows how the edge is rounded: half of 1023 is 511.5, and the left edge becomes
    // -511, cut towards zero.
    Morrowcart::SceneController::ScreenExtent = {1023.0f, 768.0f};
    StartSpawner();

    for (int32_t list = 0; list < Morrowcart::kWordListCount; ++list)
        EXPECT_EQ(Entries((*spawner->lists)[static_cast<size_t>(list)]).size(),
                  (std::vector<size_t>{2, 2, 1, 1, 1, 2, 2, 24, 17, 458})[static_cast<size_t>(list)]);
    EXPECT_EQ(Entries(spawner->list6)[0], Morrowcart::WordListTexts::kMarkedWord);
    // Indices count from 0 here, so these are entries 162 and 445 of list 9, the pair that shares
    // a text.
    EXPECT_EQ(Entries(spawner->list9)[161], Entries(spawner->list9)[444]);
    EXPECT_FLOAT_EQ((*spawner->intervals)[7], 1.5f);
    EXPECT_EQ(spawner->leftEdge, -511);
    EXPECT_FALSE(spawner->hitCounterObject->get_activeSelf());
    // Twice the rate of 3 that the linked objects have at multiplier 1; the field beside it must
    // stay untouched.
    EXPECT_FLOAT_EQ(rateA->rate, 6.0f);
    EXPECT_FLOAT_EQ(rateB->rate, 6.0f);
    EXPECT_EQ(rateA->unrelated, 0);

    // The first frame's state step showed heading 0 beyond the left edge: 20 characters of size 10.
    EXPECT_EQ(spawner->state, Morrowcart::SpawnerState::Spawning);
    EXPECT_EQ(TextOf(heading), Morrowcart::WordListTexts::kHeadings[0]);
    EXPECT_FLOAT_EQ(heading->get_transform()->get_position().x, -511.0f - 100.0f);
    RunFrame();
    // One frame moves the heading by 0.125 s × 200 × the multiplier 2 = 50 units, from -611 to
    // -561.
    EXPECT_FLOAT_EQ(heading->get_transform()->get_position().x, -611.0f + 0.125f * 200.0f * 2.0f);
}

TEST_F(WordListSpawnerTest, List9SpawnsOneEntryEachHalfSecondDrawingTheEntryThenEachHeight)
{
    SpawningList(9);
    spawner->lastSpawnTime = 100.0f;
    // List 9's interval of 1 s is halved by the multiplier 2. Exactly 0.5 s after the last spawn
    // is still too early, because the elapsed time must exceed the interval.
    clock = 100.5f;
    RunFrame();
    EXPECT_EQ(spawner->activeColliders->GetCount(), 0);

    // Copied before the spawn, since spawning removes the entry and shifts the indices after it.
    const std::vector<std::string> before = Entries(spawner->list9);
    // The first pass records the entry, the height and one further draw. After seeding again the
    // spawner makes the same draws, and the further one matches only if it used exactly two: one
    // for the entry and one for a height that was free at once.
    SeedGlobalRandomState(21);
    const int32_t entry = Random::RandomRangeInt(0, 458);
    const int32_t height = Random::RandomRangeInt(-350, 120);
    const int32_t next = Random::RandomRangeInt(0, 1000000);
    SeedGlobalRandomState(21);
    clock = 100.625f;
    RunFrame();
    ASSERT_EQ(spawner->activeColliders->GetCount(), 1);
    auto* label = spawner->currentLabelObject->GetComponent<WordLabel>();
    EXPECT_EQ(TextOf(label->text), before[static_cast<size_t>(entry)]);
    EXPECT_FLOAT_EQ(label->get_transform()->get_position().y, static_cast<float>(height));
    EXPECT_EQ(Random::RandomRangeInt(0, 1000000), next);
    EXPECT_EQ(spawner->list9->GetCount(), 457);
    EXPECT_FLOAT_EQ(spawner->lastSpawnTime, 100.625f);
    // The label starts half its width beyond the left edge and leaves as far beyond the right one.
    const float halfWidth = 10.0f * static_cast<float>(before[static_cast<size_t>(entry)].size()) / 2.0f;
    EXPECT_FLOAT_EQ(label->exitX, 512.0f + halfWidth);
    // Its box: a character size per character, one high and 1 deep, around the label in world space.
    ASSERT_EQ((*spawner->activeColliders)[0], label->collider);
    const OxlenEngine::Vector3 size = label->collider->get_size();
    EXPECT_FLOAT_EQ(size.x, 2.0f * halfWidth);
    EXPECT_FLOAT_EQ(size.y, 10.0f);
    EXPECT_FLOAT_EQ(size.z, 1.0f);
    // The label's position is the middle of the box, so the bottom lies half the height of 10
    // below it.
    EXPECT_NEAR(label->collider->get_bounds().get_min().y, static_cast<float>(height) - 5.0f, 1e-3f);

    // Again exactly 0.5 s after the spawn at 100.625, so nothing new appears; at 101.25 the
    // elapsed 0.625 s is enough.
    clock = 101.125f;
    RunFrame();
    EXPECT_EQ(spawner->activeColliders->GetCount(), 1);
    clock = 101.25f;
    RunFrame();
    EXPECT_EQ(spawner->activeColliders->GetCount(), 2);
}

// Lists 2 to 4 hold one entry each, so the first label spawned from them is also the last.
TEST_F(WordListSpawnerTest, TheOnlyLabelOfLists2To4IsLastAndSendsTheHeadingOffPastTheMiddle)
{
    SpawningList(2);
    for (int32_t list : {2, 3, 4})
    {
        WordLabel* label = SpawnFrom(list);
        ASSERT_NE(label, nullptr) << list;
        EXPECT_TRUE(label->isLast) << list;
        EXPECT_EQ((*spawner->lists)[static_cast<size_t>(list)]->GetCount(), 0);

        spawner->headingLeaving = false;
        // Starts just left of the middle. The first Advance still finds the label there and
        // carries it across; the second finds it past the middle and sends the heading off.
        label->get_transform()->set_position({-0.5f, 0.0f, 0.0f});
        label->Advance();
        EXPECT_FALSE(spawner->headingLeaving) << list;
        label->Advance();
        EXPECT_TRUE(spawner->headingLeaving) << list;
        spawner->Recycle(label);
    }

    // A heading at rest in the middle slides on once sent off.
    heading->get_transform()->set_position({0.0f, 5.0f, 0.0f});
    // Cleared again because the last label of the loop has set it; otherwise the heading would
    // slide on in the next frame.
    spawner->headingLeaving = false;
    RunFrame();
    EXPECT_FLOAT_EQ(heading->get_transform()->get_position().x, 0.0f);
    spawner->SendHeadingOff();
    RunFrame();
    EXPECT_FLOAT_EQ(heading->get_transform()->get_position().x, 50.0f);
    EXPECT_FLOAT_EQ(heading->get_transform()->get_position().y, 5.0f);
}

TEST_F(WordListSpawnerTest, EachEntryIsShownOnceSoRepeatedTextsShowOncePerEntry)
{
    SpawningList(8);
    // Index 2 of list 8 is its third entry, whose text list 9 also holds. Index 161 below is the
    // text that list 9 holds twice.
    const std::string shared8And9 = Entries(spawner->list8)[2];
    const std::string repeatedIn9 = Entries(spawner->list9)[161];
    std::map<int32_t, std::map<std::string, int32_t>> shown;
    // Each spawn takes one entry away, so the loop ends once the list is empty. Recycling at once
    // leaves no earlier label in the way of the next.
    for (int32_t list : {8, 9})
        while ((*spawner->lists)[static_cast<size_t>(list)]->GetCount() > 0)
        {
            WordLabel* label = SpawnFrom(list);
            ASSERT_NE(label, nullptr);
            ++shown[list][TextOf(label->text)];
            spawner->Recycle(label);
        }
    EXPECT_EQ(shown[8].size(), 17u);
    // List 9 gives 458 labels but only 457 different texts, as one text belongs to two of its
    // entries and is shown for both.
    EXPECT_EQ(shown[9].size(), 457u);
    EXPECT_EQ(shown[9][repeatedIn9], 2);
    EXPECT_EQ(shown[8][shared8And9], 1);
    EXPECT_EQ(shown[9][shared8And9], 1);
    // Two label objects served every spawn: one under way at a time, each parked again.
    EXPECT_EQ(spawner->pool->GetCount(), 1);
}

TEST_F(WordListSpawnerTest, ALabelWithNoFreePlaceGoesBackToThePoolAndTheWordStays)
{
    SpawningList(9);
    GameObject* blocker = NewGameObject("Blocker");
    auto* wall = Handle<OxlenEngine::GameObject>(blocker)->AddComponent<OxlenEngine::BoxCollider>();
    // Wide and high enough to cover every place a label could start, so each height tried is
    // refused.
    wall->set_size({4000.0f, 2000.0f, 10.0f});
    spawner->activeColliders->Add(wall);
    spawner->lastSpawnTime = 50.0f;

    SeedGlobalRandomState(8);
    // The failed spawn makes 31 draws: one for the entry and 30 for heights. The range passed here
    // need not match the heights, because only the number of draws decides where the random state
    // ends up.
    for (int32_t draw = 0; draw < 31; ++draw)
        Random::RandomRangeInt(0, 458);
    const int32_t afterAttempts = Random::RandomRangeInt(0, 1000000);
    SeedGlobalRandomState(8);
    RunFrame();
    EXPECT_EQ(Random::RandomRangeInt(0, 1000000), afterAttempts);
    // A failed attempt changes neither the list nor the time of the last spawn, so the spawner may
    // try again on the very next frame.
    EXPECT_EQ(spawner->list9->GetCount(), 458);
    EXPECT_FLOAT_EQ(spawner->lastSpawnTime, 50.0f);
    ASSERT_EQ(spawner->pool->GetCount(), 1);
    WordLabel* parked = (*spawner->pool)[0];
    EXPECT_FALSE(parked->get_gameObject()->get_activeSelf());
    EXPECT_EQ(spawner->activeColliders->GetCount(), 1);

    // Taking the wall off the active list is enough, although its object stays in the scene: only
    // listed colliders block a label. The next frame then spawns with the label parked before.
    spawner->RemoveActiveCollider(wall);
    RunFrame();
    EXPECT_EQ(spawner->list9->GetCount(), 457);
    EXPECT_EQ(spawner->pool->GetCount(), 0);
    EXPECT_EQ(spawner->currentLabelObject, parked->get_gameObject());
    EXPECT_TRUE(parked->moving);
}

TEST_F(WordListSpawnerTest, ToggleSpeedChangesTheLabelsAtOnceTheIntervalFromTheNextCheckAndTheRates)
{
    SpawningList(9);
    WordLabel* label = SpawnFrom(9);
    ASSERT_NE(label, nullptr);
    RunFrame();
    auto step = [&]
    {
        const float before = label->get_transform()->get_position().x;
        RunFrame();
        return label->get_transform()->get_position().x - before;
    };
    // A label covers 80 units a second times the multiplier: 20 units in a frame of 1/8 s at 2,
    // and 10 at 1.
    EXPECT_FLOAT_EQ(step(), 80.0f * 0.125f * 2.0f);
    spawner->ToggleSpeed();
    EXPECT_FLOAT_EQ(spawner->speedMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(step(), 80.0f * 0.125f);
    EXPECT_FLOAT_EQ(rateA->rate, 3.0f);
    EXPECT_FLOAT_EQ(rateB->rate, 3.0f);

    // List 9's interval is now 1 s.
    spawner->lastSpawnTime = clock;
    // 0.75 s would have been enough at multiplier 2, where the interval is 0.5 s, but is short of
    // the full second. The further 0.375 s passes it.
    clock += 0.75f;
    RunFrame();
    EXPECT_EQ(spawner->activeColliders->GetCount(), 1);
    clock += 0.375f;
    RunFrame();
    EXPECT_EQ(spawner->activeColliders->GetCount(), 2);

    spawner->ToggleSpeed();
    EXPECT_FLOAT_EQ(spawner->speedMultiplier, 2.0f);
    EXPECT_FLOAT_EQ(rateA->rate, 6.0f);
    // Toggling only swaps 1 and 2. Any other multiplier, such as 1.5, stays as it is, and the
    // linked rates keep their last value.
    spawner->speedMultiplier = 1.5f;
    spawner->ToggleSpeed();
    EXPECT_FLOAT_EQ(spawner->speedMultiplier, 1.5f);
    EXPECT_FLOAT_EQ(rateB->rate, 6.0f);
}

TEST_F(WordListSpawnerTest, ASkipOnTheFirstFrameLeavesForTheFollowUpScene)
{
    // Escape is player 1's Menu key.
    GetInputManager().SetKeyState(27, true);
    // Set beforehand so that the reset to false can be seen. The key is also held before the
    // start, because the skip is already checked on the first frame.
    Morrowcart::SceneController::GameOverHandled = true;
    StartSpawner();
    EXPECT_EQ(RequestedLevel(), "Menu");
    EXPECT_FALSE(Morrowcart::SceneController::GameOverHandled);
    auto* loader = Morrowcart::SceneController::ActiveLoader->GetComponent<Morrowcart::SceneLoader>();
    EXPECT_EQ(Morrowcart::Utf8(loader->levelName), "Menu");
}

TEST_F(WordListSpawnerTest, ThePlayerHeadsForThePointersClampedHeightAfterTheFirstSixChecks)
{
    OxlenEngine::Transform* playerTransform = Handle<OxlenEngine::GameObject>(player)->get_transform();
    playerTransform->set_localPosition({3.0f, 0.0f, 7.0f});
    // Six rounds of both calls leave the player at rest; the seventh sets it moving.
    for (int32_t check = 0; check < 6; ++check)
    {
        spawner->MoveToPointer();
        spawner->CheckSkip();
        EXPECT_FALSE(spawner->playerMoving) << check;
    }
    spawner->MoveToPointer();
    spawner->CheckSkip();
    EXPECT_TRUE(spawner->playerMoving);

    struct Case
    {
        float pointerY;
        float targetY;
    };
    // Heights are limited to the range from -330 to 200: 500 becomes 200, -1000 becomes -330, and
    // 17.5 passes unchanged.
    for (const Case& c : {Case{500.0f, 200.0f}, Case{-1000.0f, -330.0f}, Case{17.5f, 17.5f}})
    {
        // The x of 40 and the z of -2 must not reach the target, which keeps the player's own 3
        // and 7.
        cameras.SetScreenOrigin(camera, Vector3f(40.0f, c.pointerY, -2.0f));
        spawner->MoveToPointer();
        EXPECT_FLOAT_EQ(spawner->playerTarget.x, 3.0f);
        EXPECT_NEAR(spawner->playerTarget.y, c.targetY, 1e-3f);
        EXPECT_FLOAT_EQ(spawner->playerTarget.z, 7.0f);
    }

    // Steps of 2 at the initial multiplier; the motion stops once the position before a step was within
    // sqrt(2) of the target.
    spawner->playerMoving = false;
    StartSpawner();
    playerTransform->set_localPosition({3.0f, 0.0f, 7.0f});
    spawner->playerTarget = {3.0f, 5.0f, 7.0f};
    spawner->playerMoving = true;
    std::vector<float> heights;
    // From 0 towards 5, the distances before the steps are 5, 3 and 1. The first two steps cover 2
    // units each; before the third, 1 is below sqrt(2), about 1.41, so that step lands on the
    // target and ends the motion.
    for (int32_t step = 0; step < 3; ++step)
    {
        spawner->Advance();
        heights.push_back(playerTransform->get_localPosition().y);
        EXPECT_EQ(spawner->playerMoving, step < 2) << step;
    }
    EXPECT_EQ(heights, (std::vector<float>{2.0f, 4.0f, 5.0f}));
}

TEST_F(WordListSpawnerTest, TheFirstHitShowsTheCounterWith1)
{
    SpawningList(9);
    WordLabel* label = SpawnFrom(9);
    ASSERT_NE(label, nullptr);
    label->OnHit();
    EXPECT_TRUE(spawner->hitCounterObject->get_activeSelf());
    EXPECT_EQ(TextOf(hitCounterText), "1");
    // A hit speeds the label up from 80 to 200 units a second.
    EXPECT_FLOAT_EQ(label->speed, 200.0f);
    const OxlenEngine::Color color = label->text->get_Color();
    EXPECT_FLOAT_EQ(color.r, 126.0f / 255.0f);
    EXPECT_FLOAT_EQ(color.g, 57.0f / 255.0f);
    EXPECT_FLOAT_EQ(color.b, 82.0f / 255.0f);
    OxlenEngine::AudioSource* hitSource = label->GetComponent<OxlenEngine::AudioSource>();
    ASSERT_NE(hitSource, nullptr);
    EXPECT_TRUE(hitSource->get_isPlaying());
    audio->Frame();
    EXPECT_NEAR(CaptureAudio::Loudest(audio->Pull(1024)), kHitLevel, 1e-3f)
        << "the clone's source plays its clip";
    // The sprite's record holds animation 0 from the spawn, then 1 from the hit.
    EXPECT_EQ(RecordingStateSprite::Played()[static_cast<RecordingStateSprite*>(label->sprite)],
              (std::vector<int32_t>{0, 1}));
    label->OnHit();
    EXPECT_EQ(TextOf(hitCounterText), "2");

    // A recycled label is white again.
    spawner->Recycle(label);
    // The hit had set green to 57/255, so a value of 1 shows that the colour was put back.
    EXPECT_FLOAT_EQ(label->text->get_Color().g, 1.0f);
}

TEST_F(WordListSpawnerTest, TheMarkedWordPlaysAnimation2)
{
    SpawningList(6);
    std::map<std::string, std::vector<int32_t>> played;
    // The loop ends when the list is empty and SpawnFrom returns null. Nothing is recycled, so
    // each text has a sprite of its own whose record holds a single spawn.
    for (WordLabel* label = SpawnFrom(6); label != nullptr; label = SpawnFrom(6))
        played[TextOf(label->text)] =
            RecordingStateSprite::Played()[static_cast<RecordingStateSprite*>(label->sprite)];
    ASSERT_EQ(played.size(), 2u);
    for (const auto& [text, animations] : played)
        EXPECT_EQ(animations, (std::vector<int32_t>{text == Morrowcart::WordListTexts::kMarkedWord ? 2 : 0}))
            << text;
}

TEST_F(WordListSpawnerTest, NineSecondsOfFrameTimeAfterTheLastListTheFollowUpSceneIsAskedEveryFrame)
{
    SpawningList(9);
    // Both multipliers must give the same wait: the end delay runs on plain frame time, unlike the
    // spawn interval and the movement.
    for (float multiplier : {1.0f, 2.0f})
    {
        SCOPED_TRACE(multiplier);
        Morrowcart::SceneController::CurrentLevelName = nullptr;
        // Puts the spawner back on its last list for each pass, then empties that list so that it
        // has nothing left to spawn.
        spawner->listIndex = 9;
        spawner->state = Morrowcart::SpawnerState::Spawning;
        spawner->list9->Clear();
        spawner->endDelay = 9.0f;
        spawner->speedMultiplier = multiplier;
        // Two frames lead from the empty list to the closing heading, number 10, and the draining
        // state. They do not count towards the 9 s.
        RunFrame();
        RunFrame();
        EXPECT_EQ(spawner->listIndex, Morrowcart::kWordListCount);
        EXPECT_EQ(TextOf(heading), Morrowcart::WordListTexts::kHeadings[10]);
        EXPECT_EQ(spawner->state, Morrowcart::SpawnerState::Draining);
        // 9 s are 72 frames of 1/8 s.
        for (int32_t frame = 0; frame < 71; ++frame)
            RunFrame();
        // 71 frames make 8.875 s, just short of the delay. As 1/8 is exact in binary, the sum
        // reaches 9 on the 72nd frame without rounding error.
        EXPECT_EQ(RequestedLevel(), "");
        RunFrame();
        EXPECT_EQ(RequestedLevel(), "Menu");
        // Asked again on the next frame: the end latch is cleared again.
        Morrowcart::SceneController::GameOverHandled = true;
        RunFrame();
        EXPECT_FALSE(Morrowcart::SceneController::GameOverHandled);
    }
}

TEST_F(WordListSpawnerTest, TheLabelRecycledFirstIsReusedFirst)
{
    SpawningList(9);
    WordLabel* first = SpawnFrom(9);
    WordLabel* second = SpawnFrom(9);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    ASSERT_NE(first, second);
    // Recycled in the reverse of the spawn order, so the result shows that the order of recycling
    // decides. The pool works as a queue; a stack would hand out the first label here.
    spawner->Recycle(second);
    spawner->Recycle(first);
    EXPECT_EQ(SpawnFrom(9), second);
    EXPECT_EQ(SpawnFrom(9), first);
}
} // namespace
