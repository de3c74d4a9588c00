// The panel that shows one close-up content at a time over a location: a
// full close-up, a pop-up over it or a mini close-up. It sizes the frame,
// switches its nodes, writes the start and end values of the map's
// animation keys and raises the events to which the map connects its
// opening and closing scenarios; those call back "AfterShow", "AfterHide",
// "AfterShowNext" and "AfterShowPrev". Zooms opened over zooms stack.
#pragma once

#include "core/reflection/Reference.h"
#include "game/project/interface/IZoomSceneHook.h"
#include "game/zoom/ZoomOpenParams.h"
#include "scenario/ValueKeys.h"
#include "widgets/Panel.h"

#include <memory>
#include <string>

namespace Kelvo {

class CFrame;
class CZoomContent;

class CZoomScene : public CPanel, public IZoomSceneHook
{
    KELVO_DECLARE_CLASS(CZoomScene, CPanel)

public:
    CZoomScene();
    ~CZoomScene() override;

    virtual void HideExpired();
    virtual void ShowContent(const std::shared_ptr<CZoomContent>& content);
    virtual void SelectFrame(bool useMiniHOFrame);
    virtual void AfterShow();
    virtual void AfterHide();
    virtual void AfterShowNext();
    virtual void AfterShowPrev();
    void AttachContent() override;
    void DetachContent() override;
    virtual std::shared_ptr<CHierarchyObject> GetMiniZoomNode();

    bool CloseOnLeave(bool onlyPopUps) override;
    bool IsSceneVisible() override { return IsVisibleFlagSet(); }
    bool WasVisible() override { return m_WasVisible; }

    std::shared_ptr<CZoomContent> GetShownContent() const { return m_ShownContent; }
    // "PopUp Node", "Content Node" or "MiniZoom Node" by the content's class name.
    std::shared_ptr<CHierarchyObject> GetNodeForKind(const std::string& className);
    std::shared_ptr<CKeyVec2> GetPositionFirstKey(const std::shared_ptr<CZoomContent>& content);
    std::shared_ptr<CKeyVec2> GetPositionLastKey(const std::shared_ptr<CZoomContent>& content);
    std::shared_ptr<CKeyVec2> GetMiniZoomShowKey(const std::shared_ptr<CZoomContent>& content);
    std::shared_ptr<CKeyVec2> GetMiniZoomHideKey(const std::shared_ptr<CZoomContent>& content);
    std::shared_ptr<CKeyVec2> GetScaleFirstKey(const std::shared_ptr<CZoomContent>& content);
    std::shared_ptr<CKeyVec2> GetScaleLastKey(const std::shared_ptr<CZoomContent>& content);
    std::shared_ptr<CKeyFloat> GetRotationFirstKey(const std::shared_ptr<CZoomContent>& content);
    std::shared_ptr<CKeyFloat> GetRotationLastKey(const std::shared_ptr<CZoomContent>& content);
    std::shared_ptr<CZoomContent> FindVisibleMiniZoomContent();
    std::shared_ptr<CZoomContent> FindVisibleZoomContent();
    std::shared_ptr<CWidget> GetActiveFrame();
    void PrepareShowKeys(const SZoomOpenParams& params);
    vec2 ComputeOpenerScale(const SZoomOpenParams& params, bool first);
    void HideOpenerIfAsked();
    bool ShouldCloseOnLeave(float& secondsLeft);
    bool IsInTransition() const { return m_InTransition; }
    bool AllowsCustomSizeZooms() const { return m_AllowCustomSizeZooms; }
    vec2 GetDefaultZoomSize() const { return m_DefaultZoomSize; }

    bool IsBusy(float& seconds) override;
    void FinishAnimations() override;
    void Destroy() override;
    void OnLoad() override;
    void PrepareSave() override;
    void ShowDirect() override;
    void Hide() override;
    void OnClick(int32_t kind, const vec2& position) override;

private:
    void WriteCloseKeys(const SZoomOpenParams& params);
    void HideIfLeft();
    void TakeBackShownContent();
    void KeepKeysAsObjects();
    std::shared_ptr<CFrame> SizingFrame();

    reference_ptr<CHierarchyObject> m_ContentNode;
    reference_ptr<CHierarchyObject> m_PrevContentNode;
    reference_ptr<CHierarchyObject> m_ShowNextNode;
    reference_ptr<CHierarchyObject> m_MiniZoomNode;
    reference_ptr<CHierarchyObject> m_PopUpNode;
    reference_ptr<CHierarchyObject> m_PopUpParticleNode;
    reference_ptr<CHierarchyObject2D> m_AnimGroup;
    reference_ptr<CKeyVec2> m_ZoomPositionFirstKey;
    reference_ptr<CKeyVec2> m_ZoomPositionLastKey;
    reference_ptr<CKeyVec2> m_PopUpScaleFirstKey;
    reference_ptr<CKeyVec2> m_PopUpScaleLastKey;
    reference_ptr<CKeyVec2> m_PopUpPositionFirstKey;
    reference_ptr<CKeyVec2> m_PopUpPositionLastKey;
    reference_ptr<CKeyFloat> m_PopUpRotationFirstKey;
    reference_ptr<CKeyFloat> m_PopUpRotationLastKey;
    reference_ptr<CKeyVec2> m_MiniPositionFirstKey;
    reference_ptr<CKeyVec2> m_MiniPositionLastKey;
    reference_ptr<CKeyVec2> m_MiniPositionLastKeyShow;
    reference_ptr<CKeyVec2> m_MiniPositionFirstKeyHide;
    float m_MinTop = 250.0f;
    float m_MaxBottom = 518.0f;
    float m_MinLeft = 250.0f;
    float m_MaxRight = 774.0f;
    bool m_HideAllOnLeave = false;
    reference_ptr<CWidget> m_Frame;
    reference_ptr<CWidget> m_MiniHOFrame;
    float m_DefaultPopUpRotation = 0.5f;
    bool m_UseDefaultPopUpRotation = true;
    bool m_WasVisible = false;
    bool m_AllowCustomSizeZooms = false;
    vec2 m_DefaultZoomSize{640.0f, 480.0f};

    std::shared_ptr<CZoomContent> m_ShownContent;
    bool m_LeaveClose = false;
    bool m_InTransition = false;
    // A leave asked for a close while the opening ran: it closes when the
    // opening ends, or the close-up would open over the next location.
    bool m_CloseWhenOpened = false;
};

} // namespace Kelvo
