// Arbitrary bytes read as a stored mesh with the plain, the swapped and the guided read (the mesh's own tree,
// both byte orders). The first byte picks the block size and the source: the bytes themselves, or byte
// patches over the stored form of a full mesh, plain or compressed (so that the compressed record is decoded
// from damaged data). Whatever a read accepts must pass the mesh's geometry check; the triangles, the
// indices of every sub-mesh, the bounds and a compression of the result then read all of it, and a write of
// it must read back. Damaged data must give reports and an empty geometry, never a fault, and no read may
// consume more than the record's range.
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/meshes/compression/CompressedMesh.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/mesh/MeshDataCheck.h"
#include "Runtime/meshes/startup/MeshesStartup.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/serialization/files/ObjectTypeTree.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/serialization/transfer/TypeConversions.h"
#include "Runtime/serialization/typetree/CommonStringPool.h"
#include "Runtime/serialization/typetree/TypeTree.h"
#include "Runtime/testsupport/FuzzSupport.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
const size_t kBlockSizes[] = {4, 16, 256, 7168};

Mesh* ProduceMesh()
{
    return static_cast<Mesh*>(ProduceObject(ClassID::Mesh, 0, kMemBaseObject, kCreateObjectDefault));
}

void Destroy(Mesh* mesh)
{
    DestroyObjectByInstanceID(mesh->GetInstanceID());
}

void RegisterClasses(void*)
{
    RegisterObjectModelClasses();
    RegisterMeshClass();
}

// Eight vertices of every channel, two sub-meshes, a skin, bind poses and a blend-shape channel.
Mesh* MakeFullMesh()
{
    Mesh* mesh = ProduceMesh();
    mesh->SetName("fuzz");
    std::vector<Vector3f> positions, normals;
    std::vector<Vector4f> tangents;
    std::vector<float> uvs;
    std::vector<ColorRGBA32> colors;
    std::vector<BoneInfluence> skin;
    for (uint32_t vertex = 0; vertex < 8; ++vertex)
    {
        const float x = static_cast<float>(vertex);
        positions.emplace_back(x, x * 0.5f, -x);
        normals.emplace_back(0.0f, vertex % 2 == 0 ? 1.0f : -1.0f, 0.0f);
        tangents.emplace_back(1.0f, 0.0f, 0.0f, vertex % 2 == 0 ? 1.0f : -1.0f);
        uvs.insert(uvs.end(), {x / 8.0f, 1.0f - x / 8.0f});
        colors.emplace_back(static_cast<uint8_t>(vertex * 30), 10, 20, 255);
        skin.push_back({{0.5f, 0.3f, 0.2f, 0.0f}, {vertex % 3, 1, 2, 0}});
    }
    mesh->SetVertices(positions.data(), 8);
    mesh->SetNormals(normals.data(), 8);
    mesh->SetTangents(tangents.data(), 8);
    mesh->SetUv(0, uvs.data(), 8, 2);
    mesh->SetUv(1, uvs.data(), 8, 2);
    mesh->SetColors32(colors.data(), 8);
    mesh->SetSubMeshCount(2, false);
    const uint32_t first[6] = {0, 1, 2, 2, 3, 0};
    const uint32_t second[5] = {4, 5, 6, 7, 4};
    mesh->SetTriangles(0, first, 6, kPrimitiveTriangles);
    mesh->SetTriangles(1, second, 5, kPrimitiveTriangleStrip);
    mesh->SetBoneWeights(skin.data(), 8);
    Matrix4x4f poses[3];
    for (Matrix4x4f& pose : poses)
        pose.SetIdentity();
    mesh->SetBindposes(poses, 3);
    BlendShapeData& shapes = mesh->GetBlendShapeData();
    shapes.vertices.push_back({Vector3f(0, 1, 0), Vector3f(), Vector3f(), 5});
    shapes.shapes.push_back({0, 1, false, false});
    MeshBlendShapeChannel channel;
    channel.name.Set("open", kMemString);
    channel.frameCount = 1;
    shapes.channels.push_back(channel);
    shapes.fullWeights.push_back(100.0f);
    return mesh;
}

struct Engine
{
    Engine()
    {
        InstallQuietConsole();
        CommonStringPool::Create();
        StartSerialization();
        RegisterAllowedConversions();
        StartObjectModel(&RegisterClasses);
        PostInitializeAllClasses();
        StartMeshes();
        Mesh* mesh = MakeFullMesh();
        GenerateObjectTypeTree(*mesh, tree, kNoTransferOptions);
        plain = WriteToBytes(*mesh);
        mesh->SetMeshCompression(2);
        compressed = WriteToBytes(*mesh);
        Destroy(mesh);
    }

