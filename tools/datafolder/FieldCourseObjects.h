#pragma once
#include <vector>

struct DataFolderContent;
class GameObject;

namespace OxlenEngine
{
struct GameObject;
}

namespace field_course_pieces
{
// The course that player one's actor crosses on its way to kind 7's goal, below the goal's set (so only a
// kind-7 field holds it), each piece a sheet cell on a box trigger behind the goal: a hazard zone that arms
// as it comes into view, a hazard area (it hurts the actor standing in it and gives a runner that touches it
// a dropper), a barrier that knocks runners back, a startle zone, a blinking pit that defeats the actor, a
// target whose look the field's shots reset, and a decor of the run's stage whose pennant stands aside from
// stage 2 on, which a runner reaching it wins against the actor. False, with a report, when a behaviour
// cannot be made.
bool AddKind7Course(DataFolderContent& content, GameObject& goalSet, std::vector<GameObject*>& scene);

// The chase runners' dropper below the holder: a drop spawner that drops from the field's drop pool every
// two to four seconds below the runner carrying it. Null, with a report, when it cannot be made.
OxlenEngine::GameObject* AddRunnerDropper(DataFolderContent& content, GameObject& holder,
                                          std::vector<GameObject*>& scene);
} // namespace field_course_pieces
