/*
 * Reads are answered from memory: Open turns the path into an item name, gets the item and hangs
 * an OpenItem record on the entry, and reads, seeks and position queries work on that record until
 * Close frees it. Size and Exists also work on an entry that is not open, through a length look-up
 * by name. The class adds no state but its prefix, so what belongs to one open file lives in its
 * entry. Writing, resizing, deleting, listing and folder calls report failure.
 */
#include "Runtime/platform_ios/AssetCatalogFileSystemHandler.h"

#include "Platform/AssetCatalog/DataAsset.h"
#include "Runtime/foundation/files/FilePathEntry.h"
#include "Runtime/foundation/files/PathUtilities.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/StringComparison.h"

#include <algorithm>
#include <cstring>

namespace
{
// The entry's open item while it is open.
struct OpenItem
{
    // Owned by the record: Open obtains it and Close releases it.
    DataAsset* item;
    // Obtained from item, so not to be used once item is released. When null, reads and seeks
    // fail.
    const uint8_t* bytes;
    uint64_t length;
    // Where the next Read starts; ReadAt moves it too.
    uint64_t position;
};

OpenItem* OpenItemOf(const FilePathEntry& entry)
{
    // Null while nothing is open, which callers check before use.
    return static_cast<OpenItem*>(entry.OpenFile());
}

// Whether the catalog can be asked about the named item; when it cannot, the console says so.
bool CatalogIsAvailable(const char* name)
{
    if (DataAsset::IsAvailable())
        return true;
    PrintToConsole("Asset catalog file system is since iOS9 (path: \"%s\")", name);
    return false;
}

// The named item with its bytes, or null when it is missing.
DataAsset* LookUpItem(const char* name)
{
    return CatalogIsAvailable(name) ? DataAsset::CreateWithName(name) : nullptr;
}

// The named item's length without reading it; false when it is missing.
bool LookUpItemLength(const char* name, uint64_t& length)
{
    return CatalogIsAvailable(name) && DataAsset::LookUpLength(name, length);
}
} // namespace

AssetCatalogFileSystemHandler::AssetCatalogFileSystemHandler(const char* prefix) : m_Prefix(prefix) {}

const char* AssetCatalogFileSystemHandler::ItemName(const char* path) const
{
    // A path that ends inside the prefix stops at its terminator, which equals no prefix
    // character: with the prefix res: the path re gives an empty name.
    size_t index = 0;
    while (index < m_Prefix.size() && path[index] == m_Prefix[index])
        ++index;
    while (path[index] == '/')
        ++index;
    return path + index;
}

bool AssetCatalogFileSystemHandler::Open(FilePathEntry& entry, FileOpenMode mode, uint32_t)
{
    // Refused before the look-up, so another mode never reaches the catalog.
    if (mode != kFileOpenRead)
        return false;
    DataAsset* item = LookUpItem(ItemName(entry.Path()));
    if (item == nullptr)
        return false;
    OpenItem* open = OXLEN_NEW(OpenItem, kMemFile, OpenItem{item, item->Bytes(), item->Length(), 0});
    if (open == nullptr)
    {
        // The record would have owned the item; without one it must be released here.
        item->Release();
        return false;
    }
    entry.SetOpenFile(open);
    entry.SetHandlers(this, this);
    return true;
}

bool AssetCatalogFileSystemHandler::ReadAt(FilePathEntry& entry, uint64_t offset, uint64_t length,
                                           void* buffer, uint64_t& count)
{
    count = 0;
    OpenItem* open = OpenItemOf(entry);
    if (open == nullptr || open->bytes == nullptr)
        return false;
    // With 100 bytes, a read of 20 at 90 gives min(20, 10) = 10. Testing the offset first keeps
    // the unsigned subtraction from wrapping when it lies past the end.
    const uint64_t n = offset > open->length ? 0 : std::min(length, open->length - offset);
    if (n > 0)
        std::memcpy(buffer, open->bytes + offset, n);
    count = n;
    open->position = offset + n;
    return true;
}

bool AssetCatalogFileSystemHandler::Read(FilePathEntry& entry, uint64_t length, void* buffer, uint64_t& count)
{
    OpenItem* open = OpenItemOf(entry);
    // With nothing open the 0 is never used: ReadAt finds the same null, sets count to 0 and
    // fails.
    return ReadAt(entry, open != nullptr ? open->position : 0, length, buffer, count);
}

