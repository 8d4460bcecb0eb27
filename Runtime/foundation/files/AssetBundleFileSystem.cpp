/*
 * Keeps a table from archive names to the real paths behind them and hands entries on to the
 * handlers that serve those paths. AddRedirect fills the table and mounts the handler; when an
 * entry is bound to an archive path, Attach looks up its key and binds it again to the stored
 * target, or gives it to the local handler. The data methods therefore have nothing to serve and
 * report failure. m_Mutex guards the table and the mounted flag, while CreationMutex guards the
 * single instance.
 */
#include "Runtime/foundation/files/AssetBundleFileSystem.h"

#include "Runtime/foundation/files/FilePathEntry.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/files/FolderHelpers.h"
#include "Runtime/foundation/files/LocalFileSystemHandler.h"
#include "Runtime/foundation/files/PathUtilities.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/startup/StartupCallbacks.h"
#include "Runtime/foundation/strings/Format.h"

#include <cstring>

namespace
{
// Must equal the length of kPrefix: seven letters, the colon and one slash. If the two differ, the
// prefix test compares the wrong number of characters.
constexpr size_t kPrefixLength = 9;
// The table's reserved keys: an empty slot and an erased one. Neither is ever stored.
const char* const kDeletedKey = "<>";

AssetBundleFileSystem* g_AssetBundleFileSystem = nullptr;
// A function-local static is constructed on the first call, so the mutex is ready even if another
// file's static initialisation asks for the instance.
Mutex& CreationMutex()
{
    static Mutex mutex;
    return mutex;
}

void DestroyAssetBundleFileSystemCallback(void*)
{
    DestroyAssetBundleFileSystem();
}
// Kept beside the handler so that it is linked whenever the handler is.
StartupCallbackRegistration g_AssetBundleFileSystemCallbacks(nullptr, &DestroyAssetBundleFileSystemCallback,
                                                             0);

bool BeginsWithPrefix(const char* path)
{
    return std::strncmp(path, AssetBundleFileSystem::kPrefix, kPrefixLength) == 0;
}

// dense_hash_map must not be given its empty or deleted key in an insertion or a lookup, so both
// AddRedirect and Attach test the key here first.
bool IsStorableKey(const EngineString& key)
{
    return !key.empty() && key != kDeletedKey;
}
} // namespace

size_t AssetBundleFileSystem::KeyHash::operator()(const EngineString& key) const
{
    // For the one-character key "a" the result is (5381 * 33) ^ 97 = 177573 ^ 97 = 177604. The
    // cast to unsigned char keeps bytes above 127 from being sign-extended into the upper bits.
    uint64_t hash = 5381;
    for (char c : key)
        hash = (hash * 33) ^ static_cast<unsigned char>(c);
    return static_cast<size_t>(hash);
}

AssetBundleFileSystem::AssetBundleFileSystem() : m_Mounted(false)
{
    m_Redirects.set_empty_key(EngineString());
    m_Redirects.set_deleted_key(EngineString(kDeletedKey));
    // The table shrinks when it falls below a fifth full and grows when it passes half full.
    m_Redirects.set_resizing_parameters(0.2f, 0.5f);
}

EngineString AssetBundleFileSystem::KeyOf(const char* path)
{
    return EngineString(SkipPathPrefix(path, kPrefix, kPrefixLength, true));
}

void AssetBundleFileSystem::AddRedirect(const char* path, const char* target)
{
    if (BeginsWithPrefix(target))
    {
        ErrorString(Format("Archive redirection of '%s' refused: its target '%s' is itself an archive path",
                           path, target)
                        .c_str());
        return;
    }
    const EngineString key = KeyOf(path);
    if (!IsStorableKey(key))
    {
        ErrorString(
            Format("Archive redirection of '%s' refused: the path names no archive member", path).c_str());
        return;
    }

    ScopedMutexLock lock(m_Mutex);
    // Without a file system the flag stays false and the redirection is still stored, so the next
    // AddRedirect tries to mount again.
    if (!m_Mounted)
    {
        if (FileSystem* fileSystem = GetFileSystem())
        {
            fileSystem->Mount(this);
            m_Mounted = true;
        }
    }
    m_Redirects[key] = EngineString(target);
}

