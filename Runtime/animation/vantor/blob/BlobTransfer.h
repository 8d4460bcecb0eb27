#pragma once
#include "Runtime/animation/vantor/blob/BlobSizeTransfer.h"
#include "Runtime/animation/vantor/blob/OffsetPtr.h"
#include "Runtime/animation/vantor/memory/TransferAllocator.h"
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/serialization/ByteSwap.h"
#include "Runtime/serialization/cache/CacheCursorReader.h"
#include "Runtime/serialization/transfer/BlobWriteTransfer.h"
#include "Runtime/serialization/transfer/SerializeTraits.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

// How the runtime's blob parts travel through the transfer kinds.
//
// An OffsetPtr field is an "OffsetPtr" node with one child "data" of the target's type; the stream holds the
// target's fields in its place. A blob array (a 32-bit count and an OffsetPtr to the elements) is a "vector"
// of "Array": the count, then the elements. The blob writer and the blob measure lay both out as blob parts;
// the read kinds allocate what they read from the allocator attached to the reads (ScopedTransferAllocator).
namespace vantor
{
template <typename T>
constexpr bool kIsBlobKind = std::is_same_v<T, BlobWriteTransfer> || std::is_same_v<T, BlobSizeTransfer>;

// count default elements in one block of the allocator, zero-filled first; null for 0 or when the allocator
// is absent or refuses.
template <typename T> T* AllocateBlobElements(memory::Allocator* allocator, size_t count)
{
    if (count == 0 || allocator == nullptr)
        return nullptr;
    void* memory = allocator->Allocate(count * sizeof(T), alignof(T));
    if (memory == nullptr)
        return nullptr;
    std::memset(memory, 0, count * sizeof(T));
    T* elements = static_cast<T*>(memory);
    for (size_t i = 0; i < count; ++i)
        new (elements + i) T();
    return elements;
}

// Makes a blob array of count default elements with the caller's allocator; a count of 0, or storage that
// cannot be had, leaves count 0 and a null pointer.
template <typename T>
void CreateBlobArray(uint32_t& count, OffsetPtr<T>& data, size_t newCount, memory::Allocator& allocator)
{
    T* elements = AllocateBlobElements<T>(&allocator, newCount);
    data.Set(elements);
    count = elements == nullptr ? 0 : static_cast<uint32_t>(newCount);
}

// A blob array seen as a container by the read and write kinds of serialization. Resizing abandons the old
// elements and takes new default ones from the transfer's allocator. When that storage cannot be had, the
// array becomes empty (count 0, null), so that nothing later reads through a null pointer, and the stored
// elements are read into scratch storage and dropped, which keeps the read in step with the data.
template <typename T> class BlobArrayContainer
{
public:
    using value_type = T;

    BlobArrayContainer(uint32_t& count, OffsetPtr<T>& data)
        : m_Count(count), m_Data(data), m_Size(count), m_Elements(data.Get())
    {
    }
    ~BlobArrayContainer()
    {
        if (m_Scratch != nullptr)
            OXLEN_FREE(kMemTempAlloc, m_Scratch);
    }
    BlobArrayContainer(const BlobArrayContainer&) = delete;
    BlobArrayContainer& operator=(const BlobArrayContainer&) = delete;

    size_t size() const { return m_Size; }
    size_t capacity() const { return m_Size; }
    T* data() { return m_Elements; }
    T* begin() { return m_Elements; }
    T* end() { return m_Elements + m_Size; }
    void shrink_to_fit() {}

    void resize(size_t count)
    {
        m_Size = count;
        m_Elements = AllocateBlobElements<T>(memory::GetTransferAllocator(), count);
        m_Data.Set(m_Elements);
        m_Count = m_Elements == nullptr ? 0 : static_cast<uint32_t>(count);
        if (m_Elements == nullptr && count != 0)
        {
            m_Scratch = OXLEN_MALLOC_ALIGNED(kMemTempAlloc, count * sizeof(T), alignof(T));
            std::memset(m_Scratch, 0, count * sizeof(T));
            m_Elements = static_cast<T*>(m_Scratch);
            for (size_t i = 0; i < count; ++i)
                new (m_Elements + i) T();
        }
    }

private:
    uint32_t& m_Count;
    OffsetPtr<T>& m_Data;
    size_t m_Size;
    T* m_Elements;
    void* m_Scratch = nullptr;
};

// A blob array as the blob writer and the blob measure see it: the pointer to the elements, behind the
// count they have visited already.
template <typename T> struct BlobArrayData
{
    uint32_t& count;
    OffsetPtr<T>& data;
};

// An array held in a resource image: the stream holds the element count and a byte offset into the image,
// whose count x element size bytes are copied into the array. The byte-array read of serialization consumes
// both, checks the first count bytes and answers where they lie; the whole range is checked here.
template <typename T, typename TransferFunction>
void ReadBlobArrayFromResourceImage(TransferFunction& transfer, BlobArrayContainer<T>& container)
{
    dynamic_array<uint8_t> window(kMemTempAlloc);
    transfer.TransferSTLStyleArray(window);
    size_t count = window.size();
    const ResourceImage* image = nullptr;
    for (int32_t slot = 0; slot < kResourceImageSlotCount && count != 0; ++slot)
    {
        const ResourceImage* candidate = transfer.GetCachedReader().GetResourceImage(slot);
        if (candidate != nullptr && candidate->GetData() != nullptr &&
            window.data() >= candidate->GetData() &&
            window.data() < candidate->GetData() + candidate->GetSize())
            image = candidate;
    }
    if (image == nullptr)
    {
        container.resize(0);
        return;
    }
    uint64_t offset = static_cast<uint64_t>(window.data() - image->GetData());
    uint64_t bytes = static_cast<uint64_t>(count) * sizeof(T);
    if (offset + bytes > image->GetSize())
    {
        transfer.GetCachedReader().ReportCorrupted();
        container.resize(0);
        return;
    }
    container.resize(count);
    std::memcpy(static_cast<void*>(container.data()), window.data(), static_cast<size_t>(bytes));
    if constexpr (SerializeTraits<T>::kIsBasicType)
    {
        if (transfer.IsByteSwapped())
        {
            for (T& element : container)
                SwapEndianBytes(element);
        }
    }
}

// A blob array field of a record: its count and its pointer.
template <typename T, typename TransferFunction>
void TransferBlobArray(TransferFunction& transfer, uint32_t& count, OffsetPtr<T>& data, const char* name)
{
    if constexpr (kIsBlobKind<TransferFunction>)
    {
        // A count whose storage is missing is written as an empty array.
        uint32_t written = data.IsNull() ? 0 : count;
        transfer.Transfer(written, "size");
        BlobArrayData<T> array{written, data};
        transfer.Transfer(array, name);
    }
    else
    {
        BlobArrayContainer<T> container(count, data);
        if constexpr (requires { transfer.HasResourceImageRedirect(); })
        {
            if (transfer.HasResourceImageRedirect())
            {
                ReadBlobArrayFromResourceImage(transfer, container);
                return;
            }
        }
        transfer.Transfer(container, name);
    }
}

// The target of an OffsetPtr field. A read into a null pointer first allocates a default target from the
// transfer's allocator (a target that cannot be had is read into a temporary and dropped); the other kinds
// visit a default target in place of a null one, so that a stream always holds the target's fields.
template <typename T, typename TransferFunction>
void TransferOffsetPtrTarget(OffsetPtr<T>& data, TransferFunction& transfer)
{
    T* target = data.Get();
    if constexpr (std::is_same_v<TransferFunction, BlobWriteTransfer>)
    {
        transfer.TransferOffsetPointer(target != nullptr, nullptr, alignof(T));
        if (target != nullptr)
            transfer.Transfer(*target, "data");
    }
    else if constexpr (std::is_same_v<TransferFunction, BlobSizeTransfer>)
    {
        transfer.MarkOffsetPointer(target != nullptr);
        if (target != nullptr)
            transfer.Transfer(*target, "data");
    }
    else
    {
        if (target == nullptr && TransferFunction::IsReading())
        {
            target = AllocateBlobElements<T>(memory::GetTransferAllocator(), 1);
            data.Set(target);
        }
        if (target != nullptr)
        {
            transfer.Transfer(*target, "data");
            return;
        }
        T standIn{};
        transfer.Transfer(standIn, "data");
    }
}
} // namespace vantor

