/*
 * Passes one vertex's bone influences through a transfer object, one named field at a time, with
 * the same code for reading and writing.
 */
#pragma once
#include "Runtime/foundation/math/SkinningKernels.h"
#include "Runtime/serialization/transfer/SerializeTraits.h"

#include <cstdint>

// The stored bone influences of a vertex: "BoneInfluence" of the four "weight[k]" floats, then the four
// "boneIndex[k]" as "int" (32 bytes).
template <> struct SerializeTraits<BoneInfluence4>
{
    static constexpr bool kIsBasicType = false;
    static const char* GetTypeString() { return "BoneInfluence"; }
    template <typename TransferFunction>
    static void Transfer(BoneInfluence4& data, TransferFunction& transfer)
    {
        static constexpr const char* kWeightNames[4] = {"weight[0]", "weight[1]", "weight[2]", "weight[3]"};
        static constexpr const char* kBoneNames[4] = {"boneIndex[0]", "boneIndex[1]", "boneIndex[2]",
                                                      "boneIndex[3]"};
        // Merging this loop with the next would interleave weights and indices and so change the
        // field order of the stored form.
        for (int slot = 0; slot < 4; ++slot)
            transfer.Transfer(data.weight[slot], kWeightNames[slot]);
        for (int slot = 0; slot < 4; ++slot)
        {
            // The stored type is signed, so the index goes through a local. It is copied back only
            // on reading, which leaves data untouched by other transfers; a stored -1 comes back
            // as 4294967295.
            int32_t bone = static_cast<int32_t>(data.boneIndex[slot]);
            transfer.Transfer(bone, kBoneNames[slot]);
            if constexpr (TransferFunction::IsReading())
                data.boneIndex[slot] = static_cast<uint32_t>(bone);
        }
    }
};
