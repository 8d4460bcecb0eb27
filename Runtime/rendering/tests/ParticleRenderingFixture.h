#pragma once
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/rendering/particles/EllipsoidParticleEmitter.h"
#include "Runtime/rendering/particles/ParticleAnimator.h"
#include "Runtime/rendering/particles/ParticleRenderer.h"
#include "Runtime/rendering/particles/WorldParticleCollider.h"
#include "Runtime/rendering/tests/CameraFrameDoubles.h"
#include "Runtime/rendering/tests/CameraWorld.h"
#include "Runtime/rendering/tests/RendererFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Notes each "OnParticleCollision" as "<its game object's name> <- <the argument's name>" in a shared log.
class CollisionListener : public Component
{
    OXLEN_CLASS_WITH_ID(CollisionListener, Component, 314, false)

public:
    using Component::Component;

    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> log;
        return log;
    }
    static void Note(Component* component, int32_t, MessageData& data)
    {
        const auto* other = static_cast<GameObject*>(data.GetData<Object*>());
        Log().push_back(std::string(component->GetGameObject()->GetName()) + " <- " +
                        (other != nullptr ? other->GetName() : "none"));
    }
    static void RegisterMessages()
    {
        RegisterMessageCallback(kClassID, Messages::OnParticleCollision, &Note, ClassID::GameObject);
    }
};

// One particle system on an active game object: an emitter that does not emit (the test places the
// particles), a renderer and optionally a collider.
struct ParticleSystemParts
{
    GameObject* gameObject = nullptr;
    EllipsoidParticleEmitter* emitter = nullptr;
    ParticleRenderer* renderer = nullptr;

    ParticleArray& Particles() { return emitter->GetParticles(); }
    // A particle of the size at the position, with ten seconds of life left of ten.
    Particle& Add(const Vector3f& position, float size = 1.0f, const Vector3f& velocity = Vector3f())
    {
        Particle particle{};
        particle.position = position;
        particle.velocity = velocity;
        particle.size = size;
        particle.energy = particle.startEnergy = 10.0f;
        particle.color = ColorRGBA32(255, 255, 255, 255);
        Particles().push_back(particle);
        return Particles().back();
    }
};

// The camera world with the particle classes and the visibility and collision listeners, the doubles a camera
// reaches, and a camera at the origin looking along +z drawing into a 256 x 256 texture (60 degrees, far
// plane 1000), the current camera. `Base` is the test fixture it builds on; a shell it installs replaces the
// doubles' one.
template <typename Base> class ParticleRenderingFixture : protected CameraFrameDoubles, public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        textures.textures[kTargetTexture] = {1, 256, 256};
        camera = &CameraWorld::NewCamera("eye");
        camera->SetTargetTexture(kTargetTexture);
        CameraWorld::List().SetCurrentCamera(camera);
    }

    static void ParticleClasses()
    {
        RegisterParticleEmitterClass();
        RegisterEllipsoidParticleEmitterClass();
        RegisterParticleAnimatorClass();
        RegisterParticleRendererClass();
        RegisterWorldParticleColliderClass();
        RegisterClassOf<VisibilityListener>(&VisibilityListener::RegisterMessages);
        RegisterClassOf<CollisionListener>(&CollisionListener::RegisterMessages);
    }

    template <typename T> static T* Add(GameObject& gameObject)
    {
        T* component = Produce<T>();
        component->Reset();
        gameObject.AddComponentInternal(component);
        return component;
    }

    // A system at the position, simulating in world space or in its transform's frame, awake and active.
    static ParticleSystemParts NewSystem(bool worldSpace = true, const Vector3f& position = Vector3f())
    {
        ParticleSystemParts parts;
        parts.gameObject = &CameraWorld::NewGameObject(position);
        parts.emitter = Add<EllipsoidParticleEmitter>(*parts.gameObject);
        parts.emitter->GetSettings().emit = false;
        parts.emitter->GetSettings().worldSpace = worldSpace;
        parts.emitter->GetFrameInfo().worldSpace = worldSpace;
        parts.renderer = Add<ParticleRenderer>(*parts.gameObject);
        parts.gameObject->Activate();
        return parts;
    }

    static constexpr int32_t kTargetTexture = 7;
    CameraWorld world{&ParticleClasses};
    Camera* camera = nullptr;
};

using ParticleRenderingTest = ParticleRenderingFixture<::testing::Test>;
