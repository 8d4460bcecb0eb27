/*
 * Splits a stream's body bytes into the files that its table lists. ProcessBody gathers bytes
 * until the table reads, has the kind make the cache folder, and from then on writes each piece to
 * the files it overlaps. One data file is open at a time, and an entry's path stays empty until
 * that file is complete. CheckCRC compares the running CRC at the end, and the destructor removes
 * whatever folder the stream still owns.
 */
#include "Runtime/serialization/webstream/FileStream.h"

#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/files/FolderHelpers.h"
#include "Runtime/foundation/files/PathUtilities.h"
#include "Runtime/foundation/hash/CRC32.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/serialization/webstream/WebStreamFileTable.h"

#include <algorithm>

namespace
{
const char* const kLockFileName = "__lock";
} // namespace

FileStream::~FileStream()
{
    RemoveCacheFolder();
}

void FileStream::Cancel()
{
    m_Cancelled = true;
}

void FileStream::AddFile(const EngineString& name, uint64_t start, uint64_t end)
{
    FileStreamEntry entry;
    entry.name = name;
    entry.start = start;
    entry.end = end;
    m_FileTable.push_back(std::move(entry));
}

bool FileStream::CreateCacheFile(const EngineString&, uint64_t)
{
    return true;
}

void FileStream::ProcessBody(const uint8_t* bytes, size_t count, uint64_t position)
{
    if (!m_FileTableComplete)
    {
        m_FileTableBytes.insert(m_FileTableBytes.end(), bytes, bytes + count);
        // The table reader may set an error for a table that is merely cut short. Remembering the
        // earlier state lets that error be cleared without losing one set before.
        bool hadError = HasError();
        WebStreamFileTableResult result = ReadCheckedWebStreamFileTable(
            *this, m_FileTableBytes.data(), m_FileTableBytes.size(), GetTotalSize());
        if (result == WebStreamFileTableResult::kInvalid)
            return;
        if (result == WebStreamFileTableResult::kIncomplete)
        {
            // Not an error yet: the rest of the table is still to come.
            if (!hadError)
                ClearError();
            return;
        }
        m_FileTableComplete = true;
        // Swapping with an empty vector gives the memory back, which clear() would not.
        std::vector<uint8_t>().swap(m_FileTableBytes);
        if (!CreateCacheFolder())
            return;
        StartContainedFiles();
    }
    // Only the current piece is passed on, since the pieces before it ended inside the table.
    WriteContainedFiles(bytes, count, position);
}

void FileStream::StartContainedFiles()
{
    SetFileAttributeFlags(m_CacheFolder, 3, 3);
    // Stays open while the files are written; FinishDiskCaching or RemoveCacheFolder closes and
    // deletes it.
    m_LockFile.Open(JoinPath(m_CacheFolder, kLockFileName), kFileOpenWrite);
    if (m_ProvidedCRC != 0)
        m_RunningCRC = CRC32Begin();
}

void FileStream::WriteContainedFiles(const uint8_t* bytes, size_t count, uint64_t position)
{
    const uint64_t pieceEnd = position + count;
    // A scan is repeated when an entry had to wait for another file to close. Say the table lists
    // A [200, 300) before B [100, 200), and B is open when piece [150, 300) comes: the first scan
    // skips A and finishes B, the second writes A.
    bool scanAgain = true;
    while (scanAgain)
    {
        scanAgain = false;
        for (size_t index = 0; index < m_FileTable.size(); ++index)
        {
            FileStreamEntry& entry = m_FileTable[index];
            // Entries outside the piece are passed over (a file of size 0 belongs to the piece it ends), and
            // a finished file is written once.
            if (entry.start > pieceEnd || entry.end <= position || !entry.path.empty())
                continue;
            if (m_DataFile.IsOpen() && m_OpenFileName != entry.name)
            {
                scanAgain = true;
                continue;
            }
            const EngineString path = JoinPath(m_CacheFolder, entry.name);
            // Names come from downloaded data: whatever they say, files stay in the cache folder.
            if (path.compare(0, m_CacheFolder.size() + 1, m_CacheFolder + "/") != 0)
            {
                SetError("Invalid Oxlen Web File (Can't read Directory).");
                continue;
            }
            if (!m_DataFile.IsOpen())
            {
                EnsureFolderExists(ParentPath(path));
                if (!CreateCacheFile(path, entry.end - entry.start))
                {
                    SetError("Couldn't create cache file in memory!");
                    continue;
                }
                if (!m_DataFile.Open(path, kFileOpenReadWrite))
                {
                    SetError("Couldn't open the cache file!");
                    continue;
                }
                m_OpenFileName = entry.name;
            }
            // The part of the file inside this piece. For piece [1000, 1500) and file [1200,
            // 2000), from is 1200 and length 300; the source starts 200 bytes into the piece and
            // goes to file offset 0. A file starting right at the piece's end gets length 0 and is
            // only opened.
            const uint64_t from = std::max(position, entry.start);
            const uint64_t length = std::min(entry.end, pieceEnd) - from;
            const uint8_t* source = bytes + (from - position);
            if (length > 0)
            {
                if (!m_DataFile.WriteAt(from - entry.start, source, length))
                    SetError("Couldn't write to the cache file!");
                m_BytesWritten += length;
                // Covers file bytes alone, in the order they are written, and not the table's
                // bytes.
                if (m_ProvidedCRC != 0)
                    m_RunningCRC = CRC32Update(m_RunningCRC, source, length);
            }
            if (from + length == entry.end)
            {
                m_DataFile.Close();
                m_OpenFileName.clear();
                // The path is set after the close and under the mutex, because a filled path tells
                // other threads that the file can be used.
                ScopedMutexLock lock(m_FileTableMutex);
                entry.path = path;
            }
        }
    }
}

bool FileStream::CheckCRC()
{
    if (m_ProvidedCRC == 0)
        return true;
    uint32_t calculated = CRC32Done(m_RunningCRC);
    if (calculated == m_ProvidedCRC)
        return true;
    SetError(
        Format("CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load AssetBundle",
               m_ProvidedCRC, calculated));
    return false;
}

void FileStream::RemoveCacheFolder()
{
    // The folder name is empty when none was made, or when FinishDiskCaching has moved the folder
    // into the cache.
    if (m_CacheFolder.empty() || !FolderExists(m_CacheFolder))
        return;
    // Closed before the deletes, as some platforms refuse to delete an open file.
    m_DataFile.Close();
    m_LockFile.Close();
    DeletePath(JoinPath(m_CacheFolder, kLockFileName));
    for (const FileStreamEntry& entry : m_FileTable)
    {
        if (!entry.path.empty())
            DeletePath(entry.path);
    }
    DeletePath(m_CacheFolder);
}
