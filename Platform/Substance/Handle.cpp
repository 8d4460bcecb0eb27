// The handle: the linked data's inputs with their current values, the outputs pushed for the next run, the
// hard resources, and the run that computes the pushed outputs by the texel rule.
#include "Platform/Substance/AssemblyFormat.h"
#include "Platform/Substance/LinkedDataFormat.h"
#include "Platform/Substance/SubstanceKit.h"
#include "Platform/Substance/SubstanceKitFailures.h"
#include "Platform/Substance/TexelRule.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace SubstanceKit
{
// Keeps its own copy of the callbacks, so the caller's struct need not outlive the call that
// creates it.
struct EngineContext
{
    Callbacks callbacks;
};

// Owns its data but borrows the context, which has to live as long as the handle runs. imageBlocks
// and imageSet run parallel to listedInputs: they are indexed by the position in that list, not by
// the position in data.inputs.
struct Handle
{
    EngineContext* context = nullptr;
    LinkedData data;
    // The indices into data.inputs of the inputs that are not fixed: the handle's input indices.
    std::vector<uint32_t> listedInputs;
    // The image block last set for each input, or none.
    std::vector<std::array<uint8_t, kSubstanceImageInputBlockSize>> imageBlocks;
    // Needed because an unset block is all zeros and could not be told from one that was set to
    // zeros.
    std::vector<bool> imageSet;
    // In push order with repeats kept, so an output pushed twice is computed twice.
    std::vector<uint32_t> pushedOutputs;
    // Set by SetHardResources and moved to budget by the next Run; until then GetMemoryBudget
    // gives the old value.
    uint64_t pendingBudget = 0;
    bool hasPendingResources = false;
    uint64_t budget = 0;

    const LinkedOutput* FindOutput(uint32_t id) const
    {
        const auto found = std::find_if(data.outputs.begin(), data.outputs.end(),
                                        [id](const LinkedOutput& output) { return output.id == id; });
        return found == data.outputs.end() ? nullptr : &*found;
    }

    // Reduces the inputs to one number that the outputs of a run share. Fixed inputs count through
    // their values, but a fixed image is not listed and so adds no pixel. The sum is unsigned and
    // wraps on overflow.
    uint32_t InputSum()
    {
        uint32_t sum = 0;
        for (uint32_t listed = 0; listed < listedInputs.size(); ++listed)
        {
            const LinkedInput& input = data.inputs[listedInputs[listed]];
            if (input.type == kSubstanceInputImage)
                sum += ImageContribution(listed);
        }
        // Inputs that carry the output size are left out of the sum.
        for (const LinkedInput& input : data.inputs)
            if ((input.flags & kLinkedInputOutputSize) == 0)
                sum += InputContribution(input.type, input.value);
        return sum;
    }

    // Asks the callback anew on each run, handing it the block stored by SetInput. An image that
    // is unset, refused or empty adds 0 and does not fail the run; otherwise the first element of
    // its pixels is added.
    uint32_t ImageContribution(uint32_t listed)
    {
        const Callbacks& callbacks = context->callbacks;
        if (!imageSet[listed] || callbacks.inputImage == nullptr)
            return 0;
        InputImage image = {};
        if (!callbacks.inputImage(callbacks.user, this, listed, imageBlocks[listed].data(), image) ||
            image.pixels == nullptr || image.width == 0 || image.height == 0)
            return 0;
        return image.pixels[0];
    }
};

// allocate and outputComputed are required because Run calls them without a check. inputImage may
// be null, which makes images add 0.
int CreateEngineContext(EngineContext** context, const Callbacks& callbacks)
{
    if (context == nullptr || callbacks.allocate == nullptr || callbacks.outputComputed == nullptr)
        return kSubstanceInvalidArgument;
    *context = new EngineContext{callbacks};
    return kSubstanceOk;
}

void ReleaseEngineContext(EngineContext* context)
{
    delete context;
}

int GetInputDesc(Handle* handle, uint32_t index, InputDesc* desc)
{
    // A nonzero injected code returns before the arguments are looked at and before anything
    // changes, here and in the other functions that begin this way.
    if (int code = InjectedFailure(SubstanceKitOperation::GetInputDesc))
        return code;
    if (handle == nullptr || desc == nullptr)
        return kSubstanceInvalidArgument;
    if (index >= handle->listedInputs.size())
        return kSubstanceIndexOutOfRange;
    // The index counts only inputs that are not fixed, so it goes through listedInputs to reach
    // the data.
    const LinkedInput& input = handle->data.inputs[handle->listedInputs[index]];
    *desc = {input.id, input.type};
    return kSubstanceOk;
}

int SetInput(Handle* handle, uint32_t flags, uint32_t inputIndex, uint32_t type, const void* value,
             const void* reserved)
{
    if (int code = InjectedFailure(SubstanceKitOperation::SetInput))
        return code;
    if (handle == nullptr || reserved != nullptr || (flags != 0 && flags != kSubstanceSetInputHint))
        return kSubstanceInvalidArgument;
    if (inputIndex >= handle->listedInputs.size())
        return kSubstanceIndexOutOfRange;
    LinkedInput& input = handle->data.inputs[handle->listedInputs[inputIndex]];
    if (input.type != type)
        return kSubstanceTypeMismatch;
    // A hint has its index and type checked but changes nothing, so its value may be null.
    if (flags == kSubstanceSetInputHint)
        return kSubstanceOk;
    if (value == nullptr)
        return kSubstanceInvalidArgument;
    if (type == kSubstanceInputImage)
    {
        // The block is copied, so the caller's memory is not needed after the call.
        std::memcpy(handle->imageBlocks[inputIndex].data(), value, kSubstanceImageInputBlockSize);
        handle->imageSet[inputIndex] = true;
        return kSubstanceOk;
    }
    // Copies raw bits, floats and integers alike. Type 2 has three values, so 12 bytes are copied
    // and the fourth word keeps what it held.
    std::memcpy(input.value.data(), value, 4 * InputComponentCount(type));
    return kSubstanceOk;
}

int PushOutputs(Handle* handle, uint32_t flags, const uint32_t* outputIds, uint32_t count, uint32_t reserved)
{
    if (int code = InjectedFailure(SubstanceKitOperation::PushOutputs))
        return code;
    if (handle == nullptr || (outputIds == nullptr && count != 0) || reserved != 0 ||
        (flags != kSubstancePushOutputs && flags != kSubstancePushOutputsHint))
        return kSubstanceInvalidArgument;
    // The ids are all checked before one is added, so an unknown id leaves the list as it was.
    for (uint32_t i = 0; i < count; ++i)
        if (handle->FindOutput(outputIds[i]) == nullptr)
            return kSubstanceUnknownId;
    // A hint announces the outputs that the coming changes touch; only a plain push asks for them.
    if (flags == kSubstancePushOutputs)
        handle->pushedOutputs.insert(handle->pushedOutputs.end(), outputIds, outputIds + count);
    return kSubstanceOk;
}

// Reads nothing of the record but the budget at its offset, by memcpy so that the address needs no
// alignment. A second call before Run replaces the first.
int SetHardResources(Handle* handle, uint32_t reserved, const void* record, const void* reserved2,
                     uint32_t reserved3)
{
    if (int code = InjectedFailure(SubstanceKitOperation::SetHardResources))
        return code;
    if (handle == nullptr || record == nullptr || reserved != 0 || reserved2 != nullptr || reserved3 != 0)
        return kSubstanceInvalidArgument;
    std::memcpy(&handle->pendingBudget,
                static_cast<const uint8_t*>(record) + kSubstanceHardResourcesBudgetOffset, sizeof(uint64_t));
    handle->hasPendingResources = true;
    return kSubstanceOk;
}

int Run(Handle* handle, uint32_t flags)
{
    if (int code = InjectedFailure(SubstanceKitOperation::Run))
        return code;
    if (handle == nullptr || flags != 0)
        return kSubstanceInvalidArgument;
    // Comes before the check for pushed outputs, so a run with nothing to compute still applies
    // the budget.
    if (handle->hasPendingResources)
    {
        handle->budget = handle->pendingBudget;
        handle->hasPendingResources = false;
    }
    if (handle->pushedOutputs.empty())
        return kSubstanceOk;
    const Callbacks& callbacks = handle->context->callbacks;
    // Sum and size are taken once before the loop, so the outputs of one run agree even if a
    // callback sets an input meanwhile.
    const uint32_t inputSum = handle->InputSum();
    const OutputSize size = ComputeOutputSize(handle->data);
    // The list is emptied before any callback runs. Outputs pushed from within outputComputed
    // therefore wait for the next run and do not disturb this loop.
    const std::vector<uint32_t> pushed = std::move(handle->pushedOutputs);
    handle->pushedOutputs.clear();
    for (uint32_t id : pushed)
    {
        // Needs no null check: PushOutputs lets in known ids only, and the outputs stay as
        // substanceHandleInit read them.
        const LinkedOutput& output = *handle->FindOutput(id);
        const uint32_t levels = LevelCount(size, output.mipCount);
        const size_t bytes = OutputPixelsSize(output.formatCode, size, levels);
        void* pixels = callbacks.allocate(callbacks.user, bytes, 16);
        // Without memory this output is skipped and gets no outputComputed call, while the others
        // go on and the result stays kSubstanceOk.
        if (pixels == nullptr)
            continue;
        ComputeOutputPixels(output, inputSum, size, levels, static_cast<uint8_t*>(pixels));
        const ComputedOutput computed = {id,
                                         pixels,
                                         bytes,
                                         uint16_t(size.width),
                                         uint16_t(size.height),
                                         uint8_t(output.formatCode),
                                         0,
                                         uint8_t(levels)};
        // The pixels pass to the callback's side here; Run neither keeps nor frees them.
        callbacks.outputComputed(callbacks.user, handle, computed);
    }
    return kSubstanceOk;
}

// Forgets outputs pushed but not run. Input values and a waiting budget stay.
void EndComputation(Handle* handle)
{
    if (handle != nullptr)
        handle->pushedOutputs.clear();
}

// Leaves the context alone, which other handles may share. Null does nothing.
void ReleaseHandle(Handle* handle)
{
    delete handle;
}

uint64_t GetMemoryBudget(const Handle* handle)
{
    return handle == nullptr ? 0 : handle->budget;
}
} // namespace SubstanceKit

