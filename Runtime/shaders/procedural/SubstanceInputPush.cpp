/*
 * Sends a snapshot's inputs to its kit handle in two passes around the first output selection.
 * Pass 0 sends values and collects the package ids of the outputs they alter, without touching the
 * flags. Pass 1 sends hints and clears the flags, so it has to follow pass 0 or the changes would
 * be lost.
 */
#include "Runtime/shaders/procedural/SubstanceInputPush.h"

#include "Platform/Substance/SubstanceKit.h"
#include "Runtime/shaders/procedural/ProceduralMaterialData.h"
#include "Runtime/shaders/procedural/SubstanceLinkedData.h"

#include <cstddef>

namespace
{
// These inputs were fixed while linking, and BindLinkedSnapshot accepts that the handle has no
// such input. Their internalIndex may then be 0xFFFFFFFF and must not be pushed.
bool SkippedAsFixed(const ProceduralMaterialData& snapshot, const SubstanceInput& input)
{
    return snapshot.HasFlag(kSubstanceFixedSizeAndSeed) && IsFixedSizeOrSeedInput(input);
}

void PushValues(ProceduralMaterialData& snapshot, SubstanceKit::Handle* handle,
                std::set<uint32_t>& outputUIDs, SubstanceErrorPost postError)
{
    // Pairs image inputs with imageInputs by position: the second image input takes block 1. The
    // count also advances when a block is missing, so later images keep their own.
    size_t imageCount = 0;
    for (SubstanceInput& input : snapshot.m_Inputs)
    {
        if (SkippedAsFixed(snapshot, input))
            continue;
        const bool image = input.internalType == kInternalTypeImage;
        if (!image && (input.flags & (kInputChanged | kInputNeedsApply)) == 0)
            continue;
        // Stays null for an unsupported type or a missing image, in which case SetInput is not
        // called; the altered outputs are still added below.
        const void* value = nullptr;
        int32_t integers[4];
        if (input.internalType >= 0 && input.internalType <= 3)
            value = input.value.scalar;
        else if (IsIntegerInputType(input.internalType))
        {
            // The kit is given a pointer to real integers for integer types, not to the stored
            // floats.
            TruncateInputValue(input.value, integers);
            value = integers;
        }
        else if (image)
        {
            if (imageCount < snapshot.imageInputs.size())
                value = snapshot.imageInputs[imageCount].GetBlock();
            else
                postError("Failed to apply substance input image", snapshot.materialID, 0);
        }
        else
            postError("Unsupported substance input type", snapshot.materialID, 0);
        if (value != nullptr &&
            SubstanceKit::SetInput(handle, 0, input.internalIndex, uint32_t(input.internalType), value,
                                   nullptr) != kSubstanceOk)
            postError("Failed to apply substance input", snapshot.materialID, 0);
        outputUIDs.insert(input.alteredTexturesUID.begin(), input.alteredTexturesUID.end());
        if (image)
            ++imageCount;
    }
}

void PushHints(ProceduralMaterialData& snapshot, SubstanceKit::Handle* handle, uint8_t& computeFlag,
               SubstanceErrorPost postError)
{
    for (SubstanceInput& input : snapshot.m_Inputs)
    {
        if (SkippedAsFixed(snapshot, input))
            continue;
        if ((input.flags & (kInputChanged | kInputHint)) != 0)
        {
            // kInputNoHint holds back only the hint; the input still counts as a reason to
            // compute.
            if ((input.flags & kInputNoHint) == 0)
            {
                const int code = SubstanceKit::SetInput(handle, kSubstanceSetInputHint, input.internalIndex,
                                                        uint32_t(input.internalType), nullptr, nullptr);
                if (code != kSubstanceOk)
                    postError("Failed to apply substance input as hint", snapshot.materialID, uint32_t(code));
            }
            computeFlag = 1;
            // kInputHint is not cleared here, so such an input sends its hint again in the next
            // generation.
            input.flags &= ~uint32_t(kInputChanged);
        }
        if ((input.flags & kInputNeedsApply) != 0)
        {
            computeFlag = 1;
            input.flags &= ~uint32_t(kInputNeedsApply);
        }
    }
}
} // namespace

void ApplyInputs(ProceduralMaterialData& snapshot, int32_t pass, uint8_t& computeFlag,
                 std::set<uint32_t>& outputUIDs, SubstanceErrorPost postError)
{
    SubstanceKit::Handle* handle = snapshot.linkedData != nullptr ? snapshot.linkedData->handle : nullptr;
    if (pass == 0)
        PushValues(snapshot, handle, outputUIDs, postError);
    else
        PushHints(snapshot, handle, computeFlag, postError);
}
