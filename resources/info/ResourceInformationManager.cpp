#include "resources/info/ResourceInformationManager.h"

#include "core/base/TextConversions.h"
#include "core/base/Utf8.h"
#include "core/engine/MovieDescription.h"
#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/HierarchyObject.h"
#include "core/hierarchy/IHierarchy.h"
#include "resources/info/UsedTexturesDump.h"

namespace Kelvo {

bool CResourceInformationManager::SAsciiLess::operator()(const std::string& a, const std::string& b) const
{
    return StrICmp(a.c_str(), b.c_str()) < 0;
}

std::shared_ptr<CResourceInformationManager> CResourceInformationManager::Create()
{
    return std::make_shared<CResourceInformationManager>();
}

int CResourceInformationManager::GetResourceState(const std::string& resourceName)
{
    // The used textures come lower-cased in every letter, the set folds only
    // A to Z: a file named with other capitals is found by its lower case.
    if (m_KnownResources.count(resourceName) || m_KnownResources.count(ToLowerUtf8(resourceName)))
        return 0;
    return 2;
}

bool CResourceInformationManager::IsResourceKnown(const std::string& resourceName)
{
    return GetResourceState(resourceName) == 0;
}

void CResourceInformationManager::LoadUsedTextures(const std::string& resourceTreeFile)
{
    if (ReadUsedTexturesDump([this](const std::string& name) { AddUsedTexture(name); }))
        return;
    IMesk* core = GetMeskInstance();
    const std::shared_ptr<IHierarchy> tree = core ? core->CreateHierarchy(true) : nullptr;
    if (!tree)
        return;
    tree->LoadMapEx(resourceTreeFile, true);
    const std::shared_ptr<CHierarchyObject> root = tree->HasRoot() ? tree->GetRoot() : nullptr;
    const std::shared_ptr<CHierarchyObject> textures = root ? root->FindChild("textures") : nullptr;
    const std::shared_ptr<CHierarchyObject> used = textures ? textures->FindChild("used") : nullptr;
    for (int i = 0; used && i < used->GetChildCount(); ++i)
        if (const std::shared_ptr<CHierarchyObject> child = used->GetChild(i))
            AddUsedTexture(child->GetName());
    tree->Clear();
}

void CResourceInformationManager::AddUsedTexture(const std::string& name)
{
    const std::string lower = ToLowerUtf8(name);
    std::string movieFile;
    if (lower.find(".kelvomovie") != std::string::npos && ResolveMoviePath(lower, movieFile))
        m_KnownResources.insert(movieFile);
    m_KnownResources.insert(lower);
}

} // namespace Kelvo
