/*
 * Checks how many particles an emitter creates, how much room it reserves and how new particles
 * start. Tests that call the emission directly see it in isolation: nothing ages or dies, so
 * counts only grow. Tests that step all emitters with an animator attached also get ageing and
 * removal, which the steady-state and burst tests depend on. The closing tests pin the number of
 * random values drawn per particle and the handling of rates that are negative, huge or not a
 * number.
 */
#include "ParticleFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// The default rate of 50 a second gives 0.8 particles per 0.016 s frame. The running total goes
// 0.8, 1.6, then 0.6 + 0.8 = 1.4, so 0, 1 and 1 particles are made and 0.8, 0.6 and 0.4 are
// carried on.
TEST_F(ParticleTest, ContinuousEmissionCarriesTheFractionFromFrameToFrame)
{
    GameObject* gameObject = NewGameObject();
    EllipsoidParticleEmitter* emitter = Add<EllipsoidParticleEmitter>(*gameObject);
    const size_t counts[] = {0, 1, 2};
    const float carries[] = {0.8f, 0.6f, 0.4f};
    for (int frame = 0; frame < 3; ++frame)
    {
        emitter->EmitForFrame(0.016f);
        EXPECT_EQ(emitter->GetParticles().size(), counts[frame]) << frame;
        EXPECT_NEAR(emitter->GetEmissionCarry(), carries[frame], 1e-4f) << frame;
    }
    for (int frame = 3; frame < 62; ++frame)
        emitter->EmitForFrame(0.016f);
    // 62 frames of 0.8 particles come to 49.6. Dropping the fraction each frame would give none at
    // all.
    EXPECT_NEAR(static_cast<float>(emitter->GetParticles().size()), 50.0f, 1.0f) << "about 50 in a second";
}

TEST_F(ParticleTest, TheCapacityIsReservedFromRateAndLifeAndLimitsTheLiveParticles)
{
    GameObject* gameObject = NewGameObject();
    EllipsoidParticleEmitter* emitter = Add<EllipsoidParticleEmitter>(*gameObject);
    Add<ParticleAnimator>(*gameObject);
    size_t most = 0;
    // 100 frames cover 10 s, more than three of the default 3 s lives, so births and deaths have
    // come into balance by the end.
    for (int frame = 0; frame < 100; ++frame)
    {
        StepAllEmitters(0.1f);
        most = std::max(most, emitter->GetParticles().size());
    }
    // The default rate of 50 times the longest life of 3 s.
    EXPECT_EQ(emitter->GetParticles().capacity(), 150u);
    EXPECT_EQ(most, 150u);
    // Five particles are born per frame, so the count may lie one frame's worth below the limit.
    EXPECT_GE(emitter->GetParticles().size(), 145u);
    // A shorter life later keeps the larger capacity.
    emitter->GetSettings().maxEnergy = 1.0f;
    StepAllEmitters(0.1f);
    EXPECT_EQ(emitter->GetParticles().capacity(), 150u);

    // Above 16250 the estimate is 16251 and the array stops at 16250.
    GameObject* big = NewGameObject();
    EllipsoidParticleEmitter* flood = Add<EllipsoidParticleEmitter>(*big);
    // This emitter has no animator and its particles never die, so the second frame finds room for
    // only 6250 of its 10000 and the third for none.
    flood->GetSettings().minEmission = flood->GetSettings().maxEmission = 10000.0f;
    flood->EmitForFrame(1.0f);
    EXPECT_EQ(flood->GetParticles().capacity(), 16251u);
    EXPECT_EQ(flood->GetParticles().size(), 10000u);
    flood->EmitForFrame(1.0f);
    EXPECT_EQ(flood->GetParticles().size(), 16250u);
    flood->EmitForFrame(1.0f);
    EXPECT_EQ(flood->GetParticles().size(), 16250u);
}

