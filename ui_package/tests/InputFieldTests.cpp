#include "support/InputFieldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Field = UIPackage::InputField;
using UIPackage::TextOfUnits;
using Validation = Field::CharacterValidation;

struct ValidationCase
{
    Validation validation;
    std::u16string text;
    int32_t position;
    char16_t offered;
    char16_t accepted;
};

TEST_F(InputFieldTest, BuiltInValidationAcceptsChangesOrRefusesEachOfferedCharacter)
{
    const std::vector<ValidationCase> cases = {
        {Validation::Integer, u"", 0, u'-', u'-'},      {Validation::Integer, u"-", 1, u'5', u'5'},
        {Validation::Integer, u"-5", 0, u'7', 0},       {Validation::Integer, u"5", 1, u'-', 0},
        {Validation::Integer, u"5", 1, u'.', 0},        {Validation::Decimal, u"1", 1, u'.', u'.'},
        {Validation::Decimal, u"1.5", 3, u'.', 0},      {Validation::Alphanumeric, u"a", 1, u'Z', u'Z'},
        {Validation::Alphanumeric, u"a", 1, u'_', 0},   {Validation::Name, u"john", 4, u' ', u' '},
        {Validation::Name, u"john ", 5, u's', u'S'},    {Validation::Name, u"john", 4, u'K', u'k'},
        {Validation::Name, u"john ", 5, u' ', 0},       {Validation::Name, u"o'n", 3, u'\'', 0},
        {Validation::Name, u"jo", 2, u'7', 0},          {Validation::EmailAddress, u"a", 1, u'@', u'@'},
        {Validation::EmailAddress, u"a@b", 3, u'@', 0}, {Validation::EmailAddress, u"a", 1, u'.', u'.'},
        {Validation::EmailAddress, u"a.", 2, u'.', 0},  {Validation::EmailAddress, u"a", 1, u'+', u'+'},
        {Validation::EmailAddress, u"a", 1, u' ', 0},
    };
    Field* field = NewField();
    for (const ValidationCase& entry : cases)
    {
        field->m_CharacterValidation = entry.validation;
        EXPECT_EQ(static_cast<int>(field->Validate(TextOfUnits(entry.text), entry.position, entry.offered)),
                  static_cast<int>(entry.accepted))
            << "validation " << static_cast<int>(entry.validation) << " at " << entry.position << " of "
            << Utf8(TextOfUnits(entry.text)) << ", offered " << static_cast<int>(entry.offered);
    }

    field->set_enabled(false);
    field->m_CharacterValidation = Validation::Integer;
    EXPECT_EQ(field->Validate(String("1"), 1, u'x'), u'x') << "a disabled field's validation accepts all";
}

TEST_F(InputFieldTest, TypingAtTheCharacterLimitAddsNothingUnlessASelectionMakesRoom)
{
    Field* field = NewField("abc");
    field->m_CharacterLimit = 3;
    field->set_caretPosition(3);
    g_ControlEvents.clear();
    Type(field, u"d");
    EXPECT_EQ(Text(field), "abc");
    EXPECT_TRUE(g_ControlEvents.empty());

    field->SelectAll();
    Type(field, u"d");
    EXPECT_EQ(Text(field), "d");
    EXPECT_EQ(g_ControlEvents, (std::vector<std::string>{"change:d"}));
    EXPECT_EQ(field->get_caretPosition(), 1);
}

TEST_F(InputFieldTest, ATypedCharacterGoesThroughTheValidationDelegateInsteadOfTheBuiltInOne)
{
    Field* field = NewField("ab");
    field->set_contentType(Field::ContentType::IntegerNumber);
    field->set_caretPosition(2);
    auto* receiver = script_runtime::New<UpperCaser>();
    field->m_OnValidateInput = static_cast<Field::ValidateInputHandler*>(OxlenEngine::Delegate::Create(
        script_runtime::ClassOf<Field::ValidateInputHandler>(), receiver,
        ScriptingClassFindMethod(script_runtime::ClassOf<UpperCaser>(), "Validate", 3)));
    Type(field, u"c#");
    EXPECT_EQ(Text(field), "abC") << "the delegate's zero drops the '#'";
}

