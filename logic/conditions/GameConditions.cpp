#include "logic/conditions/GameConditions.h"

#include "core/engine/interface/IMesk.h"
#include "core/filesystem/IFileSystem.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/project/interface/IProfileManager.h"
#include "logic/conditions/ConditionTargets.h"
#include "widgets/BuildVersionSource.h"

#include <string>

namespace Kelvo {

KELVO_REGISTER_CLASS(CIsExpertModeOn, 0)
KELVO_REGISTER_CLASS(CIsDifficultyAboveCondition, 0)
KELVO_REGISTER_CLASS(CIsDifficultyBelowCondition, 0)
KELVO_REGISTER_CLASS(CGameProgressCondition, 0)
KELVO_REGISTER_CLASS(CCEContentEnabledCondition, 0)
KELVO_REGISTER_CLASS(CExtrasEnabledCondition, 0)
KELVO_REGISTER_CLASS(CSaveExistsCondition, 0)
KELVO_REGISTER_CLASS(CFirstRunCondition, 0)
KELVO_REGISTER_CLASS(CIsCECondition, 0)
KELVO_REGISTER_CLASS(CIsInMainMenuCondition, 0)
KELVO_REGISTER_CLASS(CIsOpenedFromMainMenuCondition, 0)

namespace {

std::shared_ptr<IProfileManager> ProfileManager()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetProfileManager() : nullptr;
}

// Empty without a manager or an active profile.
std::shared_ptr<IProfile> ActiveProfile()
{
    std::shared_ptr<IProfileManager> profiles = ProfileManager();
    return profiles ? profiles->GetActiveProfile() : nullptr;
}

bool Compare(int32_t method, int32_t left, int32_t right)
{
    switch (method) {
    case COMPARE_LESS:
        return left < right;
    case COMPARE_LESS_OR_EQUAL:
        return left <= right;
    case COMPARE_EQUAL:
        return left == right;
    case COMPARE_GREATER_OR_EQUAL:
        return left >= right;
    case COMPARE_GREATER:
        return left > right;
    default:
        return false;
    }
}

// Whether the package file at the path (without its extension) opens and its
// trailer checks out.
bool IsSoundPackage(IFileSystem& files, const std::string& path)
{
    bool opened = false;
    const bool sound = files.CheckPackage(path, opened);
    return opened && sound;
}

std::shared_ptr<IProjectFlowState> ProjectFlow(const CHierarchyObject& condition)
{
    return std::dynamic_pointer_cast<IProjectFlowState>(condition.GetOwnerProject());
}

} // namespace

bool CIsExpertModeOn::DeclareClass(CClassDeclaration<CIsExpertModeOn>&)
{
    return true;
}

bool CIsExpertModeOn::Evaluate()
{
    auto profile = ActiveProfile();
    if (!profile)
        return FailsBothWays();
    const int32_t difficulty = profile->GetDifficulty();
    return difficulty == 2 || difficulty == 3;
}

bool CIsDifficultyAboveCondition::DeclareClass(CClassDeclaration<CIsDifficultyAboveCondition>& c)
{
    c.Field<&CIsDifficultyAboveCondition::m_DifficultyLevel>("Difficulty Level").Tag(0).Flags(FIELD_FLAG_EDITOR_HINT);
    return true;
}

bool CIsDifficultyAboveCondition::Evaluate()
{
    auto profile = ActiveProfile();
    return profile && profile->GetDifficulty() > m_DifficultyLevel;
}

bool CIsDifficultyBelowCondition::DeclareClass(CClassDeclaration<CIsDifficultyBelowCondition>& c)
{
    c.Field<&CIsDifficultyBelowCondition::m_DifficultyLevel>("Difficulty Level").Tag(0).Flags(FIELD_FLAG_EDITOR_HINT);
    return true;
}

bool CIsDifficultyBelowCondition::Evaluate()
{
    auto profile = ActiveProfile();
    return profile && profile->GetDifficulty() < m_DifficultyLevel;
}

bool CGameProgressCondition::DeclareClass(CClassDeclaration<CGameProgressCondition>& c)
{
    using C = CGameProgressCondition;
    c.Field<&C::m_CompareMethod>("Compare Method").Tag(0).Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_ContentType>("Content Type").Tag(0).Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_ReferenceValue>("Reference Value");
    return true;
}

bool CGameProgressCondition::Evaluate()
{
    auto profile = ActiveProfile();
    return profile && Compare(m_CompareMethod, profile->GetProgress(m_ContentType), m_ReferenceValue);
}

bool CCEContentEnabledCondition::DeclareClass(CClassDeclaration<CCEContentEnabledCondition>&)
{
    return true;
}

bool CCEContentEnabledCondition::Evaluate()
{
    auto profile = ActiveProfile();
    return profile && profile->IsCEContentEnabled();
}

bool CExtrasEnabledCondition::DeclareClass(CClassDeclaration<CExtrasEnabledCondition>&)
{
    return true;
}

bool CExtrasEnabledCondition::Evaluate()
{
    auto profile = ActiveProfile();
    return profile && profile->IsExtrasEnabled();
}

bool CSaveExistsCondition::DeclareClass(CClassDeclaration<CSaveExistsCondition>& c)
{
    c.Field<&CSaveExistsCondition::m_ContentType>("Content Type").Tag(0).Flags(FIELD_FLAG_EDITOR_HINT);
    return true;
}

bool CSaveExistsCondition::Evaluate()
{
    std::shared_ptr<IProfileManager> profiles = ProfileManager();
    std::shared_ptr<IProfile> profile = profiles ? profiles->GetActiveProfile() : nullptr;
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
    if (!profile || !files)
        return false;
    const std::string folder = profiles->GetProfileFolder();
    // A damaged save counts as absent; then the backup decides.
    return IsSoundPackage(*files, folder + profile->GetSaveName(m_ContentType)) ||
           IsSoundPackage(*files, folder + profile->GetBackupSaveName(m_ContentType));
}

bool CFirstRunCondition::DeclareClass(CClassDeclaration<CFirstRunCondition>&)
{
    return true;
}

bool CFirstRunCondition::Evaluate()
{
    std::shared_ptr<IProfileManager> profiles = ProfileManager();
    return !profiles || profiles->IsFirstRun();
}

bool CIsCECondition::DeclareClass(CClassDeclaration<CIsCECondition>&)
{
    return true;
}

bool CIsCECondition::Evaluate()
{
    auto project = std::dynamic_pointer_cast<IBuildVersionSource>(GetOwnerProject());
    return project && project->IsCE();
}

bool CIsInMainMenuCondition::DeclareClass(CClassDeclaration<CIsInMainMenuCondition>&)
{
    return true;
}

bool CIsInMainMenuCondition::Evaluate()
{
    std::shared_ptr<IProjectFlowState> project = ProjectFlow(*this);
    return project && project->GetCurrentMapKind() == MAP_KIND_MAIN_MENU;
}

bool CIsOpenedFromMainMenuCondition::DeclareClass(CClassDeclaration<CIsOpenedFromMainMenuCondition>&)
{
    return true;
}

bool CIsOpenedFromMainMenuCondition::Evaluate()
{
    std::shared_ptr<IProjectFlowState> project = ProjectFlow(*this);
    return project && project->IsOpenedFromMainMenu();
}

} // namespace Kelvo
