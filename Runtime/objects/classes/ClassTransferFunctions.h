#pragma once
#include "Runtime/objects/Object.h"

#include <cstdint>

// The transfer functions of one class of the object model, one per transfer kind. The object model cannot
// include the serialization library that defines the kinds, so its classes with fields get their transfer
// routines through this record: serialization fills it at start-up (RegisterObjectModelTransfer) and
// Object's six entry points call the function of the object's class when it is present. Classes of
// libraries above serialization override the entry points instead and have no record.
struct ClassTransferFunctions
{
    void (*writeObject)(Object& object, StreamWriteTransfer& transfer) = nullptr;
    void (*readObject)(Object& object, StreamReadTransfer& transfer) = nullptr;
    void (*remapObjectReferences)(Object& object, ReferenceRemapTransfer& transfer) = nullptr;
    void (*buildObjectTypeTree)(Object& object, TypeTreeBuildTransfer& transfer) = nullptr;
    void (*readObjectSwapped)(Object& object, SwappedStreamReadTransfer& transfer) = nullptr;
    void (*readObjectSafe)(Object& object, TypeTreeReadTransfer& transfer) = nullptr;
};

// Sets the record of a class, replacing any earlier one; class IDs outside the class range (0..320) are
// ignored.
void SetClassTransferFunctions(int32_t classID, const ClassTransferFunctions& functions);

// The record of a class; null when none was set or the ID lies outside the class range.
const ClassTransferFunctions* FindClassTransferFunctions(int32_t classID);

// Removes every record.
void ClearClassTransferFunctions();
