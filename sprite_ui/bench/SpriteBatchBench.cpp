// The batch manager's frame against the least a batcher does, run by hand:
// build/sprite_ui/oxlen_sprite_batch_bench. 10,000 managed sprites in one manager (over the engine's meshes);
// every frame each sprite gets a new size (its corners rebuilt and pushed into its slot) and a new colour,
// then the manager's LateUpdate uploads. The peer loop computes the same corners, writes the same vertices
// and colours into the same shared arrays and sets them on the same engine mesh. A second peer does that and
// also keeps each sprite's new size and colour in the sprite, as the manager's side must (the sprites are the
// data both sides are given; the first peer never reads them). The three alternate in one process; prints
// the medians of five repetitions with their spread, the ratios and the script-heap bytes the manager's
// frames allocated, and the time the sprites took to be made and added (each add places its slot in the draw
// order).
#include "Platform/script_runtime/GarbageCollector.h"
#include "Runtime/foundation/bench/BenchmarkFigures.h"
#include "sprite_ui/sprites/SpriteBatchManager.h"
#include "support/EngineSpriteFixture.h"

#include <chrono>
#include <cstdio>
#include <vector>

namespace
{
using namespace SpriteUI;

constexpr int kSprites = 10000;
constexpr int kFramesPerRepetition = 100;
constexpr int kRepetitions = 5;

class SpriteBatchBench : public EngineSpriteTest
{
protected:
    SpriteBatchManager* MakeManager()
    {
        GameObject* managerObject = NewGameObject("Manager", Vector3f(0.0f, 0.0f, 0.0f), false);
        AddSkinnedMeshRenderer(managerObject)
            ->set_sharedMaterial(NewEngineMaterial(NewEngineTexture(256, 256)));
        auto* manager = AddBehaviour<SpriteBatchManager>(managerObject, "SpriteBatchManager");
        manager->allocBlockSize = kSprites;
        manager->autoUpdateBounds = true;
        managerObject->Activate();
        return manager;
    }

    SpriteRoot* MakeSprite(SpriteBatchManager* manager)
    {
        GameObject* gameObject = NewGameObject("Sprite", Vector3f(0.0f, 0.0f, 0.0f), false);
        auto* sprite = AddBehaviour<SpriteRoot>(gameObject, "SpriteRoot");
        sprite->managed = true;
        sprite->manager = manager;
        sprite->width = 4.0f;
        sprite->height = 2.0f;
        gameObject->Activate();
        return sprite;
    }

    static float Width(int frame, int k) { return 1.0f + static_cast<float>((frame + k) % 7); }
    static float Height(int frame, int k) { return 1.0f + static_cast<float>((frame + 2 * k) % 5); }
    static OxlenEngine::Color ColorOf(int frame) { return {0.5f, static_cast<float>(frame % 2), 1.0f, 1.0f}; }

    // The same corners (the default frame anchor: centred), vertices and colours written straight into the
    // shared arrays, then the same uploads; with `sprites`, each sprite's size and colour kept in it too.
    static void PeerFrame(SpriteBatchManager* manager, const std::vector<SpriteMeshManaged*>& slots,
                          const std::vector<SpriteRoot*>* sprites, int frame)
    {
        ScriptingArrayOf<OxlenEngine::Vector3>& vertices = *manager->vertices;
        ScriptingArrayOf<OxlenEngine::Color>& colors = *manager->colors;
        const OxlenEngine::Color color = ColorOf(frame);
        for (int k = 0; k < kSprites; ++k)
        {
            const SpriteMeshManaged* slot = slots[static_cast<size_t>(k)];
            const float width = Width(frame, k);
            const float height = Height(frame, k);
            if (sprites != nullptr)
            {
                SpriteRoot* sprite = (*sprites)[static_cast<size_t>(k)];
                sprite->width = width;
                sprite->height = height;
                sprite->color = color;
            }
            const float halfWidth = width * 0.5f;
            const float halfHeight = height * 0.5f;
            vertices[slot->mv1] = {-halfWidth, halfHeight, 0.0f};
            vertices[slot->mv2] = {-halfWidth, -halfHeight, 0.0f};
            vertices[slot->mv3] = {halfWidth, -halfHeight, 0.0f};
            vertices[slot->mv4] = {halfWidth, halfHeight, 0.0f};
            colors[slot->cv1] = color;
            colors[slot->cv2] = color;
            colors[slot->cv3] = color;
            colors[slot->cv4] = color;
        }
        OxlenEngine::Mesh* mesh = manager->mesh;
        mesh->set_vertices(manager->vertices);
        mesh->RecalculateBounds();
        mesh->set_colors(manager->colors);
    }

