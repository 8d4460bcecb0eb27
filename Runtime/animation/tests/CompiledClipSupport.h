#pragma once
#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"

#include <cstdint>
#include <vector>

// The bytes of the clip with a compiled part: the clip's own bytes with its empty compiled part (size, a
// default constant, no bindings) replaced by the constant and the bindings.
inline std::vector<uint8_t> BytesWithCompiledPart(AnimationClip& plain, vantor::ClipMuscleConstant& constant,
                                                  ClipBindingConstant& bindings)
{
    std::vector<uint8_t> bytes = WriteToBytes(plain);
    vantor::ClipMuscleConstant standIn;
    ClipBindingConstant none;
    const size_t tail = 4 + WriteToBytes(standIn).size() + WriteToBytes(none).size();
    bytes.resize(bytes.size() - tail);
    bytes.insert(bytes.end(), 4, 0);
    for (const std::vector<uint8_t>& part : {WriteToBytes(constant), WriteToBytes(bindings)})
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}
