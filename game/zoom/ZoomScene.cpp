#include "game/zoom/ZoomScene.h"

#include "core/hierarchy/FreeNameMove.h"
#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "game/objects/GameObjectServices.h"
#include "game/zoom/ZoomContent.h"
#include "game/zoom/ZoomObjectAccess.h"
#include "game/zoom/ZoomScenes.h"
#include "logic/actions/ItemTargets.h"
#include "scenario/ValueKeys.h"
#include "widgets/Frame.h"

#include <utility>

namespace Kelvo {

KELVO_REGISTER_CLASS(CZoomScene, 0)

namespace {

constexpr const char* kZoomKeysText = "Keys that are changed in zooms - only position";
constexpr const char* kPopUpKeysText = "Keys that are changed in PopUps: position, scale, rotation";
constexpr const char* kMiniZoomKeysText = "Keys that are changed in Minizooms - only position";

// The first visible object of the class below the node (the node included).
std::shared_ptr<CZoomContent> FindVisibleBelow(const std::shared_ptr<CHierarchyObject>& node,
                                               const std::shared_ptr<CClassTypeInfo>& type)
{
    if (!node)
        return {};
    std::shared_ptr<IHierarchyObjectCollection> found = node->CollectObjects(type);
    for (int i = 0; found && i < found->GetCount(); ++i) {
        std::shared_ptr<CHierarchyObject> object = found->GetAt(i);
        if (object && object->IsVisibleInTree())
            return std::dynamic_pointer_cast<CZoomContent>(object);
    }
    return {};
}

std::shared_ptr<CHierarchyObject> ParentOf(const std::shared_ptr<CHierarchyObject>& object)
{
    return object ? object->GetParent() : nullptr;
}

int ChildCount(const std::shared_ptr<CHierarchyObject>& object)
{
    return object ? object->GetChildCount() : 0;
}

} // namespace

bool CZoomScene::DeclareClass(CClassDeclaration<CZoomScene>& c)
{
    using C = CZoomScene;
    c.DefaultCategory("Zoom");
    c.Field<&C::m_ContentNode>("Content Node").Describe("The node where the content of a Zoom will be displayed.");
    c.Field<&C::m_PrevContentNode>("Prev Content Node")
        .Describe("The node where the previous content of a Zoom will be displayed.");
    c.Field<&C::m_ShowNextNode>("Show Next Node")
        .Describe("The node where the next content of a Zoom will be displayed.");
    c.Field<&C::m_MiniZoomNode>("MiniZoom Node")
        .Describe("The node where the contents of a Minizoom will be displayed.");
    c.Field<&C::m_PopUpNode>("PopUp Node").Describe("The node where the contents of a PopUp will be displayed.");
    c.Field<&C::m_PopUpParticleNode>("PopUp Particle Node")
        .Describe("The node where the Particle FX od a PopUp will be displayed.");
    c.Field<&C::m_AnimGroup>("Anim Group")
        .Describe("The node which scale will be restored to identity after hiding a zoom");
    c.Group("Zoom");
    c.Field<&C::m_ZoomPositionFirstKey>("Position First Key").Describe(kZoomKeysText);
    c.Field<&C::m_ZoomPositionLastKey>("Position Last Key").Describe(kZoomKeysText);
    c.Group("PopUp");
    c.Field<&C::m_PopUpScaleFirstKey>("Scale First Key").Describe(kPopUpKeysText);
    c.Field<&C::m_PopUpScaleLastKey>("Scale Last Key").Describe(kPopUpKeysText);
    c.Field<&C::m_PopUpPositionFirstKey>("Position First Key").Describe(kPopUpKeysText);
    c.Field<&C::m_PopUpPositionLastKey>("Position Last Key").Describe(kPopUpKeysText);
    c.Field<&C::m_PopUpRotationFirstKey>("Rotation First Key").Describe(kPopUpKeysText);
    c.Field<&C::m_PopUpRotationLastKey>("Rotation Last Key").Describe(kPopUpKeysText);
    c.Group("MiniZooms");
    c.Field<&C::m_MiniPositionFirstKey>("Position First Key").Describe(kMiniZoomKeysText);
    c.Field<&C::m_MiniPositionLastKey>("Position Last Key").Describe(kMiniZoomKeysText);
    c.Field<&C::m_MiniPositionLastKeyShow>("Position Last Key Show").Describe(kMiniZoomKeysText);
    c.Field<&C::m_MiniPositionFirstKeyHide>("Position First Key Hide").Describe(kMiniZoomKeysText);
    c.Field<&C::m_MinTop>("Min top");
    c.Field<&C::m_MaxBottom>("Max bottom");
    c.Field<&C::m_MinLeft>("Min left");
    c.Field<&C::m_MaxRight>("Max right");
    c.Group("");
    c.Field<&C::m_HideAllOnLeave>("HideAllOnLeave")
        .Describe("Select this flag to force closing the Zoom when location is switched");
    c.Field<&C::m_Frame>("Frame").Describe("Select an object used as a frame for the zoom.");
    c.Field<&C::m_MiniHOFrame>("MiniHOFrame").Describe("Select an object used as a frame for the Mini HO.");
    c.Field<&C::m_DefaultPopUpRotation>("Default PopUp Rotation")
        .Precision(2)
        .Step(0.01f)
        .Flags(FIELD_FLAG_DEGREES)
        .Describe("Default final rotation value for PopUp closing animation.");
    c.Field<&C::m_UseDefaultPopUpRotation>("Use Default PopUp Rotation")
        .Describe("Select this field to use default PopUp rotation.");
    c.Field<&C::m_WasVisible>("Was Visible");
    c.Field<&C::m_AllowCustomSizeZooms>("Allow Custom Size Zooms");
    c.Field<&C::m_DefaultZoomSize>("Default Zoom Size");
    c.DefaultCategory("");
    c.Function("AfterShow", &C::AfterShow);
    c.Function("AfterHide", &C::AfterHide);
    c.Function("AfterShowNext", &C::AfterShowNext);
    c.Function("AfterShowPrev", &C::AfterShowPrev);
    c.Function("HideExpired", &C::HideExpired);
    for (const char* name :
         {"OnShowNext", "OnShowPrev", "OnShowFirst", "OnHideLast", "OnShowPopUp", "OnHidePopUp", "OnShowNextPopUp",
          "OnHideNextPopUp", "OnShowPopUpOverMiniZoom", "OnHidePopUpOverMiniZoom", "OnShowPopUpOnlyOverMiniZoom",
          "OnHidePopUpOnlyOverMiniZoom", "OnShowMiniZoom", "OnHideMiniZoom", "OnShowMiniZoomOver",
          "OnHideMiniZoomOver"})
        c.Trigger(name);
    return true;
}

CZoomScene::CZoomScene() = default;

CZoomScene::~CZoomScene() = default;

// ---- nodes, frames and finders ----

std::shared_ptr<CHierarchyObject> CZoomScene::GetNodeForKind(const std::string& className)
{
    if (className == kPopUpContentClass)
        return m_PopUpNode.Get();
    if (className == kZoomContentClass)
        return m_ContentNode.Get();
    if (className == kMiniZoomContentClass)
        return m_MiniZoomNode.Get();
    return {};
}

std::shared_ptr<CHierarchyObject> CZoomScene::GetMiniZoomNode()
{
    return m_MiniZoomNode.Get();
}

std::shared_ptr<CZoomContent> CZoomScene::FindVisibleZoomContent()
{
    return FindVisibleBelow(m_ContentNode.Get(), CZoomContent::GetStaticTypeInfo());
}

std::shared_ptr<CZoomContent> CZoomScene::FindVisibleMiniZoomContent()
{
    return FindVisibleBelow(m_MiniZoomNode.Get(), CMiniZoomContent::GetStaticTypeInfo());
}

std::shared_ptr<CFrame> CZoomScene::SizingFrame()
{
    std::shared_ptr<CWidget> frame = m_Frame.Get();
    if (!frame)
        return {};
    if (auto sizing = std::dynamic_pointer_cast<CFrame>(frame))
        return sizing;
    return frame->GetChildCount() > 0 ? std::dynamic_pointer_cast<CFrame>(frame->GetChild(0)) : nullptr;
}

void CZoomScene::SelectFrame(bool useMiniHOFrame)
{
    std::shared_ptr<CWidget> frame = m_Frame.Get();
    std::shared_ptr<CWidget> miniFrame = m_MiniHOFrame.Get();
    std::shared_ptr<CFrame> sizing = m_AllowCustomSizeZooms ? SizingFrame() : nullptr;
    if (!IsExactlyClass(m_ShownContent.get(), kZoomContentClass))
        return;
    SetBoolField(frame, "Visible", !useMiniHOFrame);
    SetBoolField(miniFrame, "Visible", useMiniHOFrame);
    if (sizing) {
        sizing->SetWidth(m_ShownContent->GetWidth());
        sizing->SetHeight(m_ShownContent->GetHeight());
    }
}

std::shared_ptr<CWidget> CZoomScene::GetActiveFrame()
{
    if (!m_ShownContent)
        return {};
    return m_ShownContent->GetOpenParams().UseMiniHOFrame ? m_MiniHOFrame.Get() : m_Frame.Get();
}

// ---- opening ----

void CZoomScene::ShowContent(const std::shared_ptr<CZoomContent>& content)
{
    if (!content)
        return;
    const bool isZoom = IsExactlyClass(content.get(), kZoomContentClass);
    if (m_ShownContent)
        SetBoolField(m_ShownContent->GetParent(), "Enabled", false);
    if (isZoom)
        SetBoolField(m_ContentNode.Get(), "Enabled", true);
    std::shared_ptr<CHierarchyObject> showNext = m_ShowNextNode.Get();
    if (m_ShownContent && showNext && isZoom) {
        // The zoom below waits on the "next" layer while the new one opens.
        MoveUnderFreeName(m_ShownContent, showNext, false);
        SetBoolField(showNext->GetParent(), "Visible", true);
        m_ShownContent = content;
    } else if (IsExactlyClass(content.get(), kPopUpContentClass) ||
               IsExactlyClass(content.get(), kMiniZoomContentClass) || !m_ShownContent) {
        m_ShownContent = content;
    }
}

void CZoomScene::HideOpenerIfAsked()
{
    if (!m_ShownContent)
        return;
    const SZoomOpenParams params = m_ShownContent->GetOpenParams();
    if (!params.HideOpener)
        return;
    if (std::shared_ptr<CWidget> opener = params.Opener.lock())
        opener->Hide();
}

void CZoomScene::ShowDirect()
{
    std::shared_ptr<CZoomContent> content = m_ShownContent;
    if (!content)
        return;
    const SZoomOpenParams params = content->GetOpenParams();
    SetBoolField(content, "Visible", true);
    SetBoolField(content, "Enabled", false);
    SetBoolField(GetSelf(), "Visible", true);
    SetBoolField(GetSelf(), "Enabled", false);
    m_WasVisible = true;
    HideOpenerIfAsked();
    SelectFrame(params.UseMiniHOFrame);
    const std::string& kind = content->GetClassName();
    if (kind == kZoomContentClass) {
        SetBoolField(ParentOf(m_ContentNode.Get()), "Visible", true);
        SetBoolField(ParentOf(m_PopUpNode.Get()), "Visible", false);
    }
    content->ActivateContent();
    PrepareShowKeys(params);
    m_InTransition = true;

    bool first = false;
    if (ChildCount(m_ShowNextNode.Get()) == 1) {
        FireTrigger("OnShowNext");
    } else {
        std::shared_ptr<CZoomContent> below = FindVisibleZoomContent();
        if (!below)
            below = FindVisibleMiniZoomContent();
        if (!below || below == content) {
            FireTrigger("OnShowFirst");
            first = true;
        }
    }
    if (kind == kZoomContentClass) {
        FireTrigger("OnShow");
    } else if (kind == kPopUpContentClass) {
        FireTrigger("OnShowPopUp");
        const bool overMini = FindVisibleMiniZoomContent() != nullptr;
        const bool overZoom = FindVisibleZoomContent() != nullptr;
        if (overMini)
            FireTrigger(overZoom ? "OnShowPopUpOverMiniZoom" : "OnShowPopUpOnlyOverMiniZoom");
        else if (!first)
            FireTrigger("OnShowNextPopUp");
        SetBoolField(ParentOf(m_PopUpNode.Get()), "Visible", true);
        SetBoolField(m_PopUpParticleNode.Get(), "Visible", params.ShowPopUpParticles);
    } else if (kind == kMiniZoomContentClass) {
        std::shared_ptr<CHierarchyObject> holder = ParentOf(m_MiniZoomNode.Get());
        if (auto widget = std::dynamic_pointer_cast<CWidget>(holder); widget && !GetPositionFirstKey(content))
            widget->SetGlobalPosition(params.StartPosition);
        FireTrigger("OnShowMiniZoom");
        if (!first)
            FireTrigger("OnShowMiniZoomOver");
        SetBoolField(holder, "Visible", true);
    }
}

void CZoomScene::AfterShow()
{
    m_InTransition = false;
    SetBoolField(GetSelf(), "Enabled", true);
    if (!m_ShownContent)
        return;
    SetBoolField(m_ShownContent, "Enabled", true);
    SetBoolField(GetNodeForKind(m_ShownContent->GetClassName()), "Enabled", true);
    m_ShownContent->FireTrigger("AfterShow");
    HideIfLeft();
}

void CZoomScene::HideIfLeft()
{
    if (std::exchange(m_CloseWhenOpened, false))
        Hide();
}

void CZoomScene::AfterShowNext()
{
    std::shared_ptr<CHierarchyObject> showNext = m_ShowNextNode.Get();
    std::shared_ptr<CHierarchyObject> prev = m_PrevContentNode.Get();
    if (ChildCount(showNext) == 1 && prev) {
        MoveUnderFreeName(showNext->GetChild(0), prev, false);
        SetBoolField(showNext->GetParent(), "Visible", false);
        SetBoolField(prev->GetParent(), "Visible", true);
    }
    m_InTransition = false;
    HideIfLeft();
}

void CZoomScene::AfterShowPrev()
{
    m_InTransition = false;
}

// ---- closing ----

void CZoomScene::Hide()
{
    if (m_InTransition || !m_ShownContent)
        return;
    std::shared_ptr<CZoomContent> content = m_ShownContent;
    // Connections of the events below may drop the last outside owner.
    std::shared_ptr<CRttiClass> keep = LockSelf();
    m_InTransition = true;
    content->FinishHOEffects();
    SetBoolField(GetSelf(), "Enabled", false);

    content->FireTrigger("OnHiding");
    content->PlayContentSound();
    SetBoolField(content, "Enabled", false);
    content->FireActionList("OnHiding");

    WriteCloseKeys(content->GetOpenParams());

    const std::string& kind = content->GetClassName();
    const bool isZoom = kind == kZoomContentClass;
    const bool under = !isZoom && (FindVisibleMiniZoomContent() || FindVisibleZoomContent());
    std::shared_ptr<CHierarchyObject> showNext = m_ShowNextNode.Get();
    std::shared_ptr<CHierarchyObject> prev = m_PrevContentNode.Get();
    bool last = false;
    bool decided = false;
    if (showNext && prev && prev->GetChildCount() > 0 && !under) {
        MoveUnderFreeName(prev->GetChild(prev->GetChildCount() - 1), showNext, false);
        if (prev->GetChildCount() == 0)
            SetBoolField(prev->GetParent(), "Visible", false);
        SetBoolField(showNext->GetParent(), "Visible", true);
        FireTrigger("OnShowPrev");
        decided = true;
    } else if (showNext && !prev) {
        // Step 6 decides.
    } else if (prev && prev->GetChildCount() == 0 && !under) {
        FireTrigger("OnHideLast");
        last = true;
        decided = true;
    }
    if (!decided && kind == kMiniZoomContentClass && !FindVisibleZoomContent()) {
        FireTrigger("OnHideLast");
        last = true;
    }

    if (isZoom) {
        FireTrigger("OnHide");
    } else if (kind == kPopUpContentClass) {
        FireTrigger("OnHidePopUp");
        if (!last) {
            const bool overMini = FindVisibleMiniZoomContent() != nullptr;
            const bool overZoom = FindVisibleZoomContent() != nullptr;
            if (overZoom)
                FireTrigger(overMini ? "OnHidePopUpOverMiniZoom" : "OnHideNextPopUp");
            else
                FireTrigger(overMini ? "OnHidePopUpOnlyOverMiniZoom" : "OnHideNextPopUp");
        }
    } else if (kind == kMiniZoomContentClass) {
        FireTrigger("OnHideMiniZoom");
        if (!last)
            FireTrigger("OnHideMiniZoomOver");
    }
    if (std::shared_ptr<IHintRefresher> hints = GetHintRefresher())
        hints->RefreshHintLogic();
}

void CZoomScene::AfterHide()
{
    std::shared_ptr<CZoomContent> closed = m_ShownContent;
    if (!closed)
        return;
    std::shared_ptr<CRttiClass> keep = LockSelf();
    m_CloseWhenOpened = false;
    SetBoolField(closed, "Visible", false);
    closed->DeactivateContent();
    const std::string& kind = closed->GetClassName();
    if (kind == kPopUpContentClass) {
        SetBoolField(ParentOf(m_PopUpNode.Get()), "Visible", false);
    } else if (kind == kZoomContentClass) {
        if (std::shared_ptr<CHierarchyObject2D> group = m_AnimGroup.Get())
            group->SetScale({1.0f, 1.0f});
    }
    m_InTransition = false;
    const SZoomOpenParams params = closed->GetOpenParams();
    if (params.ShowOpenerAfterHide) {
        if (std::shared_ptr<CWidget> opener = params.Opener.lock())
            opener->ShowDirect();
    }
    m_ShownContent.reset();

    std::shared_ptr<CHierarchyObject> showNext = m_ShowNextNode.Get();
    if (ChildCount(showNext) == 1) {
        // Back to the zoom below: it takes the place and size of the "next" layer.
        m_ShownContent = std::dynamic_pointer_cast<CZoomContent>(showNext->GetChild(0));
        std::shared_ptr<CHierarchyObject> node = m_ContentNode.Get();
        if (m_ShownContent && node)
            MoveUnderFreeName(m_ShownContent, node, false);
        std::shared_ptr<CHierarchyObject> to = ParentOf(node);
        std::shared_ptr<CHierarchyObject> from = showNext->GetParent();
        if (to && from) {
            for (const char* field : {"Scale", "Position"}) {
                std::shared_ptr<IProperty> source = from->FindProperty(field, "Transformation");
                std::shared_ptr<IProperty> target = to->FindProperty(field, "Transformation");
                if (source && target) {
                    vec2 value;
                    source->GetVec2(value);
                    target->SetVec2(value);
                }
            }
        }
        SetBoolField(from, "Visible", false);
    }
    if (!m_ShownContent) {
        m_ShownContent = FindVisibleMiniZoomContent();
        if (!m_ShownContent)
            m_ShownContent = FindVisibleZoomContent();
    }
    if (m_ShownContent) {
        SetBoolField(GetSelf(), "Enabled", true);
        SetBoolField(m_ShownContent, "Enabled", true);
        SetBoolField(GetNodeForKind(m_ShownContent->GetClassName()), "Enabled", true);
    } else {
        m_WasVisible = false;
        SetBoolField(GetSelf(), "Visible", false);
    }
    if (m_ShownContent && m_ShownContent->IsExpired() && !m_LeaveClose)
        m_ShownContent->Hide();
    m_LeaveClose = false;
    closed->FireTrigger("OnHide");
    closed->FireActionList("OnHide");
}

void CZoomScene::HideExpired()
{
    if (m_ShownContent && IsVisibleFlagSet() && m_ShownContent->IsExpired())
        Hide();
}

// ---- contents ----

void CZoomScene::AttachContent()
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    std::shared_ptr<IHierarchyObjectCollection> found =
        map ? map->FindObjectsByType(CZoomContent::GetStaticTypeInfo()) : nullptr;
    std::shared_ptr<CZoomScene> self = SelfAs<CZoomScene>();
    for (int i = 0; found && i < found->GetCount(); ++i) {
        auto content = std::dynamic_pointer_cast<CZoomContent>(found->GetAt(i));
        if (!content)
            continue;
        std::shared_ptr<CZoomScene> owner = content->FindOwningScene();
        const bool take = IsExactlyClass(content.get(), kPopUpContentClass) ? (!owner || owner == self) : !owner;
        if (!take)
            continue;
        content->SetVisible(false);
        content->AttachToZoomNode(self);
    }
}

