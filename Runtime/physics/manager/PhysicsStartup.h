#pragma once

namespace physx
{
class PxCooking;
class PxMaterial;
class PxPhysics;
class PxScene;
} // namespace physx
class CompletionTask;

// The process's physics kit objects: made once at the physics manager's class start-up, ended at its
// clean-up. Physics is loaded exactly while the physics object exists; every operation that touches the kit
// checks it first.
physx::PxPhysics* GetPhysXPhysics();
physx::PxScene* GetPhysXScene();
// The mesh cooker, made after the extensions (null when physics is not loaded).
physx::PxCooking* GetPhysXCooking();
// Kit material 0: the first the physics object lists (the built-in material made with the first scene).
physx::PxMaterial* GetDefaultPhysXMaterial();
// The completion task of the scene step.
CompletionTask& GetSceneStepTask();

// The class start-up: renaming, the ray-cast interface, foundation and physics ("Couldn't load physics"),
// extensions ("PxInitExtensions failed!"), the cooker, the scene without adaptive force, its character
// controller manager, the player loop's hooks and the scene clean-up hook.
void InitializePhysics();
// The class clean-up: the ray-cast interface, the controller manager, the scene, the cooker, the extensions,
// the physics object and the foundation end; all null.
void CleanupPhysics();
// The scene with the settings the kit's descriptor takes from the tolerance scale, gravity (0, -9.81, 0) and
// the built-in material (static and dynamic friction 1, restitution 0.01), made once and reset after. An
// existing controller manager is made again for the new scene.
void CreatePhysicsScene(bool adaptiveForce);
void ReleasePhysicsScene();
