#include "Runtime/serialization/files/ObjectTypeTree.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/Object.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ClassRecord.h"
#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"
#include "Runtime/serialization/typetree/TypeTree.h"

void GenerateObjectTypeTree(Object& object, TypeTree& tree, TransferOptions options)
{
    tree = TypeTree();
    const ClassRecord* record = FindClassRecord(object.GetClassID());
    const size_t objectSize = record != nullptr && record->size > 0 ? static_cast<size_t>(record->size) : 0;
    TypeTreeBuildTransfer transfer(options, tree, &object, objectSize);
    if (object.GetClassID() == ClassID::MonoBehaviour)
    {
        if (ScriptDataRangeSource* source = ServiceSlot<ScriptDataRangeSource>::Get())
        {
            ScriptDataRange range = source->GetScriptDataRange(object);
            transfer.SetScriptDataRange(range.start, range.start != nullptr ? range.size : 0);
        }
    }
    object.BuildObjectTypeTree(transfer);
}
