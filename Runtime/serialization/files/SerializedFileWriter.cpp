#include "Runtime/serialization/files/SerializedFileWriter.h"

#include "Runtime/foundation/files/AsyncReadManager.h"
#include "Runtime/foundation/files/FileCopyMove.h"
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/Object.h"
#include "Runtime/serialization/ByteSwap.h"
#include "Runtime/serialization/cache/BlockMemoryCacheWriter.h"
#include "Runtime/serialization/files/ObjectTypeTree.h"
#include "Runtime/serialization/files/StoredBytesSwap.h"
#include "Runtime/serialization/transfer/StreamWriteTransfer.h"
#include "Runtime/serialization/typetree/TypeTree.h"

#include <algorithm>
#include <cstring>
#include <limits>

struct SerializedFileWriter::PlacedObject
{
    int64_t pathID;
    uint32_t byteStart; // from the data offset
    uint32_t byteSize;
    int32_t typeID;
    uint16_t classID;
    int16_t scriptTypeIndex;
};

namespace
{
constexpr int32_t kOldestWrittenFormat = 8;
// Objects start at multiples of 8 in the file, the data offset at a multiple of 16.
constexpr size_t kObjectAlignment = 8;
constexpr size_t kDataOffsetAlignment = 16;
const char* const kTemporarySuffix = ".tmp";

size_t RoundUp(size_t value, size_t alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}

template <typename T> void AppendBigEndian(dynamic_array<uint8_t>& output, T value)
{
    SwapEndianBytes(value);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&value);
    output.insert(output.end(), bytes, bytes + sizeof(T));
}

void AppendZeros(dynamic_array<uint8_t>& output, size_t count)
{
    output.resize(output.size() + count, 0);
}

// Appends metadata values in the file's byte order.
class MetadataWriter
{
public:
    MetadataWriter(dynamic_array<uint8_t>& output, bool swapped) : m_Output(output), m_Swapped(swapped) {}

    template <typename T> void Write(T value)
    {
        if (m_Swapped)
            SwapEndianBytes(value);
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&value);
        m_Output.insert(m_Output.end(), bytes, bytes + sizeof(T));
    }
    void Write(const GUID& guid)
    {
        for (uint32_t word : guid.data)
            Write(word);
    }
    void WriteZeroHash() { AppendZeros(m_Output, 16); }
    void Write(const char* text)
    {
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text);
        m_Output.insert(m_Output.end(), bytes, bytes + std::strlen(text) + 1);
    }
    // Pads to the next multiple of 4 counted from the metadata's start.
    void AlignFromStart() { AppendZeros(m_Output, RoundUp(m_Output.size(), 4) - m_Output.size()); }
    void WriteTree(const TypeTree& tree, int32_t format) { tree.Write(m_Output, format, m_Swapped); }

private:
    dynamic_array<uint8_t>& m_Output;
    bool m_Swapped;
};

void WritePathID(MetadataWriter& writer, int32_t format, int64_t pathID)
{
    if (format >= 14)
    {
        writer.AlignFromStart();
        writer.Write(pathID);
    }
    else
        writer.Write(static_cast<int32_t>(pathID));
}

bool FitsNarrowPathID(int64_t pathID)
{
    return pathID >= std::numeric_limits<int32_t>::min() && pathID <= std::numeric_limits<int32_t>::max();
}

// The object's stream: its plain binary write as data of a serialized file.
void WriteObjectStream(Object& object, dynamic_array<uint8_t>& bytes)
{
    BlockMemoryCacheWriter sink(kMemSerialization);
    StreamWriteTransfer transfer(kTransferSerializedFile);
    transfer.GetCachedWriter().InitWrite(sink);
    object.WriteObject(transfer);
    transfer.GetCachedWriter().CompleteWriting();

    bytes.resize(sink.GetFileLength());
    uint8_t** blocks = sink.GetCacheBlocks();
    for (size_t copied = 0; copied < bytes.size(); copied += BlockMemoryCacheWriter::kBlockSize)
    {
        const size_t piece = std::min(BlockMemoryCacheWriter::kBlockSize, bytes.size() - copied);
        std::memcpy(bytes.data() + copied, blocks[copied / BlockMemoryCacheWriter::kBlockSize], piece);
    }
}
} // namespace

SerializedFileWriter::SerializedFileWriter() : m_ScriptTypes(kMemSerialization) {}

bool SerializedFileWriter::AddObject(int64_t pathID, Object& object, int16_t scriptTypeIndex)
{
    if (pathID == 0)
        return false;
    return m_Objects.emplace(pathID, ObjectEntry{&object, scriptTypeIndex}).second;
}

