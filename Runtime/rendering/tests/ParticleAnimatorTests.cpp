/*
 * Steps particle animators and checks ageing, removal, colour, damping, growth, rotation and
 * self-destruction. The first tests call the animator directly on a hand-built array with a
 * hand-filled frame info, so no emitter interferes. The self-destruction tests at the end step a
 * whole emitter and animator pair and watch the delayed call manager, where a wish to be destroyed
 * shows up as a queued call.
 */
#include "ParticleFixture.h"

#include "Runtime/objects/delayedcalls/DelayedCallManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Value initialisation zeroes the remaining fields, so the particle starts at the origin. Energy
// equals start energy, which makes it a newborn with its full life ahead, moving one unit a second
// along x.
Particle MovingParticle(float life)
{
    Particle particle{};
    particle.velocity = Vector3f(1.0f, 0.0f, 0.0f);
    particle.size = 1.0f;
    particle.energy = particle.startEnergy = life;
    return particle;
}
} // namespace

TEST_F(ParticleTest, TheAnimatorAgesRemovesByMovingTheLastInAndRebuildsTheBounds)
{
    // With steps of 0.1 s the two 0.05 s particles die at once. The survivors end at 3 - 0.1 and 2
    // - 0.1, so each is aged exactly once even though removal moves particles between slots.
    GameObject* gameObject = NewGameObject();
    auto* animator = Add<ParticleAnimator>(*gameObject);
    ParticleArray particles(kMemParticles);
    particles.push_back(MovingParticle(0.05f));
    particles.push_back(MovingParticle(2.0f));
    particles.push_back(MovingParticle(0.05f));
    particles.push_back(MovingParticle(3.0f));
    particles[3].position = Vector3f(5.0f, 0.0f, 0.0f);
    ParticleFrameInfo info;
    info.worldSpace = true;
    animator->StepAnimator(particles, info, 0.1f);
    // The first dies and the last (a dying one, aged once) takes its place, then the 3 s one.
    ASSERT_EQ(particles.size(), 2u);
    EXPECT_FLOAT_EQ(particles[0].energy, 2.9f);
    EXPECT_FLOAT_EQ(particles[1].energy, 1.9f);
    // The bounds hold the positions after the move: the survivors start at x = 0 and x = 5 and
    // travel 0.1 each.
    EXPECT_FLOAT_EQ(info.bounds.m_Min.x, 0.1f);
    EXPECT_FLOAT_EQ(info.bounds.m_Max.x, 5.1f);
}

TEST_F(ParticleTest, ColoursFollowTheKeysOverTheLife)
{
    GameObject* gameObject = NewGameObject();
    auto* animator = Add<ParticleAnimator>(*gameObject);
    animator->GetSettings().colorAnimation = {ColorRGBA32(255, 0, 0, 0), ColorRGBA32(0, 0, 0, 0),
                                              ColorRGBA32(0, 255, 0, 128), ColorRGBA32(0, 0, 0, 0),
                                              ColorRGBA32(0, 0, 255, 255)};
    ParticleArray particles(kMemParticles);
    particles.push_back(MovingParticle(4.0f));
    // Each energy is set one step of 1e-6 above the value to be tested, because the step ages the
    // particle first. That leaves the full 4 s, then half of it, then about 1e-7. The last must
    // stay above zero, or the particle would be removed and the indices below would shift.
    particles[0].energy = 4.0f + 1e-6f;
    particles.push_back(MovingParticle(4.0f));
    particles[1].energy = 2.0f + 1e-6f;
    particles.push_back(MovingParticle(4.0f));
    particles[2].energy = 1e-6f + 1e-7f;
    // The start energy is 0, so a share of life cannot be formed by dividing by it.
    particles.push_back(MovingParticle(0.0f));
    particles[3].energy = 1.0f;
    ParticleFrameInfo info;
    animator->StepAnimator(particles, info, 1e-6f);
    // Newborn: 255/256 of the way from the second key to the first.
    EXPECT_EQ(particles[0].color, ColorRGBA32(254, 0, 0, 0));
    EXPECT_EQ(particles[1].color, ColorRGBA32(0, 255, 0, 128)) << "half its life: the middle key";
    EXPECT_EQ(particles[2].color, ColorRGBA32(0, 0, 255, 255)) << "dying: the last key";
    EXPECT_EQ(particles[3].color, ColorRGBA32(254, 0, 0, 0)) << "a zero start energy counts as newborn";

    animator->GetSettings().animateColor = false;
    particles[0].color = ColorRGBA32(1, 2, 3, 4);
    animator->StepAnimator(particles, info, 1e-7f);
    // Only particle 0 is read after this step, since the nearly dead one at index 2 may go in it.
    EXPECT_EQ(particles[0].color, ColorRGBA32(1, 2, 3, 4));
}

