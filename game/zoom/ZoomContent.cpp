#include "game/zoom/ZoomContent.h"

#include "core/hierarchy/FreeNameMove.h"
#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/EventCallInfo.h"
#include "game/objects/GameObjectServices.h"
#include "game/project/interface/IHUDSceneHolder.h"
#include "game/zoom/ZoomObjectAccess.h"
#include "game/zoom/ZoomScene.h"
#include "game/zoom/ZoomScenes.h"
#include "graphics/interface/IGfxObject.h"
#include "widgets/Button.h"

#include <utility>

namespace Kelvo {

KELVO_REGISTER_CLASS(CZoomContent, 0)
KELVO_REGISTER_CLASS(CPopUpContent, 0)
KELVO_REGISTER_CLASS(CMiniZoomContent, 0)

namespace {

// Where the opening starts without an opener: the middle of the screen.
constexpr vec2 kDefaultStartPosition{512.0f, 384.0f};

std::function<void()>& HOEffectsFinisher()
{
    static std::function<void()> s_Finisher;
    return s_Finisher;
}

} // namespace

void SetHOEffectsFinisher(std::function<void()> finisher)
{
    HOEffectsFinisher() = std::move(finisher);
}

bool CZoomContent::DeclareClass(CClassDeclaration<CZoomContent>& c)
{
    using C = CZoomContent;
    c.DefaultCategory("Logic");
    c.Field<&C::m_ContentNode>("Content Node").Describe("The node where the content of a Zoom will be displayed.");
    c.Field<&C::m_ExpiredCounter>("Expired Counter")
        .Describe("When this value reaches 0, the Zoom will be closed and deactivated automatically. This value can "
                  "be decremented using actions.");
    c.Field<&C::m_Shared>("Shared")
        .Describe("Select this flag to indicate that this ZoomContent is shared among different locations.");
    c.Field<&C::m_PositionOffset>("Position Offset")
        .Describe("An offset applied to default Zoom position for this ZoomContent object.");
    c.Flag<&C::m_ObjectFlags, ZOOM_CONTENT_FLAG_SHOWN>("Shown").Flags(FIELD_FLAG_MARKED);
    c.EventField("OnExpired");
    c.EventField("OnShow");
    c.EventField("OnFirstShow");
    c.EventField("OnHiding");
    c.EventField("OnHide");
    // Where the open content came from and closes to, in its scene's space:
    // a content loaded open closes as it would have before the save.
    c.Field<&C::m_OpenedStart>("Opened Start").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_OpenedEnd>("Opened End").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_OpenedHasEnd>("Opened Has End").Flags(FIELD_FLAG_MARKED);
    // And how its closing shrinks onto the opener: the opener's own size or
    // the one it gave, and its scale.
    c.Field<&C::m_OpenedScaleToOpener>("Opened Scale To Opener").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_OpenedHasOpenerSize>("Opened Has Opener Size").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_OpenedHasOpener>("Opened Has Opener").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_OpenedOpenerScale>("Opened Opener Scale").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_OpenedOpenerSize>("Opened Opener Size").Flags(FIELD_FLAG_MARKED);
    c.DefaultCategory("");
    c.Function("DecExpiredCounter", &C::DecExpiredCounter);
    c.Trigger("AfterShow");
    c.Trigger("OnHiding");
    return true;
}

bool CPopUpContent::DeclareClass(CClassDeclaration<CPopUpContent>& c)
{
    // The zoom scene looks for it by this group when the player leaves.
    c.Group("Dynamic");
    c.Field<&CPopUpContent::m_ForceOneScene>("Force One Scene");
    c.Group("");
    return true;
}

bool CMiniZoomContent::DeclareClass(CClassDeclaration<CMiniZoomContent>&)
{
    return true;
}

CZoomContent::CZoomContent()
{
    m_ObjectFlags &= ~ZOOM_CONTENT_FLAG_SHOWN;
}

CZoomContent::~CZoomContent() = default;

CPopUpContent::CPopUpContent()
{
    SetSoundNames("Pop-Up_in_Generic", "Pop-Up_out_Generic");
}

CPopUpContent::~CPopUpContent() = default;

CMiniZoomContent::CMiniZoomContent() = default;

CMiniZoomContent::~CMiniZoomContent() = default;

void CZoomContent::SetSoundNames(const char* opening, const char* closing)
{
    m_OpeningSound = opening;
    m_ClosingSound = closing;
}

// ---- the scene ----

std::shared_ptr<CZoomScene> CZoomContent::FindOwningScene() const
{
    for (std::shared_ptr<CHierarchyObject> up = GetParent(); up; up = up->GetParent())
        if (IsExactlyClass(up.get(), "CZoomScene"))
            return std::static_pointer_cast<CZoomScene>(up);
    return {};
}

std::shared_ptr<CZoomScene> CZoomContent::FindSceneForShow()
{
    if (std::shared_ptr<CZoomScene> scene = FindOwningScene())
        return scene;
    if (!m_Shared)
        return {};
    std::shared_ptr<CHierarchyObject> project = GetOwnerProject();
    auto* holder = dynamic_cast<IHUDSceneHolder*>(project.get());
    std::shared_ptr<IHierarchy> hud = holder ? holder->GetHUDScene() : nullptr;
    std::shared_ptr<IHierarchyObjectCollection> scenes =
        hud ? hud->FindObjectsByType(CZoomScene::GetStaticTypeInfo()) : nullptr;
    if (!scenes || scenes->GetCount() == 0)
        return {};
    auto scene = std::dynamic_pointer_cast<CZoomScene>(scenes->GetAt(0));
    if (scene) {
        SetBoolField(LockSelf(), "Visible", false);
        AttachToZoomNode(scene);
    }
    return scene;
}

// ---- opening and closing ----

void CZoomContent::Show(const SEventCallInfo& info)
{
    std::shared_ptr<CZoomScene> scene = FindSceneForShow();
    if (IsExpired() || IsVisibleInTree())
        return;
    std::shared_ptr<CRttiClass> keep = LockSelf();
    auto opener = std::dynamic_pointer_cast<CWidget>(info.m_Sender);
    // A shift in the scene's space: turned as a vector, or a scene away from
    // the origin would add its own place to the opener's.
    const vec2 offset = scene ? scene->LocalToGlobalVector(m_PositionOffset) : m_PositionOffset;

    SZoomOpenParams& params = m_OpenParams;
    params.Opener = opener;
    params.StartSet = true;
    params.StartPosition = opener ? opener->GetGlobalPosition() + offset : kDefaultStartPosition;
    params.HasEndPosition = false;
    params.EndPosition = {0.0f, 0.0f};
    params.HasOpenerSize = false;
    params.ScaleToOpener = false;
    params.HasOpenerMeasure = false;
    params.HasRotation = false;
    params.Rotation = 0.0f;
    params.HideOpener = false;
    params.ShowOpenerAfterHide = false;
    params.ShowPopUpParticles = false;
    params.UseMiniHOFrame = false;
    FillZoomOpenParams(params);
    if (opener)
        opener->FillZoomOpenParams(params);
    if (!scene)
        return;

    const std::string& kind = GetClassName();
    std::shared_ptr<CZoomContent> shown = scene->GetShownContent();
    if (shown && shown->GetClassName() == kind && kind == kPopUpContentClass) {
        // A second pop-up closes the first instead of opening.
        scene->Hide();
        return;
    }
    auto self = SelfAs<CZoomContent>();
    if (kind != kMiniZoomContentClass || scene->GetPositionFirstKey(self)) {
        params.StartPosition = scene->GlobalToLocal(params.StartPosition, false);
        params.EndPosition = scene->GlobalToLocal(params.EndPosition, false);
    }
    scene->ShowContent(self);
    params.UseMiniHOFrame = ContainsHOInstance();
    m_OpenedStart = params.StartPosition;
    m_OpenedEnd = params.EndPosition;
    m_OpenedHasEnd = params.HasEndPosition;
    m_OpenedScaleToOpener = params.ScaleToOpener;
    m_OpenedHasOpenerSize = params.HasOpenerSize;
    m_OpenedHasOpener = opener != nullptr;
    m_OpenedOpenerScale = opener ? opener->GetScale() : vec2{1.0f, 1.0f};
    m_OpenedOpenerSize = params.HasOpenerSize ? params.OpenerSize
                         : opener              ? vec2{opener->GetWidth(), opener->GetHeight()}
                                               : vec2{0.0f, 0.0f};
    scene->ShowDirect();
    if (std::shared_ptr<IHintRefresher> hints = GetHintRefresher())
        hints->RefreshHintLogic();
    FireActionList("OnShow");
    if (!IsShown()) {
        m_ObjectFlags |= ZOOM_CONTENT_FLAG_SHOWN;
        FireActionList("OnFirstShow");
    }
    PlayMechanicsSound(m_OpeningSound);
}

void CZoomContent::ShowDirect()
{
    Show(SEventCallInfo{});
}

void CZoomContent::Hide()
{
    std::shared_ptr<CZoomScene> scene = FindOwningScene();
    if (scene && scene->GetShownContent().get() == this)
        scene->Hide();
}

// ---- expiry ----

bool CZoomContent::IsExpired()
{
    return m_ExpiredCounter == 0;
}

void CZoomContent::DecExpiredCounter()
{
    if (m_ExpiredCounter < 1)
        return;
    std::shared_ptr<CRttiClass> keep = LockSelf();
    if (--m_ExpiredCounter == 0) {
        Hide();
        FireActionList("OnExpired");
    }
}

void CZoomContent::FireExpiredIfLast()
{
    if (m_ExpiredCounter == 1)
        FireActionList("OnExpired");
}

// ---- the scene's nodes ----

void CZoomContent::AttachToZoomNode(const std::shared_ptr<CZoomScene>& scene)
{
    if (!m_ContentNode.Get())
        m_ContentNode = reference_ptr<CHierarchyObject>(GetParent());
    std::shared_ptr<CHierarchyObject> node = scene ? scene->GetNodeForKind(GetClassName()) : nullptr;
    // A content the map will not move stays where it was, as it was.
    const std::string homeName = GetName();
    if (node && !MoveUnderFreeName(GetSelf(), node, false))
        return;
    if (node && GetName() != homeName)
        m_HomeName = homeName;
    // Directly: attaching is no hiding, so nothing is told.
    m_ObjectFlags &= ~OBJECT_FLAG_VISIBLE;
    if (!node)
        return;
    const std::string& kind = GetClassName();
    if (kind == kPopUpContentClass || kind == kMiniZoomContentClass) {
        SetPosition({0.0f, 0.0f});
    } else if (kind == kZoomContentClass && scene->AllowsCustomSizeZooms()) {
        const vec2 size = scene->GetDefaultZoomSize();
        SetPosition({(size.x - GetWidth()) * 0.5f, (size.y - GetHeight()) * 0.5f});
    }
}

void CZoomContent::DetachFromZoomNode()
{
    if (std::shared_ptr<CHierarchyObject> node = m_ContentNode.Get())
        MoveHomeUnderOldName(GetSelf(), node, std::exchange(m_HomeName, {}), false);
    m_ContentNode.Reset();
}

// ---- logic below ----

void CZoomContent::SetContentActive(bool active)
{
    std::shared_ptr<IHierarchyObjectCollection> objects = CollectObjects(CLogicObject::GetStaticTypeInfo());
    for (int i = 0; objects && i < objects->GetCount(); ++i) {
        auto logic = std::dynamic_pointer_cast<CLogicObject>(objects->GetAt(i));
        if (!logic)
            continue;
        if (active)
            logic->OnContentShown();
        else
            logic->OnContentHidden();
    }
}

void CZoomContent::ActivateContent()
{
    SetContentActive(true);
}

void CZoomContent::DeactivateContent()
{
    SetContentActive(false);
}

void CZoomContent::FinishHOEffects()
{
    if (HOEffectsFinisher())
        HOEffectsFinisher()();
}

bool CZoomContent::ContainsHOInstance()
{
    std::shared_ptr<CClassTypeInfo> type = FindClassByName("CHOInstance");
    std::shared_ptr<IHierarchyObjectCollection> found = type ? CollectObjects(type) : nullptr;
    return found && found->GetCount() > 0;
}

void CZoomContent::PlayContentSound()
{
    PlayMechanicsSound(m_ClosingSound);
}

void CZoomContent::OnLoad()
{
    CLogicObject::OnLoad();
    // The opener itself is not kept: only where the closing goes.
    m_OpenParams.StartPosition = m_OpenedStart;
    m_OpenParams.EndPosition = m_OpenedEnd;
    m_OpenParams.HasEndPosition = m_OpenedHasEnd;
    m_OpenParams.ScaleToOpener = m_OpenedScaleToOpener;
    m_OpenParams.HasOpenerSize = m_OpenedHasOpenerSize;
    m_OpenParams.OpenerSize = m_OpenedHasOpenerSize ? m_OpenedOpenerSize : vec2{0.0f, 0.0f};
    m_OpenParams.HasOpenerMeasure = m_OpenedHasOpener;
    m_OpenParams.OpenerMeasuredScale = m_OpenedOpenerScale;
    m_OpenParams.OpenerMeasuredSize = m_OpenedOpenerSize;
    m_OpenParams.UseMiniHOFrame = ContainsHOInstance();
}

void CZoomContent::PreloadResources(bool fromFile)
{
    CLogicObject::PreloadResources(fromFile);
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    // The tools list every sound a content may play, whatever its kind.
    if (map && map->IsEditorHierarchy())
        for (const char* sound : {"Zoom_in", "Zoom_out", "Pop-Up_in_Generic", "Pop-Up_out_Generic"})
            RequestMechanicsSound(sound);
}

// ---- questions ----

bool CZoomContent::IsVisibleInTree()
{
    return m_AssumeShown || CLogicObject::IsVisibleInTree();
}

bool CZoomContent::IsInputEnabled()
{
    return m_AssumeShown || CLogicObject::IsInputEnabled();
}

bool CZoomContent::BlocksInput()
{
    return m_AssumeShown || CLogicObject::BlocksInput();
}

bool CZoomContent::IsActive()
{
    return IsVisibleInTree();
}

// ---- close buttons ----

std::shared_ptr<CHierarchyObject2D> CZoomContent::FindCloseButtonIn(const std::shared_ptr<CHierarchyObject>& object)
{
    if (!object)
        return {};
    std::shared_ptr<IHierarchyObjectCollection> found;
    if (std::shared_ptr<CClassTypeInfo> imageButton = FindClassByName("CImageButton"))
        found = object->CollectObjects(imageButton);
    if (!found || found->GetCount() == 0)
        found = object->CollectObjects(CButton::GetStaticTypeInfo());
    if (!found || found->GetCount() == 0)
        return {};
    return std::dynamic_pointer_cast<CHierarchyObject2D>(found->GetAt(0));
}

std::shared_ptr<CHierarchyObject2D> CZoomContent::GetCloseButton()
{
    std::shared_ptr<CZoomScene> scene = GetVisibleZoomScene();
    return scene ? FindCloseButtonIn(scene->GetActiveFrame()) : nullptr;
}

std::shared_ptr<CHierarchyObject2D> CMiniZoomContent::GetCloseButton()
{
    std::shared_ptr<CZoomScene> scene = GetVisibleZoomScene();
    std::shared_ptr<CHierarchyObject> node = scene ? scene->GetMiniZoomNode() : nullptr;
    return node ? FindCloseButtonIn(node->GetParent()) : nullptr;
}

std::shared_ptr<CHierarchyObject2D> CPopUpContent::GetCloseButton()
{
    return FindCloseButtonIn(GetSelf());
}

// ---- pop-up graphics ----

void CPopUpContent::ShowGraphicObjects()
{
    if (!IsVisibleInTree())
        return;
    for (const auto& drawable : GetGfxObjects())
        if (drawable)
            drawable->Activate();
}

void CPopUpContent::OnVisibilityChanged()
{
    CZoomContent::OnVisibilityChanged();
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map || !map->AreObjectsStarted())
        return;
    const bool visible = IsVisibleInTree();
    for (const auto& drawable : GetGfxObjects()) {
        if (!drawable)
            continue;
        if (visible)
            drawable->Activate();
        else
            drawable->Deactivate();
    }
}

} // namespace Kelvo