TEST_F(ParticleTest, OneShotBurstsGoOnlyIntoAnEmptyArray)
{
    GameObject* gameObject = NewGameObject();
    EllipsoidParticleEmitter* emitter = Add<EllipsoidParticleEmitter>(*gameObject);
    emitter->GetSettings().oneShot = true;
    emitter->GetSettings().minEmission = 10.0f;
    emitter->GetSettings().maxEmission = 20.0f;
    emitter->GetSettings().minEnergy = emitter->GetSettings().maxEnergy = 0.25f;
    Add<ParticleAnimator>(*gameObject);
    std::vector<size_t> bursts;
    size_t previous = 0;
    for (int frame = 0; frame < 40; ++frame)
    {
        StepAllEmitters(0.1f);
        const size_t now = emitter->GetParticles().size();
        // Between bursts the count can only fall, so a rise means a new burst. The array must have
        // been empty at the end of the frame before.
        if (now > previous)
        {
            EXPECT_EQ(previous, 0u) << "a burst only into an empty array, frame " << frame;
            bursts.push_back(now);
        }
        previous = now;
    }
    // Ten bursts in 40 frames allow four frames for each cycle, enough for a life of 0.25 s in
    // steps of 0.1 s.
    ASSERT_GE(bursts.size(), 10u);
    for (size_t burst : bursts)
    {
        EXPECT_GE(burst, 10u);
        EXPECT_LE(burst, 20u);
    }
}

// The default share is 0.05: a speed of 10 gives new particles 0.5 along x. The first frame has no
// earlier position to measure a speed from, so it passes on nothing.
TEST_F(ParticleTest, AWorldSpaceEmitterPassesAShareOfItsVelocityOnButNotInItsFirstBurst)
{
    GameObject* gameObject = NewGameObject();
    EllipsoidParticleEmitter* emitter = AddPointEmitter(*gameObject);
    emitter->GetSettings().minEmission = emitter->GetSettings().maxEmission = 100.0f;
    Transform* transform = gameObject->GetTransformComponent();
    // 10 units a second along x, frames of 0.1 s.
    for (int frame = 0; frame < 3; ++frame)
    {
        transform->SetPosition(Vector3f(static_cast<float>(frame), 0.0f, 0.0f));
        // Without an animator nothing is removed or reordered, so the particles from this index on
        // are exactly the ones born in this step.
        const size_t first = emitter->GetParticles().size();
        StepAllEmitters(0.1f);
        const ParticleArray& particles = emitter->GetParticles();
        ASSERT_GT(particles.size(), first);
        const float expected = frame == 0 ? 0.0f : 0.5f;
        for (size_t index = first; index < particles.size(); ++index)
        {
            EXPECT_NEAR(particles[index].velocity.x, expected, 1e-4f) << frame;
            EXPECT_EQ(particles[index].velocity.y, 0.0f);
        }
    }
}

TEST_F(ParticleTest, NewParticlesStartOnTheEmittersPathAndOnTheShell)
{
    // A zero ellipsoid: every particle on the segment from the previous to the current position; a still
    // emitter puts them all on its position, and every tangent direction is zero.
    GameObject* still = NewGameObject();
    still->GetTransformComponent()->SetPosition(Vector3f(2.0f, 3.0f, 4.0f));
    EllipsoidParticleEmitter* point = AddPointEmitter(*still);
    point->GetSettings().tangentVelocity = Vector3f(1.0f, 1.0f, 1.0f);
    StepAllEmitters(0.1f);
    ASSERT_FALSE(point->GetParticles().empty());
    for (const Particle& particle : point->GetParticles())
    {
        EXPECT_EQ(particle.position, Vector3f(2.0f, 3.0f, 4.0f));
        EXPECT_EQ(particle.velocity, Vector3f(0.0f, 0.0f, 0.0f));
    }

    // A minimum range of 1: every particle on the ellipsoid's surface.
    GameObject* shell = NewGameObject();
    auto* emitter = Add<EllipsoidParticleEmitter>(*shell);
    emitter->GetEllipsoid() = Vector3f(2.0f, 2.0f, 2.0f);
    // With the inner limit equal to the outer one, no depth is left to choose. The emitter stands
    // at the origin, so each particle's distance from it is the ellipsoid's radius of 2.
    emitter->GetMinEmitterRange() = 1.0f;
    StepAllEmitters(0.1f);
    ASSERT_FALSE(emitter->GetParticles().empty());
    for (const Particle& particle : emitter->GetParticles())
        EXPECT_NEAR(Magnitude(particle.position), 2.0f, 1e-4f);
}

