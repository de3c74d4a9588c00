#include "game/chat/graph/CharacterGraphInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "game/chat/graph/Graph.h"
#include "game/chat/graph/GraphActions.h"
#include "game/chat/graph/GraphCharacter.h"
#include "game/chat/graph/GraphConnection.h"
#include "game/chat/graph/GraphNode.h"

namespace Kelvo {

void InstallCharacterGraph()
{
    AddEngineClasses({
        &CGraphNode::GetStaticTypeInfo,
        &CGraphConnection::GetStaticTypeInfo,
        &CGraph::GetStaticTypeInfo,
        &CGraphCharacter::GetStaticTypeInfo,
        &CMoveCharacterToNodeAction::GetStaticTypeInfo,
        &CInvokeActionInNode::GetStaticTypeInfo,
        &CPlayCharacterAnimationAction::GetStaticTypeInfo,
        &CActivateGraphNodeAction::GetStaticTypeInfo,
        &CDeactivateGraphNodeAction::GetStaticTypeInfo,
        &CActivateGraphConnectionAction::GetStaticTypeInfo,
        &CDeactivateGraphConnectionAction::GetStaticTypeInfo,
        &CIsCharacterInNodeCondition::GetStaticTypeInfo,
    });
}

} // namespace Kelvo
