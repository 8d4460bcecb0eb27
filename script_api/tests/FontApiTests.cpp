/*
 * Checks fonts as scripts see them, comparing the script handle's answers with the engine font
 * behind it. Fonts come from three sources: the named script constructor, CreateFromOSFont, and
 * stored bytes read into an engine font that is then bound to a handle. Rebuild handlers write to
 * one static list in RebuildRecorder, from which the tests read the order of calls. A separate
 * test walks the fields and methods of both script classes and collects their deprecation texts.
 */
#include "Platform/script_runtime/ObsoleteAttribute.h"
#include "Platform/script_runtime/Runtime.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/testsupport/text/StoredFontBytes.h"
#include "Runtime/text/fonts/Font.h"
#include "Runtime/textures/Texture.h"
#include "Runtime/textures/Texture2D.h"
#include "script_api/text/CharacterInfo.h"
#include "script_api/text/Font.h"
#include "support/EngineObjectFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;

// Records the font rebuild handlers' calls in order.
struct RebuildRecorder : ScriptingObject
{
    // Static because the handlers are static and have no object to write to. It outlives a test,
    // so SetUp empties it.
    static inline std::vector<std::string> s_Calls;

    static void Rebuilt(api::Font*) { s_Calls.push_back("event"); }
    static void Own() { s_Calls.push_back("own"); }
};

// The image, namespace, class and method names are looked up again as text in Recorder, so both
// places have to change together.
void RegisterRecorderImage(script_runtime::ImageBuilder& image)
{
    image.Class<RebuildRecorder, ScriptingObject>("Tests", "RebuildRecorder")
        .Method<&RebuildRecorder::Rebuilt>("Rebuilt")
        .Method<&RebuildRecorder::Own>("Own");
}

// Fonts from scripts over the text library's fonts.
class FontApiTest : public EngineObjectTest
{
protected:
    void SetUp() override
    {
        EngineObjectTest::SetUp();
        MakeAwakeManager();
        RebuildRecorder::s_Calls.clear();
    }
    void TearDown() override
    {
        // The event is static as well; a handler left in it would be called by the next test that
        // rebuilds a texture.
        api::Font::s_TextureRebuilt = nullptr;
        EngineObjectTest::TearDown();
    }
    // The base call keeps the fixture's own registrations; the texture and font classes come on
    // top of them.
    void RegisterFurtherClasses() override
    {
        EngineObjectTest::RegisterFurtherClasses();
        RegisterTextureClass();
        RegisterTexture2DClass();
        RegisterFontClass();
    }
    std::vector<script_runtime::ImageDefinition> TestImages() override
    {
        return {{"FontTests.dll", &RegisterRecorderImage}};
    }

    api::Font* NewFont(const char* name)
    {
        auto* font = static_cast<api::Font*>(ScriptingObjectNew(ApiClass("OxlenEngine", "Font")));
        font->ConstructNamed(script_runtime::NewStringFromUtf8(name));
        return font;
    }
    // Needs a font whose engine object still exists, because the cached pointer is dereferenced at
    // once and is null after destruction.
    static ::Font& Engine(api::Font* font)
    {
        return *static_cast<::Font*>(ScriptingObjectGetCachedPtr(font));
    }

    // The parameter count takes part in the method lookup and must agree with the handler: 0 for
    // Own, 1 for Rebuilt. The null target suits them, as both are static.
    template <typename Handler> static Handler* Recorder(const char* method, int32_t parameters)
    {
        ScriptingClass* recorder =
            ScriptingClassFromName(script_runtime::FindImage("FontTests.dll"), "Tests", "RebuildRecorder");
        return static_cast<Handler*>(
            api::Delegate::Create(script_runtime::ClassOf<Handler>(), nullptr,
                                  ScriptingClassFindMethod(recorder, method, parameters)));
    }

    // These fractions are exact in binary floating point, so the tests can compare them with plain
    // equality. The height is negative, and the accessors depend on that sign.
    static api::CharacterInfo Glyph(int32_t index)
    {
        api::CharacterInfo glyph{};
        glyph.index = index;
        glyph.uv = {0.25f, 0.5f, 0.125f, 0.25f};
        glyph.vert = {1.0f, -2.0f, 7.0f, -9.5f};
        glyph.width = 8.0f;
        return glyph;
    }
};
} // namespace

