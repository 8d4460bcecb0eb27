// The physics manager: the kit's objects of the process, the settings and their stored form, the filter
// shader, the fixed step and the scene's renewal.
#include "Platform/PhysX/PxMaterial.h"
#include "Platform/PhysX/PxPhysics.h"
#include "Platform/PhysX/PxRigidDynamic.h"
#include "Platform/PhysX/PxScene.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/classes/FieldRenaming.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/physics/colliders/BoxCollider.h"
#include "Runtime/physics/colliders/CapsuleCollider.h"
#include "Runtime/physics/colliders/Collider.h"
#include "Runtime/physics/colliders/SphereCollider.h"
#include "Runtime/physics/manager/PhysicsManager.h"
#include "Runtime/physics/manager/PhysicsStartup.h"
#include "Runtime/player/loop/ModuleHooks.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/serialization/renaming/FieldRenameTable.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/ObjectModelStartFixture.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/serialization/CommonStringPoolEnvironment.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{
using namespace physx;

// Registration happens while the program's statics are built, so the environment is known before
// the first test starts. GoogleTest owns the object after this call; the pointer is there only to
// give the call an initializer to run in.
const ::testing::Environment* const g_Environment =
    ::testing::AddGlobalTestEnvironment(new CommonStringPoolEnvironment);

// The object model with the physics manager's class (its start-up starts the kit) and a manager in slot 9;
// the field renamings reach serialization's table, as the engine's start has them.
class PhysicsManagerTest : public ObjectModelStartTest
{
protected:
    // The rename table and the function that fills it are in place before the base set-up runs.
    // The manager is made after that, once its class is registered, and goes into its slot last,
    // so that code looking the physics manager up finds the one the tests change.
    void SetUp() override
    {
        FieldRenameTable::Create();
        ServiceSlot<FieldRenamingFunction>::Install(&RegisterFieldRenaming);
        ObjectModelStartTest::SetUp();
        manager = Produce<PhysicsManager>();
        SetManagerInSlot(kPhysicsManagerSlot, manager);
    }
    // Undoes the set-up in reverse. Both slots are emptied while the object model still stands, so
    // neither is left pointing at a manager that is gone; the renaming function is withdrawn
    // before the table it writes to. The time manager's slot is cleared here because single tests
    // fill it and do not empty it themselves.
    void TearDown() override
    {
        SetManagerInSlot(kPhysicsManagerSlot, nullptr);
        SetManagerInSlot(kTimeManagerSlot, nullptr);
        ObjectModelStartTest::TearDown();
        ServiceSlot<FieldRenamingFunction>::Install(nullptr);
        FieldRenameTable::Destroy();
    }
    // A derived fixture that needs more classes overrides this and calls it first, as the collider
    // fixture below does.
    void RegisterClasses() override
    {
        RegisterObjectModelClasses();
        RegisterTimeManagerClass();
        RegisterPhysicMaterialClass();
        RegisterPhysicsManagerClass();
    }

    // The fixture does not delete it; the tear-down merely takes it out of its slot.
    PhysicsManager* manager = nullptr;
};

// The manager's stored data as version 1 wrote it: the trigger policy under its old name.
struct VersionOneSettings
{
    Vector3f gravity{0.0f, -9.81f, 0.0f};
    PPtr<PhysicMaterial> material;
    float bounce = 3.0f;
    float sleep = 0.005f;
    float offset = 0.01f;
    // Above the accepted range on purpose: the read brings 500 down to 100.
    int32_t iterations = 500;
    bool hitTriggers = false;

    // The tree built from this struct carries the manager's own type name, so the manager can read
    // it as an older form of itself.
    static const char* GetTypeString() { return "PhysicsManager"; }
    // The names and their order are the old layout. Two differ from the current ones:
    // m_BounceTreshold is now m_BounceThreshold, and m_RaycastsHitTriggers is now
    // m_QueriesHitTriggers. Correcting the spelling here would leave the renaming untested. The
    // adaptive force and the layer matrix have no entry, so a read has to cope with their absence.
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // The manager writes version 2, as the stored form test checks, so a reader can tell this
        // data is older.
        transfer.SetVersion(1);
        transfer.Transfer(gravity, "m_Gravity");
        transfer.Transfer(material, "m_DefaultMaterial");
        transfer.Transfer(bounce, "m_BounceTreshold");
        transfer.Transfer(sleep, "m_SleepThreshold");
        transfer.Transfer(offset, "m_DefaultContactOffset");
        transfer.Transfer(iterations, "m_SolverIterationCount");
        transfer.Transfer(hitTriggers, "m_RaycastsHitTriggers");
    }
};

