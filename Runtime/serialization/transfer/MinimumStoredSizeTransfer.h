#pragma once
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/serialization/transfer/SerializeTraits.h"
#include "Runtime/serialization/transfer/TransferFlags.h"

#include <cstddef>
#include <cstdint>

// Adds up the fewest bytes a value's stored form can take: every scalar its size, every string, array and
// raw byte block its 4-byte count (empty), every object reference its 12 bytes; alignment is left out. The
// read kinds bound element counts from the data with it, so that a count can never ask for more elements
// than the remaining bytes could hold.
class MinimumStoredSizeTransfer
{
public:
    size_t GetSize() const { return m_Size; }
    void AddSize(size_t size) { m_Size += size; }

    TransferOptions GetOptions() const { return kNoTransferOptions; }
    static constexpr bool IsReading() { return false; }
    static constexpr bool IsWriting() { return false; }
    static constexpr bool IsByteSwapped() { return false; }

    template <typename T> void Transfer(T& data, const char*, TransferMetaFlags = kNoTransferMetaFlags)
    {
        SerializeTraits<T>::Transfer(data, *this);
    }
    template <typename T> void TransferBasicData(T&) { m_Size += sizeof(T); }
    void TransferString(EngineString&) { m_Size += sizeof(int32_t); }
    template <typename Container> void TransferSTLStyleArray(Container&) { m_Size += sizeof(int32_t); }
    template <typename Map> void TransferSTLStyleMap(Map&) { m_Size += sizeof(int32_t); }
    void TransferTypelessSize(int32_t&, const char*, TransferMetaFlags = kNoTransferMetaFlags)
    {
        m_Size += sizeof(int32_t);
    }
    void TransferTypelessBytes(int32_t, void*) {}

    void Align() {}
    void AddMetaFlag(TransferMetaFlags) {}
    static constexpr bool WasLastFieldRead() { return true; }
    void SetVersion(uint16_t) {}
    static constexpr bool IsCurrentVersion() { return true; }
    static constexpr bool IsOldVersion(int32_t) { return false; }
    static constexpr bool IsVersionSmallerOrEqual(int32_t) { return false; }

private:
    size_t m_Size = 0;
};

// The fewest stored bytes one element of the type can take (at least 1), measured once per type on a
// default element.
template <typename T> size_t MinimumStoredSize()
{
    if constexpr (SerializeTraits<T>::kIsBasicType)
        return sizeof(T);
    else
    {
        static const size_t size = []
        {
            T element{};
            MinimumStoredSizeTransfer measure;
            SerializeTraits<T>::Transfer(element, measure);
            return measure.GetSize() == 0 ? size_t(1) : measure.GetSize();
        }();
        return size;
    }
}
