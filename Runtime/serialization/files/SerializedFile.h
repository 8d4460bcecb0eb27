#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/containers/LabelledAllocator.h"
#include "Runtime/foundation/hash/Hash128.h"
#include "Runtime/foundation/memory/MemoryLabels.h"
#include "Runtime/foundation/threads/ThreadSharedObject.h"
#include "Runtime/serialization/cache/ResourceImage.h"
#include "Runtime/serialization/files/SerializedFileFormat.h"
#include "Runtime/serialization/transfer/TransferFlags.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>

class FileCacherRead;
class Object;
class ResourceImage;
class TypeTree;
template <bool Swapped> class SerializedFileReader;

// One opened serialized file: its object table, the stored layouts of its classes, its script types and its
// references to other files, and the block reader through which single objects are read on demand.
//
// A file is made with one reference (OXLEN_NEW with the label it is released under), opened once and
// destroyed by its last Release. Every stored offset, size and count is checked while the file opens, so a
// malformed file fails to open (answering -1) instead of being read out of bounds; only the build target,
// the engine version and the script extraction are reported. The persistent manager serialises opening and
// reading.
class SerializedFile : public ThreadSharedObject
{
public:
    // The stored layout of one type of the file.
    struct SerializedType
    {
        // Not yet compared with the running layout; equal to it; different from it.
        enum LayoutState : int8_t
        {
            kLayoutNotCompared = -1,
            kLayoutEqual = 0,
            kLayoutDiffers = 1,
        };

        Hash128 scriptID = {};
        Hash128 typeHash = {};
        TypeTree* tree = nullptr; // owned; null when the file carries no trees
        LayoutState layoutState = kLayoutNotCompared;
    };

    explicit SerializedFile(MemoryLabel label);

    // Opens the file at the path through blocks of the given size (the block count is not used). The file
    // lies at the base offset and has size bytes (-1: to the end of the data). The file takes the resource
    // images (made with OXLEN_NEW under kMemFile; any may be null, the array itself too) and destroys them
    // with itself, whatever the result; plain reads of its objects attach them. The given flags, with
    // kTransferFileReaderMark added, become the file's transfer flags; kTransferSwapEndianess presets the
    // byte order, which the header then gives. Answers kSerializedFileOpened, kSerializedFileOpenFailed or
    // kSerializedFileFormatTooNew; the caller releases the file on any other result than opened.
    int32_t OpenForRead(const char* path, ResourceImage* const resourceImages[kResourceImageSlotCount],
                        size_t cacheBlockSize, int32_t cacheBlockCount, TransferOptions flags,
                        size_t baseOffset, int64_t size);

    // Reads the object of the path ID into the object, which the caller made of the right class. The stored
    // tree of its type (null when none) is handed back, and whether the read was guided by it. A path ID that
    // is not in the file reads nothing.
    void ReadObject(int64_t pathID, int32_t loadMode, bool persistent, const TypeTree*& storedTree,
                    bool& readWithTypeTree, Object& object);

    bool HasObject(int64_t pathID) const;
    // The class ID of a present object.
    int32_t GetClassID(int64_t pathID) const;
    // False when the object is not in the file; otherwise its class ID, its script ({-1, 0} for none) and
    // the label its objects are made under.
    bool GetObjectInfo(int64_t pathID, int32_t& classID, ScriptTypeReference& script,
                       MemoryLabel& label) const;
    // Appends the path ID of every object whose class can be produced, in table order.
    void GetAllFileIDs(dynamic_array<int64_t>& pathIDs) const;
    // The path ID of the last object of the table; 0 when it is empty.
    int64_t GetHighestID() const;

    void AddExternalRef(const FileIdentifier& identifier);

    const dynamic_array<ObjectInfo>& GetObjects() const { return m_Objects; }
    const dynamic_array<ScriptTypeReference>& GetScriptTypes() const { return m_ScriptTypes; }
    // External n of a reference's file ID is entry n - 1.
    const std::deque<FileIdentifier>& GetExternals() const { return m_Externals; }
    // The stored type of a type ID, made on first lookup.
    SerializedType& GetSerializedType(int32_t typeID);

    int32_t GetFormatVersion() const { return m_FormatVersion; }
    uint8_t GetEndianess() const { return m_Endianess; }
    bool HasTypeTrees() const { return m_HasTypeTrees; }
    TransferOptions GetOptions() const { return m_Options; }
    // -2 until the metadata names it.
    int32_t GetTargetPlatform() const { return m_TargetPlatform; }
    MemoryLabel GetObjectMemoryLabel() const { return m_ObjectMemoryLabel; }
    const char* GetPathName() const;

    // State kept by the persistent manager.
    uint8_t persistentManagerState[3] = {};

protected:
    ~SerializedFile() override;

private:
    int32_t ReadHeader();
    template <bool Swapped> bool ReadMetadata(SerializedFileReader<Swapped>& reader);
    template <bool Swapped> bool ReadTypes(SerializedFileReader<Swapped>& reader);
    template <bool Swapped> bool ReadTypeTree(SerializedFileReader<Swapped>& reader, SerializedType& type);
    template <bool Swapped> bool ReadObjectTable(SerializedFileReader<Swapped>& reader);
    template <bool Swapped> bool ReadPathID(SerializedFileReader<Swapped>& reader, int64_t& pathID);
    template <bool Swapped> bool ReadScriptTypes(SerializedFileReader<Swapped>& reader);
    template <bool Swapped> bool ReadExternals(SerializedFileReader<Swapped>& reader);
    bool CheckEngineVersion(const EngineString& version) const;
    bool ExtractScriptTypes();
    bool FindScriptReferenceOffset(const ObjectInfo& info, uint32_t& offset);
    void FixClassIDs();
    // The script of an object; null when it has none or its index names no script type.
    const ScriptTypeReference* FindScript(const ObjectInfo& info) const;
    const ObjectInfo* FindObject(int64_t pathID) const;
    void CompareLayout(SerializedType& type, Object& object);
    size_t ReadObjectBytes(const ObjectInfo& info, const SerializedType& type, bool readWithTypeTree,
                           Object& object, TransferOptions options);
    void ReportSizeMismatch(const Object& object, size_t consumed, uint32_t expected) const;

    using TypeMap =
        std::map<int32_t, SerializedType, std::less<int32_t>,
                 StaticLabelAllocator<std::pair<const int32_t, SerializedType>, kMemSerialization>>;

    size_t m_BaseOffset = 0;
    size_t m_AvailableBytes = 0;
    FileCacherRead* m_Reader = nullptr;                            // owned
    ResourceImage* m_ResourceImages[kResourceImageSlotCount] = {}; // owned
    dynamic_array<ObjectInfo> m_Objects;
    TypeMap m_Types;
    dynamic_array<ScriptTypeReference> m_ScriptTypes;
    std::deque<FileIdentifier> m_Externals;
    int32_t m_FormatVersion = 0;
    uint8_t m_Endianess = kLittleEndian;
    bool m_HasTypeTrees = false;
    TransferOptions m_Options = kNoTransferOptions;
    int32_t m_TargetPlatform = -2;
    MemoryLabel m_ObjectMemoryLabel = kMemBaseObject;
    // Where the metadata lies and where the objects must end, from the file's base offset.
    size_t m_MetadataOffset = 0;
    size_t m_MetadataSize = 0;
    size_t m_ObjectEnd = 0;
    uint32_t m_DataOffset = 0;
};