TEST_F(PhysicsManagerTest, StartUpMakesTheKitsObjectsAndTheHooks)
{
    ASSERT_NE(GetPhysXPhysics(), nullptr);
    PxScene* scene = GetPhysXScene();
    ASSERT_NE(scene, nullptr);
    // Compares the whole flag set rather than one bit, so a scene that starts with adaptive force,
    // or with any other extra flag, fails here.
    EXPECT_EQ(scene->getFlags(), PxSceneFlags(PxSceneFlag::eENABLE_CCD));
    EXPECT_FLOAT_EQ(scene->getDescription().meshContactMargin, 0.01f);
    EXPECT_FLOAT_EQ(scene->getDescription().wakeCounterResetValue, 0.4f);
    EXPECT_EQ(scene->getGravity(), PxVec3(0.0f, -9.81f, 0.0f));
    // The built-in material is material 0; the manager's construction gave it the defaults.
    PxMaterial* material = GetDefaultPhysXMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_FLOAT_EQ(material->getDynamicFriction(), 0.6f);
    EXPECT_FLOAT_EQ(material->getRestitution(), 0.0f);
    // The other tests drive the simulation through these hooks, so an empty entry would make them
    // step nothing.
    EXPECT_NE(GetModuleHooks().Get(kHookPhysicsFixedStep), nullptr);
    EXPECT_NE(GetModuleHooks().Get(kHookPhysicsTimeStopped), nullptr);
    EXPECT_NE(GetModuleHooks().Get(kHookPhysicsFrameEnd), nullptr);
}

// The collider classes join through RegisterClasses, not in the test body, because the manager
// gathers them during its construction and the inherited SetUp has already made it by the time a
// test runs.
class PhysicsManagerWithCollidersTest : public PhysicsManagerTest
{
protected:
    void RegisterClasses() override
    {
        PhysicsManagerTest::RegisterClasses();
        RegisterColliderClass();
        RegisterBoxColliderClass();
        RegisterSphereColliderClass();
        RegisterCapsuleColliderClass();
    }
};

// The manager collects the concrete collider classes as it is made and switches their transform messages;
// the abstract base keeps its bit.
TEST_F(PhysicsManagerWithCollidersTest, TransformMessagesOfColliderClassesAreSwitchedOffAndOnAgain)
{
    const int32_t message = Messages::OnTransformChanged.messageIndex;
    const int32_t concrete[] = {BoxCollider::kClassID, SphereCollider::kClassID, CapsuleCollider::kClassID};
    // A precondition: unless every class handles the message at first, finding it off later would
    // not prove that the manager switched it.
    for (int32_t classID : concrete)
        ASSERT_TRUE(ClassHandlesMessage(classID, message)) << classID;
    // Taken as found, whichever it is, because the test asks only that switching leaves the base
    // class's bit unchanged.
    const bool baseHandles = ClassHandlesMessage(Collider::kClassID, message);
    EXPECT_TRUE(manager->GetTransformMessagesEnabled());

    manager->SetTransformMessagesEnabled(false);
    EXPECT_FALSE(manager->GetTransformMessagesEnabled());
    for (int32_t classID : concrete)
        EXPECT_FALSE(ClassHandlesMessage(classID, message)) << classID;
    EXPECT_EQ(ClassHandlesMessage(Collider::kClassID, message), baseHandles);

    // The way back matters as much as the way off: a class left out here would stay deaf to
    // transform changes.
    manager->SetTransformMessagesEnabled(true);
    EXPECT_TRUE(manager->GetTransformMessagesEnabled());
    for (int32_t classID : concrete)
        EXPECT_TRUE(ClassHandlesMessage(classID, message)) << classID;
}