TEST_F(InputFieldTest, ContentTypesSetTheirPresetsAndSettingsOfTheirOwnTurnThemCustom)
{
    Field* field = NewField();
    field->m_LineType = Field::LineType::MultiLineNewline;
    field->set_contentType(Field::ContentType::EmailAddress);
    EXPECT_EQ(field->get_lineType(), Field::LineType::SingleLine);
    EXPECT_EQ(field->get_keyboardType(), 7);
    EXPECT_EQ(field->get_characterValidation(), Validation::EmailAddress);

    field->set_keyboardType(1);
    EXPECT_EQ(field->get_contentType(), Field::ContentType::Custom);
    EXPECT_EQ(field->get_characterValidation(), Validation::EmailAddress) << "the other settings stay";
    EXPECT_EQ(field->get_inputType(), Field::InputType::Standard);

    field->set_contentType(Field::ContentType::Standard);
    field->set_lineType(Field::LineType::MultiLineSubmit);
    EXPECT_EQ(field->get_contentType(), Field::ContentType::Standard);
    field->set_contentType(Field::ContentType::Pin);
    EXPECT_EQ(field->get_inputType(), Field::InputType::Password);
    field->set_contentType(Field::ContentType::IntegerNumber);
    field->set_lineType(Field::LineType::MultiLineSubmit);
    EXPECT_EQ(field->get_contentType(), Field::ContentType::Custom);
}

TEST_F(InputFieldTest, IndicesStayWithinTheTextAndASetTextIsNeitherValidatedNorCut)
{
    Field* field = NewField("abc");
    field->set_caretPosition(100);
    EXPECT_EQ(field->m_CaretPosition, 3);
    EXPECT_EQ(field->m_CaretSelectPosition, 3);

    field->m_CharacterLimit = 2;
    field->m_CharacterValidation = Validation::Integer;
    field->set_text(String("x"));
    EXPECT_EQ(field->m_CaretPosition, 1) << "the indices follow a shorter text";
    field->set_text(String("hello"));
    EXPECT_EQ(Text(field), "hello");

    g_ControlEvents.clear();
    field->set_text(nullptr);
    EXPECT_EQ(Text(field), "");
    EXPECT_EQ(g_ControlEvents, (std::vector<std::string>{"change:"}));
    field->set_text(String(""));
    EXPECT_EQ(g_ControlEvents.size(), 1u) << "null and the empty text are the same text";
}

TEST_F(InputFieldTest, ATextLeftNullByStoredDataCountsAsEmptyBeforeTheFieldIsEnabled)
{
    Field* field = NewField("abc");
    field->set_enabled(false);
    field->m_Text = nullptr;
    field->set_caretPosition(5);
    EXPECT_EQ(field->get_caretPosition(), 0);
    field->SelectAll();
    field->MoveTextEnd(false);
    field->UpdateLabel();
    EXPECT_EQ(Shown(field), "");
    field->set_enabled(true);
    EXPECT_EQ(Text(field), "");
}

TEST_F(InputFieldTest, EditingPrimitivesRemoveTheSelectionOrOneCharacterAndSendTheChange)
{
    Field* field = NewField("abcd");
    field->set_selectionAnchorPosition(3);
    field->set_selectionFocusPosition(1);
    EXPECT_EQ(Utf8(field->GetSelectedText()), "bc");
    field->Backspace();
    EXPECT_EQ(Text(field), "ad");
    EXPECT_EQ(field->get_caretPosition(), 1);
    field->DeleteForward();
    EXPECT_EQ(Text(field), "a");
    field->Backspace();
    field->Backspace();
    EXPECT_EQ(Text(field), "");
    EXPECT_EQ(g_ControlEvents, (std::vector<std::string>{"change:ad", "change:a", "change:"}))
        << "a backspace at the start sends nothing";
}

TEST_F(InputFieldTest, PastedTextKeepsItsPrintableCharactersOnly)
{
    Field* field = NewField("", 200.0f, 60.0f, Field::LineType::MultiLineNewline);
    s_Clipboard = "a\nb\tc";
    Press(field, 118, 8);
    EXPECT_EQ(Text(field), "abc");
}
} // namespace