int16_t SerializedFileWriter::AddScriptType(const ScriptTypeReference& script)
{
    m_ScriptTypes.push_back(script);
    return static_cast<int16_t>(m_ScriptTypes.size() - 1);
}

void SerializedFileWriter::AddExternalRef(const FileIdentifier& identifier)
{
    m_Externals.push_back(identifier);
}

// From format 13 a script behaviour's type is its script's (a negative ID); before, every object's type is
// its class.
int32_t SerializedFileWriter::TypeIDOf(const ObjectEntry& entry) const
{
    if (m_FormatVersion >= 13 && entry.scriptTypeIndex >= 0)
        return -1 - entry.scriptTypeIndex;
    return entry.object->GetClassID();
}

bool SerializedFileWriter::Write(dynamic_array<uint8_t>& file) const
{
    if (m_FormatVersion < kOldestWrittenFormat || m_FormatVersion > kCurrentSerializedFileFormat)
    {
        ErrorString(Format("Serialized file format %d cannot be written.", m_FormatVersion).c_str());
        return false;
    }
    if (m_FormatVersion < 14)
    {
        bool narrow =
            std::all_of(m_Objects.begin(), m_Objects.end(),
                        [](const auto& entry) { return FitsNarrowPathID(entry.first); }) &&
            std::all_of(m_ScriptTypes.begin(), m_ScriptTypes.end(),
                        [](const ScriptTypeReference& script) { return FitsNarrowPathID(script.pathID); });
        if (!narrow)
        {
            ErrorString(Format("Serialized file format %d stores 32-bit path IDs; a path ID does not fit.",
                               m_FormatVersion)
                            .c_str());
            return false;
        }
    }

    const bool metadataAtEnd = m_FormatVersion < kFirstFormatWithMetadataAfterHeader;
    const size_t firstObjectOffset = metadataAtEnd ? RoundUp(kSerializedFileHeaderSize, kObjectAlignment) : 0;
    dynamic_array<uint8_t> objects(kMemSerialization);
    dynamic_array<PlacedObject> placed(kMemSerialization);
    dynamic_array<uint8_t> metadata(kMemSerialization);
    if (!WriteObjects(objects, placed, firstObjectOffset))
        return false;
    WriteMetadata(metadata, placed);

    const uint8_t endianess = m_BigEndian ? kBigEndian : kLittleEndian;
    file.clear();
    if (metadataAtEnd)
    {
        const uint64_t fileSize = firstObjectOffset + objects.size() + 1 + metadata.size();
        if (fileSize > std::numeric_limits<uint32_t>::max())
            return false;
        AppendBigEndian<uint32_t>(file, static_cast<uint32_t>(metadata.size() + 1));
        AppendBigEndian<uint32_t>(file, static_cast<uint32_t>(fileSize));
        AppendBigEndian<uint32_t>(file, static_cast<uint32_t>(m_FormatVersion));
        AppendBigEndian<uint32_t>(file, 0);
        AppendZeros(file, firstObjectOffset - file.size());
        file.insert(file.end(), objects.begin(), objects.end());
        file.push_back(endianess);
        file.insert(file.end(), metadata.begin(), metadata.end());
        return true;
    }

    const size_t dataOffset = RoundUp(kSerializedFileHeaderSize + metadata.size(), kDataOffsetAlignment);
    const uint64_t fileSize = dataOffset + objects.size();
    if (fileSize > std::numeric_limits<uint32_t>::max())
        return false;
    AppendBigEndian<uint32_t>(file, static_cast<uint32_t>(metadata.size()));
    AppendBigEndian<uint32_t>(file, static_cast<uint32_t>(fileSize));
    AppendBigEndian<uint32_t>(file, static_cast<uint32_t>(m_FormatVersion));
    AppendBigEndian<uint32_t>(file, static_cast<uint32_t>(dataOffset));
    file.push_back(endianess);
    AppendZeros(file, 3);
    file.insert(file.end(), metadata.begin(), metadata.end());
    AppendZeros(file, dataOffset - file.size());
    file.insert(file.end(), objects.begin(), objects.end());
    return true;
}

