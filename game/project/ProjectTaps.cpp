// Taps handled by the project: the tap indicators made from the project's
// templates, and the run of missed taps after which the location switchers
// show their touch highlights.
#include "game/project/Project.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/RTTISystem.h"
#include "game/map/TutorialObject.h"
#include "game/objects/HierarchySwitcher.h"
#include "game/project/SettingsNodes.h"
#include "scenario/TapIndicator.h"

namespace Kelvo {

void CProject::OnTap(const std::shared_ptr<CHierarchyObject>& target, const vec2& position)
{
    std::shared_ptr<CProject_TapSettings> settings = GetTapSettings();
    if (!settings)
        return;
    // Hidden-object scenes show their own indicators and count nothing here.
    if (IsCurrentNodeHOGame()) {
        HideOtherSwitcherHighlights(target);
        return;
    }
    const bool inGame = m_CurrentGameContent != nullptr;
    if (target) {
        m_MissTapCounter = 0;
        if (inGame ? settings->IsTapInGame() : settings->IsTapInMenu())
            ShowTapIndicator("OnTap", position);
    } else {
        ++m_MissTapCounter;
        if (inGame ? settings->IsMissTapInGame() : settings->IsMissTapInMenu())
            ShowTapIndicator("OnMissTap", position);
    }
    const int32_t count = settings->GetMissTapCount();
    if (m_MissTapCounter < count)
        HideOtherSwitcherHighlights(target);
    else if (m_MissTapCounter == count)
        ShowSwitcherHighlights();
}

bool CProject::ShowTapIndicator(const std::string& templateName, const vec2& position)
{
    if (m_Held || !m_CurrentMap)
        return false;
    std::shared_ptr<CHierarchyObject> scene = GetTopScene(m_CurrentMap);
    if (!scene)
        return false;
    auto indicator =
        std::dynamic_pointer_cast<CTapIndicator>(m_CurrentMap->InsertObjectDefault("TapIndicator", templateName, scene));
    if (!indicator)
        return false;
    indicator->SetGlobalPosition(position);
    indicator->Play();
    return true;
}

bool CProject::IsTapIndicatorWanted()
{
    std::shared_ptr<CProject_TapSettings> settings = GetTapSettings();
    return settings && settings->IsMissTapInGame();
}

bool CProject::IsTapPreviewOn()
{
    std::shared_ptr<CProject_TapSettings> settings = GetTapSettings();
    return !settings || settings->IsTouchEffectsOnSwitchers();
}

void CProject::ShowSwitcherHighlights()
{
    if (IsCurrentNodeHOGame() || !m_CurrentGameContent || CTutorialObject::IsAnyTutorialActive())
        return;
    std::shared_ptr<CClassTypeInfo> locationSwitcher = FindClassByName("CLocationSwitcher");
    if (!locationSwitcher)
        return;
    for (const std::weak_ptr<CHierarchySwitcher>& entry : m_Switchers) {
        std::shared_ptr<CHierarchySwitcher> switcher = entry.lock();
        if (switcher && switcher->IsActive() && switcher->IsExactType(locationSwitcher))
            switcher->ShowTouchHint();
    }
}

} // namespace Kelvo
