#include "support/FieldControllerFixture.h"

namespace
{
using OxlenEngine::Vector3;

// The field awake in kind 0 with a player, a spawn parent and a prefab per bucket (inactive, so that the
// copies stay still): each a chase runner of speed 100 and radius 0 named by its bucket, the special one a
// field body. Only the common bucket weighs (1) until a test says otherwise; the budget is 10.
class FieldWaveTest : public FieldControllerTest
{
protected:
    void SetUp() override
    {
        FieldControllerTest::SetUp();
        Wake();
        field->player = playerA;
        field->spawnParent = NewFieldTestObject("Waves");
        field->areaKind = 0;
        field->spawnBudget = 10;
        field->maxActive = 10;
        field->commonWeight = 1.0f;
        field->weightA = field->weightB = field->weightC = field->weightD = field->specialWeight = 0.0f;
        field->commonPrefab = NewRunnerPrefab("Common");
        field->prefabA = NewRunnerPrefab("A");
        field->prefabAAlt = NewRunnerPrefab("A alt");
        field->prefabB = NewRunnerPrefab("B");
        field->prefabC = NewRunnerPrefab("C");
        field->prefabD = NewRunnerPrefab("D");
        field->rareCommonPrefab = NewRunnerPrefab("Rare");
        field->kind18Prefab = NewRunnerPrefab("Kind 18");
        field->specialPrefab = NewFieldTestObject("Special", false);
        field->specialPrefab->AddComponent<Morrowcart::CarrierBody>()->speed = 100.0f;
        SeedGlobalRandomState(7);
    }
    static OxlenEngine::GameObject* NewRunnerPrefab(const char* name)
    {
        OxlenEngine::GameObject* prefab = NewFieldTestObject(name, false);
        prefab->AddComponent<Morrowcart::ChaseRunner>()->speed = 100.0f;
        return prefab;
    }
    // The names of the spawn parent's children, in order, the "(Clone)" dropped.
    std::vector<std::string> Spawned() const
    {
        std::vector<std::string> names;
        OxlenEngine::Transform* parent = field->spawnParent->get_transform();
        for (int32_t i = 0; i < parent->get_childCount(); ++i)
        {
            std::string name =
                script_runtime::StringToUtf8(parent->GetChild(i)->get_gameObject()->get_name());
            names.push_back(name.substr(0, name.find("(Clone)")));
        }
        return names;
    }
    // A field object of the radius at the world point, listed.
    Morrowcart::FieldObject* ListObject(Vector3 at, float radius)
    {
        auto* object = NewFieldTestObject("Listed")->AddComponent<Morrowcart::FieldObject>();
        object->sizeFactor = radius;
        object->get_transform()->set_position(at);
        field->fieldObjects->Add(object);
        return object;
    }
};

TEST_F(FieldWaveTest, ABudgetStopsTheWavesOutsidePracticeAndEachPassCostsOneEvenWhenNothingSpawns)
{
    field->spawnBudget = 2;
    field->SpawnWave(5);
    EXPECT_EQ(Spawned(), (std::vector<std::string>{"Common", "Common"}));
    EXPECT_EQ(field->spawnBudget, 0);
    EXPECT_EQ(field->activeCount, 2);

    // In practice the budget does not stop the spawner, and goes negative.
    Morrowcart::GameStateStore::ScriptedRun = true;
    field->SpawnWave(3);
    EXPECT_EQ(Spawned().size(), 5u);
    EXPECT_EQ(field->spawnBudget, -3);
    Morrowcart::GameStateStore::ScriptedRun = false;

    // Kind 18 with five live wave objects: a common draw spawns nothing, and costs one.
    field->areaKind = 18;
    field->spawnBudget = 3;
    field->SpawnWave(1);
    EXPECT_EQ(Spawned().size(), 5u);
    EXPECT_EQ(field->spawnBudget, 2);
    field->activeCount = 4;
    field->SpawnWave(1);
    EXPECT_EQ(Spawned().back(), "Kind 18");

    // A draw beyond every bucket (a weight that is not a number never compares) is reported and costs one.
    field->areaKind = 0;
    field->commonWeight = std::nanf("");
    ReportCapture reports;
    field->SpawnWave(1);
    EXPECT_TRUE(
        reports.ExpectTexts(testing::ElementsAre(std::string(Morrowcart::FieldTexts::kWaveDrawError))));
    EXPECT_EQ(Spawned().size(), 6u);
    EXPECT_EQ(field->spawnBudget, 0);
}

TEST_F(FieldWaveTest, TheBucketsTakeTheirPrefabsAndTheSpecialOneIsFreeInKind0)
{
    struct Case
    {
        int32_t kind;
        float special, a, b, c, d;
        bool toggleOption, onlyA, blocked;
        const char* expected;
    };
    // Each case weighs one bucket (the common one 0): the draw lands in it.
    const Case cases[] = {
        {4, 0, 1, 0, 0, 0, false, false, false, "A"},      {4, 0, 1, 0, 0, 0, true, false, false, "A alt"},
        {4, 0, 0, 1, 0, 0, false, false, false, "B"},      {4, 0, 0, 0, 0, 1, false, false, false, "D"},
        {4, 0, 0, 1, 0, 0, false, true, false, "A"},       {4, 1, 0, 0, 0, 0, false, false, false, "A"},
        {8, 0, 0, 0, 0, 1, false, false, false, "Common"}, {17, 0, 0, 0, 0, 0, false, false, false, "Rare"},
    };
    for (const Case& c : cases)
    {
        field->areaKind = c.kind;
        field->specialWeight = c.special;
        field->weightA = c.a;
        field->weightB = c.b;
        field->weightC = c.c;
        field->weightD = c.d;
        field->commonWeight = c.kind == 8 || c.kind == 17 ? 1.0f : 0.0f;
        Morrowcart::GameStateStore::ToggleOption = c.toggleOption;
        (*Morrowcart::NamedToggleList::Instance->entries)[1]->on = c.onlyA;
        field->SpawnWave(1);
        EXPECT_EQ(Spawned().back(), c.expected) << "kind " << c.kind;
    }
    // Kinds 8 and 9 lose bucket D for good.
    EXPECT_EQ(field->weightD, 0.0f);

    // Bucket C counts only while the run is blocked (never outside the run mode).
    field->areaKind = 4;
    field->weightC = 1.0f;
    field->commonWeight = 1.0f;
    field->SpawnWave(1);
    EXPECT_EQ(field->weightC, 0.0f);
    EXPECT_EQ(Spawned().back(), "Common");

    // Kind 0 drawing inside the special bucket: the special copy under the controller at the level's
    // speed, listed but not counted, the budget kept.
    field->areaKind = 0;
    field->specialWeight = 1.0f;
    field->commonWeight = 0.0f;
    Morrowcart::GameStateStore::StartOption = 1;
    const int32_t budget = field->spawnBudget;
    const int32_t active = field->activeCount;
    const size_t spawned = Spawned().size();
    field->SpawnWave(1);
    EXPECT_EQ(field->spawnBudget, budget);
    EXPECT_EQ(field->activeCount, active);
    EXPECT_EQ(Spawned().size(), spawned);
    auto* special = (*field->fieldObjects)[field->fieldObjects->GetCount() - 1];
    EXPECT_EQ(special->get_transform()->get_parent(), field->get_transform());
    auto* carrier = OxlenEngine::AsInstanceOf<Morrowcart::CarrierBody>(special);
    ASSERT_NE(carrier, nullptr) << "the special copy is the prefab's carrier";
    EXPECT_FLOAT_EQ(carrier->speed, 80.0f);
    EXPECT_EQ(carrier->GetComponent<Morrowcart::ChaseRunner>(), nullptr);
}

TEST_F(FieldWaveTest, KindOneTakesPrefabCOnceSixTargetsAreDoneAndTheSceneFlagLeavesOnlyTheCommonBucket)
{
    field->areaKind = 1;
    field->goalCount = 10;
    playerA->remainingTargets = 5;
    field->specialWeight = 5.0f;
    field->SpawnWave(1);
    EXPECT_EQ(Spawned().back(), "Common");
    EXPECT_EQ(field->specialWeight, 0.0f) << "kind 1 has no special bucket";
    playerA->remainingTargets = 4;
    field->SpawnWave(1);
    EXPECT_EQ(Spawned().back(), "C");

    field->areaKind = 4;
    Morrowcart::SceneController::FieldFlag = true;
    field->weightA = field->weightB = field->weightD = field->specialWeight = 100.0f;
    field->SpawnWave(4);
    Morrowcart::SceneController::FieldFlag = false;
    field->SpawnWave(2);
    const std::vector<std::string> names = Spawned();
    EXPECT_EQ(std::vector<std::string>(names.end() - 6, names.end()), std::vector<std::string>(6, "Common"));
    EXPECT_EQ(field->weightA + field->weightB + field->weightC + field->weightD + field->specialWeight, 0.0f);
}

TEST_F(FieldWaveTest, TheTimedWaveRetriesEveryFrameWhileItMayNotSpawnAndPracticeStepsSpawnTheirWaves)
{
    field->spawnInterval = 5.0f;
    field->nextSpawnTime = 90.0f;
    field->activeCount = 10;
    field->TickSpawns();
    EXPECT_EQ(field->nextSpawnTime, 90.0f);
    EXPECT_TRUE(Spawned().empty());
    field->activeCount = 9;
    field->eventBHappened = true;
    field->TickSpawns();
    EXPECT_TRUE(Spawned().empty());
    field->eventBHappened = false;
    field->TickSpawns();
    EXPECT_EQ(Spawned().size(), 1u);
    EXPECT_FLOAT_EQ(field->nextSpawnTime, 105.0f);
    field->TickSpawns();
    EXPECT_EQ(Spawned().size(), 1u) << "the clock is not past the next time";

    // Practice: no timed wave; steps 1, 3 and 5 spawn 1, 2 and 6 and move on, one step a frame.
    Morrowcart::GameStateStore::ScriptedRun = true;
    Morrowcart::SceneController::GameTime = 200.0f;
    struct Step
    {
        int32_t step, next;
        size_t spawned;
    };
    size_t total = 1;
    for (const Step& s : {Step{1, 2, 1}, Step{2, 2, 0}, Step{3, 4, 2}, Step{5, 6, 6}, Step{6, 6, 0}})
    {
        Morrowcart::GameStateStore::ScriptedStep = s.step;
        field->TickSpawns();
        total += s.spawned;
        EXPECT_EQ(Morrowcart::GameStateStore::ScriptedStep, s.next) << s.step;
        EXPECT_EQ(Spawned().size(), total) << s.step;
    }
    EXPECT_EQ(Morrowcart::GameStateStore::Supply8, 1);
    EXPECT_FLOAT_EQ(field->nextSpawnTime, 105.0f);
}

TEST_F(FieldWaveTest, EntrySpotsFollowTheKindsTableAndReplayTheirDrawsInReadingOrder)
{
    using Random = OxlenEngine::Random;
    // W 200, H 150, L 400.
    field->areaKind = 13;
    const Vector3 left = field->FindEntrySpot(10.0f);
    EXPECT_FLOAT_EQ(left.x, -230.0f);
    EXPECT_GE(left.y, -60.0f);
    EXPECT_LE(left.y, 75.0f);

    struct Case
    {
        int32_t kind;
        // The candidate replayed from the same seed.
        Vector3 (*replay)(float r);
    };
    const Case cases[] = {
        {5,
         [](float r) {
             return Vector3{200.0f + r, Random::Range(-150.0f, 150.0f), 0.0f};
         }},
        {9,
         [](float r) {
             return Vector3{Random::Range(-200.0f, 200.0f), 150.0f + r, 0.0f};
         }},
        {12,
         [](float r) {
             return Vector3{200.0f + r, Random::Range(-60.0f, 75.0f), 0.0f};
         }},
        {16,
         [](float r) {
             return Vector3{-200.0f - 3.0f * r, Random::Range(-75.0f, 75.0f), 0.0f};
         }},
        {1,
         [](float r)
         {
             const float x = Random::Range(200.0f - 200.0f - r, 200.0f + r);
             return Vector3{x, Random::RandomRangeInt(0, 10) < 6 ? 150.0f + r : -150.0f - r, 0.0f};
         }},
        {0,
         [](float r)
         {
             const float u = Random::Range(-350.0f, 350.0f);
             if (u < -200.0f || u > 200.0f)
             {
                 const float y = Random::Range(-150.0f, 150.0f);
                 return Vector3{Random::RandomRangeInt(0, 10) < 6 ? 200.0f + r : -200.0f - r, y, 0.0f};
             }
             const float x = Random::Range(-200.0f - r, 200.0f + r);
             return Vector3{x, Random::RandomRangeInt(0, 10) < 6 ? 150.0f + r : -150.0f - r, 0.0f};
         }},
    };
    for (const Case& c : cases)
        for (uint64_t seed = 1; seed <= 20; ++seed)
        {
            field->areaKind = c.kind;
            SeedGlobalRandomState(seed);
            const Vector3 spot = field->FindEntrySpot(4.0f);
            SeedGlobalRandomState(seed);
            const Vector3 expected = c.replay(4.0f);
            EXPECT_EQ(spot.x, expected.x) << "kind " << c.kind << " seed " << seed;
            EXPECT_EQ(spot.y, expected.y) << "kind " << c.kind << " seed " << seed;
            EXPECT_EQ(spot.z, 0.0f);
        }

    // Right and top are favoured 6 to 4; sides come in proportion to H against W.
    field->areaKind = 0;
    int32_t right = 0, left_ = 0, top = 0, bottom = 0;
    for (int32_t i = 0; i < 4000; ++i)
    {
        const Vector3 spot = field->FindEntrySpot(4.0f);
        right += spot.x == 204.0f;
        left_ += spot.x == -204.0f;
        top += spot.y == 154.0f;
        bottom += spot.y == -154.0f;
    }
    EXPECT_NEAR(static_cast<float>(right) / static_cast<float>(right + left_), 0.6f, 0.05f);
    EXPECT_NEAR(static_cast<float>(top) / static_cast<float>(top + bottom), 0.6f, 0.03f);
    EXPECT_NEAR(static_cast<float>(right + left_) / 4000.0f, 150.0f / 350.0f, 0.03f);

    // Beside a listed object the search draws again; with every candidate taken the 1000th is returned.
    field->areaKind = 5;
    SeedGlobalRandomState(3);
    const float firstY = Random::Range(-150.0f, 150.0f);
    const float secondY = Random::Range(-150.0f, 150.0f);
    ListObject(Vector3{205.0f, firstY, 0.0f}, 1.0f);
    SeedGlobalRandomState(3);
    EXPECT_EQ(field->FindEntrySpot(4.0f).y, secondY);
    ListObject(Vector3{0.0f, 0.0f, 0.0f}, 1000.0f);
    SeedGlobalRandomState(3);
    const Vector3 last = field->FindEntrySpot(4.0f);
    SeedGlobalRandomState(3);
    float lastY = 0.0f;
    for (int32_t i = 0; i < 1000; ++i)
        lastY = Random::Range(-150.0f, 150.0f);
    EXPECT_EQ(last.y, lastY);
}

TEST_F(FieldWaveTest, KindWavesPlaceTheirPrefabsAtEntrySpotsAndOnlyKind5KeepsTheBudget)
{
    field->kind5Prefab = NewRunnerPrefab("Kind 5");
    field->kind12Prefab = NewRunnerPrefab("Kind 12");
    field->kind13Prefab = NewRunnerPrefab("Kind 13");
    field->areaKind = 5;
    field->spawnBudget = 1;
    field->SpawnKind5Wave(4);
    EXPECT_EQ(Spawned(), std::vector<std::string>(4, "Kind 5"));
    EXPECT_EQ(field->spawnBudget, 1);
    EXPECT_EQ(field->fieldObjects->GetCount(), 4);
    EXPECT_EQ(field->activeCount, 0);
    field->spawnBudget = 0;
    field->SpawnKind5Wave(4);
    EXPECT_EQ(Spawned().size(), 4u);

    // Kind 12 links its copies to the player and spends the budget, stopping at its end; kind 13 links none.
    field->areaKind = 12;
    field->spawnBudget = 2;
    field->SpawnKind12Wave(3);
    field->areaKind = 13;
    field->spawnBudget = 5;
    field->SpawnKind13Wave(2);
    field->SpawnKind13Wave(0);
    EXPECT_EQ(Spawned(), (std::vector<std::string>{"Kind 5", "Kind 5", "Kind 5", "Kind 5", "Kind 12",
                                                   "Kind 12", "Kind 13", "Kind 13"}));
    EXPECT_EQ(field->spawnBudget, 3);
    OxlenEngine::Transform* parent = field->spawnParent->get_transform();
    EXPECT_EQ(parent->GetChild(4)->GetComponent<Morrowcart::ChaseRunner>()->linkedActor, playerA);
    EXPECT_EQ(parent->GetChild(6)->GetComponent<Morrowcart::ChaseRunner>()->linkedActor, nullptr);
    EXPECT_FLOAT_EQ(parent->GetChild(6)->get_position().x, -200.0f);
    EXPECT_FLOAT_EQ(parent->GetChild(5)->get_position().x, 200.0f);
}

TEST_F(FieldWaveTest, Kind16AlternatesSidesAndAfterAFlaggedPickTheNextTwoAvoidFlaggedPrefabs)
{
    OxlenEngine::GameObject* plain = NewRunnerPrefab("Plain");
    OxlenEngine::GameObject* flagged = NewRunnerPrefab("Flagged");
    flagged->GetComponent<Morrowcart::FieldObject>()->flagged = true;
    field->poolPrefabs = script_runtime::New<ScriptingList<OxlenEngine::GameObject*>>();
    field->poolPrefabs->Add(plain);
    field->poolPrefabs->Add(flagged);
    field->areaKind = 16;
    field->alternateSide = true;
    // Player B to the right of -0.5 (W - 318) = 59: the alternate side takes its first draw.
    playerB->get_transform()->set_position(Vector3{60.0f, 0.0f, 0.0f});
    field->spawnBudget = 40;
    field->SpawnKind16Wave(40);
    EXPECT_EQ(field->spawnBudget, 0);
    ASSERT_EQ(field->fieldObjects->GetCount(), 40);
    int32_t mustAvoid = 0;
    int32_t flaggedPicks = 0;
    for (int32_t i = 0; i < 40; ++i)
    {
        auto* object = (*field->fieldObjects)[i];
        EXPECT_EQ(object->get_transform()->get_parent(), field->get_transform());
        const Vector3 at = object->get_transform()->get_position();
        if (i % 2 == 1)
        {
            EXPECT_FALSE(object->flagged) << i;
            EXPECT_EQ(std::fabs(at.y), 75.0f) << i;
            continue;
        }
        EXPECT_FLOAT_EQ(at.x, -200.0f) << i;
        if (mustAvoid > 0)
        {
            EXPECT_FALSE(object->flagged) << i;
            --mustAvoid;
        }
        else if (object->flagged)
        {
            ++flaggedPicks;
            mustAvoid = 2;
        }
    }
    EXPECT_GE(flaggedPicks, 2) << "the seed draws flagged picks";

    // Player B at the limit avoids nothing: every pick is unflagged.
    playerB->get_transform()->set_position(Vector3{59.0f, 0.0f, 0.0f});
    field->spawnBudget = 10;
    field->SpawnKind16Wave(10);
    for (int32_t i = 40; i < 50; ++i)
        EXPECT_FALSE((*field->fieldObjects)[i]->flagged) << i;

    // Every prefab flagged: the redraws end after 1000 draws with the last one, reported once.
    plain->GetComponent<Morrowcart::FieldObject>()->flagged = true;
    ReportCapture reports;
    SeedGlobalRandomState(11);
    Morrowcart::FieldObject* taken = field->TakeFromPool(false);
    EXPECT_TRUE(taken->flagged);
    EXPECT_TRUE(
        reports.ExpectTexts(testing::ElementsAre(std::string(Morrowcart::FieldTexts::kPoolAllFlaggedError))));
    const float after = OxlenEngine::Random::get_value();
    SeedGlobalRandomState(11);
    for (int32_t i = 0; i < 1000; ++i)
        OxlenEngine::Random::RandomRangeInt(0, 2);
    EXPECT_EQ(OxlenEngine::Random::get_value(), after);
}
} // namespace