TEST_F(FontApiTest, ABitmapFontFromAScriptAnswersItsCharactersAsStored)
{
    api::Font* font = NewFont("Pixels");
    EXPECT_STREQ(Engine(font).GetName(), "Pixels");
    EXPECT_FALSE(font->get_dynamic());

    auto* glyphs = static_cast<ScriptingArrayOf<api::CharacterInfo>*>(
        ScriptingArrayNew(script_runtime::ClassOf<api::CharacterInfo>(), sizeof(api::CharacterInfo), 1));
    (*glyphs)[0] = Glyph(65);
    (*glyphs)[0].ascent = 99;
    font->set_characterInfo(glyphs);
    // The getter gives back the stored values except for the ascent, which it fills from the font,
    // so the 99 set above is gone.
    ScriptingArrayOf<api::CharacterInfo>* read = font->get_characterInfo();
    ASSERT_EQ(read->length, 1u);
    EXPECT_EQ((*read)[0].index, 65);
    EXPECT_EQ((*read)[0].vert.height, -9.5f);
    EXPECT_EQ((*read)[0].ascent, 0) << "the font's ascent, not the one set";
    EXPECT_TRUE(font->HasCharacter(u'A'));

    api::CharacterInfo info{};
    // A marker value: a failed lookup must return false without writing to the caller's record.
    info.index = -7;
    EXPECT_FALSE(font->GetCharacterInfoDefault(u'B', info));
    EXPECT_EQ(info.index, -7) << "left untouched";
    ASSERT_TRUE(font->GetCharacterInfoDefault(u'A', info));
    EXPECT_EQ(info.index, 65);
    EXPECT_EQ(info.uv.width, 0.125f);
    EXPECT_EQ(info.vert.x, 1.0f);
    // The lookup scales the stored advance by the font's kerning, so the expectation asks the
    // engine for that factor.
    EXPECT_EQ(info.width, 8.0f * Engine(font).GetKerning());
}

// The instance getters need a live font, but MaxVerticesForText is static and only needs a string.
// It gives four vertices per character plus four more: 0 * 4 + 4 = 4 for the empty text and 3 * 4
// + 4 = 16 for "abc".
TEST_F(FontApiTest, ADestroyedFontRaisesAnEmptyNullReference)
{
    api::Font* font = NewFont("Gone");
    api::Object::DestroyImmediate(font, false);
    EXPECT_EQ(RaisedBy([&] { font->get_ascent(); }), "System.NullReferenceException: ");
    EXPECT_EQ(RaisedBy([&] { font->get_characterInfo(); }), "System.NullReferenceException: ");
    EXPECT_EQ(RaisedBy([&] { api::Font::MaxVerticesForText(nullptr); }), "System.NullReferenceException: ");
    EXPECT_EQ(api::Font::MaxVerticesForText(script_runtime::NewStringFromUtf8("")), 4);
    EXPECT_EQ(api::Font::MaxVerticesForText(script_runtime::NewStringFromUtf8("abc")), 16);
}

TEST_F(FontApiTest, ATextureRebuildRaisesTheEventThenTheFontsOwnCallback)
{
    api::Font* font = NewFont("Rebuilt");
    // The font's own callback is registered first and still runs last, so the order is fixed and
    // does not follow registration.
    font->set_textureRebuildCallback(Recorder<api::FontTextureRebuildCallback>("Own", 0));
    api::Font::add_textureRebuilt(Recorder<api::FontTextureRebuiltAction>("Rebuilt", 1));
    Engine(font).InvokeTextureRebuiltCallback();
    EXPECT_EQ(RebuildRecorder::s_Calls, (std::vector<std::string>{"event", "own"}));
}

