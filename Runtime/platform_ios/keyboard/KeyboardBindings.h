#pragma once
#include <cstdint>
#include <string>

// The engine's keyboard record as the scripts open it.
struct ScriptKeyboardRecord
{
    int32_t keyboardType = 0;
    int32_t autocorrection = 0;
    int32_t multiline = 0;
    int32_t secure = 0;
    int32_t alert = 0;
    std::string placeholder;
};

// The script bindings of the on-screen keyboard: the constructor stores the record, hands it with the
// initial text to the keyboard and raises the show-pending flag (the keyboard comes up at the next repaint);
// booleans read back are 0 or 1; texts pass as UTF-8.
void ScriptKeyboardOpen(ScriptKeyboardRecord& record, const char* text, int32_t keyboardType,
                        bool autocorrection, bool multiline, bool secure, bool alert,
                        const char* placeholder);
std::string ScriptKeyboardGetText();
void ScriptKeyboardSetText(const char* text);
int32_t ScriptKeyboardGetActive();
// True shows the keyboard, false hides it.
void ScriptKeyboardSetActive(bool active);
int32_t ScriptKeyboardGetDone();
int32_t ScriptKeyboardGetCanceled();
void ScriptKeyboardSetHideInput(bool hidden);