TEST_F(PhysicsManagerTest, FilterShaderDecidesPairsFromLayersNotifyBitsAndKinds)
{
    struct Case
    {
        // Words 0 and 2 of each object's filter data; words 1 and 3 are passed as zero. Word 0
        // carries the layer in its low bits, and word 2 takes the values that the body tests
        // expect on shapes, such as 2, 6, 14 and 0x12.
        PxU32 word0a, word2a, word0b, word2b;
        PxFilterObjectAttributes attributes;
        PxU16 expectedFlags;
        PxFilterFlags expectedResult;
    };
    // The first row is the plain pair, 0x401. In the second, 0x21C03 shifted right by 8 is 0x21C,
    // and 0x401 | 0x21C gives 0x61D. The trigger row shares no bit with 0x401. Word 2 of 6 adds
    // 0x800 against a 1 but not against a 2, while 14 adds it against a 2 as well. Bit 0x10 on
    // either side suppresses the pair.
    const Case cases[] = {
        {0x00000, 2, 0x00000, 1, 0, 0x401, PxFilterFlag::eDEFAULT},
        {0x21C03, 2, 0x00005, 1, 0, 0x61D, PxFilterFlag::eDEFAULT},
        {0x00000, 2, 0x00000, 1, PxFilterObjectFlag::eTRIGGER, 0x14, PxFilterFlag::eDEFAULT},
        {0x00000, 6, 0x00000, 1, 0, 0xC01, PxFilterFlag::eDEFAULT},
        {0x00000, 6, 0x00000, 2, 0, 0x401, PxFilterFlag::eDEFAULT},
        {0x00000, 14, 0x00000, 2, 0, 0xC01, PxFilterFlag::eDEFAULT},
        {0x00000, 0x12, 0x00000, 1, 0, 0x7777, PxFilterFlag::eSUPPRESS},
        {0x00000, 2, 0x00000, 0x11, 0, 0x7777, PxFilterFlag::eSUPPRESS},
    };
    for (const Case& test : cases)
    {
        // Starts from a recognisable pattern. A pair that is kept must have its flags assigned
        // outright, since or-ing into 0x7777 would leave stray bits; a suppressed pair must leave
        // the pattern untouched, which is why its rows expect 0x7777 again.
        PxPairFlags flags(static_cast<PxU16>(0x7777));
        const PxFilterFlags result =
            SimulationFilterShader(0, PxFilterData(test.word0a, 0, test.word2a, 0), test.attributes,
                                   PxFilterData(test.word0b, 0, test.word2b, 0), flags, nullptr, 0);
        EXPECT_EQ(result, test.expectedResult) << std::hex << test.word0a << " " << test.word2a;
        EXPECT_EQ(static_cast<PxU16>(flags), test.expectedFlags)
            << std::hex << test.word0a << " " << test.word2a;
    }

    // Row 3 without bit 5: (3, 5) is ignored, (5, 3) follows row 5.
    manager->GetLayerCollisionMatrix()[3] &= ~(1u << 5);
    PxPairFlags flags;
    EXPECT_EQ(
        SimulationFilterShader(0, PxFilterData(3, 0, 2, 0), 0, PxFilterData(5, 0, 1, 0), flags, nullptr, 0),
        PxFilterFlags(PxFilterFlag::eSUPPRESS));
    // The accessor hands out the raw rows, so clearing row 3's bit 5 does not touch row 5's bit 3.
    // The first object's layer picks the row and the second's picks the bit, so a rule meant for
    // both orders has to be written in both rows.
    EXPECT_EQ(
        SimulationFilterShader(0, PxFilterData(5, 0, 2, 0), 0, PxFilterData(3, 0, 1, 0), flags, nullptr, 0),
        PxFilterFlags(PxFilterFlag::eDEFAULT));
}

TEST_F(PhysicsManagerTest, LayersOutsideTheMatrixAreReportedAndCollide)
{
    ReportCapture reports;
    // 32 is the first number past the 32 rows. The answer is false, meaning the layers collide,
    // and the lookup must stop there instead of reading beyond the matrix.
    EXPECT_FALSE(manager->IsLayerCollisionIgnored(32, 0));
    // Asserted, not just expected, because the next lines index the first report.
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, "layer numbers must be between 0 and 31");
    EXPECT_EQ(reports.Reports()[0].mode, kReportError);
}

