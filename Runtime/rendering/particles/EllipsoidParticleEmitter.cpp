/*
 * Gives newly emitted particles their random start values. InitNewParticles goes through the new
 * tail of the array and widens the frame's bounds, while InitParticle takes values from the shared
 * shape generator in a fixed order. Adding, dropping or moving one of those draws changes every
 * value after it. The class registration also hooks up the generator's reset at the end of a scene
 * load.
 */
#include "Runtime/rendering/particles/EllipsoidParticleEmitter.h"

#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/rendering/particles/XorshiftRandom.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace
{
constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415927f;
constexpr float kCubeRootPower = 0.33333334f;
constexpr float kMaxLife = 1e20f;
constexpr float kMinimumTangentLength = 1e-5f;
// Added to a new particle's energy: the animator takes the frame's time off again in the same frame.
constexpr float kEnergySlack = 0.001f;

// A point of the unit ball's shell picked by three values: z, the angle about z and the relative radius
// raised to 1/3, scaled by the half-axes.
Vector3f ShellPoint(float zValue, float angleValue, float radiusCube, const Vector3f& halfAxes)
{
    // Values from 0 to 1 map to z from 1 down to -1, which spreads points evenly over the sphere's
    // surface. A value outside that range would make the square root below invalid.
    const float z = 1.0f - 2.0f * zValue;
    const float angle = (1.0f - angleValue) * kTwoPi;
    // The cube root fills the volume evenly: half the radius encloses an eighth of the ball, and
    // 0.125 gives 0.5.
    const float radius = std::pow(radiusCube, kCubeRootPower);
    const float s = std::sqrt(1.0f - z * z);
    return Vector3f(s * std::cos(angle) * radius * halfAxes.x, s * std::sin(angle) * radius * halfAxes.y,
                    z * radius * halfAxes.z);
}

void RegisterShapeReset()
{
    GetGlobalCallbacks().Register(kSceneLoadEndCallbacks, &ResetShapeRandom);
}
void UnregisterShapeReset()
{
    GetGlobalCallbacks().Unregister(kSceneLoadEndCallbacks, &ResetShapeRandom);
}
} // namespace

EllipsoidParticleEmitter::EllipsoidParticleEmitter(MemoryLabel label, ObjectCreationMode mode)
    : ParticleEmitter(label, mode)
{
}

void EllipsoidParticleEmitter::InitNewParticles(ParticleArray& particles, const Vector3f& emitVelocity,
                                                const Matrix3x3f& rotation, size_t first, float deltaTime)
{
    MinMaxAABB& bounds = GetFrameInfo().bounds;
    // Particles before first are already alive and keep their values.
    for (size_t index = first; index < particles.size(); ++index)
    {
        InitParticle(particles[index], emitVelocity, rotation, deltaTime);
        bounds.Encapsulate(particles[index].position);
    }
}

