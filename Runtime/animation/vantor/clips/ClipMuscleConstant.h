#pragma once
#include "Runtime/animation/vantor/blob/BlobTransfer.h"
#include "Runtime/animation/vantor/clips/ClipCurves.h"
#include "Runtime/animation/vantor/clips/GenericBindingNames.h"
#include "Runtime/animation/vantor/human/HumanPose.h"
#include "Runtime/animation/vantor/human/StaticArrayTransfer.h"

#include <cstdint>

namespace vantor
{
// A curve's values at the clip's start and stop times.
struct ValueDelta
{
    float m_Start = 0.0f;
    float m_Stop = 0.0f;

    static const char* GetTypeString() { return "ValueDelta"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Start, "m_Start");
        transfer.Transfer(m_Stop, "m_Stop");
    }
};

// The read-only description of one clip the animation-state runtime plays: its delta pose and reference
// transforms, its time range, cycle offset and root-motion settings, its curves, and per generic channel
// (the order of GenericBindingNames.h) the index of the curve that animates it, -1 for none.
struct alignas(16) ClipMuscleConstant
{
    HumanPose m_DeltaPose;
    xform m_FirstReferenceX;
    xform m_SecondReferenceX;
    xform m_ThirdReferenceX;
    float4 m_Unused;
    OffsetPtr<ClipCurveData> m_Clip;
    float m_StartTime = 0.0f;
    float m_StopTime = 1.0f;
    // Degrees about the vertical axis, applied to root-derived motion.
    float m_OrientationOffsetY = 0.0f;
    // Height added to root-derived motion.
    float m_Level = 0.0f;
    // Normalized offset added to the time of a looping clip.
    float m_CycleOffset = 0.0f;
    float m_UnusedFloat = 0.0f;
    int32_t m_IndexArray[kGenericBindingCount];
    uint32_t m_ValueArrayDeltaCount = 0;
    OffsetPtr<ValueDelta> m_ValueArrayDelta;
    bool m_Mirror = false;
    bool m_LoopTime = false;
    bool m_LoopBlend = false;
    bool m_KeepOriginalOrientation = false;
    bool m_KeepOriginalPositionY = false;
    bool m_KeepOriginalPositionXZ = false;
    bool m_OrientationFromStart = false;
    bool m_HeightFromStart = false;
    bool m_PositionXZFromStart = false;
    bool m_HeightFromFeet = false;

    ClipMuscleConstant()
    {
        for (int32_t& index : m_IndexArray)
            index = -1;
    }

    static const char* GetTypeString() { return "ClipMuscleConstant"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_DeltaPose, "m_DeltaPose");
        transfer.Transfer(m_FirstReferenceX, "m_FirstReferenceX");
        transfer.Transfer(m_SecondReferenceX, "m_SecondReferenceX");
        transfer.Transfer(m_ThirdReferenceX, "m_ThirdReferenceX");
        transfer.Transfer(m_Unused, "m_Unused");
        transfer.Transfer(m_Clip, "m_Clip");
        transfer.Transfer(m_StartTime, "m_StartTime");
        transfer.Transfer(m_StopTime, "m_StopTime");
        transfer.Transfer(m_OrientationOffsetY, "m_OrientationOffsetY");
        transfer.Transfer(m_Level, "m_Level");
        transfer.Transfer(m_CycleOffset, "m_CycleOffset");
        transfer.Transfer(m_UnusedFloat, "m_UnusedFloat");
        TransferStaticArray(transfer, m_IndexArray, "m_IndexArray");
        TransferBlobArray(transfer, m_ValueArrayDeltaCount, m_ValueArrayDelta, "m_ValueArrayDelta");
        transfer.Transfer(m_Mirror, "m_Mirror");
        transfer.Transfer(m_LoopTime, "m_LoopTime");
        transfer.Transfer(m_LoopBlend, "m_LoopBlend");
        transfer.Transfer(m_KeepOriginalOrientation, "m_KeepOriginalOrientation");
        transfer.Transfer(m_KeepOriginalPositionY, "m_KeepOriginalPositionY");
        transfer.Transfer(m_KeepOriginalPositionXZ, "m_KeepOriginalPositionXZ");
        transfer.Transfer(m_OrientationFromStart, "m_OrientationFromStart");
        transfer.Transfer(m_HeightFromStart, "m_HeightFromStart");
        transfer.Transfer(m_PositionXZFromStart, "m_PositionXZFromStart");
        transfer.Transfer(m_HeightFromFeet, "m_HeightFromFeet");
        transfer.Align();
    }
};

// What the clip playable hands the clip kernels for one evaluation.
struct ClipEvaluationInput
{
    // Current and previous normalized time (playable time / clip length).
    float m_Time = 0.0f;
    float m_PreviousTime = 0.0f;
    // Body part of the target transform: 0 motion, 1 root, 2 + goal.
    int32_t m_TargetIndex = 0;
    float m_TargetTime = 0.0f;
    // Its sign bit reverses the clip; its size divides the time step.
    float m_Speed = 1.0f;
    bool m_Mirror = false;
    // Added to the clip's own cycle offset.
    float m_CycleOffset = 0.0f;
};

// S + D + C of the clip's curves; 0 without curves.
uint32_t GetClipCurveCount(const ClipMuscleConstant& constant);
// Whether any of the motion channels (0 to 6), or of the root channels (7 to 13), has a curve.
bool HasMotionCurves(const ClipMuscleConstant& constant);
bool HasRootCurves(const ClipMuscleConstant& constant);

// Why a stored clip constant would make sampling or the kernels read outside its data, or null when it is
// sound: its curves' faults (ClipCurves.h), a curve index that is neither -1 nor below the curve count, and
// value deltas other than one per curve.
const char* FindClipMuscleConstantFault(const ClipMuscleConstant& constant);
} // namespace vantor
