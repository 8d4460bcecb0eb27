#pragma once
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/particles/EllipsoidParticleEmitter.h"
#include "Runtime/rendering/particles/ParticleAnimator.h"
#include "Runtime/rendering/particles/XorshiftRandom.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"

#include <gtest/gtest.h>

// The object model with the particle classes, the delayed call manager in its slot and the three generators
// seeded afresh for every test.
class ParticleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartObjectModel(&RegisterClasses);
        PostInitializeAllClasses();
        SetManagerInSlot(kDelayedCallManagerSlot, Produce<DelayedCallManager>());
        ResetEmissionRandom();
        ResetShapeRandom();
        ResetForceRandom();
    }
    void TearDown() override { StopObjectModel(); }

    static void RegisterClasses(void*)
    {
        RegisterObjectModelClasses();
        RegisterParticleEmitterClass();
        RegisterEllipsoidParticleEmitterClass();
        RegisterParticleAnimatorClass();
    }

    // A game object with a transform, active unless asked otherwise.
    static GameObject* NewGameObject(bool active = true)
    {
        GameObject* gameObject = Produce<GameObject>();
        gameObject->Reset();
        Transform* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        if (active)
            gameObject->Activate();
        return gameObject;
    }
    template <typename T> static T* Add(GameObject& gameObject)
    {
        T* component = Produce<T>();
        component->Reset();
        gameObject.AddComponentInternal(component);
        return component;
    }
    // An emitter whose particles start at its position with no velocity of their own: a zero ellipsoid and
    // no random velocity, world space.
    static EllipsoidParticleEmitter* AddPointEmitter(GameObject& gameObject)
    {
        auto* emitter = Add<EllipsoidParticleEmitter>(gameObject);
        emitter->GetEllipsoid() = Vector3f(0.0f, 0.0f, 0.0f);
        return emitter;
    }
};
