// A task the player is told to do, and the label that only holds the font
// and colour its listed or completed texts are drawn in. An objective does
// nothing by itself: the page generator above it lists it, completes it and
// moves its state on.
#pragma once

#include "core/hierarchy/HierarchyObject.h"
#include "core/reflection/Reference.h"
#include "logic/actions/DiaryTargets.h"
#include "logic/conditions/ConditionTargets.h"
#include "widgets/BaseLabel.h"

#include <cstdint>
#include <string>

namespace Kelvo {

class CDiaryPage;

// "Stan zadania" values.
enum EObjectiveState : int32_t
{
    OBJECTIVE_STATE_NEW = 0,
    OBJECTIVE_STATE_LISTED = 1,
    OBJECTIVE_STATE_COMPLETED = 2,
};

class CDiaryObjective : public CHierarchyObject, public IObjectiveTexts, public IObjectiveState
{
    KELVO_DECLARE_CLASS(CDiaryObjective, CHierarchyObject)

public:
    CDiaryObjective();
    ~CDiaryObjective() override;

    int32_t GetState() const { return m_State; }
    // Written without a change notification, as the generator moves it on.
    void SetState(int32_t state) { m_State = state; }
    reference_ptr<CDiaryPage> GetAssociatedPage() const { return m_AssociatedPage; }
    bool IsUsedInLiveTile() const { return m_UseInLiveTile; }
    const std::string& GetLiveTileGraphic() const { return m_LiveTileGraphic; }

    std::string GetTitle() override { return m_Title; }
    std::string GetDescription() override { return m_Description; }
    int32_t GetObjectiveState() override { return m_State; }

    bool CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys) override;

private:
    std::string m_Title;
    std::string m_Description;
    int32_t m_State = OBJECTIVE_STATE_NEW;
    reference_ptr<CDiaryPage> m_AssociatedPage;
    bool m_UseInLiveTile = false;
    std::string m_LiveTileGraphic;
};

// Only its font name and colour are read.
class CDiaryObjectiveStyle : public CBaseLabel
{
    KELVO_DECLARE_CLASS(CDiaryObjectiveStyle, CBaseLabel)
};

} // namespace Kelvo
