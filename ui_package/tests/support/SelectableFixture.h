#pragma once
#include "Platform/script_runtime/Heap.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "Runtime/text/canvas/CanvasGroup.h"
#include "script_api/canvas/CanvasRenderer.h"
#include "script_api/delegates/Delegate.h"
#include "script_api/events/EventAction.h"
#include "support/GraphicFixture.h"
#include "support/ImageFixture.h"
#include "ui_package/controls/Button.h"
#include "ui_package/controls/Selectable.h"
#include "ui_package/controls/Toggle.h"
#include "ui_package/event_system/EventData.h"
#include "ui_package/event_system/EventSystem.h"

#include <cmath>
#include <ostream>

// A colour as the tests compare it: the four channels, each within a ten-thousandth.
struct Tint
{
    float r, g, b, a;

    bool operator==(const Tint& other) const
    {
        return std::abs(r - other.r) < 1e-4f && std::abs(g - other.g) < 1e-4f &&
               std::abs(b - other.b) < 1e-4f && std::abs(a - other.a) < 1e-4f;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Tint& tint)
{
    return out << "(" << tint.r << ", " << tint.g << ", " << tint.b << ", " << tint.a << ")";
}

inline Tint TintOf(OxlenEngine::Color color)
{
    return {color.r, color.g, color.b, color.a};
}

// The image fixture with an overlay canvas "Canvas" and a current event system: controls of the package's
// classes (or the test image's) on rects of the canvas, each over a test graphic that becomes its target,
// pointer records of the event system, and canvas groups.
class SelectableTest : public ImageFixture<CanvasGraphicTest>
{
protected:
    void SetUp() override
    {
        ImageFixture::SetUp();
        g_Transitions.clear();
        g_ControlEvents.clear();
        canvas = NewCanvas("Canvas");
        eventSystem = Add<UIPackage::EventSystem>(NewObject("EventSystem"), "EventSystem");
    }
    void TearDown() override
    {
        g_Transitions.clear();
        g_ControlEvents.clear();
        ImageFixture::TearDown();
    }

    // A control of the class on a new rect of the size whose pivot is placed at (x, y) from the canvas's
    // centre, over a test graphic of the same object (its target graphic once awake).
    template <typename Control = UIPackage::Selectable>
    Control* NewControl(const char* className, const char* name, float x = 0.0f, float y = 0.0f,
                        float width = 100.0f, float height = 100.0f,
                        OxlenEngine::GameObject* parent = nullptr)
    {
        TestGraphic* graphic =
            NewGraphic(name, parent != nullptr ? parent : canvas->get_gameObject(), width, height, x, y);
        return Add<Control>(graphic->get_gameObject(), className);
    }

    // The colour the target graphic's renderer shows.
    static Tint Shown(UIPackage::Selectable* selectable)
    {
        return TintOf(selectable->get_targetGraphic()->get_canvasRenderer()->GetColor());
    }

    // A pointer record of the event system for the button, with the object it pressed.
    UIPackage::PointerEventData* Pointer(UIPackage::InputButton button = UIPackage::InputButton::Left,
                                         OxlenEngine::GameObject* pressed = nullptr)
    {
        auto* pointer = script_runtime::New<UIPackage::PointerEventData>();
        pointer->Construct(eventSystem);
        pointer->button = button;
        pointer->set_pointerPress(pressed);
        return pointer;
    }

    // The button's clicks and the toggle's new states go to g_ControlEvents under the label.
    static void Listen(UIPackage::Button* button, const char* label)
    {
        button->get_onClick()->AddListener(ReceiverCall<OxlenEngine::EventAction<>>(label, "Clicked", 0));
    }
    static void Listen(UIPackage::Toggle* toggle, const char* label)
    {
        toggle->onValueChanged->AddListener(
            ReceiverCall<OxlenEngine::EventAction<bool>>(label, "Changed", 1));
    }
    // The new values of a slider or scrollbar go to g_ControlEvents as "<label>:<value>".
    template <typename Control> static void ListenToValue(Control* control, const char* label)
    {
        control->get_onValueChanged()->AddListener(
            ReceiverCall<OxlenEngine::EventAction<float>>(label, "ChangedValue", 1));
    }
    template <typename Action>
    static Action* ReceiverCall(const char* label, const char* method, int32_t arity)
    {
        auto* receiver = script_runtime::New<ControlEventReceiver>();
        receiver->label = script_runtime::NewStringFromUtf8(label);
        return static_cast<Action*>(OxlenEngine::Delegate::Create(
            script_runtime::ClassOf<Action>(), receiver,
            ScriptingClassFindMethod(script_runtime::ClassOf<ControlEventReceiver>(), method, arity)));
    }

    // A canvas group read from its stored form, on the object.
    static void AddGroup(OxlenEngine::GameObject* gameObject, bool interactable, bool ignoreParentGroups)
    {
        StreamBytes stored(false);
        stored.Add<int32_t>(0).Add<int64_t>(0).Add<uint8_t>(1).Align();
        stored.Add<float>(1.0f).Add<uint8_t>(interactable ? 1 : 0).Add<uint8_t>(1);
        stored.Add<uint8_t>(ignoreParentGroups ? 1 : 0).Align();
        CanvasGroup* group = Produce<CanvasGroup>();
        ReadFromBytes<StreamReadTransfer>(*group, stored.Bytes());
        Native(gameObject)->AddComponentInternal(group);
    }

    OxlenEngine::Canvas* canvas = nullptr;
    UIPackage::EventSystem* eventSystem = nullptr;
};