// With ascent 10 and vert.y -2, maxY is 8. For minY, -2 - 12.5 = -14.5 is cut toward zero to -14,
// which gives -4. The pixel height drops the sign and the fraction, so -12.5 reads as 12.
TEST_F(FontApiTest, CharacterInfoAccessorsTruncateAndFollowTheFlip)
{
    api::CharacterInfo glyph = Glyph(65);
    glyph.vert.height = -12.5f;
    glyph.ascent = 10;
    EXPECT_EQ(glyph.get_glyphPixelHeight(), 12);
    EXPECT_EQ(glyph.get_advance(), 8);
    EXPECT_EQ(glyph.get_maxY(), 10 + -2);
    EXPECT_EQ(glyph.get_minY(), 10 + static_cast<int32_t>(-2.0f - 12.5f));

    // On a flipped glyph the top left corner is answered from the raw bottom right one.
    glyph.flipped = true;
    EXPECT_EQ(glyph.get_uvTopLeft().x, glyph.get_uvBottomRightRaw().x);
    EXPECT_EQ(glyph.get_uvTopLeft().y, glyph.get_uvBottomRightRaw().y);
    // The new height takes on the negative sign, and y moves by the difference: -2 + (-12.5 + 10)
    // = -4.5. The sum of y and height thus stays at -14.5.
    glyph.set_glyphPixelHeight(10);
    EXPECT_EQ(glyph.vert.height, -10.0f);
    EXPECT_EQ(glyph.vert.y, -2.0f + (-12.5f + 10.0f)) << "the top stays";
    // The rectangle's origin stays at (0.25, 0.5), so moving the far corner to (1, 1) gives a
    // width of 0.75 and a height of 0.5.
    glyph.set_uvTopRightRaw(api::Vector2{1.0f, 1.0f});
    EXPECT_EQ(glyph.uv.width, 0.75f);
    EXPECT_EQ(glyph.uv.height, 0.5f);
}

TEST_F(FontApiTest, ADynamicFontStartsWithoutGlyphsAtMostAtSize500)
{
    api::Font* font = api::Font::CreateFromOSFont(script_runtime::NewStringFromUtf8("Arial"), 800);
    EXPECT_TRUE(font->get_dynamic());
    // The requested size of 800 is cut down to the upper limit.
    EXPECT_EQ(font->get_fontSize(), 500);
    // The result is an empty array and not null, so scripts can read its length straight away.
    EXPECT_EQ(font->get_characterInfo()->length, 0u);
    ScriptingArrayOf<ScriptingString*>* names = font->get_fontNames();
    ASSERT_EQ(names->length, 1u);
    EXPECT_EQ(Text((*names)[0]), "Arial");
    // Scripts get whole numbers cut from the engine's floats, so the expectations apply the same
    // cast.
    EXPECT_EQ(font->get_ascent(), static_cast<int32_t>(Engine(font).GetAscent()));
    EXPECT_EQ(font->get_lineHeight(), static_cast<int32_t>(Engine(font).GetLineSpacing()));
}

// Each deprecated member, with the text of its System.ObsoleteAttribute; no other member carries one.
TEST_F(FontApiTest, TheDeprecatedMembersCarryTheirTexts)
{
    ScriptingClass* obsolete = script_runtime::ClassOf<script_runtime::ScriptingObsoleteAttribute>();
    ASSERT_NE(obsolete, nullptr);
    EXPECT_EQ(obsolete->parent, script_runtime::GetCoreLibrary()->FindClass("System", "Attribute"));
    std::map<std::string, std::string> texts;
    // A member without the attribute leaves no entry, so comparing the whole map below also
    // catches a mark on a member that should have none. The key is the bare member name, shared by
    // both classes.
    const auto note = [&](const std::string& member, const std::vector<ScriptingObject*>& attributes)
    {
        for (ScriptingObject* attribute : attributes)
        {
            auto* marked = static_cast<script_runtime::ScriptingObsoleteAttribute*>(attribute);
            EXPECT_FALSE(marked->get_IsError()) << member;
            texts[member] = Text(marked->get_Message());
        }
    };
    for (const char* className : {"Font", "CharacterInfo"})
    {
        const ScriptingClass* scriptClass = ApiClass("OxlenEngine", className);
        for (const ScriptingField* field : scriptClass->fields)
            note(field->name, script_runtime::DeclaredAttributeObjects(*field, obsolete));
        for (const ScriptingMethodInfo* method : scriptClass->methods)
            note(method->name, script_runtime::DeclaredAttributeObjects(*method, obsolete));
    }
    const std::string rebuild =
        "Font.textureRebuildCallback has been deprecated. Use Font.textureRebuilt instead.";
    const std::string corners = "Use uvBottomLeft, uvBottomRight, uvTopRight or uvTopLeft instead";
    EXPECT_EQ(texts, (std::map<std::string, std::string>{
                         {"get_textureRebuildCallback", rebuild},
                         {"set_textureRebuildCallback", rebuild},
                         {"uv", "CharacterInfo.uv is deprecated. " + corners + "."},
                         {"vert", "CharacterInfo.vert is deprecated. Use minX, maxX, minY, maxY instead."},
                         {"width", "CharacterInfo.width is deprecated. Use advance instead."},
                         {"flipped", "CharacterInfo.flipped is deprecated. " + corners +
                                         ", which will be correct regardless of orientation."},
                     }));
}

