#pragma once
#include "GUIScriptFixture.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/gfx_device/DynamicVBO.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GraphicsDeviceSeams.h"
#include "Runtime/imgui/GUITexture.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/DeclareClass.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/player/loop/TextRenderingInterface.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "Runtime/textures/Texture.h"
#include "Runtime/textures/Texture2D.h"

#include <cstring>
#include <vector>

// A font's class ID on a plain object: the GUI only asks whether a reference names a font.
class GUIDrawFont : public NamedObject
{
    OXLEN_CLASS_WITH_ID(GUIDrawFont, NamedObject, ClassID::Font, false)
    GUIDrawFont(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
};

// The text library as GUI drawing asks it: every text is laid out as one quad of 10 units a character by 12,
// in the requested colour, whose mesh is made on request; a layout is drawn at its text rect's corner. Cursor
// positions break lines after charactersPerLine characters (lines 12 apart).
class GUIDrawTextDouble final : public ITextRendering
{
public:
    GeneratedTextMesh* GetGeneratedTextMesh(const char16_t*, int32_t length, int32_t, int32_t, int32_t, bool,
                                            bool, ColorRGBA32 color, int32_t, float, float, float, float,
                                            int32_t) override
    {
        width = 10.0f * static_cast<float>(length);
        requestedColor = color;
        return reinterpret_cast<GeneratedTextMesh*>(&width);
    }
    Vector2f GetCursorPosition(const GeneratedTextMesh&, const Rectf& rect, int32_t index) override
    {
        return Vector2f(rect.x + 10.0f * static_cast<float>(index % charactersPerLine),
                        rect.y + 12.0f * static_cast<float>(index / charactersPerLine));
    }
    int32_t GetCursorIndexAtPosition(const GeneratedTextMesh&, const Rectf&, const Vector2f&) override
    {
        return 0;
    }
    void ClearTextMeshCache() override {}
    int32_t CountCharactersWithinWidth(int32_t, const char16_t*, int32_t, int32_t, int32_t, float) override
    {
        return 0;
    }
    Rectf GetExtents(const GeneratedTextMesh&) override { return Rectf(0.0f, 0.0f, width, 12.0f); }
    // A quad over the extents in the requested colour, texture coordinates 0 to 1.
    int32_t GetMesh(const GeneratedTextMesh&) override
    {
        Mesh* mesh = Produce<Mesh>();
        const Vector3f positions[4] = {
            {0.0f, 0.0f, 0.0f}, {width, 0.0f, 0.0f}, {0.0f, 12.0f, 0.0f}, {width, 12.0f, 0.0f}};
        const ColorRGBA32 colors[4] = {requestedColor, requestedColor, requestedColor, requestedColor};
        const float uvs[8] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
        const uint32_t triangles[6] = {0, 2, 1, 1, 2, 3};
        mesh->ResizeVertices(4, 0);
        mesh->SetVertices(positions, 4);
        mesh->SetColors32(colors, 4);
        mesh->SetUv(0, uvs, 4, 2);
        mesh->SetTriangles(0, triangles, 6, kPrimitiveTriangles);
        return mesh->GetInstanceID();
    }
    Vector2f GetAnchorOffset(const GeneratedTextMesh&, const Rectf& rect) override
    {
        return Vector2f(rect.x, rect.y);
    }
    float GetFontLineSpacing(int32_t) override { return 12.0f; }
    int32_t GetFontSize(int32_t) override { return 12; }
    int32_t GetFontTexture(int32_t) override { return fontTexture; }

    float width = 0.0f;
    int32_t charactersPerLine = 1000;
    ColorRGBA32 requestedColor;
    int32_t fontTexture = 0;
};

// The GUI's drawing set up over the script side: textures, shaders, materials and meshes registered, the
// shaders started and the text double installed.
class GUIDrawTest : public GUIScriptTest
{
protected:
    void SetUp() override
    {
        GUIScriptTest::SetUp();
        StartShaders();
    }
    void TearDown() override
    {
        StopShaders();
        GUIScriptTest::TearDown();
    }
    void RegisterFurtherClasses() override
    {
        GUIScriptTest::RegisterFurtherClasses();
        RegisterTextureClass();
        RegisterTexture2DClass();
        RegisterShaderClass();
        RegisterMaterialClass();
        RegisterMeshClass();
        RegisterClassOf<GUIDrawFont>();
    }

    // An RGBA32 texture of the size, every texel the colour but those within `ring` of the edge.
    static Texture2D* MakeTexture(int32_t width, int32_t height, ColorRGBA32 inside, ColorRGBA32 edge,
                                  int32_t ring)
    {
        Texture2D* texture = Produce<Texture2D>();
        texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1, -1, 0);
        texture->SetFilterMode(GLTextureSettings::kFilterPoint);
        uint8_t* texel = texture->GetWritableImageData(0);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x, texel += 4)
            {
                const bool onRing = x < ring || y < ring || x >= width - ring || y >= height - ring;
                const ColorRGBA32 color = onRing ? edge : inside;
                std::memcpy(texel, &color, 4);
            }
        texture->ApplyWithoutMipMaps();
        return texture;
    }

    GUIDrawTextDouble text;
    ScopedService<ITextRendering> textModule{&text};
};

// The dynamic vertex buffer of the recording device: every chunk's vertices and indices as released, and the
// number of draws.
class CapturingDynamicVBO : public DynamicVBO
{
public:
    struct Chunk
    {
        std::vector<GUITextureVertex> vertices;
        std::vector<uint16_t> indices;
    };

    bool GetChunk(uint32_t vertexStride, uint32_t vertexCount, uint32_t indexCount, PrimitiveKind,
                  DynamicVBOChunk& chunk) override
    {
        if (vertexStride != sizeof(GUITextureVertex))
            return false;
        m_Vertices.assign(vertexCount, GUITextureVertex{});
        m_Indices.assign(indexCount, 0);
        chunk.vertices = m_Vertices.data();
        chunk.indices = m_Indices.data();
        return true;
    }
    void ReleaseChunk(DynamicVBOChunk&, uint32_t verticesWritten, uint32_t indicesWritten) override
    {
        m_Vertices.resize(verticesWritten);
        m_Indices.resize(indicesWritten);
        chunks->push_back({m_Vertices, m_Indices});
    }
    void DrawChunk(const DynamicVBOChunk&, const VertexInputMap&, VertexDeclaration*,
                   const DynamicVBODrawArguments&) override
    {
    }

    // Owned by the test: the device frees the buffer.
    std::vector<Chunk>* chunks = nullptr;

private:
    std::vector<GUITextureVertex> m_Vertices;
    std::vector<uint16_t> m_Indices;
};

// GUI drawing on the recording device, whose dynamic vertex buffer keeps what was written.
class GUIRecordingDrawTest : public GUIDrawTest
{
protected:
    void SetUp() override
    {
        GUIDrawTest::SetUp();
        StartGfxDevice();
        auto* buffer = OXLEN_NEW(CapturingDynamicVBO, kMemGfxDevice);
        buffer->chunks = &chunks;
        device = OXLEN_NEW(RecordingGfxDevice, kMemGfxDevice);
        device->answers.dynamicVBO = buffer;
        SetGfxDevice(device);
        CreateBuiltinTextures();
    }
    void TearDown() override
    {
        GUIDrawTest::TearDown();
        ForgetBuiltinTextures();
        StopGfxDevice();
    }

    std::vector<CapturingDynamicVBO::Chunk> chunks;
    RecordingGfxDevice* device = nullptr;
};
