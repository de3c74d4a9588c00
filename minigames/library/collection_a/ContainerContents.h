// The pieces of a board container named by a reference field, and the
// test the boards share: a piece is present while it shows and has its
// texture.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/MinigameObject.h"

#include <memory>
#include <vector>

namespace Kelvo {

inline bool IsPiecePresent(const std::shared_ptr<CMinigameObject>& piece)
{
    return piece && piece->CanInteract();
}

// Appends the container's pieces; with a function name each piece's
// "OnMouseLeftButtonDown" calls it on the target, once.
inline void CollectContainerPieces(std::vector<std::shared_ptr<CMinigameObject>>& pieces,
                                   const reference_ptr<IHierarchyObject>& container,
                                   const std::shared_ptr<CRttiClass>& target = nullptr,
                                   const char* functionName = nullptr)
{
    CollectMinigameObjects(pieces, std::dynamic_pointer_cast<CHierarchyObject>(container.Get()), target, functionName);
}

} // namespace Kelvo
