#pragma once
#include "Runtime/serialization/transfer/TransferFlags.h"
#include "Runtime/serialization/typetree/CommonStringBuffer.h"

#include <cstdint>

class TypeTreeReadTransfer;

// Reads a value stored with another type than the running one into the destination (returns true).
using TypeConversionFunction = bool (*)(void* destination, TypeTreeReadTransfer& transfer);

// The read guided by the stored type tree of the data: each field the routine visits is looked up by name in
// the stored tree and read from its stored position, converted when its stored type differs.
//
// This header holds the entry points by which an object's read of this kind starts (TransferRoot) and by
// which routines ask for versions. The field lookup behind them, and the routine-facing visits (Transfer,
// TransferBasicData, arrays, strings, raw bytes, AddMetaFlag, and IsByteSwapped, which answers whether the
// options carry kTransferSwapEndianess), are the type-tree-guided read, which defines them.
class TypeTreeReadTransfer
{
public:
    // Results of BeginTransfer.
    enum : int32_t
    {
        kFieldNeedsConversion = -1, // found with another type: convert, or leave the destination unchanged
        kFieldAbsent = 0,           // not in the data: leave the destination unchanged, do not close
        kFieldFound = 1,            // read it, then close it
        kFieldBlockReadable = 2,    // as found, and its stored bytes may be read as one block
    };

    // Looks the field up under the open node; with a conversion pointer the conversion found for a different
    // stored type is stored in it (null when there is none).
    int32_t BeginTransfer(const char* name, const char* typeName, TypeConversionFunction* conversion,
                          bool acceptAnyType);
    void EndTransfer();
    // Whether the field visited last was in the data (set when its node is closed): a routine asks it
    // right after a field that it takes only when stored.
    bool DidReadLastProperty() const;

    // The version the routine expects of the open node (1 unless set).
    void SetVersion(uint16_t version);
    // Compared with the version stored in the open node.
    bool IsCurrentVersion() const;
    bool IsOldVersion(int32_t version) const;
    bool IsVersionSmallerOrEqual(int32_t version) const;

    // Reads a whole object: opens the stored root "Base" accepting any stored type, runs the conversion when
    // the root must be converted and one exists, else the object's routine, and closes the root.
    template <typename T> void TransferRoot(T& object, const char* typeName)
    {
        TypeConversionFunction conversion = nullptr;
        int32_t result = BeginTransfer(CommonString("Base"), typeName, &conversion, true);
        if (result == kFieldAbsent)
            return;
        if (result == kFieldNeedsConversion && conversion != nullptr)
            conversion(&object, *this);
        else
            object.Transfer(*this);
        EndTransfer();
    }
};