namespace
{
// The mid-field events over the waves' field: a prefab per event (runners of radius 0, the event A
// alternative too), a partner that can be captured, the clock at 100 past a start at 90.
class FieldEventTest : public FieldWaveTest
{
protected:
    void SetUp() override
    {
        FieldWaveTest::SetUp();
        field->eventAPrefab = NewRunnerPrefab("Event A");
        field->eventAPrefabAlt = NewRunnerPrefab("Event A alt");
        // Event B sends charging bodies.
        field->eventBPrefab = NewFieldTestObject("Event B", false);
        field->eventBPrefab->AddComponent<Morrowcart::ChargingBody>()->speed = 100.0f;
        field->eventCPrefab = NewRunnerPrefab("Event C");
        field->eventDPrefab = NewRunnerPrefab("Event D");
        field->kind5Prefab = NewRunnerPrefab("Kind 5");
        field->kind12Prefab = NewRunnerPrefab("Kind 12");
        field->kind13Prefab = NewRunnerPrefab("Kind 13");
        partner = field->partnerObject->AddComponent<Morrowcart::DirectionalActor>();
        field->partnerObject->SetActive(false);
        field->helperObject->SetActive(false);
        field->activeBanner = field->bannerA;
        field->bannerA->get_gameObject()->SetActive(false);
        field->startTime = 90.0f;
        field->eventDelay = 5.0f;
        field->eventExtraTime = 7.0f;
        field->spawnInterval = 3.0f;
        field->nextSpawnTime = 1000.0f;
        Morrowcart::GameStateStore::EntryHistory = nullptr;
    }
    // The event the field chooses in its first frame, drawn from the seed.
    Morrowcart::FieldEventKind ChooseWith(uint32_t seed)
    {
        field->eventChosen = false;
        field->eventKind = Morrowcart::FieldEventKind::None;
        SeedGlobalRandomState(seed);
        field->TickEvents();
        return field->eventKind;
    }
    bool BannerShown() const { return field->activeBanner->get_gameObject()->get_activeSelf(); }

