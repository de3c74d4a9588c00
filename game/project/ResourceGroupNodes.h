// The root and the groups of the project's resources subtree, where the build
// tools keep one settings node per resource of the game.
#pragma once

#include "core/hierarchy/HierarchyObject.h"
#include "core/hierarchy/HierarchyRoot.h"

namespace Kelvo {

// The root object of the resources map.
class CProject_ResourcesRoot : public CHierarchyRoot
{
    KELVO_DECLARE_CLASS(CProject_ResourcesRoot, CHierarchyRoot)
};

// A group of resource nodes of one kind.
class CProject_Resources : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CProject_Resources, CHierarchyObject)
};

// The "textures" group and its state groups "missing", "used" and "unused".
class CProject_TextureResources : public CProject_Resources
{
    KELVO_DECLARE_CLASS(CProject_TextureResources, CProject_Resources)
};

// Registered for project files that name them; the tools build the state
// groups as CProject_TextureResources.
class CProject_TextureResourcesUsed : public CProject_Resources
{
    KELVO_DECLARE_CLASS(CProject_TextureResourcesUsed, CProject_Resources)
};

class CProject_TextureResourcesUnused : public CProject_Resources
{
    KELVO_DECLARE_CLASS(CProject_TextureResourcesUnused, CProject_Resources)
};

} // namespace Kelvo
