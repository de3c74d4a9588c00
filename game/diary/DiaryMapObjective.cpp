#include "game/diary/DiaryMapObjective.h"

#include "core/reflection/ClassDeclaration.h"
#include "game/hidden_object/HintSystem.h"
#include "game/objects/ExpertProfile.h"
#include "game/objects/SwitcherProject.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CDiaryMapObjective, 0)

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
    // Experts find their way without markers.
    if (IsExpertProfileActive()) {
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
    if (name == "Hierarchy" && group.empty()) {
        wholeValue = false;
        return FieldOf<&CDiaryMapObjective::m_Hierarchies>();
    }
    return CPanel::GetLegacyField(name, group, wholeValue);
}

} // namespace Kelvo