bool AssetCatalogFileSystemHandler::WriteAt(FilePathEntry&, uint64_t, uint64_t, const void*, uint64_t& count)
{
    count = 0;
    return false;
}

bool AssetCatalogFileSystemHandler::Write(FilePathEntry&, uint64_t, const void*, uint64_t& count)
{
    count = 0;
    return false;
}

// Closing what is not open succeeds, as for every handler: a failed open is followed by a close.
bool AssetCatalogFileSystemHandler::Close(FilePathEntry& entry)
{
    OpenItem* open = OpenItemOf(entry);
    if (open == nullptr)
        return true;
    // The item goes before the record that holds its pointer. Clearing the entry afterwards makes
    // a second Close take the early return instead of freeing twice.
    open->item->Release();
    OXLEN_DELETE(open, kMemFile);
    entry.SetOpenFile(nullptr);
    entry.SetLastError(kFileSystemNoError);
    return true;
}

bool AssetCatalogFileSystemHandler::Seek(FilePathEntry& entry, int64_t offset, FileSeekOrigin origin)
{
    OpenItem* open = OpenItemOf(entry);
    if (open == nullptr || open->bytes == nullptr)
        return false;
    uint64_t target = 0;
    switch (origin)
    {
    case kFileSeekBegin:
        target = static_cast<uint64_t>(offset);
        break;
    case kFileSeekCurrent:
        // A negative offset works through unsigned wrap-around: 10 with -4 gives 6, while 10 with
        // -20 becomes a huge number that the check below refuses.
        target = open->position + static_cast<uint64_t>(offset);
        break;
    case kFileSeekEnd:
        // With 100 bytes, 10 gives 90. Both 101, which wraps, and -1, which gives 101, end up
        // beyond the length and fail.
        target = open->length - static_cast<uint64_t>(offset);
        break;
    default:
        open->position = 0;
        return true;
    }
    // A target equal to the length is allowed; a read from there succeeds with 0 bytes.
    if (target > open->length)
        return false;
    open->position = target;
    return true;
}

uint64_t AssetCatalogFileSystemHandler::Position(FilePathEntry& entry)
{
    OpenItem* open = OpenItemOf(entry);
    return open != nullptr ? open->position : 0;
}

bool AssetCatalogFileSystemHandler::SetSize(FilePathEntry&, uint64_t)
{
    return false;
}

uint64_t AssetCatalogFileSystemHandler::Size(FilePathEntry& entry)
{
    // An open entry answers from its record, with no catalog look-up.
    if (OpenItem* open = OpenItemOf(entry))
        return open->length;
    uint64_t length = 0;
    return LookUpItemLength(ItemName(entry.Path()), length) ? length : 0;
}

bool AssetCatalogFileSystemHandler::HandlesPath(const char* path)
{
    return StartsWith(path, m_Prefix.c_str());
}

EngineString AssetCatalogFileSystemHandler::ToAbsolute(const char* path)
{
    return JoinPath(m_Prefix, path);
}

bool AssetCatalogFileSystemHandler::IsAbsolute(const char* path)
{
    return StartsWith(path, m_Prefix.c_str());
}

void AssetCatalogFileSystemHandler::Attach(FilePathEntry& entry)
{
    // Does not ask the catalog, so a missing item shows only at Open, Size or Exists.
    entry.SetHandlers(this, this);
}

// Frees nothing; an open item is given back by Close alone.
void AssetCatalogFileSystemHandler::Release(FilePathEntry&) {}

const char* AssetCatalogFileSystemHandler::Name() const
{
    return "AssetCatalog";
}

bool AssetCatalogFileSystemHandler::IsFolder(const FilePathEntry&)
{
    return false;
}

bool AssetCatalogFileSystemHandler::CreateAsFolder(const FilePathEntry&)
{
    return false;
}

bool AssetCatalogFileSystemHandler::Delete(FilePathEntry&, bool)
{
    return false;
}

bool AssetCatalogFileSystemHandler::ReservedCapability()
{
    return true;
}

bool AssetCatalogFileSystemHandler::Enumerate(const FilePathEntry&, dynamic_array<FileEntryInfo>&, bool,
                                              uint64_t*, uint32_t)
{
    return false;
}

bool AssetCatalogFileSystemHandler::Exists(const FilePathEntry& entry)
{
    // Filled by the look-up and then dropped: the answer is whether the look-up succeeds, not
    // whether the length is above 0.
    uint64_t length = 0;
    return LookUpItemLength(ItemName(entry.Path()), length);
}