    Morrowcart::DirectionalActor* partner = nullptr;
};

TEST_F(FieldEventTest, TheFirstFrameOnlyChoosesAndTheChanceGivesEventsAOrBEvenly)
{
    using Kind = Morrowcart::FieldEventKind;
    // The chosen kinds take their event whatever the chance; the choosing frame fires nothing.
    field->eventChance = 0.0f;
    for (const auto& [kind, expected] :
         {std::pair{4, Kind::EventA}, std::pair{6, Kind::EventB}, std::pair{17, Kind::EventC},
          std::pair{18, Kind::EventD}, std::pair{19, Kind::Kind19Event}, std::pair{0, Kind::None}})
    {
        field->areaKind = kind;
        EXPECT_EQ(ChooseWith(1), expected) << kind;
        EXPECT_TRUE(field->eventChosen);
        EXPECT_FALSE(field->eventFired) << kind;
    }
    EXPECT_TRUE(Spawned().empty());

    // Chance 0: never an event, even at a special entry; chance 1: A or B about evenly.
    field->areaKind = 0;
    Morrowcart::GameStateStore::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
    Morrowcart::GameStateStore::EntryHistory->Add(38);
    EXPECT_TRUE(Morrowcart::FieldController::IsSpecialEntry());
    for (uint32_t seed = 0; seed < 50; ++seed)
        EXPECT_EQ(ChooseWith(seed), Kind::None);
    Morrowcart::GameStateStore::EntryHistory = nullptr;
    EXPECT_FALSE(Morrowcart::FieldController::IsSpecialEntry());
    field->eventChance = 1.0f;
    int32_t a = 0;
    int32_t b = 0;
    for (uint32_t seed = 0; seed < 400; ++seed)
    {
        const Kind kind = ChooseWith(seed);
        a += kind == Kind::EventA;
        b += kind == Kind::EventB;
    }
    EXPECT_EQ(a + b, 400);
    EXPECT_GT(a, 160);
    EXPECT_GT(b, 160);

    // A special entry with a chance above 0 takes event C on a draw above 0.99.
    Morrowcart::GameStateStore::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
    Morrowcart::GameStateStore::EntryHistory->Add(38);
    field->eventChance = 0.0001f;
    uint32_t seed = 0;
    for (;; ++seed)
    {
        SeedGlobalRandomState(seed);
        if (OxlenEngine::Random::get_value() > 0.99f)
            break;
    }
    EXPECT_EQ(ChooseWith(seed), Kind::EventC);
}

TEST_F(FieldEventTest, TheEventFiresOncePastItsDelayEndingThatFramesStepAndKinds3And6OnlyMarkIt)
{
    // Kind 17 with delay 0 fires C in the second frame: three copies, no end by time, the player's goal 4.
    field->areaKind = 17;
    field->eventDelay = 0.0f;
    field->startTime = 100.0f;
    field->duration = 40.0f;
    field->TickEvents();
    EXPECT_FALSE(field->eventFired) << "the choosing frame";
    Morrowcart::SceneController::GameTime = 100.5f;
    field->TickEvents();
    EXPECT_TRUE(field->eventFired);
    EXPECT_TRUE(field->eventCHappened);
    EXPECT_EQ(Spawned(), std::vector<std::string>(3, "Event C"));
    EXPECT_EQ(field->fieldObjects->GetCount(), 3);
    EXPECT_FLOAT_EQ(field->duration, 0.0f);
    EXPECT_EQ(playerA->collectGoal, 4);
    // The start signal: the banner shown, the status text hidden, the blinking from now.
    EXPECT_TRUE(BannerShown());
    EXPECT_FALSE(field->statusText->get_gameObject()->get_activeSelf());
    EXPECT_FLOAT_EQ(field->lastBlinkTime, 100.5f);
    field->TickEvents();
    EXPECT_EQ(Spawned().size(), 3u) << "fired once";

    // Not before start + delay; then the frame that fires runs no kind wave, the next one does.
    Morrowcart::SceneController::GameTime = 95.0f;
    field->areaKind = 12;
    field->eventChosen = true;
    field->eventFired = false;
    field->eventKind = Morrowcart::FieldEventKind::EventD;
    field->startTime = 90.0f;
    field->eventDelay = 5.0f;
    field->nextSpawnTime = 0.0f;
    field->spawnBudget = 3;
    field->TickEvents();
    EXPECT_FALSE(field->eventFired) << "at start + delay exactly";
    EXPECT_EQ(Spawned().size(), 4u) << "a kind-12 wave";
    Morrowcart::SceneController::GameTime = 95.5f;
    field->nextSpawnTime = 0.0f;
    const size_t before = Spawned().size();
    field->TickEvents();
    EXPECT_TRUE(field->eventDHappened);
    EXPECT_EQ(Spawned().size(), before + 1) << "event D's copy only";
    EXPECT_EQ(Spawned().back(), "Event D");

    // Kinds 3 and 6 only mark the event fired.
    for (const auto kind : {Morrowcart::FieldEventKind::Unused, Morrowcart::FieldEventKind::Kind19Event})
    {
        field->eventFired = false;
        field->eventKind = kind;
        field->nextSpawnTime = 1000.0f;
        field->activeBanner->get_gameObject()->SetActive(false);
        const size_t count = Spawned().size();
        field->TickEvents();
        EXPECT_TRUE(field->eventFired);
        EXPECT_EQ(Spawned().size(), count);
        EXPECT_FALSE(BannerShown());
    }
}

TEST_F(FieldEventTest, EventsSpawnTheirCopiesAndChangeTheFieldsTimeAndBudget)
{
    // Event A with budget 7 and interval 3: budget 2, interval 10, the end 7 seconds on; the toggle option
    // takes the alternative.
    field->spawnBudget = 7;
    field->spawnInterval = 3.0f;
    field->RunEventA();
    EXPECT_EQ(field->spawnBudget, 2);
    EXPECT_FLOAT_EQ(field->spawnInterval, 10.0f);
    EXPECT_FLOAT_EQ(field->endTime, 107.0f);
    EXPECT_TRUE(field->eventAHappened);
    Morrowcart::GameStateStore::ToggleOption = true;
    field->RunEventA();
    Morrowcart::GameStateStore::ToggleOption = false;
    // Event B: two copies chasing the player.
    field->endTime = 0.0f;
    field->RunEventB();
    EXPECT_FLOAT_EQ(field->endTime, 107.0f);
    EXPECT_TRUE(field->eventBHappened);
    EXPECT_EQ(Spawned(), (std::vector<std::string>{"Event A", "Event A alt", "Event B", "Event B"}));
    OxlenEngine::Transform* parent = field->spawnParent->get_transform();
    EXPECT_EQ(parent->GetChild(2)->GetComponent<Morrowcart::ChaseRunner>()->linkedActor, playerA);
    auto* charger = parent->GetChild(3)->GetComponent<Morrowcart::ChargingBody>();
    ASSERT_NE(charger, nullptr);
    EXPECT_EQ(charger->linkedActor, playerA);
    EXPECT_EQ(parent->GetChild(0)->GetComponent<Morrowcart::ChaseRunner>()->linkedActor, nullptr);
    EXPECT_EQ(field->fieldObjects->GetCount(), 4);
    EXPECT_EQ(field->activeCount, 0) << "event copies are not wave objects";
}

TEST_F(FieldEventTest, KindWavesAreTimedAndOnlyKind5sFirstWaveSignalsTheEvent)
{
    StartAudio();
    auto* sounds = NewSoundPlayer();
    sounds->musicVolume = 1.0f;
    sounds->get_gameObject()->SetActive(true);
    field->eventClip = NewClip("Event", 1.0f);
    field->eventChosen = true;
    field->eventFired = true;
    field->eventKind = Morrowcart::FieldEventKind::None;

    // Kind 5: 1 to 4 copies (2 to 4 with the helper out); the first wave signals, later ones do not.
    field->areaKind = 5;
    field->eventFired = false;
    field->spawnBudget = 1;
    field->nextSpawnTime = 99.0f;
    SeedGlobalRandomState(5);
    const int32_t first = OxlenEngine::Random::RandomRangeInt(1, 5);
    SeedGlobalRandomState(5);
    field->TickEvents();
    EXPECT_EQ(static_cast<int32_t>(Spawned().size()), first);
    EXPECT_TRUE(field->kind5EventHappened);
    EXPECT_TRUE(field->eventFired);
    EXPECT_FLOAT_EQ(field->nextSpawnTime, 103.0f);
    EXPECT_EQ(sounds->musicSource->get_clip(), field->eventClip);
    EXPECT_TRUE(BannerShown());
    sounds->musicSource->set_clip(nullptr);
    field->activeBanner->get_gameObject()->SetActive(false);
    field->TickEvents();
    EXPECT_EQ(static_cast<int32_t>(Spawned().size()), first) << "not yet due";
    Morrowcart::SceneController::GameTime = 104.0f;
    field->helperObject->SetActive(true);
    SeedGlobalRandomState(5);
    const int32_t second = OxlenEngine::Random::RandomRangeInt(2, 5);
    SeedGlobalRandomState(5);
    field->TickEvents();
    EXPECT_EQ(static_cast<int32_t>(Spawned().size()), first + second);
    EXPECT_EQ(sounds->musicSource->get_clip(), nullptr);
    EXPECT_FALSE(BannerShown());
    field->helperObject->SetActive(false);

    // Kind 12: a second spawn while the partner is captured.
    field->areaKind = 12;
    field->spawnBudget = 10;
    partner->captured = true;
    field->nextSpawnTime = 0.0f;
    field->TickEvents();
    partner->captured = false;
    field->nextSpawnTime = 0.0f;
    field->TickEvents();
    EXPECT_EQ(field->spawnBudget, 7);

    // Kind 13: the interval times a draw between 0.8 and 1.2.
    field->areaKind = 13;
    for (uint32_t seed = 0; seed < 40; ++seed)
    {
        SeedGlobalRandomState(seed);
        field->nextSpawnTime = 0.0f;
        field->TickEvents();
        const float factor = (field->nextSpawnTime - 104.0f) / field->spawnInterval;
        EXPECT_GE(factor, 0.8f);
        EXPECT_LE(factor, 1.2f);
    }
}

TEST_F(FieldEventTest, TheActiveBannerBlinksOnceSomethingHappenedAndTheBannersSwap)
{
    field->blinkInterval = 1.0f;
    field->lastBlinkTime = 90.0f;
    field->BlinkBanner();
    EXPECT_FALSE(BannerShown()) << "nothing happened";
    field->eventBHappened = true;
    field->lastBlinkTime = 99.0f;
    field->BlinkBanner();
    EXPECT_FALSE(BannerShown()) << "not past the interval";
    Morrowcart::SceneController::GameTime = 100.5f;
    field->BlinkBanner();
    EXPECT_TRUE(BannerShown());
    EXPECT_FLOAT_EQ(field->lastBlinkTime, 100.5f);
    Morrowcart::SceneController::GameTime = 101.6f;
    field->BlinkBanner();
    EXPECT_FALSE(BannerShown());

    // The special find shows banner B with the condition bar; banner A brings bar A back, bar B as it is.
    field->eventBHappened = false;
    field->OnSpecialFound();
    EXPECT_TRUE(field->specialFound);
    EXPECT_EQ(field->activeBanner, field->bannerB);
    EXPECT_FLOAT_EQ(field->lastBlinkTime, 101.6f);
    const auto shown = [](OxlenEngine::Component* c) { return c->get_gameObject()->get_activeSelf(); };
    EXPECT_TRUE(shown(field->conditionBar));
    EXPECT_FALSE(shown(field->barA) || shown(field->barB) || shown(field->bannerA));
    EXPECT_TRUE(shown(field->bannerB));
    field->ShowBannerA();
    EXPECT_EQ(field->activeBanner, field->bannerA);
    EXPECT_TRUE(shown(field->barA) && shown(field->bannerA));
    EXPECT_FALSE(shown(field->conditionBar) || shown(field->bannerB) || shown(field->barB));
}
} // namespace

