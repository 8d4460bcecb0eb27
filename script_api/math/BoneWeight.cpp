/*
 * Compares and hashes the bone influences of a vertex. Equals wants exact weights while the
 * operators go through Vector4 and its tolerance, so op_Equality can hold for weights that Equals
 * tells apart.
 */
#include "script_api/math/BoneWeight.h"

#include "script_api/math/ValueRules.h"
#include "script_api/math/Vector4.h"

namespace OxlenEngine
{
namespace
{
Vector4 Weights(const BoneWeight& weight)
{
    return {weight.m_Weight0, weight.m_Weight1, weight.m_Weight2, weight.m_Weight3};
}

bool IndicesEqual(const BoneWeight& lhs, const BoneWeight& rhs)
{
    return lhs.m_BoneIndex0 == rhs.m_BoneIndex0 && lhs.m_BoneIndex1 == rhs.m_BoneIndex1 &&
           lhs.m_BoneIndex2 == rhs.m_BoneIndex2 && lhs.m_BoneIndex3 == rhs.m_BoneIndex3;
}
} // namespace

int32_t BoneWeight::GetHashCode() const
{
    // The weights are shifted by different amounts, so equal weights do not simply cancel out:
    // four weights of 0.25 XORed unshifted would add nothing.
    return CombineHashes(m_BoneIndex0, m_BoneIndex1, m_BoneIndex2, m_BoneIndex3) ^
           ShiftLeft(FloatBits(m_Weight0), 5) ^ ShiftLeft(FloatBits(m_Weight1), 4) ^
           ShiftRight(FloatBits(m_Weight2), 4) ^ ShiftRight(FloatBits(m_Weight3), 3);
}

bool BoneWeight::Equals(ScriptingObject* other) const
{
    BoneWeight value;
    // UnboxExactly comes first because value holds nothing usable until it succeeds; otherwise &&
    // stops there.
    return UnboxExactly(other, value) && IndicesEqual(*this, value) &&
           FloatEquals(m_Weight0, value.m_Weight0) && FloatEquals(m_Weight1, value.m_Weight1) &&
           FloatEquals(m_Weight2, value.m_Weight2) && FloatEquals(m_Weight3, value.m_Weight3);
}

bool BoneWeight::op_Equality(BoneWeight lhs, BoneWeight rhs)
{
    return IndicesEqual(lhs, rhs) && Vector4::op_Equality(Weights(lhs), Weights(rhs));
}

bool BoneWeight::op_Inequality(BoneWeight lhs, BoneWeight rhs)
{
    return !op_Equality(lhs, rhs);
}
} // namespace OxlenEngine
