#pragma once
#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/StreamWriteTransfer.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"
#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"
#include "Runtime/serialization/transfer/TypeTreeReadTransfer.h"

// The definitions of the six transfer entry points that OXLEN_DECLARE_TRANSFER (Object.h) declares, written
// once in the class's source file after its Transfer routine. The stream write, read and swapped read run
// StreamTransfer, the reference remap runs RemapTransfer (a base's routine where the class's own fields hold
// no references), and the type tree build and guided read start at the root "Base" of the class's name.
#define OXLEN_DEFINE_TRANSFER_WITH(Class, StreamTransfer, RemapTransfer)                                     \
    void Class::WriteObject(StreamWriteTransfer& transfer)                                                   \
    {                                                                                                        \
        StreamTransfer(transfer);                                                                            \
    }                                                                                                        \
    void Class::ReadObject(StreamReadTransfer& transfer)                                                     \
    {                                                                                                        \
        StreamTransfer(transfer);                                                                            \
    }                                                                                                        \
    void Class::RemapObjectReferences(ReferenceRemapTransfer& transfer)                                      \
    {                                                                                                        \
        RemapTransfer(transfer);                                                                             \
    }                                                                                                        \
    void Class::BuildObjectTypeTree(TypeTreeBuildTransfer& transfer)                                         \
    {                                                                                                        \
        transfer.TransferRoot(*this, kClassName);                                                            \
    }                                                                                                        \
    void Class::ReadObjectSwapped(SwappedStreamReadTransfer& transfer)                                       \
    {                                                                                                        \
        StreamTransfer(transfer);                                                                            \
    }                                                                                                        \
    void Class::ReadObjectSafe(TypeTreeReadTransfer& transfer)                                               \
    {                                                                                                        \
        transfer.TransferRoot(*this, kClassName);                                                            \
    }

// Every entry point runs the class's own Transfer routine.
#define OXLEN_DEFINE_TRANSFER(Class) OXLEN_DEFINE_TRANSFER_WITH(Class, Transfer, Transfer)
