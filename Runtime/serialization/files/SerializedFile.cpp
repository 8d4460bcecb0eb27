#include "Runtime/serialization/files/SerializedFile.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/Object.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ClassRecord.h"
#include "Runtime/serialization/cache/FileCacherRead.h"
#include "Runtime/serialization/files/ObjectTypeTree.h"
#include "Runtime/serialization/files/SerializedFileReader.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"
#include "Runtime/serialization/transfer/TypeTreeReadTransfer.h"
#include "Runtime/serialization/typetree/TypeTree.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
// The formats from which a metadata field is stored.
constexpr int32_t kFormatWithExternalGUIDs = 5;
constexpr int32_t kFormatWithExternalSkippedText = 6;
constexpr int32_t kFormatWithEngineVersion = 7;
constexpr int32_t kFormatWithTargetPlatform = 8;
constexpr int32_t kFormatWithScriptTypes = 11;
constexpr int32_t kFormatWithTypeHashes = 13;
constexpr int32_t kFormatWithWidePathIDs = 14;
constexpr int32_t kFormatWithStrippedFlag = 15;
// Formats up to this one store no script types with the objects: they are taken from the objects' data.
constexpr int32_t kLastFormatWithScriptExtraction = 10;

constexpr uint32_t kInvalidMetadataSize = 0xFFFFFFFF;
constexpr uint32_t kRefusedFormat = 1;

// The built-in default resources as a GUID.
constexpr GUID kBuiltinDefaultResourcesGUID = {{0, 0, 14, 0}};

// Stored class IDs that are read as another class. 1012 and 1011 lie beyond the engine's class IDs: they are
// numbers of the file format only.
struct ClassIDFixup
{
    int32_t stored;
    int32_t read;
};
constexpr ClassIDFixup kClassIDFixups[] = {{ClassID::Class241, ClassID::AudioMixer},
                                           {ClassID::Class243, ClassID::Class273},
                                           {ClassID::Class245, ClassID::Class272},
                                           {1012, 1011}};

const char* const kScriptExtractionFailure = "Script extraction failure";

uint32_t LoadBigEndian32(const uint8_t* bytes)
{
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
}

bool IsBuiltinDefaultResources(const FileIdentifier& file)
{
    return file.pathName == kBuiltinDefaultResourcesPath ||
           std::memcmp(&file.guid, &kBuiltinDefaultResourcesGUID, sizeof(GUID)) == 0;
}

// The fewest stored bytes of one entry of each table, which bound the counts read before anything is kept.
size_t MinimumTypeSize(int32_t format, bool hasTrees)
{
    // The type ID; then the hash (from format 13) and the smallest tree (8 bytes, the empty blob).
    return sizeof(int32_t) + (format >= kFormatWithTypeHashes ? sizeof(Hash128) : 0) + (hasTrees ? 8 : 0);
}

size_t MinimumObjectSize(int32_t format)
{
    const size_t pathID = format >= kFormatWithWidePathIDs ? sizeof(int64_t) : sizeof(int32_t);
    const size_t stripped = format >= kFormatWithStrippedFlag ? 1 : 0;
    return pathID + 3 * sizeof(uint32_t) + 2 * sizeof(uint16_t) + stripped;
}

size_t MinimumExternalSize(int32_t format)
{
    // Each text takes at least its NUL.
    return (format >= kFormatWithExternalSkippedText ? 1 : 0) +
           (format >= kFormatWithExternalGUIDs ? sizeof(GUID) + sizeof(int32_t) : 0) + 1;
}
} // namespace

SerializedFile::SerializedFile(MemoryLabel label)
    : ThreadSharedObject(label), m_Objects(kMemSerialization), m_ScriptTypes(kMemDynamicArray)
{
}

SerializedFile::~SerializedFile()
{
    for (auto& [typeID, type] : m_Types)
        OXLEN_DELETE(type.tree, kMemTypeTree);
    OXLEN_DELETE(m_Reader, kMemSerialization);
    for (ResourceImage* image : m_ResourceImages)
        OXLEN_DELETE(image, kMemFile);
}

