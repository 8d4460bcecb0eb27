#pragma once
// A buffer whose last byte is followed by an inaccessible page, so that reading or writing even one byte
// past its end stops the test with a fault.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <stdexcept>

class GuardedBuffer
{
public:
    explicit GuardedBuffer(size_t size) : m_Size(size)
    {
        size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        size_t dataPages = (size + page - 1) / page;
        m_MappedSize = (dataPages + 1) * page;
        void* mapped =
            mmap(nullptr, m_MappedSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            throw std::runtime_error("mmap failed");
        m_Mapped = static_cast<unsigned char*>(mapped);
        mprotect(m_Mapped + dataPages * page, page, PROT_NONE);
        m_Data = m_Mapped + dataPages * page - size;
    }
    ~GuardedBuffer() { munmap(m_Mapped, m_MappedSize); }

    GuardedBuffer(const GuardedBuffer&) = delete;
    GuardedBuffer& operator=(const GuardedBuffer&) = delete;

    unsigned char* Data() { return m_Data; }
    const unsigned char* End() const { return m_Data + m_Size; }
    size_t Size() const { return m_Size; }
    void Fill(const void* bytes) { std::memcpy(m_Data, bytes, m_Size); }

private:
    size_t m_Size;
    size_t m_MappedSize = 0;
    unsigned char* m_Mapped = nullptr;
    unsigned char* m_Data = nullptr;
};