void AssetBundleFileSystem::Attach(FilePathEntry& entry)
{
    const EngineString key = KeyOf(entry.Path());
    EngineString target;
    bool found = false;
    if (IsStorableKey(key))
    {
        // The target is copied out under the lock and used after it is released, so no other
        // handler's code runs while m_Mutex is held.
        ScopedMutexLock lock(m_Mutex);
        auto redirect = m_Redirects.find(key);
        if (redirect != m_Redirects.end())
        {
            target = redirect->second;
            found = true;
        }
    }

    if (found)
    {
        // Binding again asks the mount list for the target's handler, which attaches the entry.
        entry.Bind(target.c_str());
        return;
    }
    // Reached for unknown keys and for those that cannot be stored. Without a file system the
    // entry is left as it came.
    if (FileSystem* fileSystem = GetFileSystem())
        fileSystem->DefaultHandler().Attach(entry);
}

void AssetBundleFileSystem::Release(FilePathEntry&) {}

bool AssetBundleFileSystem::Open(FilePathEntry&, FileOpenMode, uint32_t)
{
    return false;
}

bool AssetBundleFileSystem::ReadAt(FilePathEntry&, uint64_t, uint64_t, void*, uint64_t& count)
{
    // The count is cleared as well as failing, so a caller that adds it to a position moves by
    // nothing.
    count = 0;
    return false;
}

bool AssetBundleFileSystem::Read(FilePathEntry&, uint64_t, void*, uint64_t& count)
{
    count = 0;
    return false;
}

bool AssetBundleFileSystem::WriteAt(FilePathEntry&, uint64_t, uint64_t, const void*, uint64_t& count)
{
    count = 0;
    return false;
}

bool AssetBundleFileSystem::Write(FilePathEntry&, uint64_t, const void*, uint64_t& count)
{
    count = 0;
    return false;
}

bool AssetBundleFileSystem::Close(FilePathEntry&)
{
    return false;
}

bool AssetBundleFileSystem::Seek(FilePathEntry&, int64_t, FileSeekOrigin)
{
    return false;
}

uint64_t AssetBundleFileSystem::Position(FilePathEntry&)
{
    return 0;
}

bool AssetBundleFileSystem::SetSize(FilePathEntry&, uint64_t)
{
    return false;
}

uint64_t AssetBundleFileSystem::Size(FilePathEntry&)
{
    return 0;
}

bool AssetBundleFileSystem::HandlesPath(const char* path)
{
    return BeginsWithPrefix(path);
}

EngineString AssetBundleFileSystem::ToAbsolute(const char* path)
{
    // A path that already has the prefix is returned unchanged, so applying this twice does not
    // add it twice.
    return BeginsWithPrefix(path) ? EngineString(path) : JoinPath(kPrefix, path);
}

bool AssetBundleFileSystem::IsAbsolute(const char* path)
{
    return BeginsWithPrefix(path);
}

const char* AssetBundleFileSystem::Name() const
{
    return "ArchiveRedirect";
}

bool AssetBundleFileSystem::IsFolder(const FilePathEntry&)
{
    return false;
}

bool AssetBundleFileSystem::CreateAsFolder(const FilePathEntry&)
{
    return false;
}

bool AssetBundleFileSystem::Delete(FilePathEntry&, bool)
{
    return false;
}

bool AssetBundleFileSystem::Enumerate(const FilePathEntry&, dynamic_array<FileEntryInfo>&, bool, uint64_t*,
                                      uint32_t)
{
    return false;
}

bool AssetBundleFileSystem::Exists(const FilePathEntry&)
{
    // Asked of this handler itself, nothing exists; an entry that Attach has rebound is answered
    // by its target's handler.
    return false;
}

AssetBundleFileSystem& GetAssetBundleFileSystem()
{
    ScopedMutexLock lock(CreationMutex());
    if (g_AssetBundleFileSystem == nullptr)
        g_AssetBundleFileSystem = OXLEN_NEW(AssetBundleFileSystem, kMemFile);
    return *g_AssetBundleFileSystem;
}

void DestroyAssetBundleFileSystem()
{
    ScopedMutexLock lock(CreationMutex());
    if (g_AssetBundleFileSystem == nullptr)
        return;
    // Unmounting comes before the delete so that the mount list is not left pointing at a
    // destroyed handler.
    if (FileSystem* fileSystem = GetFileSystem())
        fileSystem->Unmount(g_AssetBundleFileSystem);
    OXLEN_DELETE(g_AssetBundleFileSystem, kMemFile);
    g_AssetBundleFileSystem = nullptr;
}