int32_t SerializedFile::OpenForRead(const char* path,
                                    ResourceImage* const resourceImages[kResourceImageSlotCount],
                                    size_t cacheBlockSize, int32_t, TransferOptions flags, size_t baseOffset,
                                    int64_t size)
{
    if (resourceImages != nullptr)
        std::copy(resourceImages, resourceImages + kResourceImageSlotCount, m_ResourceImages);
    m_Reader = OXLEN_NEW(FileCacherRead, kMemSerialization, path, cacheBlockSize);
    if (m_Reader == nullptr)
        return kSerializedFileOpenFailed;
    m_BaseOffset = baseOffset;
    const size_t length = m_Reader->GetFileLength();
    const size_t bytesAfterBase = length > baseOffset ? length - baseOffset : 0;
    m_AvailableBytes =
        size < 0 ? bytesAfterBase : std::min<size_t>(static_cast<uint64_t>(size), bytesAfterBase);
    m_Options = flags | kTransferFileReaderMark;
    m_Endianess = (flags & kTransferSwapEndianess) != 0 ? kBigEndian : kLittleEndian;
    return ReadHeader();
}

int32_t SerializedFile::ReadHeader()
{
    if (m_AvailableBytes < kSerializedFileHeaderSize)
        return kSerializedFileOpenFailed;
    uint8_t header[kSerializedFileHeaderSize];
    if (!ReadFileCache(*m_Reader, header, m_BaseOffset, sizeof(header)))
        return kSerializedFileOpenFailed;
    const uint32_t metadataSize = LoadBigEndian32(header);
    const uint32_t fileSize = LoadBigEndian32(header + 4);
    const uint32_t format = LoadBigEndian32(header + 8);
    const uint32_t dataOffset = LoadBigEndian32(header + 12);

    if (metadataSize == kInvalidMetadataSize || format == kRefusedFormat)
        return kSerializedFileOpenFailed;
    if (format > static_cast<uint32_t>(kCurrentSerializedFileFormat))
        return kSerializedFileFormatTooNew;
    m_FormatVersion = static_cast<int32_t>(format);
    if (fileSize > m_AvailableBytes)
        return kSerializedFileOpenFailed;

    if (m_FormatVersion < kFirstFormatWithMetadataAfterHeader)
    {
        if (metadataSize == 0 || metadataSize > fileSize)
            return kSerializedFileOpenFailed;
        m_ObjectEnd = fileSize - metadataSize;
        if (!ReadFileCache(*m_Reader, &m_Endianess, m_BaseOffset + m_ObjectEnd, 1))
            return kSerializedFileOpenFailed;
        m_MetadataOffset = m_ObjectEnd + 1;
        m_MetadataSize = metadataSize - 1;
        m_DataOffset = 0;
    }
    else
    {
        // The metadata must lie inside the file, or its size alone would decide how much is allocated.
        if (dataOffset > fileSize || fileSize < kSerializedFileHeaderSize ||
            metadataSize > fileSize - kSerializedFileHeaderSize)
            return kSerializedFileOpenFailed;
        m_Endianess = header[16];
        m_MetadataOffset = kSerializedFileHeaderSize;
        m_MetadataSize = metadataSize;
        m_ObjectEnd = fileSize;
        m_DataOffset = dataOffset;
    }
    if (m_Endianess > kBigEndian)
        return kSerializedFileOpenFailed;

    dynamic_array<uint8_t> metadata(kMemSerialization);
    metadata.resize(m_MetadataSize);
    if (!ReadFileCache(*m_Reader, metadata.data(), m_BaseOffset + m_MetadataOffset, m_MetadataSize))
        return kSerializedFileOpenFailed;
    const uint8_t* begin = metadata.data();
    const uint8_t* end = begin + metadata.size();
    bool parsed;
    if (m_Endianess == kBigEndian)
    {
        SerializedFileReader<true> reader(begin, end);
        parsed = ReadMetadata(reader);
    }
    else
    {
        SerializedFileReader<false> reader(begin, end);
        parsed = ReadMetadata(reader);
    }
    if (!parsed)
        return kSerializedFileOpenFailed;
    if (m_FormatVersion <= kLastFormatWithScriptExtraction && !ExtractScriptTypes())
        return kSerializedFileOpenFailed;
    FixClassIDs();
    return kSerializedFileOpened;
}