    static void ManagerFrame(SpriteBatchManager* manager, const std::vector<SpriteRoot*>& sprites, int frame)
    {
        const OxlenEngine::Color color = ColorOf(frame);
        for (int k = 0; k < kSprites; ++k)
        {
            SpriteRoot* sprite = sprites[static_cast<size_t>(k)];
            sprite->SetSize(Width(frame, k), Height(frame, k));
            sprite->SetColor(color);
        }
        manager->LateUpdate();
    }
};

TEST_F(SpriteBatchBench, TenThousandSpritesResizedAndRecolouredEachFrame)
{
    SpriteBatchManager* manager = MakeManager();
    std::vector<SpriteRoot*> sprites;
    std::vector<SpriteMeshManaged*> slots;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point addsStart = Clock::now();
    for (int k = 0; k < kSprites; ++k)
    {
        sprites.push_back(MakeSprite(manager));
        slots.push_back(static_cast<SpriteMeshManaged*>(sprites.back()->spriteMesh));
    }
    const double addsMs = std::chrono::duration<double, std::milli>(Clock::now() - addsStart).count();
    ASSERT_EQ(manager->activeBlocks->get_Count(), kSprites);
    manager->LateUpdate();

    size_t managedBytes = 0;
    int frame = 0;
    // Microseconds per frame of one repetition of a side.
    const auto timed = [&frame](const auto& oneFrame)
    {
        const Clock::time_point start = Clock::now();
        for (int index = 0; index < kFramesPerRepetition; ++index)
            oneFrame(++frame);
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kFramesPerRepetition;
    };
    const std::vector<std::vector<double>> times = bench_figures::Alternate(
        kRepetitions, {[&]
                       {
                           const size_t bytesBefore = GC_get_total_bytes();
                           const double perFrame = timed([&](int at) { ManagerFrame(manager, sprites, at); });
                           managedBytes += GC_get_total_bytes() - bytesBefore;
                           return perFrame;
                       },
                       [&] { return timed([&](int at) { PeerFrame(manager, slots, nullptr, at); }); },
                       [&] { return timed([&](int at) { PeerFrame(manager, slots, &sprites, at); }); }});
    // The batch manager within 1.3x of either peer.
    bench_figures::PrintRatioOfMedians("sprite batch manager / peer", times[0], times[1], 1.3);
    bench_figures::PrintRatioOfMedians("sprite batch manager / peer keeping the sprites' sizes and colours",
                                       times[0], times[2], 1.3);
    std::printf("%d sprites made and added in %.0f ms\n", kSprites, addsMs);
    const char* const names[] = {"manager", "peer", "peer keeping the sprites"};
    for (size_t side = 0; side < times.size(); ++side)
    {
        const bench_figures::Spread spread = bench_figures::SpreadOf(times[side]);
        std::printf("%d sprites: %s %.0f us/frame (%.0f-%.0f)\n", kSprites, names[side], spread.median,
                    spread.lowest, spread.highest);
    }
    std::printf("script heap %zu bytes over the manager's %d frames\n", managedBytes,
                (kRepetitions + 1) * kFramesPerRepetition);
    EXPECT_EQ(managedBytes, 0u);
    // The last frame's sizes reached the mesh.
    EXPECT_FLOAT_EQ(MeshVertices(manager->mesh).at(static_cast<size_t>(slots[0]->mv3)).x,
                    Width(frame, 0) * 0.5f);
}
} // namespace
