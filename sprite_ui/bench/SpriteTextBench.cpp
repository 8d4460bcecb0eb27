// The sprite text's set_Text against the least a label does, run by hand:
// build/sprite_ui/oxlen_sprite_text_bench. 100 labels over the engine's meshes, each given another
// 200-character text with two colour tags, wrapped at a width limit, every frame (drop of missing characters,
// parse, wrap, layout, upload). The peer loop places the same glyph quads from the same glyph records (the
// breaks and colours taken from an earlier parse) into the same arrays and sets them on the same engine mesh.
// The two alternate in one process; prints the medians of three repetitions with their spread and the ratio.
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/foundation/bench/BenchmarkFigures.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/text/SpriteFont.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/EngineSpriteFixture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
using namespace SpriteUI;

constexpr int kLabels = 100;
constexpr int kTexts = 8;
constexpr int kFramesPerRepetition = 50;
constexpr int kRepetitions = 3;

std::string FontDefinition()
{
    const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGR.,()[]# ";
    std::string glyphs;
    for (size_t i = 0; i < letters.size(); ++i)
        glyphs += "char id=" + std::to_string(static_cast<int>(letters[i])) + " x=" + std::to_string(4 * i) +
                  " y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=" + std::to_string(8 + i % 3) + "\n";
    return "info face=\"Bench\" size=-32\ncommon lineHeight=40 base=30 scaleW=256 scaleH=128 pages=1\nchars "
           "count=" +
           std::to_string(letters.size()) + "\n" + glyphs +
           "kernings count=1\nkerning first=97 second=98 amount=-1\n";
}

// A 200-character text of words with a hex and a float colour tag.
std::string TextFor(int variant)
{
    std::string text;
    const std::string words[] = {"alpha", "beta", "gamma", "delta", "epsilon", "zeta", "theta", "kappa"};
    for (int w = 0; text.size() < 200; ++w)
    {
        if (w == 3)
            text += "[#FF8000]";
        if (w == 9)
            text += "RGBA(0.2, 0.9, 0.4, 1)";
        text += words[(w + variant) % 8] + std::to_string(variant) + " ";
    }
    return text.substr(0, 200);
}

// What the peer places: the display characters and their colours of one text, as a parse made them.
struct Prepared
{
    std::u16string display;
    std::vector<OxlenEngine::Color> colors;
};

class SpriteTextBench : public EngineSpriteTest
{
protected:
    SpriteText* NewLabel(OxlenEngine::TextAsset* font)
    {
        GameObject* gameObject = NewGameObject("Label", Vector3f(0.0f, 0.0f, 0.0f), false);
        auto* handle = HandleOf<OxlenEngine::GameObject>(gameObject);
        handle->AddComponent<OxlenEngine::MeshFilter>();
        handle->AddComponent<OxlenEngine::MeshRenderer>()->set_sharedMaterial(
            NewEngineMaterial(NewEngineTexture(256, 128)));
        auto* text = AddBehaviour<SpriteText>(gameObject, "SpriteText");
        text->fontAsset = font;
        text->characterSize = 32.0f;
        text->maxWidth = 300.0f;
        gameObject->Activate();
        return text;
    }

    // The same quads as the layout places for an upper-left, left-aligned block, then the same uploads.
    static void PeerLabel(SpriteText* label, const Prepared& prepared)
    {
        SpriteFont* font = label->font;
        const float scale = label->characterScale;
        const float advanceScale = scale * label->characterSpacing;
        const OxlenEngine::Vector2 world = label->textureWorldSize;
        const auto length = static_cast<int32_t>(prepared.display.size());
        float x = 0.0f;
        float y = 0.0f;
        for (int32_t k = 0; k < length; ++k)
        {
            const char16_t c = prepared.display[static_cast<size_t>(k)];
            const size_t v = static_cast<size_t>(k) * 4;
            if (c == u'\n')
            {
                x = 0.0f;
                y -= label->lineSpan;
                for (size_t i = 0; i < 4; ++i)
                    (*label->vertices)[v + i] = {0.0f, 0.0f, 0.0f};
                continue;
            }
            const bool lineStart = k == 0 || prepared.display[static_cast<size_t>(k) - 1] == u'\n';
            SpriteChar* glyph = font->GetSpriteChar(c);
            if (!lineStart)
            {
                const char16_t previous = prepared.display[static_cast<size_t>(k) - 1];
                if (SpriteChar* previousGlyph = font->GetSpriteChar(previous))
                    x += previousGlyph->xAdvance * advanceScale;
                x += glyph->GetKerning(previous) * advanceScale;
            }
            const OxlenEngine::Rect r = glyph->uv;
            const OxlenEngine::Vector3 tl{x + glyph->xOffset * scale, y + glyph->yOffset * scale, 0.0f};
            const float bottom = tl.y - r.height * world.y;
            const float right = tl.x + r.width * world.x;
            (*label->vertices)[v] = tl;
            (*label->vertices)[v + 1] = {tl.x, bottom, 0.0f};
            (*label->vertices)[v + 2] = {right, bottom, 0.0f};
            (*label->vertices)[v + 3] = {right, tl.y, 0.0f};
            (*label->uvs)[v] = {r.x, r.y + r.height};
            (*label->uvs)[v + 1] = {r.x, r.y};
            (*label->uvs)[v + 2] = {r.x + r.width, r.y};
            (*label->uvs)[v + 3] = {r.x + r.width, r.y + r.height};
            const OxlenEngine::Color color = prepared.colors[static_cast<size_t>(k)];
            for (size_t i = 0; i < 4; ++i)
                (*label->vertexColors)[v + i] = color;
        }
        OxlenEngine::Mesh* mesh = label->mesh;
        mesh->set_vertices(label->vertices);
        mesh->set_uv(label->uvs);
        mesh->set_colors(label->vertexColors);
        mesh->set_triangles(label->triangles);
        mesh->RecalculateBounds();
    }
};

