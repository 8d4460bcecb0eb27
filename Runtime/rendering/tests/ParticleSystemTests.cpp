/*
 * Checks how legacy particle emitters are advanced as a group and how their random numbers stay
 * repeatable. StepAllEmitters() walks the list of active emitters, and these draw from shared
 * generators, so the order of the list decides which values each emitter gets. The end of a scene
 * load seeds the generators again, which makes the frames after it repeatable. Most tests
 * therefore compare generator states or particle lives before and after a step.
 */
#include "ParticleFixture.h"

#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/modules/EngineModuleCallbacks.h"
#include "Runtime/player/loop/ModuleHooks.h"
#include "Runtime/rendering/particles/LegacyParticlesModule.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace
{
// Copies the four state words without drawing, so two snapshots show whether anything drew in
// between.
std::array<uint32_t, 4> StateOf(const XorshiftRandom& random)
{
    return {random.x, random.y, random.z, random.w};
}

TEST(XorshiftRandom, SeedsGiveTheirStatesAndTheStepItsWords)
{
    XorshiftRandom emission(5);
    // The first word is the seed itself and the second follows from it: 5 * 0x6C078965 + 1, cut to
    // 32 bits, is 0x1C25AEFA. The seeds 5, 3 and 2 are those that the scene load resets use.
    EXPECT_EQ(StateOf(emission),
              (std::array<uint32_t, 4>{0x00000005u, 0x1C25AEFAu, 0x8657D2A3u, 0x86D45550u}));
    // The word fits an xorshift step with t = x ^ (x << 11) and a result of w ^ (w >> 19) ^ t ^ (t
    // >> 8). For x = 5, t is 0x2805, and 0x86D45550 becomes 0x86D46DA7.
    EXPECT_EQ(emission.Get(), 0x86D46DA7u);
    EXPECT_EQ(emission.Get(), 0xB7B751F9u);
    EXPECT_EQ(emission.Get(), 0x8F4D4F66u);
    EXPECT_EQ(StateOf(XorshiftRandom(3)),
              (std::array<uint32_t, 4>{0x00000003u, 0x44169C30u, 0x7BD14EF1u, 0xB16A1E16u}));
    EXPECT_EQ(StateOf(XorshiftRandom(2)),
              (std::array<uint32_t, 4>{0x00000002u, 0xD80F12CBu, 0x768E0D18u, 0x46B50279u}));

    // Values are the low 23 bits scaled by the float of bits 0x34000001: both ends of [0, 1] are reached.
    XorshiftRandom zero(0);
    // The words are zeroed by hand because seeding cannot do it: a seed of 0 still makes the
    // second word 1. From zeros the step gives zero, the low end of the range.
    zero.x = zero.y = zero.z = zero.w = 0;
    EXPECT_EQ(zero.GetFloat(), 0.0f);
    float scale;
    const uint32_t scaleBits = 0x34000001u;
    std::memcpy(&scale, &scaleBits, sizeof(scale));
    // The scale is one float step above 2^-23. With 2^-23 itself the largest value, 8388607, would
    // give just under 1; the extra step makes the product round to exactly 1.
    EXPECT_EQ(static_cast<float>(0x7FFFFF) * scale, 1.0f);
}
} // namespace

// Each generator is moved off its seeded state first, otherwise the comparison would hold even if
// no reset ran.
TEST_F(ParticleTest, TheGeneratorResetsRunAtTheEndOfASceneLoadOnly)
{
    // The class starts put the three resets into the scene-load-end array.
    GetEmissionRandom().Get();
    GetShapeRandom().Get();
    GetForceRandom().Get();
    GetGlobalCallbacks().Run(kSceneLoadEndCallbacks);
    EXPECT_EQ(StateOf(GetEmissionRandom()), StateOf(XorshiftRandom(5)));
    EXPECT_EQ(StateOf(GetShapeRandom()), StateOf(XorshiftRandom(3)));
    EXPECT_EQ(StateOf(GetForceRandom()), StateOf(XorshiftRandom(2)));
}

