/*
 * Reads the calling thread's t_RunningMethods, whose depth can exceed the kCapacity methods it
 * stores; CurrentStackFrames covers the excess with empty frames, InnermostRunningMethod with
 * null.
 */
#include "Platform/script_runtime/StackFrames.h"

#include "Platform/script_runtime/Exceptions.h"

#include <algorithm>

namespace script_runtime
{
std::vector<StackFrame> CurrentStackFrames(int32_t skippedFrames)
{
    const int32_t depth = t_RunningMethods.depth;
    const ScriptingMethodInfo* const* methods = t_RunningMethods.methods;
    // Depth 5 with 2 skipped gives index 2, hence 3 frames. A negative skip counts as 0, and
    // skipping the whole depth or more gives a negative index and an empty list.
    const int32_t innermost = depth - 1 - std::max(skippedFrames, 0);
    std::vector<StackFrame> frames;
    if (innermost < 0)
        return frames;
    frames.reserve(static_cast<size_t>(innermost) + 1);
    // Calls nested beyond the record come first, as frames without a method.
    const int32_t recorded = std::min(innermost + 1, RunningMethodStack::kCapacity);
    frames.resize(static_cast<size_t>(innermost + 1 - recorded));
    for (int32_t index = recorded - 1; index >= 0; --index)
    {
        StackFrame& frame = frames.emplace_back();
        frame.method = methods[index];
        frame.declaringClass = frame.method != nullptr ? frame.method->declaringClass : nullptr;
    }
    return frames;
}

const ScriptingMethodInfo* InnermostRunningMethod()
{
    const RunningMethodStack& stack = t_RunningMethods;
    return stack.depth > 0 && stack.depth <= RunningMethodStack::kCapacity ? stack.methods[stack.depth - 1]
                                                                           : nullptr;
}

// The index must lie within parameterTypes. A missing resolver, type or class gives the empty
// string.
std::string ParameterTypeName(const ScriptingMethodInfo& method, int32_t index)
{
    ScriptingTypeResolver resolver = method.parameterTypes[static_cast<size_t>(index)];
    const ScriptingType* type = resolver != nullptr ? resolver() : nullptr;
    if (type == nullptr || type->typeClass == nullptr)
        return "";
    return type->byReference ? type->typeClass->name + "&" : type->typeClass->name;
}
} // namespace script_runtime
