// The 2D settings: defaults, the layer matrix, the stored form with its older names and the clamping of
// loaded values, the tunables, and gravity reaching the world.
#include "Physics2DFixture.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/serialization/CommonStringPoolEnvironment.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"

namespace
{
// Checks the settings object by itself, through its stored form and through its effect on the
// world. Old data is imitated by small structs that write chosen field names and versions, which
// are then read into real settings by name. Loading takes separate stages: Reset supplies
// defaults, the read replaces the fields it finds, CheckConsistency clamps, and awakening hands
// gravity to the world. The environment created here is registered during static initialisation,
// before the tests run, and the test framework takes ownership of it.
const ::testing::Environment* const g_SettingsEnvironment =
    ::testing::AddGlobalTestEnvironment(new CommonStringPoolEnvironment);

// Stored 2D settings of an older version: the query flags under their version-1 names, the callback
// policy under its first name, and out-of-range values.
struct OlderSettings2D
{
    // Decides both the version number written and the names of the two query flags, so one struct
    // can imitate either version.
    int32_t version = 1;
    Vector2f gravity{1.0f, -3.0f};
    // Zero lies below the allowed range and must load as 1. The 4 position iterations are in range
    // and must pass unchanged.
    int32_t velocityIterations = 0;
    int32_t positionIterations = 4;
    float minPenetration = 5.0f;
    float timeToSleep = 0.0f;
    bool hitTriggers = false;
    bool startInColliders = false;
    bool deleteStopsCallbacks = true;

    // The stored tree takes the real class's type name, so it looks like stored settings and not
    // like a test struct.
    static const char* GetTypeString() { return "Physics2DSettings"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // The version goes out before the fields, because the reader needs it to decide which
        // older names apply.
        transfer.SetVersion(version);
        transfer.Transfer(gravity, "m_Gravity");
        transfer.Transfer(velocityIterations, "m_VelocityIterations");
        transfer.Transfer(positionIterations, "m_PositionIterations");
        transfer.Transfer(minPenetration, "m_MinPenetrationForPenalty");
        transfer.Transfer(timeToSleep, "m_TimeToSleep");
        if (version == 1)
        {
            transfer.Transfer(hitTriggers, "m_RaycastsHitTriggers");
            transfer.Transfer(startInColliders, "m_RaycastsStartInColliders");
        }
        else
        {
            transfer.Transfer(hitTriggers, "m_QueriesHitTriggers");
            transfer.Transfer(startInColliders, "m_QueriesStartInColliders");
        }
        // Written under the old name in both versions, as this renaming does not depend on the
        // version number.
        transfer.Transfer(deleteStopsCallbacks, "m_DeleteStopsCallbacks");
    }
};

// Version 2 with the query flag under its version-1 name.
struct VersionTwoWithOldNames : OlderSettings2D
{
    // This hides the base template rather than overriding it, so it applies when the object is
    // used by its own type. Writing a single field leaves all others absent from the stored data.
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(hitTriggers, "m_RaycastsHitTriggers");
    }
};

using Physics2DSettingsTest = Physics2DTest;

TEST_F(Physics2DSettingsTest, FreshSettingsCollideEveryLayerAndRefuseLayersOutsideTheMatrix)
{
    ReportCapture reports;
    EXPECT_FALSE(settings->GetIgnoreLayerCollision(0, 31));
    EXPECT_FALSE(settings->GetIgnoreLayerCollision(31, 0));
    // Row 3 holds one bit per other layer, and a set bit means the pair collides. Clearing bit 5
    // makes layer 3 ignore layer 5.
    settings->GetLayerCollisionMatrix()[3] &= ~(1u << 5);
    EXPECT_TRUE(settings->GetIgnoreLayerCollision(3, 5));
    // The getter reads just the row of its first argument, and a direct write to the matrix is not
    // mirrored. Ignoring a pair both ways needs both bits cleared.
    EXPECT_FALSE(settings->GetIgnoreLayerCollision(5, 3));
    // Nothing may have been reported so far, so the two reports counted later belong to the calls
    // in the loop.
    ASSERT_TRUE(reports.ExpectNoReports());

    // The values just past each end, 32 and -1, are tried in different argument positions. Each
    // gives one error and the answer false, that is, not ignored.
    for (const auto& [a, b] : {std::pair{32, 0}, std::pair{0, -1}})
        EXPECT_FALSE(settings->GetIgnoreLayerCollision(a, b));
    ASSERT_TRUE(reports.ExpectReportCount(2));
    EXPECT_EQ(reports.Reports()[0].text,
              "Failed GetIgnoreLayerCollision : layer numbers must be between 0 and 31");
    EXPECT_EQ(reports.Reports()[0].mode, kReportError);
}