TEST_F(SpriteTextBench, AHundredWrappedLabelsWithColourTagsSetEveryFrame)
{
    TextAsset* asset = Produce<TextAsset>();
    asset->SetScript(EngineString(FontDefinition().c_str()), false);
    asset->SetName("BenchFont");
    auto* font = HandleOf<OxlenEngine::TextAsset>(asset);
    std::vector<SpriteText*> labels;
    for (int k = 0; k < kLabels; ++k)
        labels.push_back(NewLabel(font));
    RunFrame();
    // The texts in a script array, which the collector sees.
    ScriptingArrayOf<ScriptingString*>& texts = *NewKitArray<ScriptingString*>(kTexts);
    std::vector<Prepared> prepared;
    for (int variant = 0; variant < kTexts; ++variant)
    {
        texts[static_cast<size_t>(variant)] = ScriptingStringNew(TextFor(variant).c_str());
        labels[0]->set_Text(texts[static_cast<size_t>(variant)]);
        ScriptingString* display = labels[0]->get_DisplayText();
        prepared.push_back(
            {std::u16string(display->Characters(), static_cast<size_t>(display->length)),
             std::vector<OxlenEngine::Color>(labels[0]->charColors->Elements(),
                                             labels[0]->charColors->Elements() + display->length)});
        ASSERT_GT(labels[0]->lineBreaks->GetCount(), 0);
    }

    using Clock = std::chrono::steady_clock;
    std::vector<double> textTimes;
    std::vector<double> peerTimes;
    int frame = 0;
    for (int repetition = 0; repetition < kRepetitions; ++repetition)
        for (int side = 0; side < 2; ++side)
        {
            const bool textSide = (side + repetition) % 2 == 0;
            const Clock::time_point start = Clock::now();
            for (int index = 0; index < kFramesPerRepetition; ++index)
            {
                ++frame;
                for (int k = 0; k < kLabels; ++k)
                {
                    const int variant = (frame + k) % kTexts;
                    if (textSide)
                        labels[static_cast<size_t>(k)]->set_Text(texts[static_cast<size_t>(variant)]);
                    else
                        PeerLabel(labels[static_cast<size_t>(k)], prepared[static_cast<size_t>(variant)]);
                }
            }
            const double perFrame = std::chrono::duration<double, std::micro>(Clock::now() - start).count() /
                                    kFramesPerRepetition;
            (textSide ? textTimes : peerTimes).push_back(perFrame);
        }
    // set_Text within 2x of the peer.
    bench_figures::PrintRatioOfMedians("sprite text set_Text / peer", textTimes, peerTimes, 2.0);
    std::sort(textTimes.begin(), textTimes.end());
    std::sort(peerTimes.begin(), peerTimes.end());
    std::printf(
        "%d labels: set_Text %.0f us/frame (%.0f-%.0f), peer %.0f us/frame (%.0f-%.0f), ratio %.2fx\n",
        kLabels, textTimes[1], textTimes.front(), textTimes.back(), peerTimes[1], peerTimes.front(),
        peerTimes.back(), textTimes[1] / peerTimes[1]);
    // Both sides drew the same quads for the last text of label 0.
    const int variant = (frame + 0) % kTexts;
    labels[0]->set_Text(texts[static_cast<size_t>(variant)]);
    const std::vector<Vector3> drawn = MeshVertices(labels[0]->mesh);
    PeerLabel(labels[0], prepared[static_cast<size_t>(variant)]);
    const std::vector<Vector3> placed = MeshVertices(labels[0]->mesh);
    EXPECT_EQ(placed.size(), drawn.size());
    for (size_t i = 0; i < prepared[static_cast<size_t>(variant)].display.size() * 4; ++i)
        ExpectVector(placed[i], drawn[i]);
}
} // namespace
