#pragma once
#include <span>
#include <string_view>
#include <vector>

struct DataFolderContent;
class GameObject;
namespace SpriteUI
{
struct SpriteText;
}

// A word a player reads on a control of a scene: the control's object, by the "/"-joined names down to it
// (from the scene's root, or its last names where they name one object of the scene), and what the control
// does.
struct ControlWord
{
    std::string_view path;
    std::string_view word;
};

// Gives every listed control among the scene's objects its word: a white kit label centred on the control in
// front of it (FitWordToControl), woken once it has the kit's font. False, with a report naming the path,
// when a path names no kit control of the scene or more than one object.
bool LabelControls(DataFolderContent& content, std::vector<GameObject*>& scene,
                   std::span<const ControlWord> words);

// Centres the label on its control's middle, in front of it, as one line of the word at the kit's label
// size, or smaller where the word would not fit the control's width less a margin on each side or its height.
void FitWordToControl(SpriteUI::SpriteText& label, std::string_view word, float width, float height);

// Centres the label on its control's middle, in front of it, as one line of a name a behaviour writes while
// the game runs: at the size where a name of the characters fits, a longer name shortened with the kit's
// suffix at the control's width less a margin on each side.
void FitNameToControl(SpriteUI::SpriteText& label, size_t characters, float width, float height);

// Centres the label on its control's middle, in front of it, as a text a behaviour fills while the game runs:
// wrapped at the control's width less a margin on each side, at the size where the lines given fit its
// height.
void FitLinesToControl(SpriteUI::SpriteText& label, float width, float height, int lines);
