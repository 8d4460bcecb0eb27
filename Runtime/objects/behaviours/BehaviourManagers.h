#pragma once
#include "Runtime/objects/behaviours/BaseBehaviourManager.h"

// The four update managers. The frame loop runs the FixedBehaviourManager once per fixed step, then the
// BehaviourManager, later the LateBehaviourManager, and the UpdateManager after the late stage.

// Calls Behaviour::Update.
class BehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

// Calls Behaviour::FixedUpdate.
class FixedBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

// Calls Behaviour::LateUpdate.
class LateBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

// Calls Behaviour::Update, for the behaviours that update after the late stage.
class UpdateManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

// The one instance of each; they exist from the Behaviour class's initialisation to its clean-up.
BehaviourManager& GetBehaviourManager();
FixedBehaviourManager& GetFixedBehaviourManager();
LateBehaviourManager& GetLateBehaviourManager();
UpdateManager& GetUpdateManager();

// The Behaviour class's initialise and clean-up functions.
void CreateBehaviourManagers();
void DestroyBehaviourManagers();