TEST_F(Physics2DSettingsTest, StoredFormNamesTheFieldsInOrderAndReadsBack)
{
    TypeTree tree;
    BuildStoredTree(*settings, tree);
    // The current version has to be above 1, since that is how the reader tells data with the
    // older flag names apart.
    EXPECT_EQ(tree.Root().GetNode().m_Version, 2);
    const std::vector<std::string> children = DescribeChildren(tree.Root());
    ASSERT_EQ(children.size(), 19u);
    EXPECT_EQ(children[0], "m_Gravity Vector2f 0x200000 8");
    // Searching from position 0 and expecting 0 is a prefix test, so the flags and size that
    // follow are left open.
    EXPECT_EQ(children[1].rfind("m_DefaultMaterial PPtr<PhysicsMaterial2D>", 0), 0u) << children[1];
    EXPECT_EQ(children[2], "m_VelocityIterations int 0x0 4");
    EXPECT_EQ(children[9], "m_MinPenetrationForPenalty float 0x0 4");
    EXPECT_EQ(children[15], "m_QueriesHitTriggers bool 0x0 1");
    EXPECT_EQ(children[17].rfind("m_ChangeStopsCallbacks bool", 0), 0u) << children[17];
    EXPECT_EQ(children[18].rfind("m_LayerCollisionMatrix vector", 0), 0u) << children[18];

    settings->GetLayerCollisionMatrix()[7] = 0x5u;
    settings->SetChangeStopsCallbacks(true);
    const std::vector<uint8_t> bytes = WriteToBytes(*settings);
    // Two floats, the reference (4 + 8), two ints, eleven floats, three bools padded to four, the matrix.
    EXPECT_EQ(bytes.size(), 8u + 12u + 8u + 44u + 4u + 4u + 32u * 4u);
    auto* copy = Produce<Physics2DSettings>();
    // The read must use up exactly what was written; a difference would mean that the two
    // directions disagree about a field or its padding.
    EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(*copy, bytes), bytes.size());
    EXPECT_EQ(copy->GetLayerCollisionMatrix()[7], 0x5u);
    EXPECT_TRUE(copy->GetChangeStopsCallbacks());
}

TEST_F(Physics2DSettingsTest, LoadedValuesAreClampedAndOlderNamesAreRead)
{
    for (int32_t version : {1, 2})
    {
        auto* loaded = Produce<Physics2DSettings>();
        // Fields that the old form lacks are not touched by the read, so without this reset they
        // would have no defined default.
        loaded->Reset();
        OlderSettings2D stored;
        stored.version = version;
        const StoredForm form = MakeStoredForm(stored);
        ReadGuided(*loaded, form.tree, form.bytes);
        // The out-of-range values are expected to be corrected after this call, so a loader has to
        // make it before using the settings.
        loaded->CheckConsistency();
        EXPECT_EQ(loaded->GetGravity(), Vector2f(1.0f, -3.0f));
        EXPECT_EQ(loaded->GetVelocityIterations(), 1);
        EXPECT_EQ(loaded->GetPositionIterations(), 4);
        // The upper end is clamped here, 5 to 1, and the lower end just below, 0 to 0.0001. A
        // sleep time of exactly zero is thus not accepted.
        EXPECT_FLOAT_EQ(loaded->GetMinPenetrationForPenalty(), 1.0f);
        EXPECT_FLOAT_EQ(loaded->GetTimeToSleep(), 0.0001f);
        EXPECT_TRUE(loaded->GetChangeStopsCallbacks()) << version;
        // Only version 1 stored the query flags under the ray-cast names.
        EXPECT_FALSE(loaded->GetQueriesHitTriggers()) << version;
        EXPECT_FALSE(loaded->GetQueriesStartInColliders()) << version;
    }
    // A version-2 file under the version-1 names keeps the defaults.
    auto* loaded = Produce<Physics2DSettings>();
    loaded->Reset();
    VersionTwoWithOldNames stored;
    const StoredForm form = MakeStoredForm(stored);
    ReadGuided(*loaded, form.tree, form.bytes);
    // The stored flag is false, so a true here proves that the old name was passed over in version
    // 2.
    EXPECT_TRUE(loaded->GetQueriesHitTriggers());
}

