/*
 * Checks how a field controller wakes, takes over an area record and starts every kind of field
 * the tables list, along with the queries and counts that field objects rely on. A test that
 * starts a field calls Wake first, puts a record and its options into the static state store,
 * calls Start and then reads the controller, its player and its children. Controller, state store
 * and scene controller communicate through statics, which keep their values until something sets
 * them again. Expected times count from a game time of 100, and random results are made repeatable
 * by seeding before the draw.
 */
#include "support/FieldControllerFixture.h"

namespace
{
TEST_F(FieldControllerTest, WakingRegistersTheInstanceAndAppliesTheNamedFlagsAndThePlayMode)
{
    EXPECT_TRUE(Morrowcart::FieldController::AimInputOpen);
    EXPECT_FLOAT_EQ(field->blinkInterval, 1.0f);
    // A negative change keeps its sign while its size shrinks: -7 becomes -5 here, as 7 becomes 5
    // in the mode cases below.
    field->healthChange = -7;
    field->barFillRate = 10.0f;
    Wake({true, true, true, true});
    EXPECT_EQ(Morrowcart::FieldController::get_Instance(), field);
    EXPECT_EQ(field->healthChange, -5);
    // With all four flags on, three neighbouring weights rise to 4 and the last falls to 0.5. The
    // order of this list is that of the fixture's Weights, so a new weight must be added in both
    // places.
    EXPECT_EQ(Weights(), (std::vector<float>{1, 1, 1, 1, 4, 4, 4, 1, 1, 1, 1, 0.5f}));
    EXPECT_FLOAT_EQ(field->barFillRate, 20.0f);
    EXPECT_EQ(field->barRefreshCountdown, 1);

    struct ModeCase
    {
        int32_t mode;
        int32_t health;
        float rate;
        int32_t countdown;
    };
    // The mode affects the bar and not the health change: from a rate of 10, mode 1 leaves a
    // quarter and a countdown of 4, mode 2 leaves two fifths, and mode 3 keeps the full rate.
    for (const ModeCase& c : {ModeCase{1, 7, 2.5f, 4}, ModeCase{2, 5, 4.0f, 1}, ModeCase{3, 0, 10.0f, 1}})
    {
        Morrowcart::SceneController::FieldSetupMode = c.mode;
        // Awake changes these values in place, so they are set back before each round; otherwise
        // the reductions would pile up from one mode to the next.
        field->healthChange = 7;
        field->barFillRate = 10.0f;
        SetFlags({true, false, false, false});
        field->Awake();
        EXPECT_EQ(field->healthChange, 5) << c.mode;
        EXPECT_FLOAT_EQ(field->barFillRate, c.rate) << c.mode;
        EXPECT_EQ(field->barRefreshCountdown, c.countdown) << c.mode;
    }
}

TEST_F(FieldControllerTest, AMissingNamedFlagEndsTheWakeWithTheNullReferenceError)
{
    (*flags->entries)[1]->name = Morrowcart::NewString("Other");
    // The second entry no longer bears its expected name, so the lookup of that flag finds
    // nothing, whatever its value.
    SetFlags({true, false, true, true});
    field->healthChange = 10;
    field->barFillRate = 10.0f;
    // Mode 1 would turn the rate into 2.5 and the countdown into 4, so the untouched 10 and 0
    // further down prove that the wake never got as far as the mode.
    Morrowcart::SceneController::FieldSetupMode = 1;
    // A search from the end limited to position 0 is a prefix test: the error's type counts, not
    // its message.
    EXPECT_EQ(RaisedBy([&] { field->Awake(); }).rfind("System.NullReferenceException", 0), 0u);
    EXPECT_EQ(Morrowcart::FieldController::get_Instance(), field);
    // What came before the failing lookup stays done: the instance is registered and the first
    // flag has turned 10 into 8. Nothing is rolled back, and the weights, which come later, keep
    // their 1.
    EXPECT_EQ(field->healthChange, 8);
    EXPECT_EQ(Weights(), std::vector<float>(12, 1.0f));
    EXPECT_FLOAT_EQ(field->barFillRate, 10.0f);
    EXPECT_EQ(field->barRefreshCountdown, 0);
}

TEST_F(FieldControllerTest, TheAreaRecordSetsTheFieldAndMapsTheTerrainType)
{
    Wake();
    // A value outside the mapped range of 0 to 3, so that a terrain the record leaves alone can be
    // recognised.
    field->terrainKind = 9;
    // Closed first, since it starts out open and the record's effect would otherwise not show.
    Morrowcart::FieldController::AimInputOpen = false;
    field->ApplyAreaRecord(Record(6));
    EXPECT_EQ(field->areaKind, 6);
    EXPECT_EQ(field->sceneryCount, 2);
    EXPECT_EQ(field->level, 4);
    EXPECT_EQ(field->goalCount, 3);
    EXPECT_FLOAT_EQ(field->weightA, 2.0f);
    EXPECT_FLOAT_EQ(field->weightB, 2.0f);
    EXPECT_FLOAT_EQ(field->specialWeight, 2.0f);
    EXPECT_FLOAT_EQ(field->weightC, 1.0f);
    EXPECT_FLOAT_EQ(field->weightD, 1.0f);
    EXPECT_FLOAT_EQ(field->eventChance, 0.5f);
    EXPECT_FLOAT_EQ(field->eventDelay, 6.0f);
    EXPECT_FLOAT_EQ(field->eventExtraTime, 7.0f);
    EXPECT_FLOAT_EQ(field->lengthFactor, 1.5f);
    EXPECT_FLOAT_EQ(field->duration, 40.0f);
    EXPECT_TRUE(Morrowcart::FieldController::AimInputOpen) << "the record's field takes the player's aim";

    // Terrain types 1 to 4 choose the scenery's terrain; any other keeps the scene's.
    const int32_t expected[6] = {9, 0, 3, 2, 1, 9};
    for (int32_t terrain = 0; terrain <= 5; ++terrain)
    {
        // Set back in each round; otherwise type 5 would find the 1 left by type 4 and not the
        // scene's own value.
        field->terrainKind = 9;
        Morrowcart::ValueRecord* record = Record(0, terrain);
        record->Variant = terrain;
        field->ApplyAreaRecord(record);
        EXPECT_EQ(field->terrainKind, expected[terrain]) << terrain;
    }
    Morrowcart::ValueRecord* shortField = Record(0);
    // The length factor has a lower bound of 1: a record asking for half a screen still gets a
    // full one.
    shortField->FloatE = 0.5f;
    field->ApplyAreaRecord(shortField);
    EXPECT_FLOAT_EQ(field->lengthFactor, 1.0f);
}

TEST_F(FieldControllerTest, CountsScaleByTheHourAndDropCountsRollAgainstTheLevelNumber)
{
    struct HourCase
    {
        int32_t count;
        int32_t hour;
        int32_t scaled;
    };
    // The results fit count × (0.5 + |hour - 12| / 12), cut to a whole number: half at noon, one
    // and a half times at midnight. So 7 at hour 3 is 7 × 1.25 = 8.75, giving 8, and 3 at hour 11
    // is 1.75, giving 1. A count of 1 at noon vanishes altogether.
    for (const HourCase& c :
         {HourCase{10, 12, 5}, HourCase{10, 0, 15}, HourCase{10, 24, 15}, HourCase{10, 6, 10},
          HourCase{10, 18, 10}, HourCase{3, 11, 1}, HourCase{7, 3, 8}, HourCase{1, 12, 0}})
    {
        Morrowcart::GameStateStore::StoreIntC = c.hour;
        EXPECT_EQ(Morrowcart::FieldController::ScaleByHour(c.count), c.scaled) << c.count << " at " << c.hour;
    }

    struct RollCase
    {
        int32_t count;
        int32_t levelNumber;
        int32_t roll;
        int32_t drops;
    };
    // The results fit count + roll - (level number - 1) with a minimum of 1: 5 + 1 - 0 = 6 at
    // level number 1, while 2 + 1 - 3 = 0 at level number 4 is raised to 1.
    for (const RollCase& c :
         {RollCase{0, 3, 0, 1}, RollCase{5, 1, 1, 6}, RollCase{5, 1, 0, 5}, RollCase{2, 4, 1, 1}})
    {
        Morrowcart::GameStateStore::StartOption = c.levelNumber;
        uint64_t seed = 1;
        for (;; ++seed)
        {
            SeedGlobalRandomState(seed);
            // The upper bound is exclusive, so the draw is 0 or 1 and a fitting seed turns up
            // quickly.
            if (OxlenEngine::Random::RandomRangeInt(0, 2) == c.roll)
                break;
        }
        // The trial draw has advanced the generator; seeding again lets the call under test draw
        // the same value.
        SeedGlobalRandomState(seed);
        EXPECT_EQ(Morrowcart::FieldController::RollDropCount(c.count), c.drops)
            << c.count << " roll " << c.roll;
    }

    // The hours sit at the edges of the bands, with -1 for one out of range. The index does not
    // rise with the hour: 19 and 20 share index 1 with the early hours 4 and 7, and 23 shares
    // index 0 with 3.
    const int32_t hours[12] = {3, 4, 7, 8, 16, 18, 19, 20, 22, 23, -1, 12};
    const int32_t texts[12] = {0, 1, 1, 2, 2, 3, 1, 1, 3, 0, 0, 3};
    for (size_t i = 0; i < 12; ++i)
        EXPECT_EQ(Morrowcart::FieldController::TimeOfDayIndex(hours[i]), texts[i]) << hours[i];
}

TEST_F(FieldControllerTest, StartTakesTheAreaRecordAndPlaysThePlayerAField)
{
    Wake();
    Morrowcart::GameStateStore::OutcomeRecord = Record(18);
    Morrowcart::GameStateStore::StoreIntC = 20;
    // Start moves the controller left by half the field's visible width from wherever it stands:
    // 50 - 200 = -150. A start position other than 0 shows that it is a shift and not a fixed
    // place.
    field->get_transform()->set_localPosition(OxlenEngine::Vector3{50.0f, 0.0f, 0.0f});
    field->Start();
    EXPECT_EQ(LabelText(field->statusText), "Twilight");
    EXPECT_EQ(LabelText(field->supplyText), "Shot: 7");
    // The end is the game time at the start plus the record's duration, 100 + 40.
    EXPECT_FLOAT_EQ(field->endTime, 140.0f);
    EXPECT_FLOAT_EQ(field->startTime, 100.0f);
    EXPECT_FLOAT_EQ(field->totalWeight, 12.0f);
    EXPECT_FLOAT_EQ(field->get_transform()->get_localPosition().x, -150.0f);
    EXPECT_EQ(field->player, playerA);
    EXPECT_FALSE(playerB->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(field->helperObject->get_activeSelf());
    EXPECT_FALSE(field->partnerObject->get_activeSelf());
    EXPECT_FALSE(field->practiceHintA->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(field->practiceHintC->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(field->practiceGuide->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(Morrowcart::FieldController::BarAFull);
    EXPECT_TRUE(Morrowcart::FieldController::BarBFull);
    // The banner is chosen at the start, but its object stays hidden, as checked below: being
    // active here means selected, not shown.
    EXPECT_EQ(field->activeBanner, field->bannerA);
    EXPECT_FALSE(field->conditionBar->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(field->barA->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(field->bannerA->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(field->bannerB->get_gameObject()->get_activeSelf());
    // The record's two scenery pieces of the terrain stand listed at free spots.
    ASSERT_EQ(field->fieldObjects->GetCount(), 2);
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_EQ((*field->fieldObjects)[i]->GetComponent<Morrowcart::FieldObstacle>()->terrainTagA, 0);
    EXPECT_TRUE(Morrowcart::FieldController::AimInputOpen);

    // A later field without a record keeps its scene's settings and the aim input as it was.
    Morrowcart::FieldController::AimInputOpen = false;
    // A new controller is needed because the record has overwritten the first one's settings, and
    // this part is about the values that come from the scene.
    fieldObject = NewFieldTestObject("Field", false);
    field = fieldObject->AddComponent<Morrowcart::FieldController>();
    FillReferences();
    field->duration = 25.0f;
    Wake();
    Morrowcart::GameStateStore::OutcomeRecord = nullptr;
    field->Start();
    EXPECT_EQ(field->areaKind, 0);
    EXPECT_FLOAT_EQ(field->endTime, 125.0f);
    EXPECT_FALSE(Morrowcart::FieldController::AimInputOpen);
    // The flag is static and outlives the test, so it is left open as the other tests expect to
    // find it.
    Morrowcart::FieldController::AimInputOpen = true;
}

TEST_F(FieldControllerTest, PracticeStepsReplaceTheAreaRecord)
{
    Wake();
    Morrowcart::GameStateStore::ScriptedRun = true;
    // Practice takes its fields from the script's step and not from the stored record: Start
    // builds a new record and stores it in place of the one given above.
    Morrowcart::GameStateStore::ScriptedStep = 1;
    Morrowcart::GameStateStore::OutcomeRecord = Record(0);
    field->Start();
    Morrowcart::ValueRecord* search = Morrowcart::GameStateStore::OutcomeRecord;
    EXPECT_EQ(search->Kind, 9);
    EXPECT_EQ(search->IntC + search->IntA + search->IntB, 0);
    EXPECT_FLOAT_EQ(search->FloatA + search->FloatB + search->FloatC + search->FloatD + search->FloatF, 0.0f);
    EXPECT_FLOAT_EQ(search->FloatE, 1.0f);
    EXPECT_EQ(Morrowcart::GameStateStore::Supply8, 999);
    EXPECT_TRUE(field->practiceHintA->get_gameObject()->get_activeSelf());
    EXPECT_EQ(LabelText(field->supplyText), "");
    EXPECT_EQ(LabelText(field->statusText), "");
    // The step's record has no duration, and a duration of 0 means that the field has no time
    // limit.
    EXPECT_FLOAT_EQ(field->duration, 0.0f);

    Morrowcart::GameStateStore::ScriptedStep = 81;
    // Lowered so that the refill to 999 can be seen a second time; the value left by the first
    // step would hide a missing refill.
    Morrowcart::GameStateStore::Supply8 = 3;
    // Shown beforehand, so the check below proves that Start leaves the guide on in this step, not
    // that it would switch it on.
    field->practiceGuide->get_gameObject()->SetActive(true);
    field->Start();
    Morrowcart::ValueRecord* guide = Morrowcart::GameStateStore::OutcomeRecord;
    EXPECT_EQ(guide->Kind, 7);
    EXPECT_EQ(guide->IntA, 12);
    EXPECT_EQ(guide->Variant, 1);
    EXPECT_EQ(guide->IntC + guide->IntB, 0);
    EXPECT_FLOAT_EQ(guide->FloatC, 5.0f);
    EXPECT_FLOAT_EQ(guide->FloatD, 35.0f);
    EXPECT_FLOAT_EQ(guide->FloatE, 1.5f);
    EXPECT_FLOAT_EQ(guide->FloatA + guide->FloatB + guide->FloatF, 0.0f);
    EXPECT_EQ(Morrowcart::GameStateStore::Supply8, 999);
    EXPECT_TRUE(field->practiceGuide->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(field->practiceHintA->get_gameObject()->get_activeSelf());
    // The kind-7 practice's finish: beside the player, at its speed, its collider on, under the controller.
    OxlenEngine::GameObject* finish = OxlenEngine::GameObject::Find(Morrowcart::NewString("Finish(Clone)"));
    ASSERT_TRUE(OxlenEngine::Object::op_Implicit(finish));
    const OxlenEngine::Vector3 player = playerA->get_transform()->get_position();
    const OxlenEngine::Vector3 at = finish->get_transform()->get_position();
    EXPECT_FLOAT_EQ(at.x, player.x + 100.0f);
    EXPECT_FLOAT_EQ(at.y, player.y + 100.0f);
    EXPECT_EQ(finish->get_transform()->get_parent(), field->get_transform());
    EXPECT_FLOAT_EQ(finish->GetComponent<Morrowcart::ThrowerBody>()->speed, playerA->speed);
    EXPECT_TRUE(finish->GetComponent<OxlenEngine::SphereCollider>()->get_enabled());
    // It follows the practice set's goal, a field length beyond it.
    auto* thrower = finish->GetComponent<Morrowcart::ThrowerBody>();
    // Asserted first, since the following lines dereference the goal. The finish's target depends
    // on it, so the goal has to exist before the finish is given its course.
    ASSERT_NE(field->goalMarker, nullptr);
    EXPECT_EQ(field->goalMarker->get_transform()->get_parent(), field->get_transform());
    EXPECT_EQ(thrower->followedObject, field->goalMarker);
    EXPECT_FLOAT_EQ(thrower->target.x, field->goalMarker->get_transform()->get_position().x +
                                           Morrowcart::FieldController::FieldLength());
}

TEST_F(FieldControllerTest, EachAreaKindSetsUpItsWavesGoalPlayerAndSet)
{
    // The record: level 4, goal 3, duration 40; hour 12 halves a scaled level to 2; level number 3.
    struct KindCase
    {
        int32_t kind;
        bool playerB;
        int32_t level;
        // Interval, in seconds. The kinds that scale their level to 2 get a third of the duration;
        // kind 5 gets the duration divided by its level, 40 / 4 = 10.
        float interval;
        int32_t budget;
        // An absolute game time: 105 is five seconds and 101 one second after the start at 100. A
        // 0 means that Start schedules no delay.
        float nextSpawn;
        int32_t goal;
        // In this column -1 stands for the rolled drop count, in the next one for that count plus
        // one; both are resolved when compared, since the roll is not known while the table is
        // written.
        int32_t pending;
        int32_t remaining;
        int32_t collect;
        // Compared just for the kinds listed in setsMode below; for the others the column is not
        // read.
        int32_t mode;
        float duration;
        // Counts the controller's children that are not in its object list: the kind's set, or for
        // kind 1 the lives display.
        int32_t sets;
        bool statusCleared;
    };
    const float third = 40.0f / 3.0f;
    // Goal -1: the rolled drop count (1 + the roll), the player's targets one more.
    const KindCase cases[] = {
        {0, false, 2, third, 2, 0, -1, -1, -1, 0, 0, 40, 0, false},
        {17, false, 2, third, 2, 0, -1, -1, -1, 0, 0, 40, 0, false},
        {1, false, 4, 5, 4, 0, 3, 0, 3, 0, 0, 40, 1, true},
        {2, false, 4, 0, 0, 0, 3, 0, 0, 0, 0, 40, 0, false},
        {5, true, 4, 10, 4, 105, 3, 3, 3, 0, 0, 40, 1, true},
        {7, false, 2, third, 2, 0, 3, 0, 0, 0, 0, 40, 0, true},
        {8, false, 4, 8, 4, 0, 3, 0, 0, 4, 2, 40, 1, false},
        {9, false, 4, 8, 4, 0, 3, 0, 0, 4, 2, 40, 1, true},
        {11, false, 4, 0, 0, 0, 3, 0, 0, 0, 1, 40, 1, true},
        {12, true, 4, 8, 4, 101, 3, 3, 3, 4, 0, 40, 1, true},
        {13, true, 4, 2, 999, 101, 3, 0, 0, 4, 0, 40, 1, true},
        {15, false, 0, 0, 0, 0, 3, 0, 0, 0, 0, 40, 1, true},
        {16, true, 4, 5, 400, 101, 3, 3, 3, 4, 0, 40, 1, true},
        {18, false, 999, 4, 999, 0, 0, 0, 0, 0, 0, 40, 0, false},
        {19, true, 4, 0, 400, 101, 3, 3, 3, 4, 0, 0, 1, true},
        {20, false, 4, 0, 0, 0, 3, 3, 0, 0, 0, 0, 1, false},
    };
    // The scene's main camera, which kind 19 sets to clear nothing.
    DestroySceneRendererList(nullptr);
    EngineCameras cameras;
    cameras.Start();
    auto* scene = NewFieldTestObject("Scene Controller", false)->AddComponent<Morrowcart::SceneController>();
    Morrowcart::SceneController::Instance = scene;
    OxlenEngine::Camera* camera = cameras.NewCamera("Camera", Vector3f(0.0f, 0.0f, -10.0f));
    scene->mainCamera = camera;
    for (const KindCase& c : cases)
    {
        // Each kind gets a fresh controller, because Start leaves sets, listed objects and a
        // changed record behind that would spoil the next count.
        fieldObject = NewFieldTestObject("Field", false);
        field = fieldObject->AddComponent<Morrowcart::FieldController>();
        FillReferences();
        // No kind in the table sets mode 9, so a 9 found after Start means that the mode was left
        // alone.
        playerA->mode = 9;
        playerB->mode = 9;
        Wake();
        SeedGlobalRandomState(4);
        // Draws the roll that Start will make, then seeds again so that Start repeats it. This
        // holds as long as the drop roll is the first random draw within Start; a draw added
        // before it would shift the expected goal.
        const int32_t rolled = 1 + OxlenEngine::Random::RandomRangeInt(0, 2);
        SeedGlobalRandomState(4);
        Morrowcart::GameStateStore::OutcomeRecord = Record(c.kind);
        field->Start();
        Morrowcart::DirectionalActor* expectedPlayer = c.playerB ? playerB : playerA;
        // Asserted because the checks that follow read the player through the controller, and with
        // the wrong one they would all fail for the same reason.
        ASSERT_EQ(field->player, expectedPlayer) << c.kind;
        const int32_t goal = c.goal < 0 ? rolled : c.goal;
        EXPECT_EQ(field->level, c.level) << c.kind;
        EXPECT_FLOAT_EQ(field->spawnInterval, c.interval) << c.kind;
        EXPECT_EQ(field->spawnBudget, c.budget) << c.kind;
        EXPECT_FLOAT_EQ(field->nextSpawnTime, c.nextSpawn) << c.kind;
        EXPECT_EQ(field->goalCount, goal) << c.kind;
        EXPECT_EQ(field->pendingDrops, c.pending < 0 ? rolled : c.pending) << c.kind;
        EXPECT_EQ(field->player->remainingTargets, c.remaining < 0 ? rolled + 1 : c.remaining) << c.kind;
        // Kind 11 takes its collect goal from the number of throwers it made, which is random, so
        // it is checked against that set further down.
        if (c.kind != 11)
        {
            EXPECT_EQ(field->player->collectGoal, c.collect) << c.kind;
        }
        const int32_t untouchedMode = 9;
        const bool setsMode = c.kind == 1 || c.kind == 7 || c.kind == 8 || c.kind == 9 || c.kind == 11 ||
                              c.kind == 15 || c.kind == 20;
        EXPECT_EQ(field->player->mode, setsMode ? c.mode : untouchedMode) << c.kind;
        EXPECT_FLOAT_EQ(field->duration, c.duration) << c.kind;
        // Scenery in kinds 0, 1, 7, 17 and 18; the lives field's owed drops and three bonus objects too; kind
        // 7's set, its goal, is listed as well (the set column counts the unlisted children).
        const int32_t listed = c.kind == 1                                     ? 8
                               : c.kind == 7                                   ? 3
                               : (c.kind == 0 || c.kind == 17 || c.kind == 18) ? 2
                                                                               : 0;
        EXPECT_EQ(field->fieldObjects->GetCount(), listed) << c.kind;
        // Listed objects are children too, so subtracting them leaves the sets. An object listed
        // but parented elsewhere would make this number too small.
        EXPECT_EQ(field->get_transform()->get_childCount() - listed, c.sets) << c.kind;
        // The goal: kind 7's set itself, listed beside the scenery; the one within kind 15's set.
        if (c.kind == 7)
        {
            ASSERT_NE(field->goalMarker, nullptr);
            EXPECT_EQ(field->goalMarker->get_transform()->get_parent(), field->get_transform());
            // The goal's place in the list is not fixed, so the whole list is searched.
            bool goalListed = false;
            for (int32_t i = 0; i < field->fieldObjects->GetCount(); ++i)
                goalListed = goalListed || (*field->fieldObjects)[i] == field->goalMarker;
            EXPECT_TRUE(goalListed);
        }
        else if (c.kind == 15)
        {
            ASSERT_NE(field->goalMarker, nullptr);
            EXPECT_EQ(Morrowcart::Utf8(field->goalMarker->get_gameObject()->get_name()), "Goal");
            EXPECT_EQ(field->goalMarker->get_transform()->get_parent(), field->kind15Set->get_transform());
        }
        else
            EXPECT_EQ(field->goalMarker, nullptr) << c.kind;
        if (c.statusCleared)
            EXPECT_EQ(LabelText(field->statusText), "") << c.kind;
        else
            EXPECT_EQ(LabelText(field->statusText), "Midday") << c.kind;
        EXPECT_EQ(field->activeBanner, c.playerB ? field->bannerB : field->bannerA) << c.kind;
        // Of the player B kinds, 5, 12 and 16 show the bar, while 13 and 19 go without it.
        EXPECT_EQ(field->conditionBar->get_gameObject()->get_activeSelf(),
                  c.playerB && c.kind != 13 && c.kind != 19)
            << c.kind;
        EXPECT_EQ(field->barA->get_gameObject()->get_activeSelf(), !c.playerB) << c.kind;
        // Kind 20 plays with player A and yet hides this object, so the selected player alone does
        // not decide whether it is shown.
        EXPECT_EQ(field->playerObjectA->get_activeSelf(), !c.playerB && c.kind != 20) << c.kind;
        // A negative x scale turns player B round in kind 19; its other kinds keep the plain
        // scale.
        EXPECT_FLOAT_EQ(playerB->get_transform()->get_localScale().x, c.kind == 19 ? -1.0f : 1.0f) << c.kind;
        EXPECT_EQ(field->kind7Extra != nullptr, c.kind == 7) << c.kind;
        if (c.kind == 1)
        {
            // The lives display is made below the controller and the player starts at its respawn marker.
            ASSERT_NE(field->livesHud, nullptr);
            EXPECT_EQ(field->livesHud->get_transform()->get_parent(), field->get_transform());
            EXPECT_EQ(field->livesHud->lives, 5);
            const OxlenEngine::Vector3 at = field->player->get_transform()->get_position();
            EXPECT_FLOAT_EQ(at.x, lives_hud_test::kRespawnPoint.x);
            EXPECT_FLOAT_EQ(at.y, lives_hud_test::kRespawnPoint.y);
            // The getter makes the display on demand, so a second call has to return the same one
            // and not add another child.
            EXPECT_EQ(Morrowcart::FieldController::GetLivesHud(), field->livesHud) << "made once";
        }
        if (c.kind == 11)
        {
            // Level 4: three to five throwers in the set below the controller, the player at its start.
            ASSERT_NE(field->kind11Set, nullptr);
            EXPECT_EQ(field->kind11Set->get_transform()->get_parent(), field->get_transform());
            // The number is drawn at random, so the range is checked here and the player's collect
            // goal is compared with the actual count.
            const int32_t throwers = field->kind11Set->throwers->GetCount();
            EXPECT_GE(throwers, 3);
            EXPECT_LE(throwers, 5);
            EXPECT_EQ(field->player->collectGoal, throwers);
            const OxlenEngine::Vector3 start = field->kind11Set->playerStart->get_transform()->get_position();
            EXPECT_FLOAT_EQ(field->player->get_transform()->get_position().x, start.x);
            EXPECT_FLOAT_EQ(field->player->get_transform()->get_position().y, start.y);
        }
        const std::vector<std::pair<int32_t, OxlenEngine::Component*>> kindSets = {
            {5, field->kind5Set},   {8, field->kind8Set},   {9, field->kind9Set},  {12, field->kind12Set},
            {13, field->kind13Set}, {15, field->kind15Set}, {19, field->kind19Set}};
        // Goes through all seven sets in every round, not just the current kind's: a set made for
        // the wrong kind fails as clearly as a missing one.
        for (const auto& [kind, set] : kindSets)
        {
            EXPECT_EQ(set != nullptr, kind == c.kind) << c.kind << " holds the set of kind " << kind;
            if (kind != c.kind)
                continue;
            // The set's copy is the controller's child, and the player starts at its start point; in kinds 8
            // and 9 it is only moved there.
            EXPECT_EQ(set->get_transform()->get_parent(), field->get_transform()) << c.kind;
            // The start point of these sets is (30, 40). A target of 40 on the y axis shows that
            // the player was placed there with its target, so that it does not walk back to its
            // old one; kinds 8 and 9 leave the target at 0.
            EXPECT_FLOAT_EQ(field->player->get_transform()->get_position().x, 30.0f) << c.kind;
            EXPECT_FLOAT_EQ(field->player->get_transform()->get_position().y, 40.0f) << c.kind;
            EXPECT_FLOAT_EQ(field->player->target.y, kind == 8 || kind == 9 ? 0.0f : 40.0f) << c.kind;
        }
        EXPECT_EQ(field->kind20Runner != nullptr, c.kind == 20) << c.kind;
        const bool setSpeed = c.kind == 12 || c.kind == 13 || c.kind == 16 || c.kind == 19;
        // The 0 is the player's speed before Start; the four kinds named here give it 150, the
        // others do not touch it.
        EXPECT_FLOAT_EQ(field->player->speed, setSpeed ? 150.0f : 0.0f) << c.kind;
        // Kind 19's camera clears nothing; the others leave it as it was (the sky).
        EXPECT_EQ(static_cast<int32_t>(camera->get_clearFlags()), c.kind == 19 ? 4 : 1) << c.kind;
        // The camera is shared by all rounds, so kind 19's setting has to be undone before the
        // next kind is checked for leaving it alone.
        camera->set_clearFlags(static_cast<OxlenEngine::CameraClearFlags>(1));
        if (c.kind == 20)
        {
            EXPECT_EQ(field->kind20Runner->get_transform()->get_parent(), field->get_transform());
        }
        if (c.kind == 16)
        {
            // The kind-16 set is its slide-in mover, whose start point the player starts at.
            ASSERT_NE(field->kind16Set, nullptr);
            EXPECT_EQ(field->kind16Set->get_transform()->get_parent(), field->get_transform());
            EXPECT_FLOAT_EQ(field->player->get_transform()->get_position().x, 60.0f);
            EXPECT_FLOAT_EQ(field->player->target.y, -20.0f);
        }
    }
    // The static would otherwise still point to this test's scene controller after its scene is
    // gone.
    Morrowcart::SceneController::Instance = nullptr;
}

TEST_F(FieldControllerTest, ALivesFieldStartedAgainAfterTheRunsEventKeepsTheRemainingTargets)
{
    // Both statics have to be in place before Start, which reads them to tell a resumed lives
    // field from a new one.
    Morrowcart::SceneController::FieldLossFlag = true;
    Morrowcart::SceneController::ResumeCount = 2;
    Wake();
    Morrowcart::GameStateStore::OutcomeRecord = Record(1);
    field->Start();
    // The count comes from ResumeCount, 2, and not from the record's goal of 3 that a new field of
    // this kind would use.
    EXPECT_EQ(field->player->remainingTargets, 2);
    EXPECT_EQ(field->pendingDrops, 0);
}

TEST_F(FieldControllerTest, AKind5FieldAtLevel0HasNoFiniteIntervalAndNoBudget)
{
    Wake();
    Morrowcart::ValueRecord* record = Record(5);
    // IntB carries the level, and kind 5 divides its duration by it: 40 / 0 is infinity in
    // floating point, not an error. The budget of 0 goes with it, so code using the interval must
    // accept an infinite value.
    record->IntB = 0;
    Morrowcart::GameStateStore::OutcomeRecord = record;
    field->Start();
    EXPECT_TRUE(std::isinf(field->spawnInterval));
    EXPECT_EQ(field->spawnBudget, 0);
}

TEST_F(FieldControllerTest, TheStartMusicIsTheKindsClipOrOneDrawnFromTheStartClips)
{
    StartAudio();
    auto* sounds = NewSoundPlayer();
    sounds->musicVolume = 0.8f;
    sounds->get_gameObject()->SetActive(true);
    ReportCapture reports;
    reports.Ignore("Music change: ", "the music changes' lines");
    reports.IgnoreMode(kReportScriptLog, "the music changes' lines");

    OxlenEngine::AudioClip* kind1 = NewClip("Kind 1", 1.0f);
    OxlenEngine::AudioClip* sets = NewClip("Sets", 1.0f);
    OxlenEngine::AudioClip* climb = NewClip("Climb", 1.0f);
    OxlenEngine::AudioClip* practice = NewClip("Practice", 1.0f);
    auto* startClips = Morrowcart::NewArray<OxlenEngine::AudioClip*>(2);
    (*startClips)[0] = NewClip("Start 0", 1.0f);
    (*startClips)[1] = NewClip("Start 1", 1.0f);
    // Finds out which of the two clips this seed picks. The same seed is set again right before
    // each Start, so the fourth case can name its clip in advance.
    SeedGlobalRandomState(6);
    OxlenEngine::AudioClip* drawn =
        (*startClips)[static_cast<size_t>(OxlenEngine::Random::RandomRangeInt(0, 2))];
    struct MusicCase
    {
        int32_t kind;
        bool practiceRun;
        int32_t step;
        OxlenEngine::AudioClip* expected;
    };
    // Kinds 11 and 16 share one clip, kinds 1 and 20 have their own, and kind 4 stands for those
    // that draw from the start clips. In practice the step decides: step 1 has the practice clip,
    // step 5 starts no music.
    for (const MusicCase& c :
         {MusicCase{1, false, 0, kind1}, MusicCase{11, false, 0, sets}, MusicCase{16, false, 0, sets},
          MusicCase{20, false, 0, climb}, MusicCase{4, false, 0, drawn}, MusicCase{0, true, 1, practice},
          MusicCase{0, true, 5, nullptr}})
    {
        fieldObject = NewFieldTestObject("Field", false);
        field = fieldObject->AddComponent<Morrowcart::FieldController>();
        FillReferences();
        field->startClipKind1 = kind1;
        field->startClipSets = sets;
        field->startClipKind20 = climb;
        field->practiceClip = practice;
        field->startClips = startClips;
        Wake();
        sounds->musicSource->Stop();
        // The sound player is shared by all rounds. Without clearing its clip the last case, which
        // expects none, would find the one before it, and a Start that changed nothing could pass.
        sounds->musicSource->set_clip(nullptr);
        Morrowcart::GameStateStore::ScriptedRun = c.practiceRun;
        Morrowcart::GameStateStore::ScriptedStep = c.step;
        // Practice brings its own record, so none is given in those rounds.
        Morrowcart::GameStateStore::OutcomeRecord = c.practiceRun ? nullptr : Record(c.kind);
        field->areaKind = c.kind;
        SeedGlobalRandomState(6);
        field->Start();
        EXPECT_EQ(sounds->musicSource->get_clip(), c.expected) << c.kind << " step " << c.step;
    }
}

TEST_F(FieldControllerTest, TheFieldSpansItsLengthAndHeightAndObjectsTestNearnessInASquare)
{
    Wake();
    field->lengthFactor = 2.5f;
    // The length factor stretches the field's length and not its half width: 400 / 2 = 200 stays,
    // while the length becomes 400 × 2.5 = 1000.
    EXPECT_FLOAT_EQ(Morrowcart::FieldController::HalfFieldWidth(), 200.0f);
    EXPECT_FLOAT_EQ(Morrowcart::FieldController::HalfFieldHeight(), 150.0f);
    EXPECT_FLOAT_EQ(Morrowcart::FieldController::FieldLength(), 1000.0f);
    // The field runs from 0 to its length along x but lies centred on 0 along y, from -150 to 150.
    // The depth z passes through unchanged, as objects use it independently of the field's bounds.
    const OxlenEngine::Vector3 clamped =
        Morrowcart::FieldObject::ClampToField(OxlenEngine::Vector3{-5, 10000, 3});
    EXPECT_FLOAT_EQ(clamped.x, 0.0f);
    EXPECT_FLOAT_EQ(clamped.y, 150.0f);
    EXPECT_FLOAT_EQ(clamped.z, 3.0f);
    const OxlenEngine::Vector3 far =
        Morrowcart::FieldObject::ClampToField(OxlenEngine::Vector3{2000, -400, 0});
    EXPECT_FLOAT_EQ(far.x, 1000.0f);
    EXPECT_FLOAT_EQ(far.y, -150.0f);

    auto* object = NewFieldTestObject("Rock")->AddComponent<Morrowcart::FieldObject>();
    object->sizeFactor = 4.0f;
    object->get_transform()->set_localScale(OxlenEngine::Vector3{2.0f, 1.0f, 1.0f});
    object->get_transform()->set_position(OxlenEngine::Vector3{10.0f, 20.0f, 5.0f});
    // The radius is the size factor times the object's x scale, 4 × 2; the y scale of 1 differs so
    // that a mix-up would show.
    EXPECT_FLOAT_EQ(object->GetRadius(), 8.0f);
    // r + margin = 10: the bounds count on both axes, z does not.
    EXPECT_TRUE(object->IsNear(OxlenEngine::Vector3{20.0f, 10.0f, -50.0f}, 2.0f));
    EXPECT_TRUE(object->IsNear(OxlenEngine::Vector3{0.0f, 30.0f, 0.0f}, 2.0f));
    // Half a unit past the bound on one axis is enough to fail, even though the other axis matches
    // exactly.
    EXPECT_FALSE(object->IsNear(OxlenEngine::Vector3{20.5f, 20.0f, 5.0f}, 2.0f));
    EXPECT_FALSE(object->IsNear(OxlenEngine::Vector3{10.0f, 30.5f, 5.0f}, 2.0f));
}

TEST_F(FieldControllerTest, RemovingAnObjectReleasesOnlyItsOwnEntryAndWaveObjectsAreCounted)
{
    Wake();
    auto* own = NewFieldTestObject("Own")->AddComponent<Morrowcart::FieldObject>();
    auto* other = NewFieldTestObject("Other")->AddComponent<Morrowcart::FieldObject>();
    field->fieldObjects->Add(own);
    field->fieldObjects->Add(other);
    // Remove destroys the object it is given but takes only the caller's own entry off the list.
    // Here the other object is doomed while its entry remains, so whoever walks the list may meet
    // destroyed objects.
    own->Remove(other->get_gameObject());
    EXPECT_EQ(field->fieldObjects->GetCount(), 2);
    own->Remove(own->get_gameObject());
    ASSERT_EQ(field->fieldObjects->GetCount(), 1);
    EXPECT_EQ((*field->fieldObjects)[0], other);

    OxlenEngine::GameObject* runnerPrefab = NewFieldTestObject("Runner", false);
    runnerPrefab->AddComponent<Morrowcart::ChaseRunner>()->speed = 50.0f;
    field->spawnParent = NewFieldTestObject("Waves");
    field->player = playerA;
    // SpawnAt needs the parent and the player set beforehand: it attaches the copy to the one and
    // links the runner to the other. Level number 1 slows the runner, 50 × 0.8 = 40.
    Morrowcart::GameStateStore::StartOption = 1;
    OxlenEngine::GameObject* copy = field->SpawnAt(runnerPrefab, OxlenEngine::Vector3{30.0f, 40.0f, 0.0f});
    EXPECT_EQ(copy->get_transform()->get_parent(), field->spawnParent->get_transform());
    EXPECT_FLOAT_EQ(copy->get_transform()->get_position().x, 30.0f);
    EXPECT_EQ(field->activeCount, 1);
    ASSERT_EQ(field->fieldObjects->GetCount(), 2);
    auto* runner = copy->GetComponent<Morrowcart::ChaseRunner>();
    EXPECT_EQ((*field->fieldObjects)[1], runner);
    EXPECT_EQ(runner->linkedActor, playerA);
    EXPECT_FLOAT_EQ(runner->speed, 40.0f) << "level number 1: four fifths";
    // Static, so that an object can report its end without holding the controller; it takes one
    // off the count that SpawnAt raised.
    Morrowcart::FieldController::OnObjectGone();
    EXPECT_EQ(field->activeCount, 0);
    // The removals take effect at the end of the frame.
    RunFrame();
    EXPECT_FALSE(OxlenEngine::Object::op_Implicit(own));
    EXPECT_FALSE(OxlenEngine::Object::op_Implicit(other));
}

TEST_F(FieldControllerTest, RunnerSpeedFollowsPracticeLevelNumberToggleAndKind)
{
    Wake();
    struct SpeedCase
    {
        bool practice;
        int32_t levelNumber;
        bool slow;
        int32_t kind;
        float speed;
        float expected;
    };
    // Level numbers 1 to 4 scale by 0.8, 0.9, 1 and 1.1, the slow flag by a further 0.9, and kinds
    // 8 and 9 divide by 1.75: 70 / 1.75 = 40, and 100 × 0.8 × 0.9 / 1.75 is about 41.1. In
    // practice none of this counts and the result is 30.
    for (const SpeedCase& c :
         {SpeedCase{true, 1, true, 9, 100, 30}, SpeedCase{false, 1, true, 9, 100, 80 * 0.9f / 1.75f},
          SpeedCase{false, 2, false, 0, 100, 90}, SpeedCase{false, 3, false, 0, 100, 100},
          SpeedCase{false, 4, false, 0, 100, 110}, SpeedCase{false, 3, false, 8, 70, 40}})
    {
        Morrowcart::GameStateStore::ScriptedRun = c.practice;
        Morrowcart::GameStateStore::StartOption = c.levelNumber;
        (*Morrowcart::NamedToggleList::Instance->entries)[0]->on = c.slow;
        field->areaKind = c.kind;
        EXPECT_FLOAT_EQ(field->RunnerSpeed(c.speed), c.expected) << c.levelNumber << " " << c.kind;
    }
}

TEST_F(FieldControllerTest, PositionQueriesReadThePlayerAndReportAMissingOne)
{
    Wake();
    field->get_transform()->set_position(OxlenEngine::Vector3{-40.0f, 5.0f, 0.0f});
    EXPECT_FLOAT_EQ(Morrowcart::FieldController::GetControllerPosition().x, -40.0f);
    field->player = playerA;
    playerA->get_transform()->set_localPosition(OxlenEngine::Vector3{12.0f, -3.0f, 0.5f});
    EXPECT_FLOAT_EQ(Morrowcart::FieldController::GetChaseTarget().x, 12.0f);
    EXPECT_FLOAT_EQ(field->GetPlayerPosition().y, -3.0f);
    // With the scene flag the runners chase the lives display's flag object, offset as the player stands to
    // player A.
    field->player = playerB;
    playerB->get_transform()->set_localPosition(OxlenEngine::Vector3{12.0f, -3.0f, 0.5f});
    playerA->get_transform()->set_position(OxlenEngine::Vector3{2.0f, 1.0f, 0.5f});
    Morrowcart::SceneController::FieldFlag = true;
    field->livesHud = lives_hud_test::NewLivesHud();
    field->livesHud->flagObject->get_transform()->set_position(OxlenEngine::Vector3{100.0f, 50.0f, 0.0f});
    // The flag object's position plus player B's offset from player A: (100, 50, 0) + (12 - 2, -3
    // - 1, 0.5 - 0.5) = (110, 46, 0).
    const OxlenEngine::Vector3 chased = Morrowcart::FieldController::GetChaseTarget();
    EXPECT_FLOAT_EQ(chased.x, 110.0f);
    EXPECT_FLOAT_EQ(chased.y, 46.0f);
    EXPECT_FLOAT_EQ(chased.z, 0.0f);
    // Cleared before the player is taken away, so the last query tests the plain lookup; being
    // static, it would also carry over into later tests.
    Morrowcart::SceneController::FieldFlag = false;
    field->player = nullptr;
    ReportCapture reports;
    // A missing player is reported as an error and answered with the zero vector, so callers go on
    // with the origin instead of failing.
    const OxlenEngine::Vector3 none = field->GetPlayerPosition();
    reports.ExpectReports({std::string(Morrowcart::FieldTexts::kNoPlayerError)});
    EXPECT_FLOAT_EQ(none.x + none.y + none.z, 0.0f);

    // The answer follows from the registered controller's kind alone; the player is null at this
    // point and is not consulted.
    Morrowcart::FieldController::Instance->areaKind = 12;
    EXPECT_TRUE(Morrowcart::FieldController::UsesPlayerB());
    Morrowcart::FieldController::Instance->areaKind = 19;
    EXPECT_TRUE(Morrowcart::FieldController::UsesPlayerB());
    EXPECT_FALSE(field->LocksPlayerInput());
    Morrowcart::FieldController::Instance->areaKind = 7;
    EXPECT_FALSE(Morrowcart::FieldController::UsesPlayerB());
}

TEST_F(FieldControllerTest, TimeIsUpOnlyPastTheEndOfAFieldWithADuration)
{
    Wake();
    // Equal to the current game time, which is not yet past the end: the comparison is strict, and
    // half a second later the time is up.
    field->endTime = 100.0f;
    field->duration = 40.0f;
    EXPECT_FALSE(field->IsTimeUp());
    Morrowcart::SceneController::GameTime = 100.5f;
    EXPECT_TRUE(field->IsTimeUp());
    // With a duration of 0 the end time is ignored, though it already lies in the past; fields
    // without a limit rely on this.
    field->duration = 0.0f;
    EXPECT_FALSE(field->IsTimeUp());
}
} // namespace
