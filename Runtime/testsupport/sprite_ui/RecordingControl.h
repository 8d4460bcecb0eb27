/*
 * Turns the calls that the input code makes on a control or a listener into lines of text, so a
 * test can check both what arrived and in which order. Controls and listeners append to one shared
 * log, which puts their lines in a single sequence. A test steers a control through its plain
 * fields, such as draggable or caretRequest, and the getters hand those back without logging.
 * RegisterRecordingControl describes both classes to the script runtime and connects the control
 * to the two interfaces it implements.
 */
#pragma once
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/input/InterfaceCalls.h"
#include "sprite_ui/input/KitInterfaces.h"

#include <string>
#include <vector>

// A control of the test image ("Tests.RecordingControl" in "KitTests.dll") that writes what it receives into
// the log as "<label> <what>": pointer events by name, drag-and-drop calls and the focus calls. It is
// draggable when told (dragging from Begin to Dropped) and wants the focus when told.
struct RecordingControl : OxlenEngine::MonoBehaviour
{
    ScriptingString* label;
    bool draggable;
    bool dragging;
    bool wantsFocus;
    int32_t caretRequest;
    ScriptingString* text;
    SpriteUI::IUIContainer* container;

    // One log serves the whole process and nothing here empties it, so lines from an earlier test
    // remain until a test clears it through the returned reference.
    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> log;
        return log;
    }
    static std::string EventName(SpriteUI::PointerEvent evt)
    {
        // Indexed by the event's number, so the order must match PointerEvent and the value must
        // lie in 0 to 7: 3 gives "Tap".
        static const char* const kNames[] = {"None", "Press",   "Release",    "Tap",
                                             "Move", "MoveOff", "ReleaseOff", "Drag"};
        return kNames[static_cast<int32_t>(evt)];
    }
    void Record(const std::string& what)
    {
        Log().push_back(script_runtime::StringToUtf8(label) + " " + what);
    }
    // The object's own address serves as the interface handle, without adjustment, because the
    // struct has no IUIObject base in C++.
    SpriteUI::IUIObject* AsControl() { return reinterpret_cast<SpriteUI::IUIObject*>(this); }

    bool get_IsDraggable() { return draggable; }
    // -1 sets every bit of the mask.
    int32_t get_DropMask() { return -1; }
    bool get_IsDragging() { return dragging; }
    void set_DropTarget(OxlenEngine::GameObject* target)
    {
        // Clearing the target with null leaves no line in the log.
        if (target != nullptr)
            Record("DropTarget " + script_runtime::StringToUtf8(target->get_name()));
    }
    void UpdateDragPosition(SpriteUI::POINTER_INFO) { Record("UpdateDragPosition"); }
    void OnDragDropEvent(SpriteUI::KitDragDropParams params)
    {
        static const char* const kNames[] = {"Begin",     "Dragged",    "Enter",  "Exit",
                                             "Cancelled", "CancelDone", "Dropped"};
        // The flag changes before the event is logged. Cancelled and CancelDone are logged but
        // leave it as it was.
        if (params.evt == SpriteUI::DragDropEvent::Begin)
            dragging = true;
        if (params.evt == SpriteUI::DragDropEvent::Dropped)
            dragging = false;
        Record(kNames[static_cast<int32_t>(params.evt)]);
    }
    float get_DragOffset() { return 0.0f; }
    int32_t get_DragEasing() { return 0; }
    float get_DragEasingDuration() { return 0.0f; }
    // Always enabled: the setter changes nothing.
    bool get_InputEnabled() { return true; }
    void set_InputEnabled(bool) {}
    // Answers with itself whatever the pointer hit.
    SpriteUI::IUIObject* GetControl(SpriteUI::POINTER_INFO&) { return AsControl(); }
    bool WantsFocus() { return wantsFocus; }
    void OnInput(SpriteUI::POINTER_INFO ptr) { Record(EventName(ptr.evt)); }
    SpriteUI::IUIContainer* get_Container() { return container; }
    void set_Container(SpriteUI::IUIContainer* value) { container = value; }
    // Claimed by any container that offers.
    bool ClaimByContainer(SpriteUI::IUIContainer* offering)
    {
        container = offering;
        return true;
    }

    void LostFocus() { Record("LostFocus"); }
    ScriptingString* SetInputText(ScriptingString* newText, int32_t& caret)
    {
        // Logs the caret as received and leaves it unchanged for the caller. The text is kept, so
        // GetInputText and get_Content return it from then on.
        Record("SetInputText " + script_runtime::StringToUtf8(newText) + " " + std::to_string(caret));
        text = newText;
        return text;
    }
    ScriptingString* GetInputText(SpriteUI::KeyboardRequest& request)
    {
        // The test picks the caret through caretRequest; whatever position the request held is
        // overwritten.
        request.caretPos = caretRequest;
        return text;
    }
    void Commit() { Record("Commit"); }
    ScriptingString* get_Content() { return text; }
};

// A game listener of the input manager: writes "listener <event> <slot>" into the controls' log.
struct RecordingListener : ScriptingObject
{
    void OnPointer(SpriteUI::POINTER_INFO ptr)
    {
        // The slot is the pointer's id: a tap with id 0 gives "listener Tap 0".
        RecordingControl::Log().push_back("listener " + RecordingControl::EventName(ptr.evt) + " " +
                                          std::to_string(ptr.id));
    }
};

inline void RegisterRecordingControl(script_runtime::ImageBuilder& image)
{
    image.Class<RecordingControl, OxlenEngine::MonoBehaviour>("Tests", "RecordingControl")
        .Implements(script_runtime::ClassOf<SpriteUI::IUIObject>())
        .Implements(script_runtime::ClassOf<SpriteUI::IKeyFocusable>())
        .Field<&RecordingControl::label>("label")
        .Field<&RecordingControl::draggable>("draggable")
        .Field<&RecordingControl::dragging>("dragging")
        .Field<&RecordingControl::wantsFocus>("wantsFocus")
        .Field<&RecordingControl::caretRequest>("caretRequest")
        .Field<&RecordingControl::text>("text")
        .Field<&RecordingControl::container>("container");
    image.Class<RecordingListener, ScriptingObject>("Tests", "RecordingListener")
        .Method<&RecordingListener::OnPointer>("OnPointer");
    // Each interface named by Implements above has its calls registered here as well; keep the two
    // lists in step.
    SpriteUI::RegisterUIObjectCalls<RecordingControl>();
    SpriteUI::RegisterKeyFocusableCalls<RecordingControl>();
}
