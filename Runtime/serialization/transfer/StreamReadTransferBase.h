#pragma once
#include "Runtime/foundation/memory/MemoryLabels.h"
#include "Runtime/serialization/ByteSwap.h"
#include "Runtime/serialization/cache/CacheCursorReader.h"
#include "Runtime/serialization/transfer/MinimumStoredSizeTransfer.h"
#include "Runtime/serialization/transfer/ResizeExactly.h"
#include "Runtime/serialization/transfer/SerializeTraits.h"
#include "Runtime/serialization/transfer/TransferFlags.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

// The binary read shared by the plain and the byte-swapped kind: takes every visited field's bytes, in
// visiting order, from a block reader over the object's byte range. Kind is the concrete transfer (so that
// class routines are instantiated for it); Swapped reverses the bytes of every scalar of 2, 4 or 8 bytes.
//
// Counts and sizes in the data are checked against the bytes that remain before anything is resized: a
// negative count or one whose elements cannot fit is reported as corrupted data and read as 0. Out-of-range
// reads are caught by the reader, which yields zeros from then on.
template <typename Kind, bool Swapped> class StreamReadTransferBase
{
public:
    StreamReadTransferBase(TransferOptions options, MemoryLabel label) : m_Options(options), m_Label(label) {}

    // The reader; bind it to the object's byte range (Init) before the routine runs, End it afterwards.
    CacheCursorReader& GetCachedReader() { return m_Reader; }
    TransferOptions GetOptions() const { return m_Options; }
    // The label of the object being read; arrays without storage allocate under it.
    MemoryLabel GetMemoryLabel() const { return m_Label; }

    static constexpr bool IsReading() { return true; }
    static constexpr bool IsWriting() { return false; }
    // True for the kind that reads the other byte order: every scalar it reads has been swapped.
    static constexpr bool IsByteSwapped() { return Swapped; }

    template <typename T> void Transfer(T& data, const char*, TransferMetaFlags = kNoTransferMetaFlags)
    {
        SerializeTraits<T>::Transfer(data, static_cast<Kind&>(*this));
    }

    template <typename T> void TransferBasicData(T& data)
    {
        if constexpr (std::is_same_v<T, bool>)
        {
            // Any byte may be stored; only 0 and 1 are bools.
            uint8_t byte;
            m_Reader.Read(byte);
            data = byte != 0;
        }
        else
        {
            m_Reader.Read(data);
            if constexpr (Swapped)
                SwapEndianBytes(data);
        }
    }

    // The next container or string read takes a count and an offset into the resource image of the slot
    // instead of its inline data.
    void SetResourceImageRedirect(int32_t slot) { m_RedirectSlot = slot; }
    bool HasResourceImageRedirect() const { return m_RedirectSlot != kNoRedirect; }

    void TransferString(EngineString& data)
    {
        if (HasResourceImageRedirect())
        {
            ConsumeRedirect();
            return;
        }
        int32_t length;
        TransferBasicData(length);
        if (!m_Reader.CheckCount(length, 1))
            length = 0;
        data.resize(static_cast<size_t>(length));
        ReadDirect(data.data(), data.size());
    }

    template <typename Container> void TransferSTLStyleArray(Container& data)
    {
        using Element = typename Container::value_type;
        if (HasResourceImageRedirect())
        {
            RedirectIntoResourceImage(data);
            return;
        }
        int32_t count;
        TransferBasicData(count);
        if (!m_Reader.CheckCount(count, MinimumStoredSize<Element>()))
            count = 0;
        AdoptMemoryLabel(data);
        ResizeExactly(data, static_cast<size_t>(count));
        if constexpr (SerializeTraits<Element>::kIsBasicType && !Swapped && !std::is_same_v<Element, bool>)
            ReadDirect(data.data(), data.size() * sizeof(Element));
        else
        {
            for (Element& element : data)
                Transfer(element, "data");
        }
    }

    // A map is rebuilt from the stored entries (a key stored twice keeps its first value); a pending redirect
    // consumes its count and offset and leaves the map unchanged.
    template <typename Map> void TransferSTLStyleMap(Map& data)
    {
        using Entry = MapEntry<Map>;
        if (HasResourceImageRedirect())
        {
            ConsumeRedirect();
            return;
        }
        int32_t count;
        TransferBasicData(count);
        if (!m_Reader.CheckCount(count, MinimumStoredSize<Entry>()))
            count = 0;
        data.clear();
        for (int32_t i = 0; i < count; ++i)
        {
            Entry entry{};
            Transfer(entry, "data");
            data.insert(std::move(entry));
        }
    }

    // Copies bytes from the reader in bulk.
    void ReadDirect(void* destination, size_t size) { m_Reader.Read(destination, size); }

    void Align() { m_Reader.Align(); }
    // Meta flags only describe fields in a type tree.
    void AddMetaFlag(TransferMetaFlags) {}

    // Every field a binary kind visits is in the data.
    static constexpr bool WasLastFieldRead() { return true; }

    // The binary kinds only ever read data of the running layout.
    void SetVersion(uint16_t) {}
    static constexpr bool IsCurrentVersion() { return true; }
    static constexpr bool IsOldVersion(int32_t) { return false; }
    static constexpr bool IsVersionSmallerOrEqual(int32_t) { return false; }

    // Raw bytes: the signed 32-bit size (0 when it does not fit in the remaining bytes), then the bytes
    // copied to the destination or skipped when it is null, then alignment; a size of 0 reads nothing more.
    void TransferTypelessSize(int32_t& size, const char*, TransferMetaFlags = kNoTransferMetaFlags)
    {
        TransferBasicData(size);
        if (!m_Reader.CheckCount(size, 1))
            size = 0;
    }

    void TransferTypelessBytes(int32_t size, void* destination)
    {
        if (size <= 0)
            return;
        if (destination != nullptr)
            m_Reader.Read(destination, static_cast<size_t>(size));
        else
            m_Reader.Skip(static_cast<size_t>(size));
        m_Reader.Align();
    }

private:
    static constexpr int32_t kNoRedirect = -1;

    struct Redirect
    {
        ResourceImage* image;
        int32_t count;
        uint32_t offset;
    };

    // Reads the redirect's count and offset and clears it.
    Redirect ConsumeRedirect()
    {
        Redirect redirect{m_Reader.GetResourceImage(m_RedirectSlot), 0, 0};
        m_RedirectSlot = kNoRedirect;
        TransferBasicData(redirect.count);
        TransferBasicData(redirect.offset);
        return redirect;
    }

    // A byte array (in either byte order) and, in the plain read, an array of plain elements take the image's
    // elements [offset, offset + count x element size) without owning them; a range outside the image or an
    // offset off the elements' alignment is reported as corrupted data and leaves the array empty. Other
    // containers stay unchanged.
    template <typename Container> void RedirectIntoResourceImage(Container& data)
    {
        Redirect redirect = ConsumeRedirect();
        if constexpr (std::is_same_v<Container, dynamic_array<uint8_t>>)
            UseImageInPlace(redirect, data);
        else if constexpr (!Swapped && IsDynamicArray<Container>::value)
        {
            if constexpr (std::is_trivially_copyable_v<typename Container::value_type>)
                UseImageInPlace(redirect, data);
        }
    }

    template <typename T> struct IsDynamicArray : std::false_type
    {
    };
    template <typename Element> struct IsDynamicArray<dynamic_array<Element>> : std::true_type
    {
    };

    template <typename Element> void UseImageInPlace(const Redirect& redirect, dynamic_array<Element>& data)
    {
        const uint64_t end =
            uint64_t(redirect.offset) + uint64_t(std::max(redirect.count, 0)) * uint64_t(sizeof(Element));
        const bool hasBytes = redirect.image != nullptr && redirect.image->GetData() != nullptr;
        if (redirect.count < 0 || redirect.offset % alignof(Element) != 0 ||
            (hasBytes && end > redirect.image->GetSize()))
        {
            m_Reader.ReportCorrupted();
            data.assign_external(nullptr, nullptr);
            return;
        }
        if (!hasBytes)
        {
            data.assign_external(nullptr, nullptr);
            return;
        }
        auto* first = reinterpret_cast<Element*>(redirect.image->GetData() + redirect.offset);
        data.assign_external(first, first + redirect.count);
    }

    template <typename Element> void AdoptMemoryLabel(dynamic_array<Element>& data)
    {
        if (data.data() == nullptr)
            data.set_memory_label(m_Label);
    }
    template <typename Container> void AdoptMemoryLabel(Container&) {}

    TransferOptions m_Options;
    MemoryLabel m_Label;
    CacheCursorReader m_Reader;
    int32_t m_RedirectSlot = kNoRedirect;
};