namespace
{
using Random = OxlenEngine::Random;

// Scenery and drops over the waves' field: the controller at its start (x −200 of a 400 × 300 screen, length
// 1), weighted drops of radius 0 that name their entry, the drop and the bonus prefabs.
class FieldSceneryTest : public FieldWaveTest
{
protected:
    void SetUp() override
    {
        FieldWaveTest::SetUp();
        field->weightedPrefabs = script_runtime::New<ScriptingList<Morrowcart::WeightedPrefab*>>();
        for (const char* name : {"Weighted 0", "Weighted 1", "Weighted 2"})
        {
            auto* entry = script_runtime::New<Morrowcart::WeightedPrefab>();
            entry->prefab = NewFieldTestObject(name, false);
            entry->prefab->AddComponent<Morrowcart::FieldTarget>();
            entry->weight = 1.0f;
            field->weightedPrefabs->Add(entry);
        }
        field->totalWeight = 3.0f;
        field->goalCount = 3;
        field->duration = 40.0f;
    }
    // The names of the controller's children from the first one on, the "(Clone)" dropped.
    std::vector<std::string> Placed(int32_t from = 0) const
    {
        std::vector<std::string> names;
        OxlenEngine::Transform* own = field->get_transform();
        for (int32_t i = from; i < own->get_childCount(); ++i)
        {
            std::string name = script_runtime::StringToUtf8(own->GetChild(i)->get_gameObject()->get_name());
            names.push_back(name.substr(0, name.find("(Clone)")));
        }
        return names;
    }
    OxlenEngine::Vector3 PlacedAt(int32_t index) const
    {
        return field->get_transform()->GetChild(index)->get_position();
    }
    // Scenery pieces whose tags A and B are given, index by index.
    void SetScenery(const std::vector<std::pair<int32_t, int32_t>>& tags)
    {
        field->sceneryPrefabs = script_runtime::New<ScriptingList<OxlenEngine::GameObject*>>();
        for (size_t i = 0; i < tags.size(); ++i)
        {
            OxlenEngine::GameObject* piece =
                NewFieldTestObject(("Piece " + std::to_string(i)).c_str(), false);
            auto* obstacle = piece->AddComponent<Morrowcart::FieldObstacle>();
            obstacle->terrainTagA = tags[i].first;
            obstacle->terrainTagB = tags[i].second;
            field->sceneryPrefabs->Add(piece);
        }
    }
};

TEST_F(FieldSceneryTest, FreeSpotsKeepTheMarginsReplayTheirDrawsAndPassTakenCandidates)
{
    // Other kinds: x in [50 − W, L − W − 50], y in [110 − H, H − 50]; kind 1 keeps x ≥ 50 and its top 140.
    for (const int32_t kind : {0, 1})
    {
        field->areaKind = kind;
        SeedGlobalRandomState(9);
        const float x = kind == 1 ? Random::Range(50.0f, 150.0f) : Random::Range(-150.0f, 150.0f);
        const float y = kind == 1 ? Random::Range(-40.0f, 10.0f) : Random::Range(-40.0f, 100.0f);
        SeedGlobalRandomState(9);
        const Vector3 spot = field->FindFreeSpot(5.0f);
        EXPECT_EQ(spot.x, x) << kind;
        EXPECT_EQ(spot.y, y) << kind;
        EXPECT_EQ(spot.z, 0.0f);
    }
    SeedGlobalRandomState(9);
    const Vector3 point = Morrowcart::FieldController::RandomFieldPoint();
    field->areaKind = 0;
    SeedGlobalRandomState(9);
    EXPECT_EQ(field->FindFreeSpot(5.0f).x, point.x) << "drawn like a free spot";

    // A taken candidate is passed over; with every candidate taken the 1000th is used.
    ListObject(point, 0.0f);
    SeedGlobalRandomState(9);
    Random::Range(0.0f, 1.0f);
    Random::Range(0.0f, 1.0f);
    const float secondX = Random::Range(-150.0f, 150.0f);
    SeedGlobalRandomState(9);
    EXPECT_EQ(field->FindFreeSpot(5.0f).x, secondX);
    ListObject(Vector3{0.0f, 0.0f, 0.0f}, 1000.0f);
    SeedGlobalRandomState(9);
    float lastX = 0.0f;
    for (int32_t i = 0; i < 1000; ++i)
    {
        lastX = Random::Range(-150.0f, 150.0f);
        Random::Range(-40.0f, 100.0f);
    }
    SeedGlobalRandomState(9);
    EXPECT_EQ(field->FindFreeSpot(5.0f).x, lastX);
}

TEST_F(FieldSceneryTest, SceneryMatchesTheTerrainByTheDrawnTagAndIndex40OnlyInSomeKinds)
{
    // Chance 1: only tag A is compared; chance 0 (a draw above it): tag B.
    field->terrainKind = 2;
    SetScenery({{0, 2}, {2, 0}, {1, 1}});
    field->primaryTerrainChance = 1.0f;
    for (uint32_t seed = 0; seed < 20; ++seed)
    {
        SeedGlobalRandomState(seed);
        EXPECT_EQ(field->PickSceneryIndex(), 1);
    }
    field->primaryTerrainChance = -1.0f;
    SeedGlobalRandomState(2);
    EXPECT_EQ(field->PickSceneryIndex(), 0);

    // 41 pieces of which only index 40 matches: kind 7 takes it, kind 5 and practice never do.
    std::vector<std::pair<int32_t, int32_t>> tags(41, {3, 3});
    tags[40] = {2, 2};
    SetScenery(tags);
    field->areaKind = 7;
    SeedGlobalRandomState(4);
    EXPECT_EQ(field->PickSceneryIndex(), 40);
    ReportCapture reports;
    for (const bool practice : {false, true})
    {
        field->areaKind = practice ? 7 : 5;
        Morrowcart::GameStateStore::ScriptedRun = practice;
        SeedGlobalRandomState(4);
        EXPECT_EQ(field->PickSceneryIndex(), 0);
        SeedGlobalRandomState(4);
        Random::get_value();
        for (int32_t i = 0; i < 1000; ++i)
            Random::RandomRangeInt(0, 41);
        const float after = Random::get_value();
        SeedGlobalRandomState(4);
        field->PickSceneryIndex();
        EXPECT_EQ(Random::get_value(), after) << "1000 draws";
    }
    Morrowcart::GameStateStore::ScriptedRun = false;
    EXPECT_TRUE(
        reports.ExpectTexts(testing::ElementsAre(std::string(Morrowcart::FieldTexts::kSceneryDrawError),
                                                 std::string(Morrowcart::FieldTexts::kSceneryDrawError),
                                                 std::string(Morrowcart::FieldTexts::kSceneryDrawError),
                                                 std::string(Morrowcart::FieldTexts::kSceneryDrawError))));

    // Placing puts the pieces under the controller, listed.
    SetScenery({{0, 0}, {2, 2}});
    field->sceneryCount = 3;
    field->PlaceScenery();
    EXPECT_EQ(Placed(), std::vector<std::string>(3, "Piece 1"));
    EXPECT_EQ(field->fieldObjects->GetCount(), 3);
}

TEST_F(FieldSceneryTest, DropsComeOneByOneAtTheirIntervalAndAtTheDropsDepth)
{
    // The interval is duration / (goal + 1); a due drop is a weighted one at depth 20.
    field->pendingDrops = 2;
    field->nextDropTime = 99.0f;
    field->TickDrops();
    ASSERT_EQ(Placed().size(), 1u);
    EXPECT_EQ(field->pendingDrops, 1);
    EXPECT_FLOAT_EQ(field->nextDropTime, 110.0f);
    EXPECT_FLOAT_EQ(PlacedAt(0).z, 20.0f);
    field->TickDrops();
    EXPECT_EQ(Placed().size(), 1u) << "not yet due";

    // Duration 0: every frame after a drop has the next due, so the drops come in consecutive frames.
    field->duration = 0.0f;
    field->pendingDrops = 3;
    field->nextDropTime = 0.0f;
    for (int32_t frame = 0; frame < 3; ++frame)
    {
        Morrowcart::SceneController::GameTime += 0.01f;
        field->TickDrops();
    }
    EXPECT_EQ(field->pendingDrops, 0);
    field->TickDrops();
    const size_t count = Placed().size();
    EXPECT_GE(count, 4u);
    EXPECT_LE(count, 8u) << "a bonus object now and then";

    // Stacked drops at a point; the owed drops at once; bonus objects.
    field->SpawnDropsAt(3, Vector3{10.0f, 20.0f, 0.0f});
    for (int32_t i = 0; i < 3; ++i)
    {
        const Vector3 at = PlacedAt(static_cast<int32_t>(count) + i);
        EXPECT_FLOAT_EQ(at.x, 10.0f);
        EXPECT_FLOAT_EQ(at.y, 20.0f);
        EXPECT_FLOAT_EQ(at.z, 20.0f);
    }
    field->pendingDrops = 2;
    field->SpawnPendingDrops();
    field->SpawnBonus(2);
    EXPECT_EQ(field->pendingDrops, 0);
    EXPECT_EQ(Placed(static_cast<int32_t>(count) + 3),
              (std::vector<std::string>{"Drop", "Drop", "Bonus", "Bonus"}));
    EXPECT_EQ(field->fieldObjects->GetCount(), static_cast<int32_t>(count) + 7);
}

TEST_F(FieldSceneryTest, TheWeightedDrawTakesTheEntryBelowTheRunningSumAndATotalOf0PlacesNothing)
{
    (*field->weightedPrefabs)[0]->weight = 0.0f;
    (*field->weightedPrefabs)[2]->weight = 0.0f;
    field->totalWeight = 1.0f;
    for (uint32_t seed = 0; seed < 20; ++seed)
    {
        SeedGlobalRandomState(seed);
        const float v = Random::Range(0.0f, 1.0f);
        SeedGlobalRandomState(seed);
        if (v < 1.0f)
        {
            EXPECT_EQ(field->PickWeightedPrefab(), (*field->weightedPrefabs)[1]);
        }
    }
    // Total weight 0: each due drop logs and places nothing, the owed count stays.
    (*field->weightedPrefabs)[1]->weight = 0.0f;
    field->totalWeight = 0.0f;
    field->pendingDrops = 2;
    ReportCapture reports;
    field->SpawnWeighted(2);
    field->nextDropTime = 0.0f;
    field->TickDrops();
    EXPECT_EQ(field->pendingDrops, 2);
    EXPECT_TRUE(Placed().empty() || Placed() == std::vector<std::string>{"Bonus"});
    EXPECT_TRUE(
        reports.ExpectTexts(testing::ElementsAre(std::string(Morrowcart::FieldTexts::kDropDrawError),
                                                 std::string(Morrowcart::FieldTexts::kDropDrawError),
                                                 std::string(Morrowcart::FieldTexts::kDropDrawError))));
}
} // namespace
