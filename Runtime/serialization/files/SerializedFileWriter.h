#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/serialization/files/SerializedFileFormat.h"

#include <cstdint>
#include <deque>
#include <map>

class Object;

// Writes the serialized files that the reader (SerializedFile) reads: the data folder's files are made with
// it. Objects are written in ascending path-ID order with the plain binary write of serialized files
// (kTransferSerializedFile): their references are stored through the registry's InstanceIDToFileAndPathID,
// which the persistent manager answers for the file being written.
//
// It writes the current format and, for readers of older data, formats 8 to 14, with or without type trees,
// in either byte order. Big-endian object bytes are the little-endian stream with every leaf swapped along
// the class's type tree. The type and script hashes are written as zeros: nothing reads them.
class SerializedFileWriter
{
public:
    SerializedFileWriter();

    // Formats 8 to 15; others are refused by Write.
    void SetFormatVersion(int32_t format) { m_FormatVersion = format; }
    void SetBigEndian(bool bigEndian) { m_BigEndian = bigEndian; }
    void SetWriteTypeTrees(bool writeTypeTrees) { m_WriteTypeTrees = writeTypeTrees; }
    void SetEngineVersion(const char* version) { m_EngineVersion = version; }
    void SetTargetPlatform(int32_t platform) { m_TargetPlatform = platform; }

    // Adds an object under its path ID (not 0); a script behaviour names the index of its script among the
    // script types. False, with nothing added, when the path ID is 0 or already used.
    bool AddObject(int64_t pathID, Object& object, int16_t scriptTypeIndex = -1);
    // Answers the index of the script type.
    int16_t AddScriptType(const ScriptTypeReference& script);
    // External n of the references written is the n-th file added.
    void AddExternalRef(const FileIdentifier& identifier);
    size_t GetExternalCount() const { return m_Externals.size(); }

    // The whole file. False, with a report, when the format is not written, a path ID does not fit the
    // format, or an object's bytes do not follow its type tree (big-endian files only); false without one
    // when the file would pass 4 GiB.
    bool Write(dynamic_array<uint8_t>& file) const;
    // Writes the file to a temporary file beside the path and renames it into place: a write that fails
    // leaves no partial file and an earlier file at the path as it was (and is reported).
    bool WriteToFile(const char* path) const;

private:
    struct ObjectEntry
    {
        Object* object;
        int16_t scriptTypeIndex;
    };
    struct PlacedObject;

    int32_t TypeIDOf(const ObjectEntry& entry) const;
    bool WriteObjects(dynamic_array<uint8_t>& data, dynamic_array<PlacedObject>& placed,
                      size_t firstObjectOffset) const;
    void WriteMetadata(dynamic_array<uint8_t>& metadata, const dynamic_array<PlacedObject>& placed) const;

    int32_t m_FormatVersion = kCurrentSerializedFileFormat;
    bool m_BigEndian = false;
    bool m_WriteTypeTrees = true;
    EngineString m_EngineVersion = kSerializedFileEngineVersion;
    int32_t m_TargetPlatform = kSerializedFileTargetPlatform;
    std::map<int64_t, ObjectEntry> m_Objects;
    dynamic_array<ScriptTypeReference> m_ScriptTypes;
    std::deque<FileIdentifier> m_Externals;
};
