#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "sprite_ui/support/KitGuiLayout.h"
#include "sprite_ui/tweens/IGUIHelper.h"
#include "sprite_ui/tweens/InspectorTexts.h"
#include "sprite_ui/tweens/KitAnimationParams.h"
#include "sprite_ui/tweens/KitTransition.h"
#include "support/TweenFixture.h"

#include <gmock/gmock.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
using SpriteUI::AnimType;
using SpriteUI::KitAnimationParams;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// The immediate-mode GUI of the tests: records the layout calls ("Space 20", "Flexible", "Begin", "End",
// "Toggle <text>", "Button <text>", "Slider <width>") and answers the scripted toggles, presses and slider
// value; an answer that differs from the value given raises the changed flag, as a widget the user edits
// does.
class RecordingKitGuiLayout : public SpriteUI::KitGuiLayout
{
public:
    bool GetChanged() override { return changed; }
    void SetChanged(bool value) override { changed = value; }
    void Space(float pixels) override
    {
        calls.push_back("Space " + std::to_string(static_cast<int>(pixels)));
    }
    void FlexibleSpace() override { calls.push_back("Flexible"); }
    void BeginHorizontal() override { calls.push_back("Begin"); }
    void EndHorizontal() override { calls.push_back("End"); }
    bool Toggle(bool value, SpriteUI::KitGuiContent content) override
    {
        calls.push_back(std::string("Toggle ") + content.text);
        auto answer = toggles.find(content.text);
        return Answer(value, answer != toggles.end() ? answer->second : value);
    }
    bool Button(SpriteUI::KitGuiContent content) override
    {
        calls.push_back(std::string("Button ") + content.text);
        return pressed.count(content.text) > 0;
    }
    float HorizontalSlider(float value, float, float, SpriteUI::KitGuiWidth width) override
    {
        calls.push_back("Slider " + std::to_string(static_cast<int>(width.pixels)));
        return value;
    }

    template <typename T> T Answer(T given, T answer)
    {
        changed = changed || answer != given;
        return answer;
    }

    bool changed = false;
    std::vector<std::string> calls;
    std::map<std::string, bool> toggles;
    std::set<std::string> pressed;
};

// The field widgets of the tests: record "<Kind> <label>" in the layout's calls and answer the scripted
// floats (by label), else the value given.
struct RecordingGUIHelper : SpriteUI::IGUIHelper
{
    static RecordingKitGuiLayout*& Layout()
    {
        static RecordingKitGuiLayout* layout = nullptr;
        return layout;
    }
    static std::map<std::string, float>& Floats()
    {
        static std::map<std::string, float> floats;
        return floats;
    }
    static std::string Record(const char* kind, ScriptingString* label)
    {
        std::string text = ScriptingStringToUtf8(label).c_str();
        Layout()->calls.push_back(kind + text);
        return text;
    }

    ScriptingObject* EnumField(ScriptingString* label, ScriptingObject* value) override
    {
        Record("Enum ", label);
        return value;
    }
    OxlenEngine::Color ColorField(ScriptingString* label, OxlenEngine::Color value) override
    {
        Record("Color ", label);
        return value;
    }
    OxlenEngine::Vector3 Vector3Field(ScriptingString* label, OxlenEngine::Vector3 value) override
    {
        Record("Vector ", label);
        return value;
    }
    float FloatField(ScriptingString* label, float value) override
    {
        auto answer = Floats().find(Record("Float ", label));
        return Layout()->Answer(value, answer != Floats().end() ? answer->second : value);
    }
    ScriptingString* TextField(ScriptingString* label, ScriptingString* value) override
    {
        Record("Text ", label);
        return value;
    }
};

void RegisterInspectorTestImage(script_runtime::ImageBuilder& image)
{
    RegisterTweenTestImage(image);
    image.Class<RecordingGUIHelper, ScriptingObject>("Tests", "RecordingGUIHelper")
        .Implements(script_runtime::ClassOf<SpriteUI::IGUIHelper>());
}

class InspectorTest : public TweenTest
{
protected:
    InspectorTest() : TweenTest(&RegisterInspectorTestImage) {}

