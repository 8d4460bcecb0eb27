/*
 * Checks how the particle emitter and animator are stored: the field tree a component describes, a
 * byte-for-byte round trip, and reading data whose tree differs from the current one. The small
 * structs in the unnamed namespace play the stored data, MakeStoredForm turns one into a tree plus
 * bytes, and ReadGuided feeds both to a real component. Components are Reset before use, so fields
 * that the data lacks hold known defaults, which some expectations rely on.
 */
#include "ParticleFixture.h"

#include "Runtime/testsupport/serialization/CommonStringPoolEnvironment.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{
// The constant exists to run the registration during static initialisation, since an environment
// must be added before the tests start. GoogleTest takes ownership of the object, so nothing here
// deletes it.
const ::testing::Environment* const g_ParticleTransferEnvironment =
    ::testing::AddGlobalTestEnvironment(new CommonStringPoolEnvironment);

// An emitter's data as version 1 stored it: the inherited share forty times larger.
struct VersionOneEmitterData
{
    // Read back as 0.05: 2.0 divided by 40.
    float scale = 2.0f;
    float minSize = 0.5f;

    static const char* GetTypeString() { return "EllipsoidParticleEmitter"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        // The stored order comes from these calls, not from the member order above.
        transfer.Transfer(minSize, "minSize");
        // A guided read finds a field by this name, so it must equal the name the emitter uses
        // today.
        transfer.Transfer(scale, "emitterVelocityScale");
    }
};

// An animator's stored damping and autodestruct flag.
struct AnimatorData
{
    // The animator test fills this struct by position, so damping must stay first and autodestruct
    // second.
    float damping = 0.0f;
    bool autodestruct = false;

    static const char* GetTypeString() { return "ParticleAnimator"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(damping, "damping");
        transfer.Transfer(autodestruct, "autodestruct");
    }
};
} // namespace

// Each expected string holds a field's name, type, flags and byte size. ElementsAre also checks
// order and count, so adding, removing or moving a stored field fails here.
TEST_F(ParticleTest, TheEmittersTreeNamesItsFieldsInOrderUnderVersionTwo)
{
    auto* emitter = Produce<EllipsoidParticleEmitter>();
    emitter->Reset();
    TypeTree tree;
    BuildStoredTree(*emitter, tree);
    // This number decides whether a reader converts the velocity scale, so it has to change along
    // with the stored meaning.
    EXPECT_EQ(tree.Root().GetNode().m_Version, 2);
    // Vectors carry their own value flag (0x200000) beside the field's.
    EXPECT_THAT(DescribeChildren(tree.Root()),
                ElementsAre("m_GameObject PPtr<GameObject> 0x10041 12", "m_Enabled bool 0x1 1",
                            "m_Emit bool 0x4800 1", "minSize float 0x800 4", "maxSize float 0x800 4",
                            "minEnergy float 0x800 4", "maxEnergy float 0x800 4", "minEmission float 0x800 4",
                            "maxEmission float 0x800 4", "worldVelocity Vector3f 0x200800 12",
                            "localVelocity Vector3f 0x200800 12", "rndVelocity Vector3f 0x200800 12",
                            "emitterVelocityScale float 0x0 4", "tangentVelocity Vector3f 0x200000 12",
                            "angularVelocity float 0x800 4", "rndAngularVelocity float 0x800 4",
                            "rndRotation bool 0x800 1", "Simulate in Worldspace? bool 0x0 1",
                            "m_OneShot bool 0x4000 1", "m_Ellipsoid Vector3f 0x200800 12",
                            "m_MinEmitterRange float 0x0 4"));
}

