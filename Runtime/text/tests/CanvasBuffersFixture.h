#pragma once
#include "CanvasFixture.h"

#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/startup/MeshesStartup.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/testsupport/FakeColorSpaceSources.h"
#include "Runtime/testsupport/gfx_device/MemoryBufferDevice.h"

// A mesh of one quad over the rectangle (4 vertices, 6 indices), its texture coordinates from (0, 0) to
// (1, 1), its bounds computed.
inline Mesh& MakeCanvasQuadMesh(const Rectf& rect)
{
    Mesh* mesh = Produce<Mesh>();
    mesh->Reset();
    const Vector3f corners[] = {Vector3f(rect.x, rect.y, 0), Vector3f(rect.x, rect.y + rect.height, 0),
                                Vector3f(rect.x + rect.width, rect.y + rect.height, 0),
                                Vector3f(rect.x + rect.width, rect.y, 0)};
    mesh->SetVertices(corners, 4);
    const float uvs[] = {0, 0, 0, 1, 1, 1, 1, 0};
    mesh->SetUv(0, uvs, 4, 2);
    mesh->SetSubMeshCount(1, false);
    const uint32_t indices[] = {0, 1, 2, 0, 2, 3};
    mesh->SetTriangles(0, indices, 6, kPrimitiveTriangles);
    mesh->RecalculateBounds();
    return *mesh;
}

// The canvas fixture over a device whose buffers live in memory, in gamma colour space, with meshes, the
// shaders and a material.
class CanvasBuffersTest : public CanvasTest
{
protected:
    void SetUp() override
    {
        SetGfxDevice(&device);
        colorSpace.colorSpace = kGammaColorSpace;
        ServiceSlot<const ColorSpaceSources>::Install(&colorSpace);
        StartMeshes();
        CanvasTest::SetUp();
        StartShaders();
        material = Produce<Material>();
    }
    void TearDown() override
    {
        StopObjectModel();
        AfterObjectsStopped();
        StopShaders();
        StopSerialization();
        StopMeshes();
        ServiceSlot<const ColorSpaceSources>::Install(nullptr);
        SetGfxDevice(nullptr);
    }
    void RegisterMoreClasses() override
    {
        RegisterMeshClass();
        RegisterShaderClass();
        RegisterMaterialClass();
        RegisterFurtherClasses();
    }
    virtual void RegisterFurtherClasses() {}
    // What a test keeps that must go after the objects.
    virtual void AfterObjectsStopped() {}

    MemoryBufferDevice device;
    FakeColorSpaceSources colorSpace;
    Material* material = nullptr;
};