    void SetUp() override
    {
        TweenTest::SetUp();
        RecordingGUIHelper::Layout() = &layout;
        RecordingGUIHelper::Floats().clear();
        gui = script_runtime::New<RecordingGUIHelper>();
        transition = SpriteUI::KitTransition::Make(ScriptingStringNew("Over"));
        record = KitAnimationParams::Make(transition);
    }
    // The calls of one full draw of the kind.
    std::vector<std::string> Draw(AnimType kind, OxlenEngine::GameObject* subject = nullptr,
                                  bool compact = false)
    {
        layout.calls.clear();
        record->DrawGUI(kind, subject, gui, compact);
        return layout.calls;
    }

    RecordingKitGuiLayout layout;
    ScopedService<SpriteUI::KitGuiLayout> layoutService{&layout};
    RecordingGUIHelper* gui = nullptr;
    SpriteUI::KitTransition* transition = nullptr;
    KitAnimationParams* record = nullptr;
};

TEST_F(InspectorTest, LoopTogglesShowForEndlessTweensAndRestartOnRepeatOnlyForEasedKinds)
{
    record->duration = 1.0f;
    EXPECT_THAT(Draw(AnimType::AnimatePosition),
                ElementsAre("Float Delay", "Space 20", "Float Duration", "Flexible", "End", "Begin",
                            "Space 10", "Enum Easing", "Space 20", "Enum Mode", "Flexible", "End",
                            "Vector Target", "Begin", "Button Use current", "Button Apply", "End"));

    record->duration = -1.0f;
    EXPECT_THAT(Draw(AnimType::FadeAudio, nullptr, true),
                ElementsAre("Float Delay", "Float Duration", "Toggle Repeat delay", "Toggle Ping-pong",
                            "Enum Easing", "Enum Mode", "Toggle Restart on repeat", "Float Volume"));
    // The effects show neither easing nor mode, whatever the record holds.
    EXPECT_THAT(Draw(AnimType::PunchPosition, nullptr, true),
                ElementsAre("Float Delay", "Float Duration", "Toggle Repeat delay", "Toggle Ping-pong",
                            "Flexible", "Vector Magnitude"));
    EXPECT_FALSE(transition->edited);
}

TEST_F(InspectorTest, AClipWeightIsClampedAndAChangeMarksTheTransition)
{
    RecordingGUIHelper::Floats()["Weight"] = 1.7f;
    EXPECT_THAT(Draw(AnimType::PlayAnimClip),
                testing::IsSupersetOf({"Text Clip", "Float Weight", "Space 15", "Slider 200"}));
    EXPECT_EQ(record->floatVal, 1.0f);
    EXPECT_TRUE(transition->edited);
    EXPECT_TRUE(layout.changed) << "the caller sees the change";
}

TEST_F(InspectorTest, UseCurrentCopiesTheValueAndMarksTheTransitionEvenWithoutAChange)
{
    OxlenEngine::GameObject* subject = Subject("Moved", Vector3f(1.0f, 2.0f, 3.0f));
    record->vec = {1.0f, 2.0f, 3.0f};
    layout.pressed = {SpriteUI::InspectorTexts::kUseCurrent};
    Draw(AnimType::AnimatePosition, subject);
    EXPECT_TRUE(transition->edited);
    ExpectVector(record->vec, {1.0f, 2.0f, 3.0f});

    record->mode = SpriteUI::AnimMode::FromTo;
    record->vec2 = {7.0f, 8.0f, 9.0f};
    layout.pressed = {SpriteUI::InspectorTexts::kApply};
    Draw(AnimType::AnimateScale, subject);
    ExpectVector(subject->get_transform()->get_localScale(), {7.0f, 8.0f, 9.0f});
}

TEST_F(InspectorTest, AScreenPositionWithoutAPlacementLogsOnceAndDrawsNoRowsForTheKind)
{
    ConsoleCapture console;
    const std::vector<std::string> calls = Draw(AnimType::AnimateScreenPosition, Subject("Loose"), true);
    EXPECT_THAT(calls, Not(Contains(testing::StartsWith("Vector"))));
    EXPECT_THAT(calls, Contains("Enum Mode"));
    const std::vector<ConsoleCapture::Line> lines = console.Texts();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("\"Loose\" has no KitScreenPlacement"), std::string::npos);
}

TEST_F(InspectorTest, AChangedFlagSetBeforeTheCallStaysSet)
{
    layout.changed = true;
    Draw(AnimType::FadeSprite);
    EXPECT_TRUE(layout.changed);
    EXPECT_FALSE(transition->edited);
}
} // namespace
