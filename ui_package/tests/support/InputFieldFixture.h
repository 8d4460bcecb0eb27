#pragma once
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/testsupport/script_api/BindingOverride.h"
#include "script_api/application/Application.h"
#include "script_api/delegates/Delegate.h"
#include "script_api/events/EventAction.h"
#include "script_api/gui/Event.h"
#include "script_api/system/TouchScreenKeyboard.h"
#include "support/SelectableTestComponents.h"
#include "support/TextFixture.h"
#include "ui_package/controls/InputField.h"
#include "ui_package/controls/InputFieldText.h"
#include "ui_package/event_system/EventData.h"
#include "ui_package/event_system/EventSystem.h"

#include <memory>
#include <string>
#include <vector>

// The text fixture with an overlay canvas and a current event system, input fields on it over a text of
// the dynamic font, and the platform's services as the test's: the platform code (1, a desktop, unless a
// test sets another), the clipboard, the input method's composition, the unscaled clock and the on-screen
// keyboard (one at a time: its text, whether it is active, done or cancelled).
class InputFieldTest : public TextGraphicTest
{
protected:
    struct KeyboardOpening
    {
        std::string text;
        OxlenEngine::TouchScreenKeyboard_InternalConstructorHelperArguments arguments;
    };

    struct QueuedKey
    {
        int32_t keyCode;
        int32_t modifiers;
        char16_t character;
    };

    // The GUI event queue: key downs popped in order.
    static inline std::vector<QueuedKey> s_QueuedKeys;
    static inline std::string s_Clipboard;
    static inline std::string s_Composition;
    static inline float s_UnscaledTime = 0.0f;
    static inline std::vector<KeyboardOpening> s_KeyboardOpenings;
    static inline std::string s_KeyboardText;
    static inline bool s_KeyboardActive = false;
    static inline bool s_KeyboardDone = false;
    static inline bool s_KeyboardCanceled = false;
    static inline std::vector<bool> s_HideInput;

    void SetUp() override
    {
        TextGraphicTest::SetUp();
        g_ControlEvents.clear();
        s_QueuedKeys.clear();
        s_Clipboard.clear();
        s_Composition.clear();
        s_UnscaledTime = 0.0f;
        s_KeyboardOpenings.clear();
        s_KeyboardText.clear();
        s_KeyboardActive = s_KeyboardDone = s_KeyboardCanceled = false;
        s_HideInput.clear();
        OxlenEngine::Application::s_TestPlatform = 1;
        OverrideBindings();
        canvas = NewCanvas("Canvas");
        eventSystem = Add<UIPackage::EventSystem>(NewObject("EventSystem"), "EventSystem");
    }
    void TearDown() override
    {
        OxlenEngine::Application::s_TestPlatform = -1;
        m_Overrides.clear();
        g_ControlEvents.clear();
        TextGraphicTest::TearDown();
    }

    static ScriptingString* String(const std::string& text)
    {
        return script_runtime::NewStringFromUtf8(text.c_str());
    }
    static std::string Utf8(ScriptingString* text)
    {
        return text != nullptr ? script_runtime::StringToUtf8(text) : "(null)";
    }

    // A field on a new rect of the size at the canvas's centre over a text of the font filling it (its pivot
    // at its upper left), holding the text; enabled once its text component is set, so its callbacks are
    // registered. Its value changes and end edits go to g_ControlEvents as "change:<text>" and "end:<text>".
    UIPackage::InputField*
    NewField(const std::string& text = "", float width = 200.0f, float height = 30.0f,
             UIPackage::InputField::LineType lineType = UIPackage::InputField::LineType::SingleLine)
    {
        OxlenEngine::GameObject* fieldObject = NewRect("Field", canvas->get_gameObject(), false);
        RectOf(fieldObject)->set_sizeDelta(OxlenEngine::Vector2{width, height});
        UIPackage::Text* label =
            NewText("Text", fieldObject, dynamicFont, "", width, height, -width / 2.0f, height / 2.0f);
        auto* field = Add<UIPackage::InputField>(fieldObject, "InputField");
        field->m_TextComponent = label;
        field->m_LineType = lineType;
        field->m_Text = String(text);
        field->m_OnValueChange->AddListener(Receiver("change"));
        field->m_OnEndEdit->AddListener(Receiver("end"));
        Native(fieldObject)->Activate();
        return field;
    }

    // The field focused in place as a click gives it: selected, then begun at the next late update.
    void Focus(UIPackage::InputField* field)
    {
        field->OnSelect(eventSystem->get_baseEventDataCache());
        frames->Run();
        ASSERT_TRUE(field->get_isFocused());
    }

    // Appends each character as typing does in place.
    static void Type(UIPackage::InputField* field, const std::u16string& characters)
    {
        for (const char16_t c : characters)
            field->Append(c);
    }

