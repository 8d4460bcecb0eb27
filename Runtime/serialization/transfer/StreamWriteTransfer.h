#pragma once
#include "Runtime/serialization/cache/CacheCursorWriter.h"
#include "Runtime/serialization/transfer/SerializeTraits.h"
#include "Runtime/serialization/transfer/TransferFlags.h"

#include <cstdint>

// Appends every visited field's bytes, in visiting order and native byte order, to a block writer. Structures
// have no framing; containers are a signed 32-bit count and the elements; alignment writes zero bytes.
class StreamWriteTransfer
{
public:
    explicit StreamWriteTransfer(TransferOptions options) : m_Options(options) {}

    // The writer; bind it to its block sink (InitWrite) before the routine runs.
    CacheCursorWriter& GetCachedWriter() { return m_Writer; }
    TransferOptions GetOptions() const { return m_Options; }

    static constexpr bool IsReading() { return false; }
    static constexpr bool IsWriting() { return true; }
    // The writer stores the native byte order.
    static constexpr bool IsByteSwapped() { return false; }

    template <typename T> void Transfer(T& data, const char*, TransferMetaFlags = kNoTransferMetaFlags)
    {
        SerializeTraits<T>::Transfer(data, *this);
    }

    template <typename T> void TransferBasicData(T& data) { m_Writer.Write(data); }

    void TransferString(EngineString& data);

    template <typename Container> void TransferSTLStyleArray(Container& data)
    {
        using Element = typename Container::value_type;
        int32_t count = static_cast<int32_t>(data.size());
        m_Writer.Write(count);
        if constexpr (SerializeTraits<Element>::kIsBasicType)
            m_Writer.Write(data.data(), data.size() * sizeof(Element));
        else
        {
            for (Element& element : data)
                Transfer(element, "data");
        }
    }

    // A map: the count, then each entry's key and value in key order.
    template <typename Map> void TransferSTLStyleMap(Map& data)
    {
        int32_t count = static_cast<int32_t>(data.size());
        m_Writer.Write(count);
        for (auto& entry : data)
        {
            // The writer only reads the key.
            Transfer(const_cast<typename Map::key_type&>(entry.first), "first");
            Transfer(entry.second, "second");
        }
    }

    void Align() { m_Writer.Align(); }
    // Meta flags only describe fields in a type tree.
    void AddMetaFlag(TransferMetaFlags) {}

    // The written data always has the running layout.
    void SetVersion(uint16_t) {}
    static constexpr bool IsCurrentVersion() { return true; }
    static constexpr bool IsOldVersion(int32_t) { return false; }
    static constexpr bool IsVersionSmallerOrEqual(int32_t) { return false; }

    // Raw bytes: the signed 32-bit size, then the bytes, then alignment.
    void TransferTypelessSize(int32_t& size, const char*, TransferMetaFlags = kNoTransferMetaFlags)
    {
        m_Writer.Write(size);
    }
    void TransferTypelessBytes(int32_t size, void* source);

private:
    TransferOptions m_Options;
    CacheCursorWriter m_Writer;
};