template <bool Swapped> bool SerializedFile::ReadMetadata(SerializedFileReader<Swapped>& reader)
{
    EngineString engineVersion;
    if (m_FormatVersion >= kFormatWithEngineVersion)
        reader.Read(engineVersion);
    if (m_FormatVersion >= kFormatWithTargetPlatform)
    {
        uint32_t platform;
        if (!reader.Read(platform))
            return false;
        m_TargetPlatform = static_cast<int32_t>(platform);
        if (m_TargetPlatform != kSerializedFileTargetPlatform)
        {
            ErrorString(
                Format("The file can not be loaded because it was created for another build target that "
                       "is not compatible with this platform.\nPlease make sure to build AssetBundles "
                       "using the build target platform that it is used by.\nFile's Build target "
                       "is: %d\n",
                       m_TargetPlatform)
                    .c_str());
            return false;
        }
    }
    if (!ReadTypes(reader))
        return false;
    if (m_FormatVersion >= kFormatWithEngineVersion && m_FormatVersion < kFormatWithWidePathIDs &&
        !reader.template Skip<uint32_t>())
        return false;
    if (!ReadObjectTable(reader))
        return false;
    if (m_FormatVersion >= kFormatWithScriptTypes && !ReadScriptTypes(reader))
        return false;
    if (!ReadExternals(reader))
        return false;
    if (m_FormatVersion >= kFormatWithExternalGUIDs)
        reader.SkipString();

    if (!m_Objects.empty() && !m_HasTypeTrees && (m_Options & kBuiltinResourceFile) == 0)
        return CheckEngineVersion(engineVersion);
    return true;
}