TEST_F(PhysicsManagerTest, StoredFormNamesTheSettingsInOrder)
{
    TypeTree tree;
    // Each child is described as name, type, flags and byte size, so a changed name, order or flag
    // shows up as a differing string. Data already stored depends on all of them.
    BuildStoredTree(*manager, tree);
    EXPECT_EQ(tree.Root().GetNode().m_Version, 2);
    const std::vector<std::string> children = DescribeChildren(tree.Root());
    ASSERT_EQ(children.size(), 9u);
    EXPECT_EQ(children[0], "m_Gravity Vector3f 0x200800 12");
    // rfind with position 0 is a prefix test: it pins the name, type and flags and leaves the rest
    // of the description open.
    EXPECT_EQ(children[1].rfind("m_DefaultMaterial PPtr<PhysicMaterial> 0x800", 0), 0u) << children[1];
    EXPECT_EQ(children[2], "m_BounceThreshold float 0x800 4");
    EXPECT_EQ(children[5], "m_SolverIterationCount int 0x0 4");
    EXPECT_EQ(children[6], "m_QueriesHitTriggers bool 0x0 1");
    EXPECT_EQ(children[7].rfind("m_EnableAdaptiveForce bool 0x4000", 0), 0u) << children[7];
    EXPECT_EQ(children[8].rfind("m_LayerCollisionMatrix vector 0x1", 0), 0u) << children[8];
}

TEST_F(PhysicsManagerTest, StoredSettingsReadBackWithTheirRules)
{
    // Spans both guided reads below, so the single report expected later also shows that clamping
    // the iteration count is silent.
    ReportCapture reports;
    VersionOneSettings older;
    StoredForm form = MakeStoredForm(older);
    // The read is guided by the old tree, so values are found by name, including the two that were
    // renamed, and not by their position in the bytes.
    ReadGuided(*manager, form.tree, form.bytes);
    EXPECT_FALSE(manager->GetQueriesHitTriggers());
    EXPECT_FLOAT_EQ(manager->GetBounceThreshold(), 3.0f);
    EXPECT_EQ(manager->GetSolverIterationCount(), 100);

    // Now the other end: an iteration count of 0 is raised to 1, while a contact offset of 0 is
    // refused with a report and reads back as 0.01, the value the first read had set.
    older.iterations = 0;
    older.offset = 0.0f;
    form = MakeStoredForm(older);
    ReadGuided(*manager, form.tree, form.bytes);
    EXPECT_EQ(manager->GetSolverIterationCount(), 1);
    EXPECT_FLOAT_EQ(manager->GetDefaultContactOffset(), 0.01f);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, "The default contact offset must be greater than zero");

    manager->GetLayerCollisionMatrix()[7] = 0x5u;
    const std::vector<uint8_t> bytes = WriteToBytes(*manager);
    auto* copy = Produce<PhysicsManager>();
    // The plain stream has no tree to guide it, so reader and writer must agree byte for byte; a
    // read that ends short of the size or beyond it means their layouts differ.
    EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(*copy, bytes), bytes.size());
    EXPECT_EQ(copy->GetLayerCollisionMatrix()[7], 0x5u);
    EXPECT_EQ(copy->GetSolverIterationCount(), 1);
}

TEST_F(PhysicsManagerTest, FixedStepStepsTheSceneAndCountsSimulatedTime)
{
    auto* time = Produce<TimeManager>();
    // The fixed step takes its length from the time manager, so one must be reset and in its slot
    // before the hook is called.
    time->Reset();
    SetManagerInSlot(kTimeManagerSlot, time);
    PxPhysics& physics = *GetPhysXPhysics();
    PxRigidDynamic* body = physics.createRigidDynamic(PxTransform(PxVec3(0.0f, 10.0f, 0.0f)));
    body->createShape(PxSphereGeometry(0.5f), *GetDefaultPhysXMaterial());
    GetPhysXScene()->addActor(*body);
    for (int step = 0; step < 10; ++step)
        GetModuleHooks().Call(kHookPhysicsFixedStep);
    // Ten steps of 0.02 s make 0.2 s, in which a body under 9.81 falls about 0.2 units, from 10 to
    // roughly 9.8. The bound of 9.9 proves the fall without tying the test to the integrator.
    EXPECT_LT(body->getGlobalPose().p.y, 9.9f);
    EXPECT_NEAR(manager->GetSimulatedTime(), 0.2, 1e-6);
    // The test made this actor directly from the kit, so no engine object will release it.
    body->release();
}