template <typename T> struct SerializeTraits<vantor::OffsetPtr<T>>
{
    static constexpr bool kIsBasicType = false;
    static const char* GetTypeString() { return "OffsetPtr"; }
    template <typename TransferFunction>
    static void Transfer(vantor::OffsetPtr<T>& data, TransferFunction& transfer)
    {
        vantor::TransferOffsetPtrTarget(data, transfer);
    }
};

template <typename T> struct SerializeTraits<vantor::BlobArrayContainer<T>>
{
    static constexpr bool kIsBasicType = false;
    static const char* GetTypeString() { return CommonString("vector"); }
    template <typename TransferFunction>
    static void Transfer(vantor::BlobArrayContainer<T>& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data);
    }
};

template <typename T> struct SerializeTraits<vantor::BlobArrayData<T>>
{
    static constexpr bool kIsBasicType = false;
    static const char* GetTypeString() { return CommonString("vector"); }
    template <typename TransferFunction>
    static void Transfer(vantor::BlobArrayData<T>& array, TransferFunction& transfer)
    {
        T* elements = array.data.Get();
        bool hasElements = array.count != 0 && elements != nullptr;
        if constexpr (std::is_same_v<TransferFunction, BlobWriteTransfer>)
        {
            transfer.TransferOffsetPointer(hasElements, nullptr, alignof(T));
            if (!hasElements)
                return;
            transfer.Push(array.count * sizeof(T), elements, alignof(T));
            for (uint32_t i = 0; i < array.count; ++i)
                transfer.Transfer(elements[i], "data");
            transfer.Pop();
        }
        else
        {
            transfer.MarkOffsetPointer(false);
            if (!hasElements)
                return;
            transfer.Push(array.count * sizeof(T), alignof(T));
            for (uint32_t i = 0; i < array.count; ++i)
                transfer.Transfer(elements[i], "data");
        }
    }
};