TEST_F(ParticleTest, TheEmitterWritesAndReadsItsSettingsAndConvertsVersionOneScales)
{
    auto* source = Produce<EllipsoidParticleEmitter>();
    source->Reset();
    source->GetSettings().maxEnergy = 7.0f;
    source->GetSettings().oneShot = true;
    source->GetSettings().tangentVelocity = Vector3f(1.0f, 2.0f, 3.0f);
    source->GetEllipsoid() = Vector3f(4.0f, 5.0f, 6.0f);
    // The getter returns a reference, so this assignment changes the emitter itself.
    source->GetMinEmitterRange() = 0.5f;
    const std::vector<uint8_t> bytes = WriteToBytes(*source);
    auto* copy = Produce<EllipsoidParticleEmitter>();
    copy->Reset();
    // The read returns how many bytes it consumed. Equality with the size shows that reader and
    // writer agree on the whole layout, with nothing left over.
    EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(*copy, bytes), bytes.size());
    EXPECT_EQ(copy->GetSettings().maxEnergy, 7.0f);
    EXPECT_TRUE(copy->GetSettings().oneShot);
    EXPECT_EQ(copy->GetSettings().tangentVelocity, Vector3f(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(copy->GetEllipsoid(), Vector3f(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(copy->GetMinEmitterRange(), 0.5f);
    // Dividing a version 2 value by 40 again would give 0.00125.
    EXPECT_EQ(copy->GetSettings().emitterVelocityScale, 0.05f) << "version 2 keeps the share";

    VersionOneEmitterData older;
    StoredForm form = MakeStoredForm(older);
    auto* read = Produce<EllipsoidParticleEmitter>();
    read->Reset();
    ReadGuided(*read, form.tree, form.bytes);
    // An unconverted read would leave 2.0 here.
    EXPECT_EQ(read->GetSettings().emitterVelocityScale, 0.05f);
    EXPECT_EQ(read->GetSettings().minSize, 0.5f);
    // Version 1 data here has no maxSize, so the 0.1 that Reset gave must survive the read.
    EXPECT_EQ(read->GetSettings().maxSize, 0.1f) << "a missing field keeps its value";
}

TEST_F(ParticleTest, TheAnimatorClampsDampingAndReadsAutodestructIntoItsState)
{
    auto* animator = Produce<ParticleAnimator>();
    animator->Reset();
    TypeTree tree;
    BuildStoredTree(*animator, tree);
    // The five animation colours are stored as separate fields, not as one array, and the
    // autodestruct state appears as a plain bool.
    EXPECT_THAT(
        DescribeChildren(tree.Root()),
        ElementsAre("m_GameObject PPtr<GameObject> 0x10041 12", "Does Animate Color? bool 0x4000 1",
                    "colorAnimation[0] ColorRGBA v2 0x800 4", "colorAnimation[1] ColorRGBA v2 0x800 4",
                    "colorAnimation[2] ColorRGBA v2 0x800 4", "colorAnimation[3] ColorRGBA v2 0x800 4",
                    "colorAnimation[4] ColorRGBA v2 0x800 4", "worldRotationAxis Vector3f 0x200000 12",
                    "localRotationAxis Vector3f 0x200000 12", "sizeGrow float 0x800 4",
                    "rndForce Vector3f 0x200800 12", "force Vector3f 0x200800 12", "damping float 0x800 4",
                    "stopSimulation bool 0x1 1", "autodestruct bool 0x0 1"));

    // One stored pair, the state the animator is in before reading it, and what both should
    // become.
    struct Case
    {
        float damping;
        bool autodestruct;
        ParticleAnimator::SelfDestructState before;
        float expectedDamping;
        ParticleAnimator::SelfDestructState expectedState;
    };
    // Damping is clamped to 0 to 1: 1.5 becomes 1, -1 becomes 0 and 0.5 stays. A stored true arms
    // an animator that is off but does not set back one that has already seen particles; a stored
    // false turns it off from there.
    const Case cases[] = {
        {1.5f, true, ParticleAnimator::kSelfDestructOff, 1.0f, ParticleAnimator::kSelfDestructArmed},
        {-1.0f, true, ParticleAnimator::kSelfDestructSeenParticles, 0.0f,
         ParticleAnimator::kSelfDestructSeenParticles},
        {0.5f, false, ParticleAnimator::kSelfDestructSeenParticles, 0.5f, ParticleAnimator::kSelfDestructOff},
    };
    for (const Case& c : cases)
    {
        AnimatorData data{c.damping, c.autodestruct};
        StoredForm form = MakeStoredForm(data);
        // One animator serves all the cases, so the state left by the previous one is cleared
        // first. The second case, for instance, would otherwise begin armed.
        animator->SetAutodestruct(false);
        if (c.before != ParticleAnimator::kSelfDestructOff)
        {
            animator->SetAutodestruct(true);
            if (c.before == ParticleAnimator::kSelfDestructSeenParticles)
            {
                // The seen-particles state is not set directly: the animator has to be stepped
                // while it holds a particle.
                ParticleArray particles(kMemParticles);
                particles.push_back(Particle{});
                // The energy is far above the 0.1 step, so the particle does not run out during
                // it.
                particles[0].energy = particles[0].startEnergy = 10.0f;
                ParticleFrameInfo info;
                animator->StepAnimator(particles, info, 0.1f);
            }
        }
        // Stops the test if the set-up missed the wanted state, since the checks after the read
        // would then prove nothing.
        ASSERT_EQ(animator->GetSelfDestructState(), c.before);
        ReadGuided(*animator, form.tree, form.bytes);
        EXPECT_EQ(animator->GetSettings().damping, c.expectedDamping) << c.damping;
        EXPECT_EQ(animator->GetSelfDestructState(), c.expectedState) << c.damping;
    }
    // The writer stores the state as the flag and clamps too.
    animator->GetSettings().damping = 3.0f;
    // The returned bytes are not needed. What counts is the effect on the animator itself: writing
    // changes its live damping from 3 to 1.
    WriteToBytes(*animator);
    EXPECT_EQ(animator->GetSettings().damping, 1.0f);
}