TEST_F(Physics2DSettingsTest, TunablesTakeRadiansAndSquares)
{
    const Box2DTunables& tunables = GetBox2DTunables();
    EXPECT_FLOAT_EQ(tunables.linearSlop, 0.01f);
    EXPECT_FLOAT_EQ(tunables.polygonRadius, 0.02f);
    // The factor is pi / 180, so 8 degrees are expected as about 0.14 rad. A value passed on in
    // degrees would be 57 times too large.
    EXPECT_FLOAT_EQ(tunables.maxAngularCorrection, 8.0f * 0.017453292f);
    // A translation limit of 100 is held as its square, so that lengths can be compared without a
    // square root.
    EXPECT_FLOAT_EQ(tunables.maxTranslationSquared, 10000.0f);
    EXPECT_FLOAT_EQ(tunables.maxRotation, 360.0f * 0.017453292f);
    // The square must be taken of the radians, about 6.28 * 6.28, and not of the 360 degrees.
    EXPECT_FLOAT_EQ(tunables.maxRotationSquared, tunables.maxRotation * tunables.maxRotation);
    EXPECT_FLOAT_EQ(tunables.angularSleepTolerance, 2.0f * 0.017453292f);
    EXPECT_FLOAT_EQ(tunables.toiBaumgarte, 0.75f);
}

TEST_F(Physics2DSettingsTest, GravityReachesTheWorldOnlyThroughAwakeningAndWakesSleepersUnlessZero)
{
    // The world starts with Box2D's gravity; the fixture's awakening gave it the settings'.
    DestroyPhysics2DWorld();
    CreatePhysics2DWorld();
    EXPECT_EQ(World().GetGravity(), b2Vec2(0.0f, -9.81f));
    settings->SetGravity(Vector2f(2.0f, -5.0f));
    settings->Reset();
    // Neither the setter nor Reset hands (2, -5) to the world, which keeps the gravity it was
    // created with.
    EXPECT_EQ(World().GetGravity(), b2Vec2(0.0f, -9.81f));
    settings->SetGravity(Vector2f(2.0f, -5.0f));
    settings->AwakeFromLoad(kAwakePlain);
    EXPECT_EQ(World().GetGravity(), b2Vec2(2.0f, -5.0f));

    GameObject* feels = NewGameObject("feels");
    GameObject* floats = NewGameObject("floats");
    GameObject* kinematic = NewGameObject("kinematic");
    b2Body* feelsBody = AddBody(*feels)->GetBody();
    b2Body* floatsBody = AddBody(*floats)->GetBody();
    // With a scale of zero this body feels no gravity, so a change of gravity gives no reason to
    // wake it.
    floatsBody->SetGravityScale(0.0f);
    b2Body* kinematicBody = AddBody(*kinematic, b2_kinematicBody)->GetBody();
    auto sleepAll = [&]
    {
        // The three bodies overlap at the origin, but no step runs in this test, so contacts
        // cannot wake them and the awakening of the settings is the only cause left.
        for (b2Body* body : {feelsBody, floatsBody, kinematicBody})
            body->SetAwake(false);
    };
    sleepAll();
    settings->SetGravity(Vector2f(0.0f, 0.0f));
    settings->AwakeFromLoad(kAwakePlain);
    // Gravity did change here, from (2, -5) to zero, yet a sleeping body stays asleep because zero
    // gravity would not set it moving.
    EXPECT_FALSE(feelsBody->IsAwake());

    settings->SetGravity(Vector2f(0.0f, -20.0f));
    settings->AwakeFromLoad(kAwakePlain);
    // No second call to sleepAll is needed, as the check above showed this body still asleep. The
    // new pull of -20 must wake it.
    EXPECT_TRUE(feelsBody->IsAwake());
    EXPECT_FALSE(floatsBody->IsAwake());
    // Box2D does not move kinematic bodies by gravity, so waking this one would only cost
    // simulation time.
    EXPECT_FALSE(kinematicBody->IsAwake());
}
} // namespace
