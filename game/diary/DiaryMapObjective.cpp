#include "game/diary/DiaryMapObjective.h"

#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/hidden_object/HintSystem.h"
#include "game/objects/SwitcherProject.h"
#include "game/project/interface/IProfileManager.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CDiaryMapObjective, 0)

namespace {

// Difficulties on which the marker never shows.
bool IsHardDifficulty()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IProfileManager> profiles = core ? core->GetProfileManager() : nullptr;
    std::shared_ptr<IProfile> profile = profiles ? profiles->GetActiveProfile() : nullptr;
    if (!profile)
        return false;
    const int32_t difficulty = profile->GetDifficulty();
    return difficulty == 2 || difficulty == 3;
}

} // namespace

bool CDiaryMapObjective::DeclareClass(CClassDeclaration<CDiaryMapObjective>& c)
{
    using C = CDiaryMapObjective;
    c.Field<&C::m_Hierarchies>("Hierarchies")
        .Describe("A reference to Hierarchies, about which the information is provided.");
    return true;
}

CDiaryMapObjective::CDiaryMapObjective() = default;

CDiaryMapObjective::~CDiaryMapObjective() = default;

void CDiaryMapObjective::Update(float seconds)
{
    CPanel::Update(seconds);
    if (IsHardDifficulty()) {
        if (IsVisibleInTree())
            SetVisible(false);
        return;
    }
    std::shared_ptr<CHierarchyObject> parent = GetParent();
    const bool parentVisible = parent && parent->IsVisibleInTree();
    if (!m_ParentWasVisible && parentVisible)
        RefreshVisibility();
    m_ParentWasVisible = parentVisible;
}

void CDiaryMapObjective::RefreshVisibility()
{
    std::shared_ptr<CHintSystem> hints = CHintSystem::GetInstance();
    if (!hints)
        return;
    for (const reference_ptr<CHierarchyObject>& location : m_Hierarchies) {
        std::shared_ptr<CHierarchyObject> node = location.Get();
        std::shared_ptr<IHierarchy> map = node ? GetNodeHierarchyInstance(node) : nullptr;
        if (map)
            SetVisible(hints->TestObjectForHint(map));
    }
}

std::shared_ptr<CClassField> CDiaryMapObjective::GetLegacyField(const std::string& name, const std::string& group,
                                                               bool& wholeValue)
{
    // Old maps name a single location.
    if (name == "Hierarchy" && group.empty())
        return FieldOf<&CDiaryMapObjective::m_Hierarchies>();
    return CPanel::GetLegacyField(name, group, wholeValue);
}

} // namespace Kelvo
