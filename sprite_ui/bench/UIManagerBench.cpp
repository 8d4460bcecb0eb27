// The input manager's frame against the least a dispatcher does, run by hand:
// build/sprite_ui/oxlen_ui_manager_bench. 200 controls (trigger boxes of the engine's physics) under one
// camera of the scene, 1 and 5 touches, each moving every frame. The manager's frame is its poller and
// its dispatch; the peer loop reads the same touches, casts the same rays through Physics.Raycast, looks up
// each hit object's control and calls its OnInput once. The touch intake's publishing runs outside both
// timings. Prints the medians of interleaved repetitions, their ratio and the script-heap bytes the manager's
// frames allocated.
#include "Platform/script_runtime/GarbageCollector.h"
#include "Runtime/foundation/bench/BenchmarkFigures.h"
#include "script_api/input/Input.h"
#include "sprite_ui/support/KitCameras.h"
#include "support/UIManagerFixture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using SpriteUI::IUIObject;
using SpriteUI::POINTER_INFO;

// A control that only counts its events.
struct BenchControl : api::MonoBehaviour
{
    int32_t events;

    bool get_IsDraggable() { return false; }
    int32_t get_DropMask() { return -1; }
    bool get_IsDragging() { return false; }
    void set_DropTarget(api::GameObject*) {}
    void UpdateDragPosition(POINTER_INFO) {}
    void OnDragDropEvent(SpriteUI::KitDragDropParams) {}
    float get_DragOffset() { return 0.0f; }
    int32_t get_DragEasing() { return 0; }
    float get_DragEasingDuration() { return 0.0f; }
    // Always enabled: the setter changes nothing.
    bool get_InputEnabled() { return true; }
    void set_InputEnabled(bool) {}
    IUIObject* GetControl(POINTER_INFO&) { return reinterpret_cast<IUIObject*>(this); }
    bool WantsFocus() { return false; }
    void OnInput(POINTER_INFO) { ++events; }
    SpriteUI::IUIContainer* get_Container() { return nullptr; }
    void set_Container(SpriteUI::IUIContainer*) {}
    bool ClaimByContainer(SpriteUI::IUIContainer*) { return false; }
};

void RegisterBenchImage(script_runtime::ImageBuilder& image)
{
    image.Class<BenchControl, api::MonoBehaviour>("Tests", "BenchControl")
        .Implements(script_runtime::ClassOf<IUIObject>())
        .Field<&BenchControl::events>("events");
    SpriteUI::RegisterUIObjectCalls<BenchControl>();
}

constexpr int kColumns = 20;
constexpr int kRows = 10;
constexpr float kSpacing = 24.0f;
constexpr int kFramesPerRepetition = 2000;
constexpr int kRepetitions = 9;

float ControlX(int column)
{
    return 20.0f + kSpacing * static_cast<float>(column);
}
float ControlY(int row)
{
    return 20.0f + kSpacing * static_cast<float>(row);
}

class UIManagerBench : public UIManagerTest
{
protected:
    UIManagerBench() : UIManagerTest(&RegisterBenchImage) {}

    void MakeControls()
    {
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
            {
                GameObject* controlObject =
                    NewGameObject("Control", Vector3f(ControlX(column), ControlY(row), 0.0f));
                AddBehaviour<BenchControl>(controlObject, "BenchControl");
                AddTriggerBox(HandleOf<api::GameObject>(controlObject), {20.0f, 20.0f, 1.0f});
            }
    }

    // Each touch moves within its own control, one pixel to the other side of its centre every frame.
    void MoveTouches(const std::vector<std::shared_ptr<UITouch>>& touches, int frame)
    {
        const float offset = (frame % 2 == 0) ? -1.0f : 1.0f;
        for (size_t k = 0; k < touches.size(); ++k)
            TouchMove(touches[k], ControlX(static_cast<int>(2 * k + 1)) + offset,
                      ControlY(static_cast<int>(k)));
        UpdateTouches();
    }

    // The peer: the same touches and rays, the hit object's control, one OnInput each.
    void PeerFrame()
    {
        const int32_t count = api::Input::get_touchCount();
        for (int32_t k = 0; k < count; ++k)
        {
            api::Touch touch = api::Input::GetTouch(k);
            POINTER_INFO ptr{};
            ptr.id = touch.get_fingerId();
            ptr.screenPos = api::Vector3::op_ImplicitFromVector2(touch.get_position());
            ptr.ray = SpriteUI::RayThrough(camera, ptr.screenPos);
            if (!api::Physics::Raycast(ptr.ray, ptr.hit, kInfinity, -1))
                continue;
            auto* control = ptr.hit.get_collider()->get_gameObject()->GetComponent<IUIObject>();
            if (const SpriteUI::UIObjectCalls* calls = SpriteUI::UIObjectCallsOf(control))
                calls->OnInput(control, ptr);
        }
    }

    void Measure(int touchCount)
    {
        UIManager* manager = MakeManager(PointerSource::TouchOnly);
        MakeControls();
        std::vector<std::shared_ptr<UITouch>> touches;
        for (int k = 0; k < touchCount; ++k)
            touches.push_back(TouchDown(ControlX(2 * k + 1), ControlY(k)));
        TouchFrame();
        MoveTouches(touches, 1);
        RunFrame();

        using Clock = std::chrono::steady_clock;
        std::vector<double> managerTimes;
        std::vector<double> peerTimes;
        size_t managedBytes = 0;
        int frame = 0;
        for (int repetition = 0; repetition < kRepetitions; ++repetition)
        {
            for (int side = 0; side < 2; ++side)
            {
                const bool managerSide = (side + repetition) % 2 == 0;
                Clock::duration total{};
                const size_t bytesBefore = GC_get_total_bytes();
                for (int index = 0; index < kFramesPerRepetition; ++index)
                {
                    MoveTouches(touches, ++frame);
                    const Clock::time_point start = Clock::now();
                    if (managerSide)
                    {
                        manager->poller->Invoke();
                        manager->DispatchInput();
                    }
                    else
                        PeerFrame();
                    total += Clock::now() - start;
                }
                const double perTouch = std::chrono::duration<double, std::nano>(total).count() /
                                        (kFramesPerRepetition * static_cast<double>(touchCount));
                if (managerSide)
                {
                    managerTimes.push_back(perTouch);
                    managedBytes += GC_get_total_bytes() - bytesBefore;
                }
                else
                    peerTimes.push_back(perTouch);
            }
        }
        // The manager within 1.5x of the peer.
        bench_figures::PrintRatioOfMedians(std::to_string(touchCount) + " touch(es), manager / peer",
                                           managerTimes, peerTimes, 1.5);
        const double managerNs = bench_figures::SpreadOf(managerTimes).median;
        const double peerNs = bench_figures::SpreadOf(peerTimes).median;
        std::printf(
            "%d touch(es): manager %.0f ns/touch, peer %.0f ns/touch, ratio %.2fx, script heap %zu bytes "
            "over %d frames\n",
            touchCount, managerNs, peerNs, managerNs / peerNs, managedBytes,
            kRepetitions * kFramesPerRepetition);
        EXPECT_EQ(managedBytes, 0u);
        EXPECT_EQ(manager->activeCount, touchCount);
    }
};

TEST_F(UIManagerBench, OneTouch)
{
    Measure(1);
}

TEST_F(UIManagerBench, FiveTouches)
{
    Measure(5);
}
} // namespace
