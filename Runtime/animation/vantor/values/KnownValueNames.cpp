/*
 * Turns a fixed list of names into a table of ID and name pairs, hashed once on first use and only
 * read after that. Callers address entries by position, so the order of the list is part of the
 * interface. Asking for an ID goes through the table getter, so no separate set-up call is needed.
 */
#include "Runtime/animation/vantor/values/KnownValueNames.h"

#include "Runtime/foundation/hash/CRC32.h"

#include <array>
#include <cstring>

namespace vantor
{
namespace
{
// A name inserted before "GravityWeight" would move it off index 43, which
// kKnownValueGravityWeight holds. The size is fixed by the count: one name too many does not
// compile, while one too few leaves a null pointer at the end for strlen to read.
constexpr const char* kKnownValueNames[kKnownValueNameCount] = {
    "T",
    "Q",
    "S",
    "A",
    "B",
    "C",
    "D",
    "E",
    "X",
    "Y",
    "Z",
    "W",
    "Result",
    "Min",
    "Max",
    "Value",
    "MinMin",
    "MinMax",
    "MaxMin",
    "MaxMax",
    "In",
    "Out",
    "RangeA",
    "RangeB",
    "RangeC",
    "RangeD",
    "RangeE",
    "WeightA",
    "WeightB",
    "WeightC",
    "WeightD",
    "WeightE",
    "OutA",
    "OutB",
    "OutC",
    "OutD",
    "OutE",
    "Num",
    "Den",
    "Rem",
    "DampTime",
    "DeltaTime",
    "PreviousValue",
    "GravityWeight",
    "SrcRefX",
    "DstRefX",
    "SrcPivotX",
    "DstPivotX",
    "RefWeight",
    "PivotWeight",
    "XI",
    "XO",
    "Condition",
    "StateTime",
    "StateSpeed",
    "StateExitTime",
    "DoTransition",
    "NextStateStartTime",
    "TransitionDuration",
    "TransitionOffset",
    "TransitionStartTime",
    "StateMachineWeight",
    "TransitionTime",
    "BlendWeight",
    "StateWeight",
    "StabilizeFeet",
    "RootX",
    "LeftFoot.WeightT",
    "LeftFoot.WeightR",
    "RightFoot.WeightT",
    "RightFoot.WeightR",
    "ComputeSource",
    "LookAt",
    "LeftFootX",
    "RightFootX",
    "LeftFootSpeedT",
    "LeftFootSpeedQ",
    "RightFootSpeedT",
    "RightFootSpeedQ",
    "LeftFootStableT",
    "LeftFootStableQ",
    "RightFootStableT",
    "RightFootStableQ",
    "RootSpeedT",
    "RootSpeedQ",
    "RootStableT",
    "RootStableQ",
    "LeftFootProjX",
    "RightFootProjX",
    "PlantFeet",
    "LeftFootSafeX",
    "RightFootSafeX",
    "PositionX",
    "PositionY",
    "PositionZ",
    "QuaternionX",
    "QuaternionY",
    "QuaternionZ",
    "QuaternionW",
    "ScaleX",
    "ScaleY",
    "ScaleZ",
    "DynamicCurve",
};

std::array<KnownValueName, kKnownValueNameCount> BuildKnownValueNameTable()
{
    std::array<KnownValueName, kKnownValueNameCount> table{};
    for (uint32_t i = 0; i < kKnownValueNameCount; ++i)
    {
        const char* name = kKnownValueNames[i];
        // The terminating zero is not hashed, so an ID matches a CRC taken over the same
        // characters alone, case included. The entry keeps the pointer to the literal, which lives
        // as long as the program.
        table[i] = {CRC32Done(CRC32Update(CRC32Begin(), name, std::strlen(name))), name};
    }
    return table;
}
} // namespace

const KnownValueName* GetKnownValueNameTable()
{
    // A function-local static: the first caller builds it, any other caller waits until it is complete.
    static const std::array<KnownValueName, kKnownValueNameCount> table = BuildKnownValueNameTable();
    return table.data();
}

uint32_t GetKnownValueID(uint32_t index)
{
    return GetKnownValueNameTable()[index].id;
}
} // namespace vantor
