#include "Runtime/animation/vantor/human/Human.h"

#include <algorithm>

namespace vantor
{
namespace
{
// The relative masses of the 24 human bones.
constexpr float kDefaultBoneMass[kHumanBoneCount] = {12.0f, 10.0f, 10.0f, 4.0f, 4.0f, 0.8f, 0.8f, 2.5f,
                                                     24.0f, 1.0f,  4.0f,  0.5f, 0.5f, 2.0f, 2.0f, 1.5f,
                                                     1.5f,  0.5f,  0.5f,  0.2f, 0.2f, 0.0f, 0.0f, 0.0f};
} // namespace

Human::Human()
{
    std::fill_n(m_HumanBoneIndex, kHumanBoneCount, -1);
    std::fill_n(m_ColliderIndex, kHumanBoneCount, -1);
    // The sum in single precision in bone order (82.499992), so that the masses sum to 1.
    float sum = 0.0f;
    for (float mass : kDefaultBoneMass)
        sum += mass;
    for (uint32_t i = 0; i < kHumanBoneCount; ++i)
        m_HumanBoneMass[i] = kDefaultBoneMass[i] / sum;
}

Handle* CreateHandleArray(memory::Allocator& allocator, uint32_t count)
{
    return AllocateBlobElements<Handle>(&allocator, count);
}

Collider* CreateColliderArray(memory::Allocator& allocator, uint32_t count)
{
    return AllocateBlobElements<Collider>(&allocator, count);
}
} // namespace vantor