    TypeTree tree;
    std::vector<uint8_t> plain;
    std::vector<uint8_t> compressed;
};

// Everything a read accepted is read again by the mesh's own readers and written back.
void Use(Mesh& mesh)
{
    FuzzCheck(FindCorruptMeshData(mesh.GetSharedMeshData()) == nullptr);
    dynamic_array<uint32_t> indices(kMemTempAlloc);
    mesh.GetTriangles(indices);
    for (uint32_t subMesh = 0; subMesh < mesh.GetSubMeshCount(); ++subMesh)
        mesh.GetIndices(subMesh, indices);
    mesh.RecalculateBounds();
    CompressedMesh record;
    record.Compress(mesh, *GetMeshCompressionSettings(3));
    Mesh* decoded = ProduceMesh();
    record.Decompress(*decoded);
    Destroy(decoded);

    const std::vector<uint8_t> bytes = WriteToBytes(mesh, kTransferObjectCopy);
    BlockedBytes blocks(bytes, 256);
    MemoryCacherReadBlocks cacher = blocks.Cacher();
    StreamReadTransfer transfer(kTransferObjectCopy, kMemBaseObject);
    transfer.GetCachedReader().Init(&cacher, 0, bytes.size());
    Mesh* copy = ProduceMesh();
    copy->ReadObject(transfer);
    FuzzCheck(!transfer.GetCachedReader().HasFailed() && transfer.GetCachedReader().End() == bytes.size());
    FuzzCheck(copy->GetVertexCount() == mesh.GetVertexCount() &&
              copy->GetSubMeshCount() == mesh.GetSubMeshCount());
    Destroy(copy);
}

template <typename ReadTransfer> void ReadBinary(const std::vector<uint8_t>& bytes, size_t blockSize)
{
    BlockedBytes blocks(bytes, blockSize);
    MemoryCacherReadBlocks cacher = blocks.Cacher();
    ReadTransfer transfer(kNoTransferOptions, kMemBaseObject);
    transfer.GetCachedReader().Init(&cacher, 0, bytes.size());
    Mesh* mesh = ProduceMesh();
    RunObjectTransfer(*mesh, transfer);
    const size_t end = transfer.GetCachedReader().End();
    FuzzCheck(transfer.GetCachedReader().HasFailed() || end <= bytes.size());
    Use(*mesh);
    Destroy(mesh);
}

void ReadGuided(const TypeTree& tree, const std::vector<uint8_t>& bytes, size_t blockSize,
                TransferOptions options)
{
    BlockedBytes blocks(bytes, blockSize);
    MemoryCacherReadBlocks cacher = blocks.Cacher();
    TypeTreeReadTransfer transfer;
    transfer.Setup(options, tree.Root(), 0, bytes.size(), kMemBaseObject);
    transfer.GetCachedReader().Init(&cacher, 0, bytes.size());
    Mesh* mesh = ProduceMesh();
    mesh->ReadObjectSafe(transfer);
    const size_t end = transfer.GetCachedReader().End();
    FuzzCheck(transfer.GetCachedReader().HasFailed() || end <= bytes.size());
    Use(*mesh);
    Destroy(mesh);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Engine engine;
    if (size < 2)
        return 0;
    const size_t blockSize = kBlockSizes[data[0] % (sizeof(kBlockSizes) / sizeof(kBlockSizes[0]))];
    std::vector<uint8_t> bytes;
    const uint8_t source = (data[0] >> 2) % 3;
    if (source == 0)
        bytes.assign(data + 1, data + size);
    else
    {
        // (16-bit offset, value) patches over the stored full mesh.
        bytes = source == 1 ? engine.plain : engine.compressed;
        for (size_t i = 1; i + 2 < size; i += 3)
            bytes[(data[i] | (size_t(data[i + 1]) << 8)) % bytes.size()] = data[i + 2];
    }
    ReadBinary<StreamReadTransfer>(bytes, blockSize);
    ReadBinary<SwappedStreamReadTransfer>(bytes, blockSize);
    ReadGuided(engine.tree, bytes, blockSize, kNoTransferOptions);
    ReadGuided(engine.tree, bytes, blockSize, kTransferSwapEndianess);
    return 0;
}