TEST_F(ParticleTest, DampingRotationAndGrowthActPerSecond)
{
    GameObject* gameObject = NewGameObject();
    auto* animator = Add<ParticleAnimator>(*gameObject);
    ParticleAnimatorSettings& settings = animator->GetSettings();
    settings.damping = 0.5f;
    settings.sizeGrow = -0.5f;
    ParticleArray particles(kMemParticles);
    // The life of 10 s outlasts the roughly 2.1 s that all the steps in this test add up to, so
    // index 0 stays valid throughout.
    particles.push_back(MovingParticle(10.0f));
    ParticleFrameInfo info;
    // No emitter fills these in here. The largest size and the longest life are what the bound on
    // grown size is worked out from.
    info.maxSize = 2.0f;
    info.maxEnergy = 3.0f;
    for (int frame = 0; frame < 10; ++frame)
        animator->StepAnimator(particles, info, 0.1f);
    // Ten steps of 0.1 s make one second, and a factor of 0.5 per second leaves half the speed
    // however the second is divided. The size likewise goes by 1 - 0.5 per second.
    EXPECT_NEAR(particles[0].velocity.x, 0.5f, 1e-5f);
    EXPECT_NEAR(particles[0].size, 0.5f, 1e-5f);
    EXPECT_EQ(info.maxGrownSize, 2.0f) << "shrinking leaves the largest size";

    settings.sizeGrow = 1.0f;
    animator->StepAnimator(particles, info, 0.1f);
    // The exponent is the longest life, 3 s, and the base size is 2: 2 x 2^3 = 16.
    EXPECT_FLOAT_EQ(info.maxGrownSize, 16.0f) << "(1 + 1)^3 times the size";

    // Half a turn a second about the world Y axis, first order: after 1 s in 0.01 s frames the velocity
    // points back along -x.
    settings.damping = 1.0f;
    settings.sizeGrow = 0.0f;
    settings.worldRotationAxis = Vector3f(0.0f, 3.14159f, 0.0f);
    info.worldSpace = true;
    particles[0].velocity = Vector3f(1.0f, 0.0f, 0.0f);
    for (int frame = 0; frame < 100; ++frame)
        animator->StepAnimator(particles, info, 0.01f);
    EXPECT_LT(particles[0].velocity.x, -0.99f);
    EXPECT_NEAR(particles[0].velocity.z, 0.0f, 0.05f);
    // Each step adds a change at right angles to the velocity, which lengthens it by a factor of
    // about 1.0005. Over 100 steps that comes to roughly 1.05.
    EXPECT_GT(Magnitude(particles[0].velocity), 1.0f) << "the first-order step gains speed";
}

TEST_F(ParticleTest, AStoppedSimulationNeitherAgesNorMovesNorDestroys)
{
    GameObject* gameObject = NewGameObject();
    auto* animator = Add<ParticleAnimator>(*gameObject);
    animator->GetSettings().stopSimulation = true;
    animator->SetAutodestruct(true);
    ParticleArray particles(kMemParticles);
    // The life is shorter than a single step, so the particle would die in the first one if the
    // simulation were running.
    particles.push_back(MovingParticle(0.05f));
    ParticleFrameInfo info;
    info.bounds.Encapsulate(Vector3f(7.0f, 7.0f, 7.0f));
    for (int frame = 0; frame < 5; ++frame)
        animator->StepAnimator(particles, info, 0.1f);
    ASSERT_EQ(particles.size(), 1u);
    EXPECT_EQ(particles[0].energy, 0.05f);
    EXPECT_EQ(particles[0].position, Vector3f(0.0f, 0.0f, 0.0f));
    // The bounds given beforehand stay as they were, where a running step would rebuild them from
    // the particles.
    EXPECT_EQ(info.bounds.m_Max, Vector3f(7.0f, 7.0f, 7.0f));
    // Seeing particles is recorded even while stopped, but it leads to no destruction request.
    EXPECT_EQ(animator->GetSelfDestructState(), ParticleAnimator::kSelfDestructSeenParticles);
    EXPECT_EQ(GetDelayedCallManager().GetCallCount(), 0u);
}

TEST_F(ParticleTest, AnAutodestructingOneShotSystemBurstsOnceAndGoesAfterItsLastParticle)
{
    GameObject* gameObject = NewGameObject();
    EllipsoidParticleEmitter* emitter = Add<EllipsoidParticleEmitter>(*gameObject);
    emitter->GetSettings().oneShot = true;
    emitter->GetSettings().minEnergy = emitter->GetSettings().maxEnergy = 0.25f;
    auto* animator = Add<ParticleAnimator>(*gameObject);
    animator->SetAutodestruct(true);

    StepAllEmitters(0.1f);
    const size_t burst = emitter->GetParticles().size();
    // Without a first burst the loop below would not run and the test would prove nothing.
    ASSERT_GT(burst, 0u);
    int frames = 0;
    // The cap of ten frames stops the loop from running forever if the particles never die; the
    // assertion after it then fails.
    while (!emitter->GetParticles().empty() && frames++ < 10)
    {
        EXPECT_EQ(GetDelayedCallManager().GetCallCount(), 0u) << "nothing asked while particles live";
        StepAllEmitters(0.1f);
    }
    ASSERT_TRUE(emitter->GetParticles().empty());
    // The empty array with the system wanting to end: no second burst, the destruction asked for.
    StepAllEmitters(0.1f);
    EXPECT_TRUE(emitter->GetParticles().empty());
    // The destruction is only queued and nothing here runs the queue, so the emitter can still be
    // read.
    EXPECT_GE(GetDelayedCallManager().GetCallCount(), 1u);
}

// An empty array alone must not end a system, or one that has not started yet would vanish.
// Particles have to have been seen first.
TEST_F(ParticleTest, AnAutodestructingSystemThatNeverEmittedStays)
{
    GameObject* gameObject = NewGameObject();
    EllipsoidParticleEmitter* emitter = Add<EllipsoidParticleEmitter>(*gameObject);
    emitter->GetSettings().emit = false;
    Add<ParticleAnimator>(*gameObject)->SetAutodestruct(true);
    for (int frame = 0; frame < 5; ++frame)
        StepAllEmitters(0.1f);
    EXPECT_FALSE(emitter->GetFrameInfo().hasEmitted);
    EXPECT_EQ(GetDelayedCallManager().GetCallCount(), 0u);
}