TEST_F(PhysicsManagerTest, EmptySceneIsMadeAnewWithAdaptiveForceAndAFullOneIsKept)
{
    PxScene* before = GetPhysXScene();
    // Even a single static actor counts as content: the scene may not be replaced under it.
    PxRigidStatic* wall = GetPhysXPhysics()->createRigidStatic(PxTransform(PxVec3(0.0f)));
    before->addActor(*wall);
    // Changes the setting alone. The running scene keeps its flags until it is made again, which
    // the wall prevents for now.
    manager->SetEnableAdaptiveForce(true);
    manager->RecreateSceneIfEmpty();
    EXPECT_EQ(GetPhysXScene(), before);
    // Releasing an actor also takes it out of its scene, so the second attempt finds the scene
    // empty.
    wall->release();
    manager->RecreateSceneIfEmpty();
    // The old pointer must not be used from here on. The new scene is recognised by its flags,
    // since a fresh allocation could land on the old address.
    ASSERT_NE(GetPhysXScene(), nullptr);
    EXPECT_TRUE(GetPhysXScene()->getFlags().isSet(PxSceneFlag::eADAPTIVE_FORCE));
    EXPECT_TRUE(GetPhysXScene()->getFlags().isSet(PxSceneFlag::eENABLE_CCD));
}
} // namespace

namespace
{
// A material as older data stored it: the bounciness under its misspelt name.
struct MisspeltMaterial
{
    EngineString name;
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    // Within 0 to 1, so no clamping can disguise a value that was lost in the renaming.
    float bouncyness = 0.5f;
    int32_t frictionCombine = 0;
    int32_t bounceCombine = 0;

    static const char* GetTypeString() { return "PhysicMaterial"; }
    // Only bouncyness differs from the current name; the neighbours keep theirs so that the rename
    // is the one thing under test. No version is set, so the old name has to be recognised by
    // itself.
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "m_Name");
        transfer.Transfer(dynamicFriction, "dynamicFriction");
        transfer.Transfer(staticFriction, "staticFriction");
        transfer.Transfer(bouncyness, "bouncyness");
        transfer.Transfer(frictionCombine, "frictionCombine");
        transfer.Transfer(bounceCombine, "bounceCombine");
    }
};

using PhysicMaterialTest = PhysicsManagerTest;

TEST_F(PhysicMaterialTest, BouncinessIsClampedOnlyOnItsWayToTheKit)
{
    struct Case
    {
        float stored;
        float inKit;
    };
    // One value above the kit's range, one below and one inside it: 1.7 arrives as 1, -0.2 as 0,
    // and 0.4 unchanged.
    for (const Case& test : {Case{1.7f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.4f, 0.4f}})
    {
        auto* material = Produce<PhysicMaterial>();
        material->Reset();
        material->SetBounciness(test.stored);
        // The engine stores the combine mode as a plain number; 3 has to arrive as the kit's eMAX.
        material->SetFrictionCombine(3);
        // The setters before this only fill fields; awakening is what makes the kit material from
        // them.
        material->AwakeFromLoad(kAwakePlain);
        ASSERT_NE(material->GetPhysXMaterial(), nullptr);
        // The material keeps 1.7 as it was set, so storing it again does not lose what the user
        // entered.
        EXPECT_FLOAT_EQ(material->GetBounciness(), test.stored);
        EXPECT_FLOAT_EQ(material->GetPhysXMaterial()->getRestitution(), test.inKit);
        EXPECT_EQ(material->GetPhysXMaterial()->getFrictionCombineMode(), PxCombineMode::eMAX);
    }
}

