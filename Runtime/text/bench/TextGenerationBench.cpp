// 10,000 characters cycling over about 1,000 code points of DejaVu Sans (Latin, Greek, Cyrillic) at size 24,
// on the OpenGL ES device over Mesa: (a) FreeType alone loading and rendering each character's glyph; (b) the
// first generation of the text's mesh from an empty glyph cache (the glyphs drawn and written into the font
// texture); (c) a second generation after ClearTextMeshCache, the glyphs cached; (d) the same request again,
// a hit of the text mesh cache. Each iteration ends with glFinish. Ratio rows: (c) against (b) with the
// target of at least 10 times faster, (b) against (a) and (d) against (c) as figures.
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

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kSize = 24;
constexpr size_t kCharacters = 10000;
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

// The engine on Mesa with a dynamic DejaVu Sans of size 24 and its texture, made for each run and stopped
// at its end (before the program's own statics go).
class Engine
{
public:
    Engine()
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
        for (size_t i = 0; i < kCharacters && !codes.empty(); ++i)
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

void FreeTypeAlone(benchmark::State& state)
{
    Engine engine;
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    FT_Face face = nullptr;
    FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(engine.data.data()),
                       static_cast<FT_Long>(engine.data.size()), 0, &face);
    FT_Set_Char_Size(face, 0, kSize * 64, 72, 72);
    for (auto _ : state)
    {
        for (char16_t code : engine.text)
        {
            FT_Load_Glyph(face, FT_Get_Char_Index(face, code), FT_LOAD_NO_HINTING);
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
        }
        benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
    }
    state.counters["distinct"] = static_cast<double>(engine.distinct);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

void FirstGeneration(benchmark::State& state)
{
    Engine engine;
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
    Engine engine;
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
    Engine engine;
    engine.Generate();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(engine.Generate());
        glFinish();
    }
}

BENCHMARK(FreeTypeAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstGeneration)->Unit(benchmark::kMillisecond);
BENCHMARK(CachedGlyphs)->Unit(benchmark::kMillisecond);
BENCHMARK(CacheHit)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    // The cached generation at least 10 times faster than the first: at most 0.1 of its time.
    bench_ratios::RunAndPrintRatios(&argc, argv,
                                    {{"CachedGlyphs", "FirstGeneration", 0.1},
                                     {"FirstGeneration", "FreeTypeAlone", 0.0},
                                     {"CacheHit", "CachedGlyphs", 0.0}});
    return 0;
}
