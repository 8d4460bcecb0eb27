#pragma once
#include "Runtime/foundation/strings/EngineString.h"

#include <vector>

// The names of the human bones and muscles shown to users, fingers included: 54 bones (the 24 body bones,
// then "Left <finger> <phalanx>" and "Right <finger> <phalanx>" for the 15 phalanges of each hand) and 92
// muscles (the 52 body muscles, then "Left <finger> <finger muscle>" and "Right ..." for the 20 finger
// muscles of each hand). Built with the Animator class and freed with it.
constexpr size_t kHumanBoneNameCount = 54;
constexpr size_t kHumanMuscleNameCount = 92;

void BuildHumanNameLists();
void FreeHumanNameLists();
// Empty outside the Animator class's lifetime.
const std::vector<EngineString>& GetHumanBoneNames();
const std::vector<EngineString>& GetHumanMuscleNames();
