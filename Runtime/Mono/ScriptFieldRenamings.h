#pragma once

// Declares the former serialized names of script fields (their FormerlySerializedAsAttribute instances) as
// field renamings of every class holding the field, its own declaring class and each class deriving from it,
// under the class's name: the name the script field transfer reads a script object's node under. Run once
// the runtime has registered its images.
void DeclareScriptFieldRenamings();