    // A key down with the modifiers (shift 1, control 2, alt 4, command 8) and the typed character.
    static UIPackage::InputField::EditState Press(UIPackage::InputField* field, int32_t keyCode,
                                                  int32_t modifiers = 0, char16_t character = 0)
    {
        auto* event = script_runtime::New<OxlenEngine::Event>();
        event->Construct();
        event->set_type(OxlenEngine::EventType::KeyDown);
        event->set_keyCode(static_cast<OxlenEngine::KeyCode>(keyCode));
        event->set_modifiers(static_cast<OxlenEngine::EventModifiers>(modifiers));
        event->set_character(character);
        return field->KeyPressed(event);
    }
    // The keys queued, then the field's update-selected event as the event system sends it.
    void SendKeys(UIPackage::InputField* field, const std::vector<QueuedKey>& keys)
    {
        s_QueuedKeys = keys;
        field->OnUpdateSelected(eventSystem->get_baseEventDataCache());
    }

    static std::string Text(UIPackage::InputField* field) { return Utf8(field->get_text()); }
    static std::string Shown(UIPackage::InputField* field)
    {
        return Utf8(field->m_TextComponent->get_text());
    }

    OxlenEngine::Canvas* canvas = nullptr;
    UIPackage::EventSystem* eventSystem = nullptr;

private:
    static OxlenEngine::EventAction<ScriptingObject*>* Receiver(const char* label)
    {
        auto* receiver = script_runtime::New<ControlEventReceiver>();
        receiver->label = script_runtime::NewStringFromUtf8(label);
        return static_cast<OxlenEngine::EventAction<ScriptingObject*>*>(OxlenEngine::Delegate::Create(
            script_runtime::ClassOf<OxlenEngine::EventAction<ScriptingObject*>>(), receiver,
            ScriptingClassFindMethod(script_runtime::ClassOf<ControlEventReceiver>(), "ChangedText", 1)));
    }

    void OverrideBindings()
    {
        namespace api = OxlenEngine;
        Override(
            "OxlenEngine.Event::PopEvent(OxlenEngine.Event)",
            +[](ScriptingObject* target) -> bool
            {
                if (s_QueuedKeys.empty())
                    return false;
                auto* event = static_cast<api::Event*>(target);
                const QueuedKey key = s_QueuedKeys.front();
                s_QueuedKeys.erase(s_QueuedKeys.begin());
                event->set_type(api::EventType::KeyDown);
                event->set_keyCode(static_cast<api::KeyCode>(key.keyCode));
                event->set_modifiers(static_cast<api::EventModifiers>(key.modifiers));
                event->set_character(key.character);
                return true;
            });
        Override(
            "OxlenEngine.GUIUtility::get_systemCopyBuffer()", +[] { return String(s_Clipboard); });
        Override(
            "OxlenEngine.GUIUtility::set_systemCopyBuffer(System.String)",
            +[](BindingString text) { s_Clipboard = Utf8(text.text); });
        Override(
            "OxlenEngine.Input::get_compositionString()", +[] { return String(s_Composition); });
        Override(
            "OxlenEngine.Input::INTERNAL_set_compositionCursorPos(OxlenEngine.Vector2&)",
            +[](api::Vector2*) {});
        Override(
            "OxlenEngine.Input::set_imeCompositionMode(OxlenEngine.IMECompositionMode)", +[](int32_t) {});
        Override(
            "OxlenEngine.Time::get_unscaledTime()", +[] { return s_UnscaledTime; });
        Override(
            "OxlenEngine.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper(OxlenEngine."
            "TouchScreenKeyboard_InternalConstructorHelperArguments&,System.String,System.String)",
            +[](ScriptingObject*, api::TouchScreenKeyboard_InternalConstructorHelperArguments* arguments,
                BindingString text, BindingString)
            {
                s_KeyboardOpenings.push_back({Utf8(text.text), *arguments});
                s_KeyboardText = Utf8(text.text);
                s_KeyboardActive = true;
                s_KeyboardDone = s_KeyboardCanceled = false;
            });
        Override(
            "OxlenEngine.TouchScreenKeyboard::Destroy()", +[](ScriptingObject*) {});
        Override(
            "OxlenEngine.TouchScreenKeyboard::get_text()",
            +[](ScriptingObject*) { return String(s_KeyboardText); });
        Override(
            "OxlenEngine.TouchScreenKeyboard::set_text(System.String)",
            +[](ScriptingObject*, BindingString text) { s_KeyboardText = Utf8(text.text); });
        Override(
            "OxlenEngine.TouchScreenKeyboard::set_hideInput(System.Boolean)",
            +[](bool hide) { s_HideInput.push_back(hide); });
        Override(
            "OxlenEngine.TouchScreenKeyboard::get_active()",
            +[](ScriptingObject*) { return s_KeyboardActive; });
        Override(
            "OxlenEngine.TouchScreenKeyboard::set_active(System.Boolean)",
            +[](ScriptingObject*, bool active) { s_KeyboardActive = active; });
        Override(
            "OxlenEngine.TouchScreenKeyboard::get_done()", +[](ScriptingObject*) { return s_KeyboardDone; });
        Override(
            "OxlenEngine.TouchScreenKeyboard::get_wasCanceled()",
            +[](ScriptingObject*) { return s_KeyboardCanceled; });
    }
    template <typename Function> void Override(const char* fullName, Function function)
    {
        m_Overrides.push_back(std::make_unique<BindingOverride>(fullName, function));
    }

    std::vector<std::unique_ptr<BindingOverride>> m_Overrides;
};