template <bool Swapped> bool SerializedFile::ReadTypes(SerializedFileReader<Swapped>& reader)
{
    int32_t count;
    if (m_FormatVersion >= kFormatWithTypeHashes)
    {
        uint8_t hasTrees;
        uint32_t storedCount;
        if (!reader.Read(hasTrees) || !reader.Read(storedCount) ||
            storedCount > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
            return false;
        m_HasTypeTrees = hasTrees != 0;
        count = static_cast<int32_t>(storedCount);
    }
    else
    {
        if (!reader.Read(count))
            return false;
        m_HasTypeTrees = count > 0;
    }
    if (!reader.CanHold(count, MinimumTypeSize(m_FormatVersion, m_HasTypeTrees)))
        return false;

    for (int32_t index = 0; index < count; ++index)
    {
        int32_t typeID;
        SerializedType type;
        if (!reader.Read(typeID))
            return false;
        if (m_FormatVersion >= kFormatWithTypeHashes)
        {
            if (typeID < 0 && !reader.Read(type.scriptID))
                return false;
            if (!reader.Read(type.typeHash))
                return false;
        }
        if (m_HasTypeTrees && !ReadTypeTree(reader, type))
            return false;
        SerializedType& kept = m_Types[typeID];
        OXLEN_DELETE(kept.tree, kMemTypeTree);
        kept = type;
    }
    return true;
}

template <bool Swapped>
bool SerializedFile::ReadTypeTree(SerializedFileReader<Swapped>& reader, SerializedType& type)
{
    TypeTree* tree = OXLEN_NEW(TypeTree, kMemTypeTree);
    if (tree == nullptr || !tree->Read(reader.Cursor(), reader.End(), m_FormatVersion, Swapped))
    {
        OXLEN_DELETE(tree, kMemTypeTree);
        return false;
    }
    type.tree = tree;
    return true;
}

template <bool Swapped>
bool SerializedFile::ReadPathID(SerializedFileReader<Swapped>& reader, int64_t& pathID)
{
    if (m_FormatVersion >= kFormatWithWidePathIDs)
        return reader.AlignFromStart() && reader.Read(pathID);
    int32_t narrow;
    if (!reader.Read(narrow))
        return false;
    pathID = narrow;
    return true;
}

template <bool Swapped> bool SerializedFile::ReadObjectTable(SerializedFileReader<Swapped>& reader)
{
    int32_t count;
    if (!reader.Read(count) || !reader.CanHold(count, MinimumObjectSize(m_FormatVersion)))
        return false;
    m_Objects.reserve(static_cast<size_t>(count));
    for (int32_t index = 0; index < count; ++index)
    {
        ObjectInfo info{};
        uint32_t byteStart, typeID;
        if (!ReadPathID(reader, info.pathID) || !reader.Read(byteStart) || !reader.Read(info.byteSize) ||
            !reader.Read(typeID) || !reader.Read(info.classID))
            return false;
        info.typeID = static_cast<int32_t>(typeID);
        info.scriptTypeIndex = -1;
        if (m_FormatVersion < kFormatWithScriptTypes)
        {
            if (!reader.template Skip<uint16_t>())
                return false;
        }
        else if (!reader.Read(info.scriptTypeIndex))
            return false;
        if (m_FormatVersion >= kFormatWithStrippedFlag && !reader.Read(info.stripped))
            return false;

        const uint64_t start = uint64_t(byteStart) + m_DataOffset;
        const uint64_t end = start + info.byteSize;
        if (end > std::numeric_limits<uint32_t>::max() || end > m_ObjectEnd)
            return false;
        info.byteStart = static_cast<uint32_t>(start);
        m_Objects.push_back(info);
    }
    return true;
}

template <bool Swapped> bool SerializedFile::ReadScriptTypes(SerializedFileReader<Swapped>& reader)
{
    int32_t count;
    if (!reader.Read(count) || !reader.CanHold(count, 2 * sizeof(int32_t)))
        return false;
    m_ScriptTypes.reserve(static_cast<size_t>(count));
    for (int32_t index = 0; index < count; ++index)
    {
        ScriptTypeReference script;
        if (!reader.Read(script.localFileIndex) || !ReadPathID(reader, script.pathID))
            return false;
        m_ScriptTypes.push_back(script);
    }
    return true;
}

template <bool Swapped> bool SerializedFile::ReadExternals(SerializedFileReader<Swapped>& reader)
{
    int32_t count;
    if (!reader.Read(count) || !reader.CanHold(count, MinimumExternalSize(m_FormatVersion)))
        return false;
    for (int32_t index = 0; index < count; ++index)
    {
        FileIdentifier file;
        if (m_FormatVersion >= kFormatWithExternalSkippedText)
            reader.SkipString();
        if (m_FormatVersion >= kFormatWithExternalGUIDs &&
            (!reader.Read(file.guid) || !reader.Read(file.type)))
            return false;
        reader.Read(file.pathName);
        m_Externals.push_back(std::move(file));
    }
    return true;
}

bool SerializedFile::CheckEngineVersion(const EngineString& version) const
{
    const size_t newline = version.find('\n');
    const bool matches = newline != EngineString::npos
                             ? version.compare(newline + 1, EngineString::npos, "2") == 0
                             : version == kSerializedFileEngineVersion;
    if (!matches)
        ErrorString(
            Format("Invalid serialized file version. File: \"%s\". Expected version: %s. Actual version: %s.",
                   GetPathName(), kSerializedFileEngineVersion, version.c_str())
                .c_str());
    return matches;
}

bool SerializedFile::ExtractScriptTypes()
{
    for (ObjectInfo& info : m_Objects)
    {
        if (info.classID != ClassID::MonoBehaviour)
            continue;
        uint32_t offset;
        uint8_t reference[2 * sizeof(int32_t)];
        if (!FindScriptReferenceOffset(info, offset) ||
            !ReadFileCache(*m_Reader, reference, m_BaseOffset + info.byteStart + offset, sizeof(reference)))
        {
            ErrorString(kScriptExtractionFailure);
            return false;
        }
        int32_t fileID, pathID;
        std::memcpy(&fileID, reference, sizeof(fileID));
        std::memcpy(&pathID, reference + sizeof(fileID), sizeof(pathID));
        if (m_Endianess == kBigEndian)
        {
            SwapEndianBytes(fileID);
            SwapEndianBytes(pathID);
        }

        auto found = std::find_if(m_ScriptTypes.begin(), m_ScriptTypes.end(),
                                  [&](const ScriptTypeReference& s)
                                  { return s.localFileIndex == fileID && s.pathID == pathID; });
        const size_t index = static_cast<size_t>(found - m_ScriptTypes.begin());
        if (index > static_cast<size_t>(std::numeric_limits<int16_t>::max()))
        {
            ErrorString(kScriptExtractionFailure);
            return false;
        }
        if (found == m_ScriptTypes.end())
            m_ScriptTypes.push_back({fileID, pathID});
        info.scriptTypeIndex = static_cast<int16_t>(index);
    }
    return true;
}

// Sums the stored sizes of the fields before "m_Script" in the object's stored tree; the reference must lie
// inside the object's bytes.
bool SerializedFile::FindScriptReferenceOffset(const ObjectInfo& info, uint32_t& offset)
{
    auto type = m_Types.find(info.typeID);
    if (type == m_Types.end() || type->second.tree == nullptr)
        return false;
    TypeTreeIterator root = type->second.tree->Root();
    if (root.IsEnd())
        return false;
    uint64_t sum = 0;
    for (TypeTreeIterator child = root.Children(); !child.IsEnd(); child = child.Next())
    {
        if (std::strcmp(child.GetName(), "m_Script") == 0)
        {
            if (sum + 2 * sizeof(int32_t) > info.byteSize)
                return false;
            offset = static_cast<uint32_t>(sum);
            return true;
        }
        const TypeTreeNode& node = child.GetNode();
        if (node.m_ByteSize < 0)
            return false;
        sum += static_cast<uint64_t>(node.m_ByteSize);
        if ((node.m_MetaFlags & kAlignBytesFlag) != 0)
            sum = (sum + 3) & ~uint64_t(3);
    }
    return false;
}

void SerializedFile::FixClassIDs()
{
    for (ObjectInfo& info : m_Objects)
    {
        if (info.classID == ClassID::MonoBehaviour)
        {
            const ScriptTypeReference* script = FindScript(info);
            if (script != nullptr && script->localFileIndex > 0 &&
                static_cast<size_t>(script->localFileIndex) <= m_Externals.size() &&
                IsBuiltinDefaultResources(m_Externals[static_cast<size_t>(script->localFileIndex) - 1]) &&
                script->pathID == kBuiltinScriptPathID)
            {
                info.classID = ClassID::Class218;
                info.scriptTypeIndex = -1;
            }
            continue;
        }
        for (const ClassIDFixup& fixup : kClassIDFixups)
        {
            if (info.classID == fixup.stored)
            {
                info.classID = static_cast<uint16_t>(fixup.read);
                break;
            }
        }
    }
}

const ScriptTypeReference* SerializedFile::FindScript(const ObjectInfo& info) const
{
    if (info.scriptTypeIndex < 0 || static_cast<size_t>(info.scriptTypeIndex) >= m_ScriptTypes.size())
        return nullptr;
    return &m_ScriptTypes[static_cast<size_t>(info.scriptTypeIndex)];
}

// Path IDs are usually numbered densely from the first one, which finds an object without a search.
const ObjectInfo* SerializedFile::FindObject(int64_t pathID) const
{
    if (!m_Objects.empty())
    {
        const uint64_t guess = static_cast<uint64_t>(pathID) - static_cast<uint64_t>(m_Objects[0].pathID);
        if (guess < m_Objects.size() && m_Objects[guess].pathID == pathID &&
            (guess == 0 || m_Objects[guess - 1].pathID < pathID))
            return &m_Objects[guess];
    }
    auto found = std::lower_bound(m_Objects.begin(), m_Objects.end(), pathID,
                                  [](const ObjectInfo& info, int64_t id) { return info.pathID < id; });
    return found != m_Objects.end() && found->pathID == pathID ? found : nullptr;
}

SerializedFile::SerializedType& SerializedFile::GetSerializedType(int32_t typeID)
{
    return m_Types[typeID];
}

void SerializedFile::ReadObject(int64_t pathID, int32_t loadMode, bool persistent,
                                const TypeTree*& storedTree, bool& readWithTypeTree, Object& object)
{
    storedTree = nullptr;
    readWithTypeTree = false;
    const ObjectInfo* info = FindObject(pathID);
    if (info == nullptr)
        return;
    SerializedType& type = GetSerializedType(info->typeID);
    if (m_HasTypeTrees && object.GetClassID() == info->typeID &&
        type.layoutState == SerializedType::kLayoutNotCompared)
        CompareLayout(type, object);

    TransferOptions options = m_Options | kTransferSerializedFile;
    if (m_Endianess == kBigEndian)
        options |= kTransferSwapEndianess;
    if (loadMode == 1)
        options |= kTransferLoadingPath;
    object.SetIsPersistent(persistent);

    readWithTypeTree = type.tree != nullptr && type.layoutState != SerializedType::kLayoutEqual;
    const size_t consumed = ReadObjectBytes(*info, type, readWithTypeTree, object, options);
    const bool mismatch = readWithTypeTree ? consumed > info->byteSize : consumed != info->byteSize;
    if (mismatch)
        ReportSizeMismatch(object, consumed, info->byteSize);

    storedTree = type.tree;
    if ((m_Options & kBuiltinResourceFile) != 0)
        object.SetHideFlags(Object::kHideFlagsMask);
}

void SerializedFile::CompareLayout(SerializedType& type, Object& object)
{
    if (type.tree == nullptr)
    {
        type.layoutState = SerializedType::kLayoutDiffers;
        return;
    }
    TypeTree running;
    GenerateObjectTypeTree(object, running, m_Options | kTransferBuildingForComparison);
    type.layoutState = TypeTree::Equals(type.tree->Root(), running.Root()) ? SerializedType::kLayoutEqual
                                                                           : SerializedType::kLayoutDiffers;
}

size_t SerializedFile::ReadObjectBytes(const ObjectInfo& info, const SerializedType& type,
                                       bool readWithTypeTree, Object& object, TransferOptions options)
{
    const size_t position = m_BaseOffset + info.byteStart;
    size_t end;
    if (readWithTypeTree)
    {
        TypeTreeReadTransfer transfer;
        transfer.Setup(options, type.tree->Root(), position, info.byteSize, object.GetMemoryLabel());
        transfer.GetCachedReader().Init(m_Reader, position, info.byteSize);
        object.Reset();
        object.ReadObjectSafe(transfer);
        end = transfer.GetCachedReader().End();
    }
    else if (m_Endianess == kBigEndian)
    {
        SwappedStreamReadTransfer transfer(options, object.GetMemoryLabel());
        transfer.GetCachedReader().Init(m_Reader, position, info.byteSize);
        object.ReadObjectSwapped(transfer);
        end = transfer.GetCachedReader().End();
    }
    else
    {
        StreamReadTransfer transfer(options, object.GetMemoryLabel());
        transfer.GetCachedReader().Init(m_Reader, position, info.byteSize);
        transfer.GetCachedReader().AttachResourceImages(m_ResourceImages);
        object.ReadObject(transfer);
        end = transfer.GetCachedReader().End();
    }
    return end > position ? end - position : 0;
}

void SerializedFile::ReportSizeMismatch(const Object& object, size_t consumed, uint32_t expected) const
{
    if (object.GetClassID() == ClassID::MonoBehaviour)
        ErrorString(
            Format("A script behaviour has a different serialization layout when loading. (Read %d bytes but "
                   "expected %d bytes)\nDid you #ifdef OXLEN_EDITOR a section of your serialized properties "
                   "in any of your scripts?",
                   static_cast<int32_t>(consumed), static_cast<int32_t>(expected))
                .c_str());
    else
        ErrorString(
            Format(
                "Mismatched serialization in the builtin class '%s'. (Read %d bytes but expected %d bytes)",
                object.GetClassName(), static_cast<int32_t>(consumed), static_cast<int32_t>(expected))
                .c_str());
}

bool SerializedFile::HasObject(int64_t pathID) const
{
    return FindObject(pathID) != nullptr;
}

int32_t SerializedFile::GetClassID(int64_t pathID) const
{
    const ObjectInfo* info = FindObject(pathID);
    return info != nullptr ? info->classID : 0;
}

bool SerializedFile::GetObjectInfo(int64_t pathID, int32_t& classID, ScriptTypeReference& script,
                                   MemoryLabel& label) const
{
    const ObjectInfo* info = FindObject(pathID);
    if (info == nullptr)
        return false;
    classID = info->classID;
    const ScriptTypeReference* found = FindScript(*info);
    script = found != nullptr ? *found : ScriptTypeReference{-1, 0};
    label = m_ObjectMemoryLabel;
    return true;
}

void SerializedFile::GetAllFileIDs(dynamic_array<int64_t>& pathIDs) const
{
    pathIDs.reserve(pathIDs.size() + m_Objects.size());
    for (const ObjectInfo& info : m_Objects)
    {
        const ClassRecord* record = FindClassRecord(info.classID);
        if (record != nullptr && record->factory != nullptr)
            pathIDs.push_back(info.pathID);
    }
}

int64_t SerializedFile::GetHighestID() const
{
    return m_Objects.empty() ? 0 : m_Objects.back().pathID;
}

void SerializedFile::AddExternalRef(const FileIdentifier& identifier)
{
    m_Externals.push_back(identifier);
}

const char* SerializedFile::GetPathName() const
{
    return m_Reader != nullptr ? m_Reader->GetPathName() : "";
}
