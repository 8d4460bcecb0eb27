/*
 * Registers the abstract controller base as an engine class, together with an initialiser whose
 * single task is to declare the controller constant's renamed fields.
 */
#include "Runtime/animation/controller/RuntimeAnimatorController.h"

#include "Runtime/animation/vantor/controller/ControllerConstant.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"

namespace
{
void InitializeRuntimeAnimatorControllerClass()
{
    vantor::DeclareControllerConstantRenamings();
}
} // namespace

void RegisterRuntimeAnimatorControllerClass()
{
    RegisterClassOf<RuntimeAnimatorController>(&InitializeRuntimeAnimatorControllerClass);
}