TEST_F(ParticleTest, ATooShortFrameChangesNothingAndTheShortestRealOneRuns)
{
    GameObject* gameObject = NewGameObject();
    EllipsoidParticleEmitter* emitter = Add<EllipsoidParticleEmitter>(*gameObject);
    Add<ParticleAnimator>(*gameObject);
    StepAllEmitters(0.5f);
    // A copy by value, since the emitter's own array is changed in place by later steps.
    const std::vector<Particle> before(emitter->GetParticles().begin(), emitter->GetParticles().end());
    ASSERT_FALSE(before.empty());
    const auto emission = StateOf(GetEmissionRandom());
    const auto shape = StateOf(GetShapeRandom());
    const auto force = StateOf(GetForceRandom());

    StepAllEmitters(0.00009f);
    // The sizes must agree before the byte comparison, which would otherwise read past the shorter
    // array.
    ASSERT_EQ(emitter->GetParticles().size(), before.size());
    EXPECT_EQ(std::memcmp(emitter->GetParticles().data(), before.data(), before.size() * sizeof(Particle)),
              0);
    EXPECT_EQ(StateOf(GetEmissionRandom()), emission);
    EXPECT_EQ(StateOf(GetShapeRandom()), shape);
    EXPECT_EQ(StateOf(GetForceRandom()), force);

    // The limit itself counts as a real frame: 0.00009 is skipped as a whole, 0.0001 runs emission
    // and animation.
    StepAllEmitters(0.0001f);
    EXPECT_NE(StateOf(GetEmissionRandom()), emission);
    EXPECT_NE(StateOf(GetForceRandom()), force);
    EXPECT_LT(emitter->GetParticles()[0].energy, before[0].energy);
}

TEST_F(ParticleTest, EmittersStepInTheOrderTheirGameObjectsBecameActive)
{
    // Each run: two emitters of one burst each, their game objects activated in the given order; the first
    // particle's life of each.
    auto run = [this](bool firstGoesFirst)
    {
        // Both runs must draw the same sequence, so that only the order of activation differs
        // between them.
        ResetEmissionRandom();
        ResetShapeRandom();
        // The objects start inactive, so adding the emitters does not yet put them in the update
        // list; the two Activate() calls alone decide the order.
        GameObject* objects[2] = {NewGameObject(false), NewGameObject(false)};
        EllipsoidParticleEmitter* emitters[2];
        for (int index = 0; index < 2; ++index)
        {
            emitters[index] = Add<EllipsoidParticleEmitter>(*objects[index]);
            // The range has to be wide, as equal limits would give every particle the same life
            // and hide the order of the draws.
            emitters[index]->GetSettings().minEnergy = 1.0f;
            emitters[index]->GetSettings().maxEnergy = 5.0f;
            EXPECT_FALSE(emitters[index]->IsInUpdateList());
        }
        objects[firstGoesFirst ? 0 : 1]->Activate();
        objects[firstGoesFirst ? 1 : 0]->Activate();
        StepAllEmitters(0.1f);
        std::array<float, 2> lives = {emitters[0]->GetParticles()[0].startEnergy,
                                      emitters[1]->GetParticles()[0].startEnergy};
        // The objects go at once, so the next run starts from an empty list.
        DestroyObjectImmediate(objects[0], true);
        DestroyObjectImmediate(objects[1], true);
        EXPECT_TRUE(GetActiveEmitterList().IsEmpty());
        return lives;
    };
    const std::array<float, 2> inOrder = run(true);
    const std::array<float, 2> swapped = run(false);
    // Guards the two checks below, which would hold trivially if both emitters drew the same life.
    EXPECT_NE(inOrder[0], inOrder[1]);
    EXPECT_EQ(inOrder[0], swapped[1]);
    EXPECT_EQ(inOrder[1], swapped[0]);
}