void CZoomScene::DetachContent()
{
    std::shared_ptr<IHierarchyObjectCollection> found = CollectObjects(CZoomContent::GetStaticTypeInfo());
    for (int i = 0; found && i < found->GetCount(); ++i)
        if (auto content = std::dynamic_pointer_cast<CZoomContent>(found->GetAt(i)))
            content->DetachFromZoomNode();
}

// ---- input and leaving ----

void CZoomScene::OnClick(int32_t kind, const vec2& position)
{
    if (GetHeldItem() || (kind != CLICK_LEFT && kind != CLICK_TOUCH))
        return;
    CPanel::OnClick(kind, position);
}

bool CZoomScene::ShouldCloseOnLeave(float& secondsLeft)
{
    if (!m_ShownContent || m_InTransition)
        return false;
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    const bool leaving = map && (map->GetFinishReason() & 1) != 0;
    if (!leaving && !m_HideAllOnLeave)
        return false;
    secondsLeft = 0.0f;
    return true;
}

bool CZoomScene::IsBusy(float& seconds)
{
    if (ShouldCloseOnLeave(seconds))
        return true;
    return CPanel::IsBusy(seconds);
}

void CZoomScene::FinishAnimations()
{
    CPanel::FinishAnimations();
    float seconds = 0.0f;
    if (ShouldCloseOnLeave(seconds))
        Hide();
}

