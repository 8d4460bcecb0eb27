/*
 * Serves file operations from in-memory containers, which tests fill, inspect and make fail
 * through public fields. Open puts an OpenFile record with a path and a position on the entry;
 * reads and writes look the contents up again by that path and advance the position, and Close
 * frees the record. Folders are bare path entries with no link to the files whose paths lie
 * beneath them.
 */
#pragma once
#include "Runtime/foundation/files/FilePathEntry.h"
#include "Runtime/foundation/files/FileSystemHandler.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>

// A small in-memory handler for tests. It claims the paths that begin with its prefix, keeps files and
// folders in maps, and fails reads, writes, closes or moves when a test asks it to.
class FakeFileHandler : public FileSystemHandler
{
public:
    explicit FakeFileHandler(std::string prefix) : m_Prefix(std::move(prefix)) {}

    std::map<std::string, std::string> files;
    std::set<std::string> folders;
    bool failReads = false;
    bool failWrites = false;
    bool failCloses = false;
    // Moves that may still succeed; negative means no limit.
    int movesAllowed = -1;
    // Added to every size answer, to make a reader expect more than there is.
    uint64_t sizeSurplus = 0;
    std::string lastAskedPath;

    // Only a read open needs the file to exist. A write open creates or empties it; other modes
    // create it if absent and keep its contents. An append open of a 10-byte file starts at
    // position 10.
    bool Open(FilePathEntry& entry, FileOpenMode mode, uint32_t) override
    {
        entry.SetHandlers(this, this);
        const std::string path = entry.Path();
        if (mode == kFileOpenRead && files.count(path) == 0)
        {
            entry.SetLastError(kFileSystemNotFound);
            return false;
        }
        if (mode == kFileOpenWrite)
            files[path].clear();
        else
            files[path];
        entry.SetOpenFile(new OpenFile{path, mode == kFileOpenAppend ? files[path].size() : 0});
        entry.SetLastError(kFileSystemNoError);
        return true;
    }
    // The offset replaces the entry's own position, so a plain Read afterwards continues behind
    // the bytes delivered here.
    bool ReadAt(FilePathEntry& entry, uint64_t offset, uint64_t length, void* buffer,
                uint64_t& count) override
    {
        if (OpenFile* file = FileOf(entry))
            file->position = offset;
        return Read(entry, length, buffer, count);
    }
    // Delivers what is left: with 10 bytes stored and the position at 8, a request for 5 sets
    // count to 2 and succeeds. The next request gets 0 bytes and answers false, as a failed read
    // does.
    bool Read(FilePathEntry& entry, uint64_t length, void* buffer, uint64_t& count) override
    {
        count = 0;
        OpenFile* file = FileOf(entry);
        if (file == nullptr || failReads)
            return false;
        const std::string& data = files[file->path];
        if (file->position < data.size())
            count = std::min<uint64_t>(length, data.size() - file->position);
        std::memcpy(buffer, data.data() + file->position, count);
        file->position += count;
        return count > 0;
    }
    bool WriteAt(FilePathEntry& entry, uint64_t offset, uint64_t length, const void* data,
                 uint64_t& count) override
    {
        if (OpenFile* file = FileOf(entry))
            file->position = offset;
        return Write(entry, length, data, count);
    }
    bool Write(FilePathEntry& entry, uint64_t length, const void* data, uint64_t& count) override
    {
        count = 0;
        OpenFile* file = FileOf(entry);
        if (file == nullptr || failWrites)
            return false;
        std::string& target = files[file->path];
        // Four bytes at position 2 of a 3-byte file grow it to 6, then replace bytes 2 to 5. The
        // resize comes first because replace throws when the position lies beyond the size.
        if (target.size() < file->position + length)
            target.resize(file->position + length);
        target.replace(file->position, length, static_cast<const char*>(data), length);
        file->position += length;
        count = length;
        return true;
    }
    bool Close(FilePathEntry& entry) override
    {
        OpenFile* file = FileOf(entry);
        if (file == nullptr)
            return true;
        // A close told to fail still frees the record and clears the entry, so a second Close
        // finds nothing open and answers true.
        delete file;
        entry.SetOpenFile(nullptr);
        return !failCloses;
    }
    bool Seek(FilePathEntry&, int64_t, FileSeekOrigin) override { return false; }
    uint64_t Position(FilePathEntry& entry) override
    {
        OpenFile* file = FileOf(entry);
        return file != nullptr ? file->position : 0;
    }
    bool SetSize(FilePathEntry&, uint64_t) override { return false; }
    uint64_t Size(FilePathEntry& entry) override
    {
        auto found = files.find(entry.Path());
        // With 10 bytes stored and a surplus of 5 the answer is 15; a missing file gives 0 without
        // the surplus.
        return found != files.end() ? found->second.size() + sizeSurplus : 0;
    }

    bool HandlesPath(const char* path) override
    {
        // Noted before the prefix test, so refused paths are recorded too, as are those asked
        // through IsAbsolute.
        lastAskedPath = path;
        return std::strncmp(path, m_Prefix.c_str(), m_Prefix.size()) == 0;
    }
    EngineString ToAbsolute(const char* path) override { return EngineString(path); }
    bool IsAbsolute(const char* path) override { return HandlesPath(path); }
    void Attach(FilePathEntry& entry) override { entry.SetHandlers(this, this); }
    void Release(FilePathEntry&) override {}
    const char* Name() const override { return "Fake"; }
    bool IsFolder(const FilePathEntry& entry) override { return folders.count(entry.Path()) != 0; }
    bool CreateAsFolder(const FilePathEntry& entry) override { return folders.insert(entry.Path()).second; }
    bool Delete(FilePathEntry& entry, bool) override
    {
        return files.erase(entry.Path()) + folders.erase(entry.Path()) > 0;
    }
    // Moves just the entry at the source path; files beneath a moved folder keep their old paths.
    // A missing source fails without using up movesAllowed.
    bool Move(FilePathEntry& source, FilePathEntry& destination) override
    {
        auto found = files.find(source.Path());
        const bool isFolder = folders.count(source.Path()) != 0;
        if (movesAllowed == 0 || (found == files.end() && !isFolder))
        {
            source.SetLastError(kFileSystemUnknownError);
            return false;
        }
        if (movesAllowed > 0)
            --movesAllowed;
        if (isFolder)
        {
            folders.insert(destination.Path());
            folders.erase(source.Path());
        }
        else
        {
            // Inserting into a map keeps its iterators valid, so found can still be read and
            // erased. An existing destination file is overwritten.
            files[destination.Path()] = found->second;
            files.erase(found);
        }
        source.SetLastError(kFileSystemNoError);
        return true;
    }
    bool Enumerate(const FilePathEntry&, dynamic_array<FileEntryInfo>&, bool, uint64_t*, uint32_t) override
    {
        return false;
    }
    bool Exists(const FilePathEntry& entry) override
    {
        return files.count(entry.Path()) != 0 || folders.count(entry.Path()) != 0;
    }

private:
    struct OpenFile
    {
        std::string path;
        uint64_t position;
    };
    static OpenFile* FileOf(const FilePathEntry& entry) { return static_cast<OpenFile*>(entry.OpenFile()); }

    std::string m_Prefix;
};