TEST_F(ParticleTest, ADisabledEmitterKeepsItsParticlesFrozenAndAnInactiveOneLeavesTheList)
{
    GameObject* gameObject = NewGameObject();
    EllipsoidParticleEmitter* emitter = Add<EllipsoidParticleEmitter>(*gameObject);
    Add<ParticleAnimator>(*gameObject);
    StepAllEmitters(0.5f);
    const std::vector<Particle> before(emitter->GetParticles().begin(), emitter->GetParticles().end());
    // Disabling through the settings stops emission, ageing and motion alike, so the particles
    // must stay equal byte for byte.
    emitter->GetSettings().enabled = false;
    StepAllEmitters(0.5f);
    ASSERT_EQ(emitter->GetParticles().size(), before.size());
    EXPECT_EQ(std::memcmp(emitter->GetParticles().data(), before.data(), before.size() * sizeof(Particle)),
              0);

    gameObject->Deactivate(kDeactivateNormal);
    EXPECT_FALSE(emitter->IsInUpdateList());
    EXPECT_FALSE(emitter->GetFrameInfo().hasEmitted);
    gameObject->Activate();
    EXPECT_TRUE(emitter->IsInUpdateList());
    EXPECT_EQ(emitter->GetParticles().size(), before.size()) << "the particles come back with the object";
}

TEST_F(ParticleTest, AfterEachSceneLoadTheSameEmittersDrawTheSameValues)
{
    GameObject* gameObject = NewGameObject();
    EllipsoidParticleEmitter* emitter = Add<EllipsoidParticleEmitter>(*gameObject);
    emitter->GetSettings().minEnergy = 1.0f;
    auto loadThenEmit = [&]()
    {
        // The load's extra update draws from the generators before the end of the load seeds them again.
        StepAllEmitters(0.02f);
        GetGlobalCallbacks().Run(kSceneLoadEndCallbacks);
        // Drops the particles of the extra update, whose lives were drawn before the generators
        // were seeded again.
        emitter->ClearParticles();
        StepAllEmitters(0.1f);
        std::vector<float> lives;
        for (const Particle& particle : emitter->GetParticles())
            lives.push_back(particle.startEnergy);
        return lives;
    };
    const std::vector<float> first = loadThenEmit();
    ASSERT_FALSE(first.empty());
    // The second call starts with generators and an emitter that have already run, and must still
    // give the same lives in the same order.
    EXPECT_EQ(loadThenEmit(), first);
}

TEST_F(ParticleTest, TheModuleInstallsTheParticleHookAndTheAfterLoadUpdate)
{
    // Cleared first, so that a hook left from earlier cannot satisfy the check.
    GetModuleHooks().Set(kHookParticles, nullptr);
    // The count taken here is also the index of the entry that the module is expected to append.
    const uint32_t before = GetGlobalCallbacks().GetArray(kAfterSceneLoadCallbacks.index).GetCount();
    InitLegacyParticlesModule();
    EXPECT_EQ(GetModuleHooks().Get(kHookParticles), &UpdateAllEmitters);
    const CallbackArray& afterLoad = GetGlobalCallbacks().GetArray(kAfterSceneLoadCallbacks.index);
    ASSERT_EQ(afterLoad.GetCount(), before + 1);
    EXPECT_EQ(afterLoad.GetFunction(before),
              reinterpret_cast<CallbackArray::StoredFunction>(&UpdateAllEmitters));
    // Without a time manager there is no frame time and nothing runs.
    const auto emission = StateOf(GetEmissionRandom());
    // An active emitter is present, so unchanged random state shows that the update itself did not
    // run, not that it had nothing to step.
    GameObject* gameObject = NewGameObject();
    Add<EllipsoidParticleEmitter>(*gameObject);
    GetGlobalCallbacks().Run(kAfterSceneLoadCallbacks);
    EXPECT_EQ(StateOf(GetEmissionRandom()), emission);
    // The callback array and the hooks are global and outlive this test, so both entries are taken
    // out again.
    GetGlobalCallbacks().Unregister(kAfterSceneLoadCallbacks, &UpdateAllEmitters);
    GetModuleHooks().Set(kHookParticles, nullptr);
}
