#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/testsupport/script_api/BindingOverride.h"
#include "game/screens/EffectTexts.h"
#include "game/screens/ScreenBlitEffect.h"
#include "script_api/materials/Materials.h"
#include "script_api/textures/Textures.h"
#include "support/ScriptedService.h"
#include "support/ServicesFixture.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace
{
namespace api = OxlenEngine;
namespace EffectNames = Morrowcart::EffectTexts;

// The material writes and blits in order ("float <name> <value>", "texture <name> <object>", "offset <name>
// <x> <y>", "blit <source> <destination> <material> <pass>"), with the objects numbered as the test names
// them; the screen's orientation and height and the random floats (from the queue, else 0.5) as the test
// sets them, with the ranges they were asked for.
struct EffectRecord
{
    std::vector<std::string> writes;
    // A property's id is its position here. Names are appended without a search, so a name asked
    // for twice gets two ids, and both lead back to the same text.
    std::vector<std::string> propertyNames;
    // The pointers are only compared, never followed; the position in this list is the number
    // printed after the "#".
    std::vector<const void*> objects;
    std::deque<float> randomFloats;
    std::vector<std::pair<float, float>> randomRanges;
    int32_t orientation = 1;
    int32_t height = 768;
};
// The overrides are plain function pointers and cannot carry a fixture, so the record has to be
// reachable from free functions. It outlives each test, which is why the fixture resets it.
EffectRecord& BlitRecord()
{
    static EffectRecord record;
    return record;
}
// Gives "#" and the position of the first match. A pointer that was not registered comes out as
// "?", so an unexpected object shows in the failed comparison instead of passing for null, which
// is "none".
std::string ObjectName(const void* object)
{
    for (size_t i = 0; i < BlitRecord().objects.size(); ++i)
        if (BlitRecord().objects[i] == object)
            return "#" + std::to_string(i);
    return object == nullptr ? "none" : "?";
}
int32_t RecordPropertyID(BindingString name)
{
    BlitRecord().propertyNames.push_back(BindingString::ToUtf8(name).c_str());
    return static_cast<int32_t>(BlitRecord().propertyNames.size() - 1);
}
std::string FloatText(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}
void RecordFloat(ScriptingObject*, int32_t id, float value)
{
    // The lookup with at() throws for an id that was not handed out since the last reset, so a
    // stale or invented id cannot be recorded under a wrong name.
    BlitRecord().writes.push_back("float " + BlitRecord().propertyNames.at(static_cast<size_t>(id)) + " " +
                                  FloatText(value));
}
void RecordTexture(ScriptingObject*, int32_t id, ScriptingObject* texture)
{
    BlitRecord().writes.push_back("texture " + BlitRecord().propertyNames.at(static_cast<size_t>(id)) + " " +
                                  ObjectName(texture));
}
// This binding gets the property's name itself, not an id, so the offset lines do not depend on
// the list of property names.
void RecordOffset(ScriptingObject*, BindingString name, const Vector2f* offset)
{
    BlitRecord().writes.push_back("offset " + std::string(BindingString::ToUtf8(name).c_str()) + " " +
                                  FloatText(offset->x) + " " + FloatText(offset->y));
}
// The trailing bool is left out of the text, so no test here checks it.
void RecordBlit(api::Texture* source, api::RenderTexture* destination, api::Material* material, int32_t pass,
                bool)
{
    BlitRecord().writes.push_back("blit " + ObjectName(source) + " " + ObjectName(destination) + " " +
                                  ObjectName(material) + " " + std::to_string(pass));
}
float AnswerRandomFloat(float min, float max)
{
    // The range is kept before the answer is chosen, so draws that fall back to 0.5 are recorded
    // too. The queued answers are returned as they are, without being fitted to the range.
    BlitRecord().randomRanges.push_back({min, max});
    if (BlitRecord().randomFloats.empty())
        return 0.5f;
    const float answer = BlitRecord().randomFloats.front();
    BlitRecord().randomFloats.pop_front();
    return answer;
}
int32_t Orientation()
{
    return BlitRecord().orientation;
}
int32_t ScreenHeight()
{
    return BlitRecord().height;
}

void RegisterEffectTestImage(script_runtime::ImageBuilder& image)
{
    services_test::RegisterScriptedService(image);
}

// Both effects on a camera's object, called as the camera calls them, over a material and textures whose
// writes the recording bindings keep: the material is #0, the source image #1, the destination #2 and the
// textures #3 on.
class ScreenBlitEffectTest : public ServicesTest
{
protected:
    ScreenBlitEffectTest() : ServicesTest(&RegisterEffectTestImage) {}

    void SetUp() override
    {
        ServicesTest::SetUp();
        // A whole new record drops the writes, ids, queued floats and screen values of the test
        // before. It has to come before the objects are registered below, or their numbers would
        // be lost.
        BlitRecord() = EffectRecord{};
        material = script_runtime::New<api::Material>();
        source = script_runtime::New<api::RenderTexture>();
        destination = script_runtime::New<api::RenderTexture>();
        // The order fixes the numbers: material 0, source 1, destination 2. Changing it changes
        // the expected texts in the tests.
        BlitRecord().objects = {material, source, destination};
        // The loop takes each pointer by reference so that the array itself is filled; the six
        // textures become #3 to #8.
        for (api::Texture*& texture : textures)
        {
            texture = script_runtime::New<api::Texture>();
            BlitRecord().objects.push_back(texture);
        }
    }
    template <typename Effect> Effect* NewEffect()
    {
        auto* effect = NewComponent<Effect>("Camera");
        effect->material = material;
        return effect;
    }
    // These three helpers must build the same text as the recording functions above. The values
    // are passed as text, so a test states exactly what %g should print.
    static std::string Float(std::string_view name, const char* value)
    {
        return "float " + std::string(name) + " " + value;
    }
    // The index is the object's number in the record, not its place in the texture array:
    // textures[0] is written as 3.
    static std::string Texture(std::string_view name, int index)
    {
        return "texture " + std::string(name) + " #" + std::to_string(index);
    }
    static std::string Offset(std::string_view name, const char* x, const char* y)
    {
        return "offset " + std::string(name) + " " + x + " " + y;
    }

    // The overrides are members, so they are in place before SetUp runs. Each key is the full
    // managed signature, parameter types included, and the function's parameters have to match it.
    BindingOverride ids{"OxlenEngine.Shader::PropertyToID(System.String)", &RecordPropertyID};
    BindingOverride floats{"OxlenEngine.Material::SetFloat(System.Int32,System.Single)", &RecordFloat};
    BindingOverride texturesSet{"OxlenEngine.Material::SetTexture(System.Int32,OxlenEngine.Texture)",
                                &RecordTexture};
    BindingOverride offsets{
        "OxlenEngine.Material::INTERNAL_CALL_SetTextureOffset(OxlenEngine.Material,System.String,"
        "OxlenEngine.Vector2&)",
        &RecordOffset};
    BindingOverride blits{"OxlenEngine.Graphics::Internal_BlitMaterial(OxlenEngine.Texture,OxlenEngine."
                          "RenderTexture,OxlenEngine.Material,System.Int32,System.Boolean)",
                          &RecordBlit};
    BindingOverride randoms{"OxlenEngine.Random::Range(System.Single,System.Single)", &AnswerRandomFloat};
    BindingOverride orientation{"OxlenEngine.Screen::get_orientation()", &Orientation};
    BindingOverride height{"OxlenEngine.Screen::get_height()", &ScreenHeight};

    api::Material* material = nullptr;
    api::RenderTexture* source = nullptr;
    api::RenderTexture* destination = nullptr;
    api::Texture* textures[6] = {};
};

TEST_F(ScreenBlitEffectTest, TheFirstEffectWritesItsPropertiesInOrderWithFreshOffsetsAndBlitsThroughEveryPass)
{
    auto* effect = NewEffect<Morrowcart::ScreenBlitEffect>();
    EXPECT_EQ(effect->value1, 0.0f);
    EXPECT_FLOAT_EQ(effect->value3, 0.015f);
    EXPECT_FLOAT_EQ(effect->value5, 0.1f);
    EXPECT_FLOAT_EQ(effect->value8, 0.015f);
    effect->value1 = 0.5f;
    effect->texture2 = textures[0];
    effect->texture4 = textures[1];
    effect->texture6 = textures[2];
    effect->texture7 = textures[3];
    // Eight values serve two frames: each frame draws an x and a y for the noise texture, then an
    // x and a y for the scratch texture.
    BlitRecord().randomFloats = {0.0f, 1.0f, 0.25f, 0.75f, 0.125f, 0.375f, 0.625f, 0.875f};
    effect->OnRenderImage(source, destination);
    const std::vector<std::string> first = {Float(EffectNames::kOrientationProperty, "1"),
                                            Float(EffectNames::kStrength, "0.5"),
                                            Texture(EffectNames::kGrainTexture, 3),
                                            Float(EffectNames::kGrainAmount, "0.015"),
                                            Texture(EffectNames::kNoiseTexture, 4),
                                            Offset(EffectNames::kNoiseTexture, "0", "1"),
                                            Float(EffectNames::kNoiseAmount, "0.1"),
                                            Texture(EffectNames::kScratchTexture, 5),
                                            Offset(EffectNames::kScratchTexture, "0.25", "0.75"),
                                            Texture(EffectNames::kVignetteTexture, 6),
                                            Float(EffectNames::kVignetteAmount, "0.015"),
                                            "blit #1 #2 #0 -1"};
    EXPECT_EQ(BlitRecord().writes, first);
    // The parentheses select the constructor that takes a count, so this is four copies of the
    // range 0 to 1, one for each draw of the first frame.
    EXPECT_EQ(BlitRecord().randomRanges, (std::vector<std::pair<float, float>>(4, {0.0f, 1.0f})));
    // The next frame draws fresh offsets.
    BlitRecord().writes.clear();
    effect->OnRenderImage(source, destination);
    // The size is asserted, not just expected, because the lines below index into the list.
    ASSERT_EQ(BlitRecord().writes.size(), first.size());
    // Places 5 and 8 hold the two offsets. The first frame used up four queued values, so this
    // frame starts at the fifth, 0.125.
    EXPECT_EQ(BlitRecord().writes[5], Offset(EffectNames::kNoiseTexture, "0.125", "0.375"));
    EXPECT_EQ(BlitRecord().writes[8], Offset(EffectNames::kScratchTexture, "0.625", "0.875"));
}

TEST_F(ScreenBlitEffectTest, TheOrientationFlagIsZeroOnlyInTheTwoLandscapeOrientations)
{
    auto* effect = NewEffect<Morrowcart::ScreenBlitEffect>();
    for (int32_t code = 0; code <= 5; ++code)
    {
        BlitRecord().orientation = code;
        BlitRecord().writes.clear();
        effect->OnRenderImage(source, destination);
        // The flag is the first thing the effect writes, so front() is enough. Codes 3 and 4 give
        // "0", the other four give "1".
        EXPECT_EQ(BlitRecord().writes.front(),
                  Float(EffectNames::kOrientationProperty, code == 3 || code == 4 ? "0" : "1"))
            << code;
    }
}

TEST_F(ScreenBlitEffectTest, TheSecondEffectPassesHalfItsLineCountOrOfTheScreenHeightAmongItsProperties)
{
    auto* effect = NewEffect<Morrowcart::ScreenBlitEffectB>();
    EXPECT_EQ(effect->lineCount, 320);
    EXPECT_FLOAT_EQ(effect->valueC, 0.75f);
    EXPECT_FLOAT_EQ(effect->valueD, 1.0f);
    EXPECT_FLOAT_EQ(effect->valueG, 0.5f);
    EXPECT_FLOAT_EQ(effect->valueH, 0.2f);
    effect->textureA = textures[0];
    effect->textureE = textures[1];
    effect->textureF = textures[2];
    // Code 4 is one of the two landscape orientations, so the orientation line below is "0".
    BlitRecord().orientation = 4;
    effect->OnRenderImage(source, destination);
    // With the screen height not followed, the count of 320 is passed as 160.
    EXPECT_EQ(BlitRecord().writes,
              (std::vector<std::string>{
                  Texture(EffectNames::kOverlayTexture, 3), Float(EffectNames::kLineCount, "160"),
                  Float(EffectNames::kLineDarkness, "0.75"), Float(EffectNames::kBrightness, "1"),
                  Float(EffectNames::kOrientationProperty, "0"), Texture(EffectNames::kMaskTexture, 4),
                  Texture(EffectNames::kTintTexture, 5), Float(EffectNames::kContrast, "0.5"),
                  Float(EffectNames::kGlow, "0.2"), "blit #1 #2 #0 -1"}));
    // Following the screen: an odd height is halved toward zero, and the count keeps it.
    effect->useScreenHeight = true;
    BlitRecord().height = 769;
    BlitRecord().writes.clear();
    // Integer division makes 769 / 2 = 384. The effect stores the full height of 769 in its own
    // lineCount, replacing the 320, while only the material gets the half.
    effect->OnRenderImage(source, destination);
    EXPECT_EQ(BlitRecord().writes[1], Float(EffectNames::kLineCount, "384"));
    EXPECT_EQ(effect->lineCount, 769);
}

TEST_F(ScreenBlitEffectTest, TheCallbackRunsItsHandlersInTheOrderTheyWereAddedAndNothingWithoutOne)
{
    auto* effect = NewEffect<Morrowcart::ScreenBlitEffectB>();
    // Raised before a handler is added, this must neither fail nor log; the comparison below would
    // show an extra entry.
    effect->RaiseCallback();
    auto* first = ListenerCallback<Morrowcart::EffectCallback>("first", "OnDone");
    auto* second = ListenerCallback<Morrowcart::EffectCallback>("second", "OnDone");
    // The same handler is added twice on purpose, to show that duplicates are kept and run once
    // for each time they were added.
    effect->add_Callback(second);
    effect->add_Callback(first);
    effect->add_Callback(second);
    effect->RaiseCallback();
    EXPECT_EQ(Log(), (std::vector<std::string>{"second: done", "first: done", "second: done"}));
    Log().clear();
    // Removal takes out one entry, the last match: second, first, second becomes second, first.
    // Taking out the first match would leave first, second.
    effect->remove_Callback(second);
    effect->RaiseCallback();
    EXPECT_EQ(Log(), (std::vector<std::string>{"second: done", "first: done"}));
}
} // namespace
