/*
 * Describes the particle record to the script runtime as a value type, binding each native field
 * and accessor to the name scripts know it by.
 */
#include "script_api/particles/Particle.h"

#include "Platform/script_runtime/Registration.h"

namespace OxlenEngine
{
void RegisterParticle(script_runtime::ImageBuilder& image)
{
    // Private fields leave scripts the get and set pairs as their way to the data.
    constexpr uint16_t kPrivate = kFieldAttributePrivate;
    // Fields follow the struct's declaration order and methods the header's accessor order, and
    // the two differ: m_Energy comes after m_AngularVelocity among the fields, but get_energy
    // comes before get_size among the methods. A new member needs its entry here as well as in the
    // struct, since the names are spelled out by hand.
    image.ValueType<Particle>("OxlenEngine", "Particle")
        .Field<&Particle::m_Position>("m_Position", kPrivate)
        .Field<&Particle::m_Velocity>("m_Velocity", kPrivate)
        .Field<&Particle::m_Size>("m_Size", kPrivate)
        .Field<&Particle::m_Rotation>("m_Rotation", kPrivate)
        .Field<&Particle::m_AngularVelocity>("m_AngularVelocity", kPrivate)
        .Field<&Particle::m_Energy>("m_Energy", kPrivate)
        .Field<&Particle::m_StartEnergy>("m_StartEnergy", kPrivate)
        .Field<&Particle::m_Color>("m_Color", kPrivate)
        .Method<&Particle::get_position>("get_position")
        .Method<&Particle::set_position>("set_position")
        .Method<&Particle::get_velocity>("get_velocity")
        .Method<&Particle::set_velocity>("set_velocity")
        .Method<&Particle::get_energy>("get_energy")
        .Method<&Particle::set_energy>("set_energy")
        .Method<&Particle::get_startEnergy>("get_startEnergy")
        .Method<&Particle::set_startEnergy>("set_startEnergy")
        .Method<&Particle::get_size>("get_size")
        .Method<&Particle::set_size>("set_size")
        .Method<&Particle::get_rotation>("get_rotation")
        .Method<&Particle::set_rotation>("set_rotation")
        .Method<&Particle::get_angularVelocity>("get_angularVelocity")
        .Method<&Particle::set_angularVelocity>("set_angularVelocity")
        .Method<&Particle::get_color>("get_color")
        .Method<&Particle::set_color>("set_color");
}
} // namespace OxlenEngine
