#include "Runtime/foundation/strings/PooledString.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/strings/CommonStringPoolLookup.h"

#include <atomic>
#include <cstring>
#include <new>

namespace
{
constexpr uint32_t kCountMask = 0xFFFF;
constexpr int kLabelShift = 16;
constexpr size_t kHeaderSize = sizeof(uint32_t);

std::atomic_ref<uint32_t> HeaderOf(const char* text)
{
    return std::atomic_ref<uint32_t>(*reinterpret_cast<uint32_t*>(const_cast<char*>(text) - kHeaderSize));
}

bool IsHeapCopy(const char* text)
{
    return text != nullptr && !IsCommonString(text);
}

// The pooled text, a new heap copy, or the empty text when there is no memory (already reported).
const char* MakeText(const char* text, MemoryLabel label)
{
    if (text == nullptr || *text == '\0')
        return CommonEmptyString();
    if (const char* pooled = FindCommonString(text))
        return pooled;

    size_t length = std::strlen(text);
    void* block = OXLEN_MALLOC(label, length + kHeaderSize + 1);
    if (block == nullptr)
        return CommonEmptyString();
    new (block) uint32_t(1u | (static_cast<uint32_t>(label) << kLabelShift));
    char* copy = static_cast<char*>(block) + kHeaderSize;
    std::memcpy(copy, text, length + 1);
    return copy;
}

// Adds one share of a heap copy unless its count is full; a full count would carry into the label bits.
bool TryAddShare(const char* text)
{
    std::atomic_ref<uint32_t> header = HeaderOf(text);
    uint32_t current = header.load();
    do
    {
        if ((current & kCountMask) == kCountMask)
            return false;
    } while (!header.compare_exchange_weak(current, current + 1));
    return true;
}
} // namespace

PooledString::PooledString() noexcept : m_Text(CommonEmptyString()) {}

PooledString::PooledString(const PooledString& other) noexcept : m_Text(nullptr)
{
    Assign(other);
}

PooledString& PooledString::operator=(const PooledString& other) noexcept
{
    Assign(other);
    return *this;
}

void PooledString::Set(const char* text, MemoryLabel label)
{
    // The new text is made before the old one is released: the text may be this value's own.
    const char* made = MakeText(text, label);
    Release();
    m_Text = made;
}

void PooledString::Assign(const PooledString& other) noexcept
{
    const char* shared = other.m_Text;
    if (IsHeapCopy(shared) && !TryAddShare(shared))
        shared = MakeText(shared, static_cast<MemoryLabel>(HeaderOf(shared).load() >> kLabelShift));
    Release();
    m_Text = shared;
}

void PooledString::Release() noexcept
{
    if (IsHeapCopy(m_Text))
    {
        std::atomic_ref<uint32_t> header = HeaderOf(m_Text);
        uint32_t remaining = header.fetch_sub(1) - 1;
        if ((remaining & kCountMask) == 0)
            FreeLabelled(const_cast<char*>(m_Text) - kHeaderSize,
                         static_cast<MemoryLabel>(remaining >> kLabelShift));
    }
    m_Text = nullptr;
}

void PooledString::Clear() noexcept
{
    Release();
    m_Text = CommonEmptyString();
}
