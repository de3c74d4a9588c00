#include "game/project/ResourceGroupNodes.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CProject_ResourcesRoot, 26)
KELVO_REGISTER_CLASS(CProject_Resources, 10)
KELVO_REGISTER_CLASS(CProject_TextureResources, 10)
KELVO_REGISTER_CLASS(CProject_TextureResourcesUsed, 10)
KELVO_REGISTER_CLASS(CProject_TextureResourcesUnused, 10)

bool CProject_ResourcesRoot::DeclareClass(CClassDeclaration<CProject_ResourcesRoot>&)
{
    return true;
}

bool CProject_Resources::DeclareClass(CClassDeclaration<CProject_Resources>&)
{
    return true;
}

bool CProject_TextureResources::DeclareClass(CClassDeclaration<CProject_TextureResources>&)
{
    return true;
}

bool CProject_TextureResourcesUsed::DeclareClass(CClassDeclaration<CProject_TextureResourcesUsed>&)
{
    return true;
}

bool CProject_TextureResourcesUnused::DeclareClass(CClassDeclaration<CProject_TextureResourcesUnused>&)
{
    return true;
}

} // namespace Kelvo