bool CZoomScene::CloseOnLeave(bool onlyPopUps)
{
    if (!m_ShownContent)
        return false;
    if (!onlyPopUps) {
        m_LeaveClose = false;
        // A close asked for during a transition is not queued by Hide.
        m_CloseWhenOpened = m_InTransition;
        Hide();
        return true;
    }
    if (std::shared_ptr<IProperty> force = m_ShownContent->FindProperty("Force One Scene", "Dynamic")) {
        bool held = false;
        force->GetBool(held);
        if (held)
            return false;
    }
    if (!IsExactlyClass(m_ShownContent.get(), kPopUpContentClass))
        return false;
    m_LeaveClose = true;
    m_CloseWhenOpened = m_InTransition;
    Hide();
    return true;
}

// ---- life cycle ----

void CZoomScene::Destroy()
{
    m_ShownContent.reset();
    m_CloseWhenOpened = false;
    m_ContentNode.DropCache();
    CPanel::Destroy();
}

void CZoomScene::OnLoad()
{
    CPanel::OnLoad();
    RegisterZoomScene(SelfAs<CZoomScene>());
    KeepKeysAsObjects();
    TakeBackShownContent();
}

// The map keeps the open contents shown and the scene visible, the shown
// content lives in memory only: a scene saved open takes back the top one
// it holds, or it could never close what it shows.
void CZoomScene::TakeBackShownContent()
{
    if (m_ShownContent || !m_WasVisible)
        return;
    const auto shownBelow = [](const std::shared_ptr<CHierarchyObject>& node,
                               const std::shared_ptr<CClassTypeInfo>& type) -> std::shared_ptr<CZoomContent> {
        std::shared_ptr<IHierarchyObjectCollection> found = node ? node->CollectObjects(type) : nullptr;
        for (int i = 0; found && i < found->GetCount(); ++i)
            if (auto content = std::dynamic_pointer_cast<CZoomContent>(found->GetAt(i));
                content && content->IsVisibleFlagSet())
                return content;
        return {};
    };
    m_ShownContent = shownBelow(m_PopUpNode.Get(), CPopUpContent::GetStaticTypeInfo());
    if (!m_ShownContent)
        m_ShownContent = shownBelow(m_MiniZoomNode.Get(), CMiniZoomContent::GetStaticTypeInfo());
    if (!m_ShownContent)
        m_ShownContent = shownBelow(m_ContentNode.Get(), CZoomContent::GetStaticTypeInfo());
}

void CZoomScene::PrepareSave()
{
    CPanel::PrepareSave();
    KeepKeysAsObjects();
}

} // namespace Kelvo
