#pragma once
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

// Keeps the first non-empty text an answer gives, as a private copy that lives as long as the process.
// An empty answer is not kept, so the next call asks again. Safe to call from several threads.
class CachedText
{
public:
    template <typename Compute> const char* Get(Compute compute)
    {
        const char* cached = m_Text.load(std::memory_order_acquire);
        if (cached != nullptr)
            return cached;
        const std::string value = compute();
        if (value.empty())
            return nullptr;
        char* copy = strdup(value.c_str());
        if (copy == nullptr)
            return nullptr;
        const char* expected = nullptr;
        if (m_Text.compare_exchange_strong(expected, copy, std::memory_order_acq_rel))
            return copy;
        std::free(copy);
        return expected;
    }

private:
    std::atomic<const char*> m_Text{nullptr};
};
