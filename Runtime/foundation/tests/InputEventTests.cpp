/*
 * Checks that a new InputEvent is blank apart from its type, and that copying or assigning one
 * duplicates the heap text behind commandName instead of sharing it.
 */
#include "Runtime/foundation/input/InputEvent.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// The array comes from new[] and the tests never delete it: storing it in commandName hands it to
// the event.
char* NewText(const char* text)
{
    char* copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    return copy;
}
} // namespace

TEST(InputEvent, NewEventHasTypeElevenAndNothingElse)
{
    InputEvent event;
    EXPECT_EQ(event.type, 11);
    EXPECT_EQ(event.typeUpperWord, 0);
    EXPECT_EQ(event.mousePositionX, 0.0f);
    EXPECT_EQ(event.mousePositionY, 0.0f);
    EXPECT_EQ(event.pressure, 0.0f);
    EXPECT_EQ(event.keyCode, 0);
    EXPECT_EQ(event.commandName, nullptr);
}

TEST(InputEvent, CopiesOwnTheirCommandName)
{
    InputEvent source;
    source.type = 0;
    source.mousePositionX = 12.5f;
    source.mousePositionY = 700.0f;
    source.pressure = 1.0f;
    source.clickCount = 2;
    source.character = 0x263A;
    source.commandName = NewText("Copy");

    {
        InputEvent copy(source);
        EXPECT_EQ(copy.type, 0);
        EXPECT_EQ(copy.mousePositionY, 700.0f);
        EXPECT_EQ(copy.clickCount, 2);
        EXPECT_EQ(copy.character, 0x263A);
        ASSERT_NE(copy.commandName, source.commandName);
        EXPECT_STREQ(copy.commandName, "Copy");
        // Writing through the copy and then destroying it must leave the source's text as it was.
        copy.commandName[0] = 'K';
    }
    EXPECT_STREQ(source.commandName, "Copy");

    InputEvent assigned;
    assigned = source;
    EXPECT_STREQ(assigned.commandName, "Copy");
    EXPECT_NE(assigned.commandName, source.commandName);
    EXPECT_EQ(assigned.pressure, 1.0f);
}

TEST(InputEvent, AssigningReplacesOrDropsTheCommandName)
{
    InputEvent named;
    named.commandName = NewText("Paste");
    InputEvent unnamed;
    unnamed.button = 1;

    named = unnamed;
    EXPECT_EQ(named.commandName, nullptr);
    EXPECT_EQ(named.button, 1);

    InputEvent other;
    other.commandName = NewText("Cut");
    // commandName is null since the first assignment, so storing a raw pointer here drops no
    // earlier text.
    named.commandName = NewText("SelectAll");
    named = other;
    EXPECT_STREQ(named.commandName, "Cut");

    InputEvent& self = named;
    // Both sides are the same object, so an assignment that freed the old text before duplicating
    // the new one would read freed memory.
    named = self;
    EXPECT_STREQ(named.commandName, "Cut");
}