TEST_F(PhysicMaterialTest, TwoAwakeningsMakeOneKitMaterialAndOnlyTheDefaultChangesMaterialZero)
{
    const PxU32 before = GetPhysXPhysics()->getNbMaterials();
    auto* plain = Produce<PhysicMaterial>();
    plain->Reset();
    plain->SetDynamicFriction(0.1f);
    plain->AwakeFromLoad(kAwakePlain);
    plain->SetDynamicFriction(0.2f);
    // The second awakening must update the material the first one made. Making another would leak
    // one kit material for each reload, and the count below would show before + 2.
    plain->AwakeFromLoad(kAwakePlain);
    EXPECT_EQ(GetPhysXPhysics()->getNbMaterials(), before + 1);
    EXPECT_FLOAT_EQ(plain->GetPhysXMaterial()->getDynamicFriction(), 0.2f);
    EXPECT_FLOAT_EQ(GetDefaultPhysXMaterial()->getDynamicFriction(), 0.6f);

    auto* chosen = Produce<PhysicMaterial>();
    chosen->Reset();
    chosen->SetDynamicFriction(0.9f);
    manager->SetDefaultMaterial(chosen->GetInstanceID());
    // The default is set by instance ID; awakening the manager resolves that ID to the object it
    // caches. When the chosen material then awakens, its 0.9 reaches material 0, which the plain
    // material's 0.2 did not.
    manager->AwakeFromLoad(kAwakePlain);
    chosen->AwakeFromLoad(kAwakePlain);
    EXPECT_EQ(manager->GetCachedDefaultMaterial(), chosen);
    EXPECT_FLOAT_EQ(GetDefaultPhysXMaterial()->getDynamicFriction(), 0.9f);
}

TEST_F(PhysicMaterialTest, OldNameIsReadAndTheKitsLimitIsReported)
{
    MisspeltMaterial older;
    StoredForm form = MakeStoredForm(older);
    auto* material = Produce<PhysicMaterial>();
    material->Reset();
    ReadGuided(*material, form.tree, form.bytes);
    EXPECT_FLOAT_EQ(material->GetBounciness(), 0.5f);

    std::vector<PxMaterial*> filler;
    // Runs until the kit refuses, so the test needs no count of the materials that start-up
    // already made.
    while (PxMaterial* next = GetPhysXPhysics()->createMaterial(0.5f, 0.5f, 0.0f))
        filler.push_back(next);
    {
        // Opened only after the filling, because the loop's last call hits the limit too and its
        // report is not the one under test.
        ReportCapture reports;
        reports.Ignore("limit of 64K materials",
                       "the kit's own report of the limit, as the error stream passes it");
        material->AwakeFromLoad(kAwakePlain);
        // The failure is survivable: the material simply has no kit counterpart, so users of the
        // pointer must allow for null.
        EXPECT_EQ(material->GetPhysXMaterial(), nullptr);
        ASSERT_TRUE(reports.ExpectReports({"Could not create Material. Maybe you have too many "
                                           "materials in your scene. Only 65535 are allowed."}));
        // The report names the material it concerns, so the user can be led to it.
        EXPECT_EQ(reports.Reports().back().instanceID, material->GetInstanceID());
    }
    // Nothing else holds these materials, and until they go the kit has no room for another.
    for (PxMaterial* each : filler)
        each->release();
}

TEST_F(PhysicMaterialTest, SceneRenewalGivesMaterialsNewKitMaterials)
{
    auto* material = Produce<PhysicMaterial>();
    material->Reset();
    material->SetStaticFriction(0.3f);
    material->AwakeFromLoad(kAwakePlain);
    ASSERT_NE(material->GetPhysXMaterial(), nullptr);
    // No actor was added, so the renewal goes ahead. It replaces the kit materials too, which is
    // why the pointer is asked for again afterwards and not kept from before.
    manager->RecreateSceneIfEmpty();
    ASSERT_NE(material->GetPhysXMaterial(), nullptr);
    // 0.3 comes from the engine material's own field, showing that the new kit material was filled
    // from it and not left at defaults.
    EXPECT_FLOAT_EQ(material->GetPhysXMaterial()->getStaticFriction(), 0.3f);
}
} // namespace
