// A text cycling over about 1,000 code points of DejaVu Sans (Latin, Greek, Cyrillic) at size 24, of 2,000
// and of 10,000 characters, on the OpenGL ES device over Mesa: (a) FreeType called directly with an atlas of
// its own: each distinct code point's glyph loaded and rendered once, copied into a shelf-packed alpha atlas
// that is uploaded into a texture, and for every character a quad of four vertices (position, colour and
// texture coordinates, what the engine's text mesh holds) and its two triangles' six indices (the mesh's
// indices) written; (b) the first generation of the text's mesh from an empty glyph cache (the glyphs drawn
// and written into the font texture); (c) a second generation of the 10,000 characters after
// ClearTextMeshCache, the glyphs cached; (d) the same request again, a hit of the text mesh cache. Each
// iteration ends with glFinish. Ratio rows: (b) against (a) at both lengths with the target of at most 1.2x,
// (c) against (b) with the target of at least 10 times faster, (d) against (c) as a figure.
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/startup/MeshesStartup.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/testsupport/gfx_device/GlesTestShell.h"
#include "Runtime/text/fonts/Font.h"
#include "Runtime/text/fonts/FreeTypeLibrary.h"
#include "Runtime/text/generator/TextMeshGeneratorCache.h"
#include "Runtime/textures/Texture2D.h"

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
constexpr int32_t kSize = 24;
// The text's lengths: the shorter one a screenful of text, the longer one where the layout weighs most.
constexpr int64_t kShortText = 2000;
constexpr int64_t kLongText = 10000;
const char* const kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Latin (basic, supplement, extended A and B), Greek and Cyrillic.
const std::pair<char16_t, char16_t> kRanges[] = {
    {0x21, 0x7E},
    {0xA1, 0x24F},
    {0x391, 0x3C9},
    {0x400, 0x4FF},
};

void RegisterClasses(void*)
{
    RegisterTextureClass();
    RegisterTexture2DClass();
    RegisterMeshClass();
    RegisterFontClass();
}