bool SerializedFileWriter::WriteObjects(dynamic_array<uint8_t>& data, dynamic_array<PlacedObject>& placed,
                                        size_t firstObjectOffset) const
{
    std::map<int32_t, TypeTree> trees;
    dynamic_array<uint8_t> bytes(kMemSerialization);
    for (const auto& [pathID, entry] : m_Objects)
    {
        const int32_t typeID = TypeIDOf(entry);
        WriteObjectStream(*entry.object, bytes);
        if (m_BigEndian)
        {
            auto [tree, made] = trees.try_emplace(typeID);
            if (made)
                GenerateObjectTypeTree(*entry.object, tree->second, kTransferSerializedFile);
            if (!SwapStoredBytes(tree->second, bytes.data(), bytes.size()))
            {
                ErrorString(Format("The bytes of object %lld (class '%s') do not follow its type tree; the "
                                   "big-endian file was not written.",
                                   static_cast<long long>(pathID), entry.object->GetClassName())
                                .c_str());
                return false;
            }
        }
        AppendZeros(data, RoundUp(firstObjectOffset + data.size(), kObjectAlignment) - firstObjectOffset -
                              data.size());
        const uint64_t start = firstObjectOffset + data.size();
        if (start + bytes.size() > std::numeric_limits<uint32_t>::max())
            return false;
        placed.push_back({pathID, static_cast<uint32_t>(start), static_cast<uint32_t>(bytes.size()), typeID,
                          static_cast<uint16_t>(entry.object->GetClassID()), entry.scriptTypeIndex});
        data.insert(data.end(), bytes.begin(), bytes.end());
    }
    return true;
}

void SerializedFileWriter::WriteMetadata(dynamic_array<uint8_t>& metadata,
                                         const dynamic_array<PlacedObject>& placed) const
{
    const int32_t format = m_FormatVersion;
    MetadataWriter writer(metadata, m_BigEndian);
    if (format >= 7)
        writer.Write(m_EngineVersion.c_str());
    if (format >= 8)
        writer.Write(static_cast<uint32_t>(m_TargetPlatform));

    // One type per type ID, its tree built from the first object of the type.
    std::map<int32_t, Object*> types;
    for (const auto& [pathID, entry] : m_Objects)
        types.try_emplace(TypeIDOf(entry), entry.object);
    auto writeTree = [&](Object& object)
    {
        TypeTree tree;
        GenerateObjectTypeTree(object, tree, kTransferSerializedFile);
        writer.WriteTree(tree, format);
    };
    if (format >= 13)
    {
        writer.Write(static_cast<uint8_t>(m_WriteTypeTrees ? 1 : 0));
        writer.Write(static_cast<uint32_t>(types.size()));
        for (const auto& [typeID, object] : types)
        {
            writer.Write(typeID);
            if (typeID < 0)
                writer.WriteZeroHash();
            writer.WriteZeroHash();
            if (m_WriteTypeTrees)
                writeTree(*object);
        }
    }
    else if (m_WriteTypeTrees)
    {
        writer.Write(static_cast<int32_t>(types.size()));
        for (const auto& [typeID, object] : types)
        {
            writer.Write(typeID);
            writeTree(*object);
        }
    }
    else
        writer.Write<int32_t>(0);
    if (format >= 7 && format <= 13)
        writer.Write<uint32_t>(0);

    writer.Write(static_cast<int32_t>(placed.size()));
    for (const PlacedObject& object : placed)
    {
        WritePathID(writer, format, object.pathID);
        writer.Write(object.byteStart);
        writer.Write(object.byteSize);
        writer.Write(static_cast<uint32_t>(object.typeID));
        writer.Write(object.classID);
        if (format >= 11)
            writer.Write(object.scriptTypeIndex);
        else
            writer.Write<uint16_t>(0);
        if (format >= 15)
            writer.Write<uint8_t>(0);
    }

    if (format >= 11)
    {
        writer.Write(static_cast<int32_t>(m_ScriptTypes.size()));
        for (const ScriptTypeReference& script : m_ScriptTypes)
        {
            writer.Write(script.localFileIndex);
            WritePathID(writer, format, script.pathID);
        }
    }

    writer.Write(static_cast<int32_t>(m_Externals.size()));
    for (const FileIdentifier& external : m_Externals)
    {
        if (format >= 6)
            writer.Write("");
        if (format >= 5)
        {
            writer.Write(external.guid);
            writer.Write(external.type);
        }
        writer.Write(external.pathName.c_str());
    }
    if (format >= 5)
        writer.Write("");
}

bool SerializedFileWriter::WriteToFile(const char* path) const
{
    dynamic_array<uint8_t> file(kMemSerialization);
    if (!Write(file))
        return false;
    const EngineString destination = path;
    const EngineString temporary = destination + kTemporarySuffix;
    // The reader may keep the file open; a file read after the rename must be the new one.
    if (AsyncReadManagerReference manager = GetAsyncReadManager())
        manager->CloseCachedFile(MakeAbsolutePath(destination).c_str());
    if (!WriteFileBytes(file.data(), file.size(), temporary) || !MoveReplaceFile(temporary, destination))
    {
        DeletePath(temporary);
        ErrorString(Format("The serialized file '%s' could not be written.", path).c_str());
        return false;
    }
    return true;
}
