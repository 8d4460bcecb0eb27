#pragma once
#include "Runtime/foundation/hash/GUID.h"
#include "Runtime/foundation/hash/Hash128.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/serialization/transfer/TransferFlags.h"

#include <cstddef>
#include <cstdint>

// The serialized file format: a big-endian header, a metadata block (engine version, target platform, the
// stored layouts of the classes used, the object table, script types, references to other files) and the
// objects' bytes. Format 9 and later keep the metadata after the 20-byte header; older formats keep it at
// the end of the file, behind an endianness byte.

constexpr size_t kSerializedFileHeaderSize = 20;
// The newest format read and written.
constexpr int32_t kCurrentSerializedFileFormat = 15;
// The oldest format with the metadata after the header (older ones keep it at the end of the file).
constexpr int32_t kFirstFormatWithMetadataAfterHeader = 9;
// The version string files without type trees must carry to be read.
constexpr const char* kSerializedFileEngineVersion = "5.2.1p3";
// The only target platform this player reads.
constexpr int32_t kSerializedFileTargetPlatform = 9;
// The path name of the built-in default resources, the file that holds the built-in script classes.
constexpr const char* kBuiltinDefaultResourcesPath = "library/oxlen default resources";
// The path ID in the built-in default resources of the script that marks an object as class 218.
constexpr int64_t kBuiltinScriptPathID = 12000;

// The file flag of the two built-in resource files: their objects are read whatever version wrote them
// and are hidden (all six hide flags).
constexpr TransferOptions kBuiltinResourceFile = kTransferBuiltinResources;

// Byte order of the metadata and the object data.
enum SerializedFileEndianess : uint8_t
{
    kLittleEndian = 0,
    kBigEndian = 1,
};

// The results of opening a file.
enum SerializedFileOpenResult : int32_t
{
    kSerializedFileOpenFailed = -1,
    kSerializedFileOpened = 0,
    kSerializedFileFormatTooNew = 1,
};

// One object of the table, kept in ascending path-ID order.
struct ObjectInfo
{
    int64_t pathID;
    uint32_t byteStart; // from the file's base offset (the data offset already added)
    uint32_t byteSize;
    int32_t typeID;
    uint16_t classID;
    int16_t scriptTypeIndex; // -1 for none
    uint8_t stripped;
};

// The script of an object: the file it lies in (0 this file, n the n-th external) and its path ID there.
struct ScriptTypeReference
{
    int32_t localFileIndex;
    int64_t pathID;
};

// A file this one refers to.
struct FileIdentifier
{
    EngineString pathName;
    int32_t type = 0;
    GUID guid = {};
};