std::vector<char> ReadFont()
{
    std::ifstream file(kFontFile, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The engine on Mesa with a dynamic DejaVu Sans of size 24 and its texture and a text of the length, made
// for each run and stopped at its end (before the program's own statics go).
class Engine
{
public:
    explicit Engine(int64_t characters)
    {
        EAGLContext::SetCurrentContext(shell.context.get());
        ResetGfxCaps();
        device = CreateGfxDeviceGLES(2);
        SetGfxDevice(device);
        StartMeshes();
        StartObjectModel(&RegisterClasses);
        PostInitializeAllClasses();

        font = static_cast<Font*>(ProduceObject(ClassID::Font, 0, kMemBaseObject, kCreateObjectDefault));
        font->Reset();
        font->SetConvertCase(Font::kDynamicFont);
        font->SetFontSize(kSize);
        font->SetFontData(data.data(), data.size());
        font->SetupDynamicFont();
        Object* texture = ProduceObject(ClassID::Texture2D, 0, kMemBaseObject, kCreateObjectDefault);
        texture->Reset();
        font->SetTexture(texture->GetInstanceID());
        font->ResetCachedTexture();

        // Code points the font draws, cycled through to the text's length.
        FT_Face face = font->GetFaceCache().FindFaceForCharacter(font->GetFontNames(), {}, 0, 'A');
        std::u16string codes;
        for (const auto& [first, last] : kRanges)
            for (char16_t code = first; code <= last; ++code)
                if (face != nullptr && FT_Get_Char_Index(face, code) != 0)
                    codes.push_back(code);
        distinct = codes.size();
        for (size_t i = 0; i < size_t(characters) && !codes.empty(); ++i)
            text.push_back(codes[i % codes.size()]);
    }
    ~Engine()
    {
        ClearTextMeshCache();
        StopObjectModel();
        StopMeshes();
        SetGfxDevice(nullptr);
        OXLEN_DELETE(device, kMemGfxDevice);
        EAGLContext::SetCurrentContext(nullptr);
    }

    GeneratedTextMesh* Generate()
    {
        return GetGeneratedTextMesh(text.data(), static_cast<int32_t>(text.size()), font, 0, 0, false, false,
                                    ColorRGBA32(255, 255, 255, 255), kSize, 0.0f, 4.0f, 1.0f, 1.0f, 0);
    }

    GlesTestShell shell;
    ScopedService<ShellBridge> installed{&shell};
    GfxDeviceGLES* device = nullptr;
    std::vector<char> data = ReadFont();
    Font* font = nullptr;
    std::u16string text;
    size_t distinct = 0;
};

// The peer's glyph: its place in the atlas and its metrics.
struct AtlasGlyph
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t advance = 0;
};

struct AtlasVertex
{
    float x, y, z;
    float u, v;
    uint32_t color;
};

// FreeType with an atlas: the glyphs cached by code point, placed on shelves of a 1024 x 1024 alpha image.
class FreeTypeAtlas
{
public:
    static constexpr int32_t kSide = 1024;

    explicit FreeTypeAtlas(const std::vector<char>& data) : m_Pixels(size_t(kSide) * kSide, 0)
    {
        FT_Init_FreeType(&m_Library);
        FT_New_Memory_Face(m_Library, reinterpret_cast<const FT_Byte*>(data.data()),
                           static_cast<FT_Long>(data.size()), 0, &m_Face);
        FT_Set_Char_Size(m_Face, 0, kSize * 64, 72, 72);
        glGenTextures(1, &m_Texture);
        glBindTexture(GL_TEXTURE_2D, m_Texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, kSide, kSide, 0, GL_ALPHA, GL_UNSIGNED_BYTE, nullptr);
    }
    ~FreeTypeAtlas()
    {
        glDeleteTextures(1, &m_Texture);
        FT_Done_Face(m_Face);
        FT_Done_FreeType(m_Library);
    }

    // Empties the cache and the atlas, as the engine's first generation starts from an empty one.
    void Clear()
    {
        m_Glyphs.clear();
        std::fill(m_Pixels.begin(), m_Pixels.end(), 0);
        m_ShelfX = m_ShelfY = m_ShelfHeight = 0;
    }

    // The text's quads and their triangles, its new glyphs drawn into the atlas and the atlas uploaded.
    const std::vector<AtlasVertex>& Generate(const std::u16string& text)
    {
        m_Vertices.clear();
        m_Vertices.reserve(text.size() * 4);
        m_Indices.clear();
        m_Indices.reserve(text.size() * 6);
        float penX = 0.0f;
        for (char16_t code : text)
        {
            const AtlasGlyph& glyph = GlyphOf(code);
            const float x0 = penX + static_cast<float>(glyph.left);
            const float y0 = static_cast<float>(glyph.top);
            const float x1 = x0 + static_cast<float>(glyph.width);
            const float y1 = y0 - static_cast<float>(glyph.height);
            const float u0 = static_cast<float>(glyph.x) / kSide;
            const float v0 = static_cast<float>(glyph.y) / kSide;
            const float u1 = static_cast<float>(glyph.x + glyph.width) / kSide;
            const float v1 = static_cast<float>(glyph.y + glyph.height) / kSide;
            const auto first = static_cast<uint16_t>(m_Vertices.size());
            m_Vertices.push_back({x0, y0, 0.0f, u0, v0, 0xFFFFFFFFu});
            m_Vertices.push_back({x1, y0, 0.0f, u1, v0, 0xFFFFFFFFu});
            m_Vertices.push_back({x1, y1, 0.0f, u1, v1, 0xFFFFFFFFu});
            m_Vertices.push_back({x0, y1, 0.0f, u0, v1, 0xFFFFFFFFu});
            for (uint16_t corner : {1, 2, 0, 2, 3, 0})
                m_Indices.push_back(static_cast<uint16_t>(first + corner));
            penX += static_cast<float>(glyph.advance);
        }
        glBindTexture(GL_TEXTURE_2D, m_Texture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSide, kSide, GL_ALPHA, GL_UNSIGNED_BYTE, m_Pixels.data());
        return m_Vertices;
    }

private:
    const AtlasGlyph& GlyphOf(char16_t code)
    {
        auto found = m_Glyphs.find(code);
        if (found != m_Glyphs.end())
            return found->second;
        AtlasGlyph glyph;
        FT_Load_Glyph(m_Face, FT_Get_Char_Index(m_Face, code), FT_LOAD_NO_HINTING);
        FT_Render_Glyph(m_Face->glyph, FT_RENDER_MODE_NORMAL);
        const FT_Bitmap& bitmap = m_Face->glyph->bitmap;
        glyph.width = static_cast<int32_t>(bitmap.width);
        glyph.height = static_cast<int32_t>(bitmap.rows);
        glyph.left = m_Face->glyph->bitmap_left;
        glyph.top = m_Face->glyph->bitmap_top;
        glyph.advance = static_cast<int32_t>(m_Face->glyph->advance.x >> 6);
        if (m_ShelfX + glyph.width + 1 > kSide)
        {
            m_ShelfX = 0;
            m_ShelfY += m_ShelfHeight + 1;
            m_ShelfHeight = 0;
        }
        if (m_ShelfY + glyph.height <= kSide)
        {
            glyph.x = m_ShelfX;
            glyph.y = m_ShelfY;
            for (int32_t row = 0; row < glyph.height; ++row)
                std::memcpy(&m_Pixels[size_t(glyph.y + row) * kSide + size_t(glyph.x)],
                            bitmap.buffer + ptrdiff_t(row) * bitmap.pitch, size_t(glyph.width));
            m_ShelfX += glyph.width + 1;
            m_ShelfHeight = std::max(m_ShelfHeight, glyph.height);
        }
        return m_Glyphs.emplace(code, glyph).first->second;
    }

    FT_Library m_Library = nullptr;
    FT_Face m_Face = nullptr;
    GLuint m_Texture = 0;
    std::vector<uint8_t> m_Pixels;
    std::unordered_map<char16_t, AtlasGlyph> m_Glyphs;
    std::vector<AtlasVertex> m_Vertices;
    std::vector<uint16_t> m_Indices;
    int32_t m_ShelfX = 0;
    int32_t m_ShelfY = 0;
    int32_t m_ShelfHeight = 0;
};

void FreeTypeWithAtlas(benchmark::State& state)
{
    Engine engine(state.range(0));
    FreeTypeAtlas atlas(engine.data);
    for (auto _ : state)
    {
        state.PauseTiming();
        atlas.Clear();
        glFinish();
        state.ResumeTiming();
        benchmark::DoNotOptimize(atlas.Generate(engine.text).data());
        glFinish();
    }
    state.counters["distinct"] = static_cast<double>(engine.distinct);
}

void FirstGeneration(benchmark::State& state)
{
    Engine engine(state.range(0));
    for (auto _ : state)
    {
        state.PauseTiming();
        ClearTextMeshCache();
        engine.font->ResetCachedTexture();
        glFinish();
        state.ResumeTiming();
        benchmark::DoNotOptimize(engine.Generate());
        glFinish();
    }
    state.counters["texture"] =
        static_cast<double>(engine.font->GetTextureWidth()) * engine.font->GetTextureHeight();
}

void CachedGlyphs(benchmark::State& state)
{
    Engine engine(state.range(0));
    engine.Generate();
    for (auto _ : state)
    {
        state.PauseTiming();
        ClearTextMeshCache();
        state.ResumeTiming();
        benchmark::DoNotOptimize(engine.Generate());
        glFinish();
    }
}

void CacheHit(benchmark::State& state)
{
    Engine engine(state.range(0));
    engine.Generate();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(engine.Generate());
        glFinish();
    }
}

BENCHMARK(FreeTypeWithAtlas)->Arg(kShortText)->Arg(kLongText)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstGeneration)->Arg(kShortText)->Arg(kLongText)->Unit(benchmark::kMillisecond);
BENCHMARK(CachedGlyphs)->Arg(kLongText)->Unit(benchmark::kMillisecond);
BENCHMARK(CacheHit)->Arg(kLongText)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    // The first generation within 1.2x of FreeType with an atlas at both lengths; the cached generation at
    // least 10 times faster than the first: at most 0.1 of its time.
    bench_ratios::RunAndPrintRatios(&argc, argv,
                                    {{"FirstGeneration/2000", "FreeTypeWithAtlas/2000", 1.2},
                                     {"FirstGeneration/10000", "FreeTypeWithAtlas/10000", 1.2},
                                     {"CachedGlyphs/10000", "FirstGeneration/10000", 0.1},
                                     {"CacheHit/10000", "CachedGlyphs/10000", 0.0}});
    return 0;
}