TEST_F(ParticleTest, ANewParticleLivesItsLifePlusTheFrameAndEachTakesElevenOrTwelveValues)
{
    GameObject* gameObject = NewGameObject();
    EllipsoidParticleEmitter* emitter = AddPointEmitter(*gameObject);
    emitter->GetSettings().minEnergy = emitter->GetSettings().maxEnergy = 1.0f;
    emitter->GetSettings().oneShot = true;
    emitter->GetSettings().minEmission = emitter->GetSettings().maxEmission = 1.0f;
    Add<ParticleAnimator>(*gameObject);
    StepAllEmitters(0.02f);
    ASSERT_EQ(emitter->GetParticles().size(), 1u);
    // The frame's 0.02 s is added at birth and taken off again by the animator in the same step,
    // which leaves 0.001 beyond the life of 1. The start energy stays at the plain life, so shares
    // of life are not skewed by the addition.
    EXPECT_NEAR(emitter->GetParticles()[0].energy, 1.001f, 1e-6f);
    EXPECT_EQ(emitter->GetParticles()[0].startEnergy, 1.0f);

    for (bool randomRotation : {false, true})
    {
        // Both cases have to begin from the same seed, because the check below compares generator
        // states.
        ResetShapeRandom();
        emitter->GetSettings().rndRotation = randomRotation;
        Particle particle{};
        Matrix3x3f identity;
        identity.SetIdentity();
        emitter->InitParticle(particle, Vector3f(), identity, 0.02f);
        // The seed must be the one the shape generator is reset to. Drawing 11 or 12 values from a
        // second generator and comparing states then counts the draws made for the particle; the
        // twelfth is the random rotation.
        XorshiftRandom expected(3);
        for (int draw = 0; draw < (randomRotation ? 12 : 11); ++draw)
            expected.Get();
        EXPECT_EQ(GetShapeRandom().w, expected.w) << randomRotation;
        EXPECT_EQ(particle.rotation == 0.0f, !randomRotation);
        EXPECT_EQ(particle.color, ColorRGBA32(255, 255, 255, 255));
    }
}

TEST_F(ParticleTest, NegativeHugeOrInvalidRatesEmitNothingAndReserveNothingBeyondTheLimit)
{
    const float nan = std::nanf("");
    struct Case
    {
        float minEmission;
        float maxEmission;
        bool oneShot;
        size_t capacity;
    };
    // Negative rates reserve nothing. A continuous emitter with an invalid rate gets 16251, the
    // estimate for anything above the limit. A one-shot emitter reserves for its largest burst
    // without multiplying by life: 50 for a valid maximum, 16250 for an invalid one.
    const Case cases[] = {
        {-50.0f, -50.0f, false, 0}, {-1e30f, -1e30f, false, 0}, {-1e30f, -1e30f, true, 0},
        {nan, nan, false, 16251},   {nan, 50.0f, true, 50},     {50.0f, nan, true, 16250},
    };
    for (const Case& c : cases)
    {
        // A new emitter is needed for each case, since reserved capacity does not shrink when the
        // settings change.
        GameObject* gameObject = NewGameObject();
        EllipsoidParticleEmitter* emitter = Add<EllipsoidParticleEmitter>(*gameObject);
        emitter->GetSettings().minEmission = c.minEmission;
        emitter->GetSettings().maxEmission = c.maxEmission;
        emitter->GetSettings().oneShot = c.oneShot;
        // The carry feeds into the next frame, so an invalid value would show its effect only
        // after the first one.
        for (int frame = 0; frame < 3; ++frame)
            emitter->EmitForFrame(0.1f);
        EXPECT_TRUE(emitter->GetParticles().empty()) << c.minEmission << " " << c.maxEmission;
        EXPECT_EQ(emitter->GetParticles().capacity(), c.capacity) << c.minEmission << " " << c.maxEmission;
        EXPECT_FALSE(std::isnan(emitter->GetEmissionCarry()));
    }
}