using namespace SubstanceKit;

// Parses the linked data into the handle's own vectors, so the bytes are not needed after the
// call. They have to start on an 8-byte boundary, and the caller's handle is written on success
// only.
int substanceHandleInit(Handle** handle, EngineContext* context, const void* bytes, size_t size,
                        const void* reserved)
{
    if (int code = InjectedFailure(SubstanceKitOperation::HandleInit))
        return code;
    if (handle == nullptr || context == nullptr || bytes == nullptr || reserved != nullptr ||
        reinterpret_cast<uintptr_t>(bytes) % 8 != 0)
        return kSubstanceInvalidArgument;
    const uint8_t* linked = static_cast<const uint8_t*>(bytes);
    // Size 0 means the size is taken from the header, so at least the 12 header bytes have to be
    // readable.
    if (size == 0 && !ReadLinkedDataSize(linked, size))
        return kSubstanceMalformedLinkedData;
    Handle* created = new Handle;
    if (!ReadLinkedData(linked, size, created->data))
    {
        delete created;
        return kSubstanceMalformedLinkedData;
    }
    created->context = context;
    // Inputs that are free, fixed and free give the list {0, 2}, so the handle's index 1 means
    // data.inputs[2].
    for (uint32_t i = 0; i < created->data.inputs.size(); ++i)
        if ((created->data.inputs[i].flags & kLinkedInputFixed) == 0)
            created->listedInputs.push_back(i);
    // One entry for each listed input. The list does not change after this, so the three stay in
    // step.
    created->imageBlocks.resize(created->listedInputs.size());
    created->imageSet.resize(created->listedInputs.size());
    *handle = created;
    return kSubstanceOk;
}
