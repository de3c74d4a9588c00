// The cut-scene nodes of the project tree: plain cut-scenes, the waiting
// scene of a background load or save, and the strategy guide.
#pragma once

#include "core/reflection/Reference.h"
#include "game/project/HierarchyNodes.h"
#include "game/project/GameContent.h"
#include "widgets/ProgressBar.h"

#include <cstdint>

namespace Kelvo {

struct SEventCallInfo;

class CProject_CutScene : public CProject_Hierarchy
{
    KELVO_DECLARE_CLASS(CProject_CutScene, CProject_Hierarchy)
};

// Its map shows a progress bar while a game content is loaded or saved.
class CProject_CutSceneWorkingThread : public CProject_CutScene
{
    KELVO_DECLARE_CLASS(CProject_CutSceneWorkingThread, CProject_CutScene)

public:
    enum EJobType : int32_t
    {
        JOB_LOAD = 0,
        JOB_SAVE = 1,
    };

    int32_t GetJobType() const { return m_JobType; }
    // "Content" while it names a live game content.
    std::shared_ptr<CProject_GameContent> GetContent() const;
    std::shared_ptr<CBaseProgressBar> GetProgressBar() const;

    // Starts polling the job: a load of "Content" (job type 0) or a save of
    // the content handed in (job type 1). Without a content the job has
    // ended at once.
    void Activate(const std::shared_ptr<CProject_GameContent>& content) override;
    // The job has ended: runs "OnJobCompleted".
    virtual void NotifyJobCompleted(const SEventCallInfo& call);
    // Shows the content's load progress on the progress bar.
    void Update(float seconds) override;

private:
    int32_t m_JobType = JOB_LOAD;
    reference_ptr<CProject_GameContent> m_Content;
    reference_ptr<CBaseProgressBar> m_ProgressBar;
};

class CProject_StrategyGuide : public CProject_CutScene
{
    KELVO_DECLARE_CLASS(CProject_StrategyGuide, CProject_CutScene)

public:
    bool IsOverlay() const override { return true; }
    // The first use loads the guide's close-ups and lets its zoom scene take
    // their contents over; later uses do nothing.
    void Activate(const std::shared_ptr<CProject_GameContent>& content) override;
    // Each close-up child's file into a zoom group named after the file at
    // the map's top; the first pop-up down its first-child chain is hidden.
    void LoadZoomGroups(const std::shared_ptr<IHierarchy>& map);
    bool IsPrepared() const { return m_Prepared; }

private:
    bool m_Prepared = false;
};

} // namespace Kelvo
