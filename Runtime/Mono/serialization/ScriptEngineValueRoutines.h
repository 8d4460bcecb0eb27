#pragma once
#include "Runtime/Mono/serialization/ScriptEngineValueTypes.h"
#include "Runtime/Mono/serialization/ScriptFieldSpecialTypes.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/StreamWriteTransfer.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"

#include <cstddef>

// The routines of an engine value type's row (ScriptEngineValueTypes.h), made by the library owning the type
// from the handle templates: the type's default value as the temporary, MinimumElementSize as the smallest
// stored form of one array element (the bound of a stored count against the bytes left), and the remap only
// for a type that holds references.
template <typename Native, size_t MinimumElementSize, bool HoldsReferences>
ScriptEngineValueRoutines MakeScriptEngineValueRoutines()
{
    namespace special = script_special_types;
    ScriptEngineValueRoutines routines;
    auto set = [&](ScriptEngineValueKind kind, ScriptFieldRoutine field, ScriptFieldRoutine element)
    {
        routines.field[static_cast<size_t>(kind)] = field;
        routines.arrayElement[static_cast<size_t>(kind)] = element;
    };
    set(ScriptEngineValueKind::kPlainRead, &special::ReadField<Native, StreamReadTransfer>,
        &special::ReadArray<Native, StreamReadTransfer, MinimumElementSize>);
    set(ScriptEngineValueKind::kSwappedRead, &special::ReadField<Native, SwappedStreamReadTransfer>,
        &special::ReadArray<Native, SwappedStreamReadTransfer, MinimumElementSize>);
    set(ScriptEngineValueKind::kGuidedRead, &special::ReadFieldGuided<Native>,
        &special::ReadArrayGuided<Native>);
    set(ScriptEngineValueKind::kWrite, &special::WriteField<Native, StreamWriteTransfer>,
        &special::WriteArray<Native, StreamWriteTransfer>);
    set(ScriptEngineValueKind::kTypeTreeBuild, &special::DescribeField<Native>,
        &special::DescribeElement<Native>);
    if constexpr (HoldsReferences)
        set(ScriptEngineValueKind::kRemap, &special::RemapField<Native>, &special::RemapArray<Native>);
    return routines;
}
