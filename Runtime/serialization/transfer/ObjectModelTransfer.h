#pragma once
#include "Runtime/objects/classes/ClassTransferFunctions.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/StreamWriteTransfer.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"
#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"
#include "Runtime/serialization/transfer/TypeTreeReadTransfer.h"

// Fills the transfer record of a class of the object model (a class whose header cannot see the transfer
// kinds) with its routine T::Transfer instantiated for each kind; Object's entry points then run it. The
// tree's root and the guided read's are "Base" of the class's own name.
template <class T> void RegisterObjectModelTransfer()
{
    ClassTransferFunctions functions;
    functions.writeObject = [](Object& object, StreamWriteTransfer& transfer)
    { static_cast<T&>(object).Transfer(transfer); };
    functions.readObject = [](Object& object, StreamReadTransfer& transfer)
    { static_cast<T&>(object).Transfer(transfer); };
    functions.remapObjectReferences = [](Object& object, ReferenceRemapTransfer& transfer)
    { static_cast<T&>(object).Transfer(transfer); };
    functions.buildObjectTypeTree = [](Object& object, TypeTreeBuildTransfer& transfer)
    { transfer.TransferRoot(static_cast<T&>(object), T::kClassName); };
    functions.readObjectSwapped = [](Object& object, SwappedStreamReadTransfer& transfer)
    { static_cast<T&>(object).Transfer(transfer); };
    functions.readObjectSafe = [](Object& object, TypeTreeReadTransfer& transfer)
    { transfer.TransferRoot(static_cast<T&>(object), T::kClassName); };
    SetClassTransferFunctions(T::kClassID, functions);
}