// Adding the same handler twice makes it run twice, and each removal takes out one entry, so it
// takes two removals to get back to null.
TEST_F(FontApiTest, TheFontsOwnCallbackIsAddedAndRemovedLikeAnEvent)
{
    api::Font* font = NewFont("Own");
    auto* own = Recorder<api::FontTextureRebuildCallback>("Own", 0);
    font->add_m_FontTextureRebuildCallback(own);
    font->add_m_FontTextureRebuildCallback(own);
    Engine(font).InvokeTextureRebuiltCallback();
    EXPECT_EQ(RebuildRecorder::s_Calls, (std::vector<std::string>{"own", "own"}));
    font->remove_m_FontTextureRebuildCallback(own);
    font->remove_m_FontTextureRebuildCallback(own);
    EXPECT_EQ(font->get_textureRebuildCallback(), nullptr);
    // The cast gets a delegate of another class past the C++ type check, leaving it to the script
    // runtime to notice the mismatch when the two are combined.
    auto* otherClass = reinterpret_cast<api::FontTextureRebuildCallback*>(
        Recorder<api::FontTextureRebuiltAction>("Rebuilt", 1));
    EXPECT_EQ(RaisedBy([&] { font->add_m_FontTextureRebuildCallback(otherClass); })
                  .rfind("System.InvalidCastException: ", 0),
              0u);
}

// The stored glyph index counts from the start offset: 33 + 32 = 65, the code of A. Code 33, the
// exclamation mark, therefore finds nothing although 33 is the number stored.
TEST_F(FontApiTest, AStoredBitmapFontAnswersByCodeBesideItsStartOffsetAndTruncatesItsAscent)
{
    StoredFontFields fields;
    fields.asciiStartOffset = 32;
    fields.ascent = 11.9f;
    fields.lineSpacing = 14.75f;
    fields.glyphs.push_back(
        StoredGlyph{33, {0.25f, 0.5f, 0.125f, 0.25f}, {1.0f, -2.0f, 7.0f, -9.5f}, 8.0f, false});
    const std::vector<uint8_t> stored = StoredFont(false, fields);
    ::Font* engine = Produce<::Font>();
    // The read must consume exactly the stored bytes; any other count means that the reader and
    // the data disagree about the layout. It also has to come before AwakeFromLoad, which works on
    // the fields just read.
    ASSERT_EQ(ReadFromBytes<StreamReadTransfer>(*engine, stored), stored.size());
    engine->AwakeFromLoad(kAwakeLoadedFromFile);
    auto* font = BoundHandle<api::Font>(engine, "Font");

    api::CharacterInfo info{};
    ASSERT_TRUE(font->GetCharacterInfoDefault(u'A', info));
    EXPECT_EQ(info.index, 65) << "the code asked for, not the stored index";
    // Cut, not rounded: 11.9 becomes 11 here, and the line spacing of 14.75 becomes 14 below.
    EXPECT_EQ(info.ascent, 11);
    EXPECT_EQ(info.width, 8.0f * 1.5f) << "the advance times the font's kerning";
    EXPECT_FALSE(font->GetCharacterInfoDefault(u'!', info)) << "code 33 is not the stored index 33";
    ScriptingArrayOf<api::CharacterInfo>* records = font->get_characterInfo();
    ASSERT_EQ(records->length, 1u);
    // The array keeps the stored index 33, whereas the lookup by character answered 65 for the
    // same glyph, so the two indices are not interchangeable when the offset is not 0.
    EXPECT_EQ((*records)[0].index, 33);
    EXPECT_EQ((*records)[0].ascent, 11);
    EXPECT_EQ(font->get_ascent(), 11);
    EXPECT_EQ(font->get_lineHeight(), 14);
}