void EllipsoidParticleEmitter::InitParticle(Particle& particle, const Vector3f& emitVelocity,
                                            const Matrix3x3f& rotation, float deltaTime)
{
    XorshiftRandom& random = GetShapeRandom();
    const ParticleEmitterSettings& settings = GetSettings();
    const Vector3f previous = GetPreviousEmitterPosition();
    const Vector3f current = GetCurrentEmitterPosition();

    const float lifeValue = random.GetFloat();
    // The random value weighs the minimum: with energies 2 and 4, a value of 0.25 gives 0.5 + 3 =
    // 3.5.
    const float life =
        std::clamp(settings.minEnergy * lifeValue + settings.maxEnergy * (1.0f - lifeValue), 0.0f, kMaxLife);
    particle.startEnergy = life;
    // Only the running energy gets the extra time: a life of 3 in a 0.02 frame starts at 3.021 and
    // is 3.001 after that frame, while startEnergy stays 3.
    particle.energy = life + deltaTime + kEnergySlack;

    const float birthValue = random.GetFloat();
    // Spreads births over the frame: a value of 0.25 moves the particle on by three quarters of
    // the frame's travel. The next line separately picks a point on the emitter's path.
    particle.position = previous + emitVelocity * ((1.0f - birthValue) * deltaTime);
    particle.position = particle.position + (current - previous) * random.GetFloat();

    // Each value is drawn into its own variable because C++ does not fix the order in which
    // function arguments are evaluated, and the sequence must stay the same.
    const float zValue = random.GetFloat();
    const float angleValue = random.GetFloat();
    const float rangeValue = random.GetFloat();
    // Blends from 1 down to the minimum range: a minimum of 0.5 and a value of 0.5 give 0.75, a
    // relative radius of about 0.91.
    const Vector3f offset =
        ShellPoint(zValue, angleValue, m_MinEmitterRange * rangeValue + (1.0f - rangeValue), m_Ellipsoid);
    particle.position = particle.position + rotation.MultiplyVector3(offset);

    particle.velocity = emitVelocity;
    const float velocityZ = random.GetFloat();
    const float velocityAngle = random.GetFloat();
    const float velocityRadius = random.GetFloat();
    particle.velocity =
        particle.velocity +
        rotation.MultiplyVector3(ShellPoint(velocityZ, velocityAngle, velocityRadius, settings.rndVelocity));

    // A value is drawn only with random rotation on, so the setting also shifts the values that
    // follow.
    particle.rotation = settings.rndRotation ? (1.0f - random.GetFloat()) * kTwoPi : 0.0f;

    const float spinValue = random.GetFloat();
    // The spread goes both ways: a base of 90, a spread of 30 and a value of 0.25 give 90 + 22.5 -
    // 7.5 = 105 degrees, stored as about 1.83 radians.
    const float degrees = settings.angularVelocity + settings.rndAngularVelocity * (1.0f - spinValue) -
                          settings.rndAngularVelocity * spinValue;
    particle.angularVelocity = degrees / 360.0f * 2.0f * kPi;

    // Tangent velocity from the shell offset before the rotation: about the Y axis, the direction the
    // existing scenes were made with for the Y part ((x, 0, -y) over the XY length), and outwards.
    const Vector3f& tangent = settings.tangentVelocity;
    const float lengthXZ = std::sqrt(offset.x * offset.x + offset.z * offset.z);
    // An offset too close to the axis has no usable direction and would divide by nearly zero, so
    // this part is left out. An offset along +X gives the direction (0, 0, -1).
    if (lengthXZ > kMinimumTangentLength)
        particle.velocity =
            particle.velocity +
            rotation.MultiplyVector3(Vector3f(offset.z / lengthXZ, 0.0f, -offset.x / lengthXZ) * tangent.x);
    const float lengthXY = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    if (lengthXY > kMinimumTangentLength)
        particle.velocity =
            particle.velocity +
            rotation.MultiplyVector3(Vector3f(offset.x / lengthXY, 0.0f, -offset.y / lengthXY) * tangent.y);
    const float length = Magnitude(offset);
    if (length > kMinimumTangentLength)
        particle.velocity = particle.velocity + rotation.MultiplyVector3(offset / length * tangent.z);

    particle.color = ColorRGBA32(255, 255, 255, 255);
    const float sizeValue = random.GetFloat();
    particle.size = settings.minSize * sizeValue + settings.maxSize * (1.0f - sizeValue);
}

template <typename TransferFunction> void EllipsoidParticleEmitter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // A vector and a float hold no object references, so a reference remap needs only the base
    // class.
    if constexpr (!std::is_same_v<TransferFunction, ReferenceRemapTransfer>)
    {
        transfer.Align();
        transfer.Transfer(m_Ellipsoid, "m_Ellipsoid", 0x800);
        transfer.Transfer(m_MinEmitterRange, "m_MinEmitterRange");
    }
}

OXLEN_DEFINE_TRANSFER(EllipsoidParticleEmitter)

void RegisterEllipsoidParticleEmitterClass()
{
    RegisterClassOf<EllipsoidParticleEmitter>(&RegisterShapeReset, nullptr, &UnregisterShapeReset);
}
