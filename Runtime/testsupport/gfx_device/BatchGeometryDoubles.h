#pragma once
#include "Runtime/gfx_device/BatchGeometryServices.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"

#include <cstring>
#include <vector>

// Doubles of the meshes subsystem's services the device builds CPU geometry with, installed by tests
// (ScopedService) in place of the real ones.

// Declarations made through the device from the layout, the channels outside the mask left out.
class DeviceVertexFormats : public VertexFormats
{
public:
    VertexDeclaration* GetVertexDeclaration(const ChannelLayout& layout, uint32_t channelMask) override
    {
        ChannelLayout masked = layout;
        for (size_t channel = 0; channel < masked.size(); ++channel)
            if ((channelMask & (1u << channel)) == 0)
                masked[channel] = ChannelInfo();
        return device != nullptr ? device->CreateVertexDeclaration(masked) : nullptr;
    }
    // Declarations of the real device when a threaded client is the fixture's device.
    VertexDeclaration* GetRealVertexDeclaration(const ChannelLayout& layout, uint32_t channelMask) override
    {
        GfxDevice* asked = device;
        if (device != nullptr && IsGfxDeviceCreated())
            device = &GetRealGfxDevice();
        VertexDeclaration* made = GetVertexDeclaration(layout, channelMask);
        device = asked;
        return made;
    }

    GfxDevice* device = nullptr;
};

// The quad index buffer made through the device: for each quad from v the indices v+1, v+2, v, v+2, v+3, v.
class DeviceQuadIndexBuffers : public QuadIndexBuffers
{
public:
    IndexBuffer* CreateQuadIndexBuffer(GfxDevice& device) override
    {
        IndexBuffer* buffer = device.CreateIndexBuffer();
        if (buffer == nullptr)
            return nullptr;
        std::vector<uint16_t> indices;
        for (uint16_t vertex = 0; indices.size() < 1152; vertex += 4)
            for (int corner : {1, 2, 0, 2, 3, 0})
                indices.push_back(static_cast<uint16_t>(vertex + corner));
        device.UpdateIndexBuffer(buffer, 0, 0, indices.size() * sizeof(uint16_t), indices.data());
        return buffer;
    }
};

// The three floats at source, and written at destination (answering the end of what was written).
inline Vector3f ReadVector3(const uint8_t* source)
{
    Vector3f value;
    std::memcpy(&value, source, sizeof(value));
    return value;
}

inline uint8_t* PutVector3(uint8_t* destination, const Vector3f& value)
{
    std::memcpy(destination, &value, sizeof(value));
    return destination + sizeof(value);
}

// Plain loops of the batch writers: positions by the matrix, normals and tangents by its 3x3 part, the copied
// block as it is. Sprites get the normal (0, 0, -1) and the tangent (1, 0, 0, -1) when asked.
class PlainMeshBatchWriter : public MeshBatchWriter
{
public:
    void TransformVerticesForBatch(uint8_t* destination, const Matrix4x4f& matrix, int32_t vertexCount,
                                   const uint8_t* positions, int32_t normalOffset, int32_t tangentOffset,
                                   uint32_t sourceStride, const uint8_t* copySource, uint32_t copySize,
                                   uint32_t copyStride, uint32_t) override
    {
        for (int32_t vertex = 0; vertex < vertexCount; ++vertex)
        {
            const uint8_t* source = positions + static_cast<size_t>(vertex) * sourceStride;
            destination = PutVector3(destination, matrix.MultiplyPoint3(ReadVector3(source)));
            if (normalOffset >= 0)
                destination =
                    PutVector3(destination, matrix.MultiplyVector3(ReadVector3(source + normalOffset)));
            if (copySource != nullptr)
            {
                std::memcpy(destination, copySource + static_cast<size_t>(vertex) * copyStride, copySize);
                destination += copySize;
            }
            if (tangentOffset >= 0)
            {
                destination =
                    PutVector3(destination, matrix.MultiplyVector3(ReadVector3(source + tangentOffset)));
                std::memcpy(destination, source + tangentOffset + 12, sizeof(float));
                destination += sizeof(float);
            }
        }
    }
};

class PlainSpriteBatchWriter : public SpriteBatchWriter
{
public:
    void TransformSpriteVertices(uint8_t* destination, const Matrix4x4f& matrix, int32_t vertexCount,
                                 const SpriteVertex* vertices, ColorRGBA32 color, bool writeNormal,
                                 bool writeTangent) override
    {
        for (int32_t vertex = 0; vertex < vertexCount; ++vertex)
        {
            destination = PutVector3(destination, matrix.MultiplyPoint3(vertices[vertex].position));
            if (writeNormal)
                destination = PutVector3(destination, Vector3f(0.0f, 0.0f, -1.0f));
            std::memcpy(destination, &color, sizeof(color));
            std::memcpy(destination + sizeof(color), &vertices[vertex].uv, sizeof(Vector2f));
            destination += sizeof(color) + sizeof(Vector2f);
            if (writeTangent)
            {
                const float tangent[4] = {1.0f, 0.0f, 0.0f, -1.0f};
                std::memcpy(destination, tangent, sizeof(tangent));
                destination += sizeof(tangent);
            }
        }
    }
};
