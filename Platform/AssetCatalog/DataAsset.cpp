#include "Platform/AssetCatalog/DataAsset.h"

#include "Platform/AssetCatalog/AssetCatalogFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace
{
// Closes the descriptor when it goes out of scope.
class Descriptor
{
public:
    explicit Descriptor(int descriptor) : m_Descriptor(descriptor) {}
    ~Descriptor()
    {
        if (m_Descriptor >= 0)
            close(m_Descriptor);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : m_Descriptor(other.m_Descriptor) { other.m_Descriptor = -1; }
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        std::swap(m_Descriptor, other.m_Descriptor);
        return *this;
    }

    int Get() const { return m_Descriptor; }
    bool IsOpen() const { return m_Descriptor >= 0; }

private:
    int m_Descriptor;
};

// Opens the item's file below the folder one component at a time, never following a symbolic link, so
// that nothing outside the folder can be reached through a link inside it.
Descriptor OpenItemFile(const std::string& folder, std::string_view name)
{
    Descriptor current(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!current.IsOpen())
        return Descriptor(-1);
    size_t start = 0;
    while (true)
    {
        const size_t slash = name.find('/', start);
        const std::string component(
            name.substr(start, slash == std::string_view::npos ? name.npos : slash - start));
        if (slash == std::string_view::npos)
        {
            // Not blocking: a pipe must not hold the caller up before it is refused as no regular file.
            return Descriptor(
                openat(current.Get(), component.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        }
        Descriptor next(
            openat(current.Get(), component.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.IsOpen())
            return Descriptor(-1);
        current = std::move(next);
        start = slash + 1;
    }
}

bool ReadWhole(int descriptor, uint8_t* bytes, uint64_t length)
{
    uint64_t done = 0;
    while (done < length)
    {
        const ssize_t count = read(descriptor, bytes + done, length - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        done += static_cast<uint64_t>(count);
    }
    return true;
}

// The open file of the named item with its status; a closed descriptor when the name is refused or the
// item is missing or no regular file.
Descriptor OpenItem(const char* name, struct stat& status)
{
    if (!DataAsset::IsValidName(name))
        return Descriptor(-1);
    const std::string folder = GetAssetCatalogFolder();
    if (folder.empty())
        return Descriptor(-1);
    Descriptor file = OpenItemFile(folder, name);
    if (!file.IsOpen() || fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        return Descriptor(-1);
    return file;
}
} // namespace

bool DataAsset::IsAvailable()
{
    struct stat status;
    const std::string folder = GetAssetCatalogFolder();
    return !folder.empty() && stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool DataAsset::IsValidName(const char* name)
{
    if (name == nullptr || name[0] == '\0' || name[0] == '/')
        return false;
    const std::string_view text(name);
    if (text.find(':') != text.npos || text.find('\\') != text.npos)
        return false;
    size_t start = 0;
    while (start <= text.size())
    {
        const size_t slash = std::min(text.find('/', start), text.size());
        const std::string_view component = text.substr(start, slash - start);
        if (component.empty() || component == "." || component == "..")
            return false;
        start = slash + 1;
    }
    return true;
}

DataAsset* DataAsset::CreateWithName(const char* name)
{
    struct stat status;
    Descriptor file = OpenItem(name, status);
    if (!file.IsOpen())
        return nullptr;

    const uint64_t length = static_cast<uint64_t>(status.st_size);
    // At least one byte, so that an empty item still has bytes to point at.
    std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[length > 0 ? length : 1]);
    if (bytes == nullptr || !ReadWhole(file.Get(), bytes.get(), length))
        return nullptr;
    return new (std::nothrow) DataAsset(std::move(bytes), length);
}

bool DataAsset::LookUpLength(const char* name, uint64_t& length)
{
    struct stat status;
    if (!OpenItem(name, status).IsOpen())
        return false;
    length = static_cast<uint64_t>(status.st_size);
    return true;
}

DataAsset::DataAsset(std::unique_ptr<uint8_t[]> bytes, uint64_t length)
    : m_Bytes(std::move(bytes)), m_Length(length), m_ReferenceCount(1)
{
}

void DataAsset::Retain()
{
    m_ReferenceCount.fetch_add(1, std::memory_order_relaxed);
}

void DataAsset::Release()
{
    if (m_ReferenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}
