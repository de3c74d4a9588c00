#include "game/dialogs/Dialog.h"

#include "core/base/Log.h"
#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "graphics/interface/IGfxObject.h"
#include "graphics/interface/IGfxRenderer.h"
#include "platform/input/IInput.h"
#include "platform/input/ILowLevelInputSource.h"
#include "scenario/BaseScene2D.h"
#include "scenario/IScene2DProject.h"

#include <vector>

namespace Kelvo {

namespace {

// Dialogs draw above the game, whose objects sit in layer 7.
constexpr int32_t kDialogLayer = 13;
// Fades this short end within the call that starts them.
constexpr float kInstantFade = 0.001f;

vec2 Multiply(const vec2& a, const vec2& b)
{
    return {a.x * b.x, a.y * b.y};
}

vec2 Divide(const vec2& a, const vec2& b)
{
    return {a.x / b.x, a.y / b.y};
}

std::shared_ptr<CBaseScene2D> ParentScene(const CHierarchyObject& object)
{
    return std::dynamic_pointer_cast<CBaseScene2D>(object.GetParentScene());
}

std::shared_ptr<IGfxRenderer> CurrentRenderer()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetRenderer() : nullptr;
}

} // namespace

KELVO_REGISTER_CLASS(CDialog, 0)

bool CDialog::DeclareClass(CClassDeclaration<CDialog>& c)
{
    using C = CDialog;
    c.Field<&C::m_FullScreen>("Treat as FullScreen Dialog")
        .Describe("When selected, no objects behind dialog will render.");
    c.Field<&C::m_Permanent>("Permanent Dialog").Describe("When selected, dialog will not hide when entering background.");
    c.Field<&C::m_ScreenBackground>("Screen Background")
        .Describe("When selected, the background will be stretched to fill the screen.");
    c.Field<&C::m_BackgroundColor>("Screen Background Color")
        .Describe("Select the color value from the pallete or edit the primaries directly.");
    c.Field<&C::m_OverSound>("Widget Over Sound");
    c.Field<&C::m_ClickSound>("Widget Click Sound");
    c.Field<&C::m_ExitWidget>("Exit Widget");
    c.EventField("OnCancel");
    c.EventField("OnAccept");
    c.EventField("OnOpen");
    c.Function("OnExitClick", &C::OnExitClick);
    c.Function("OnWidgetOver", &C::OnWidgetOver);
    c.Trigger("OnDialogHide");
    c.Trigger("OnCancel");
    c.Trigger("OnAccept");
    return true;
}

CDialog::CDialog() = default;
CDialog::~CDialog() = default;

// --- Opening ---

bool CDialog::IsOnOwnStack() const
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    auto* modal = dynamic_cast<CHierarchy*>(map.get());
    if (!modal)
        return false;
    std::vector<std::shared_ptr<CHierarchyObject>> stack;
    modal->CollectModalsFrom("CHierarchyObject", false, stack);
    const std::shared_ptr<CHierarchyObject> self = GetSelf();
    for (const std::shared_ptr<CHierarchyObject>& entry : stack)
        if (entry == self)
            return true;
    return false;
}

std::shared_ptr<CHierarchyObject> CDialog::FindTargetScene(const std::shared_ptr<IHierarchy>& map) const
{
    std::shared_ptr<CHierarchyObject> root = map->GetRoot();
    if (!root)
        return {};
    // The topmost part of the map: its last child that holds a 2D scene.
    for (int index = root->GetChildCount() - 1; index >= 0; --index) {
        std::shared_ptr<CHierarchyObject> child = root->GetChild(index);
        std::shared_ptr<IHierarchyObjectCollection> scenes =
            child ? child->CollectObjects(CBaseScene2D::GetStaticTypeInfo()) : nullptr;
        if (scenes && scenes->GetCount() > 0)
            return scenes->GetAt(0);
    }
    return {};
}

void CDialog::Open(const std::shared_ptr<IHierarchy>& map, float seconds)
{
    // Shown over another map, or open on its own: a second open would only
    // leave it transparent.
    if (!map || m_HomeHierarchy || IsOnOwnStack())
        return;
    const std::shared_ptr<CBaseScene2D> homeScene = ParentScene(*this);
    std::shared_ptr<IHierarchy> own = GetHierarchy();
    if (own && map != own) {
        std::shared_ptr<CHierarchyObject> parent = FindTargetScene(map);
        // A map without a 2D scene takes the dialog under its root.
        if (!parent)
            parent = map->GetRoot();
        if (own->MoveObject(GetSelf(), parent, false)) {
            m_HomeHierarchy = own;
        } else {
            Log("Dialog '%s' cannot be moved over map '%s'; it opens over its own\n", GetName().c_str(),
                map->GetName().c_str());
        }
    }

    vec2 backgroundSize{1280.0f, 768.0f};
    if (auto* project = dynamic_cast<IScene2DProject*>(GetOwnerProject().get()))
        backgroundSize = project->GetSceneSize();
    if (m_BackgroundImage) {
        m_BackgroundImage->SetScale(backgroundSize.x, backgroundSize.y);
        m_BackgroundImage->SetVisible(true);
    }

    // The place is kept as it was at home; the conversions go through screen units.
    m_SavedPosition = GetPosition();
    m_SavedScale = GetScale();
    m_PlaceSaved = true;
    vec2 screenPosition = m_SavedPosition;
    vec2 screenScale = m_SavedScale;
    if (homeScene) {
        screenPosition = homeScene->SceneToScreen(screenPosition);
        screenScale = Multiply(screenScale, homeScene->GetZoomScale());
    }
    if (const std::shared_ptr<CBaseScene2D> scene = ParentScene(*this)) {
        SetPosition(scene->ScreenToScene(screenPosition));
        SetScale(Divide(screenScale, scene->GetZoomScale()));
    }
    SetAlpha(0.0f);
    std::shared_ptr<IHierarchy> stackMap = GetHierarchy();
    if (auto* modal = dynamic_cast<CHierarchy*>(stackMap.get()))
        modal->PushModal(GetSelf(), seconds);
    SetLayerRecursive(kDialogLayer);
}

// --- Closing ---

void CDialog::Close(bool cancel, float seconds)
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (auto* modal = dynamic_cast<CHierarchy*>(map.get()))
        modal->CloseModals(GetSelf(), cancel, seconds);
    FireTrigger("OnDialogHide");
}

void CDialog::FadeOut(float seconds)
{
    CPanel::FadeOut(seconds);
    if (seconds <= kInstantFade)
        StopFade();
}

void CDialog::Hide()
{
    CPanel::Hide();
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (auto* modal = dynamic_cast<CHierarchy*>(map.get()))
        modal->RemoveModal(GetSelf());
    if (std::shared_ptr<IHierarchy> home = std::move(m_HomeHierarchy)) {
        std::shared_ptr<CHierarchyObject> homeRoot = home->GetRoot();
        if (!map || !homeRoot || !map->MoveObject(GetSelf(), homeRoot, false))
            Log("Dialog '%s' cannot go back to map '%s'\n", GetName().c_str(), home->GetName().c_str());
    }
    if (m_BackgroundImage)
        m_BackgroundImage->SetVisible(false);
    if (std::exchange(m_PlaceSaved, false)) {
        SetScale(m_SavedScale);
        SetPosition(m_SavedPosition);
    }
}

// --- Buttons and sounds ---

void CDialog::PlayClickSound() const
{
    if (!m_ClickSound.empty())
        PlaySoundByName(m_ClickSound);
}

void CDialog::CloseByButton(bool cancel)
{
    PlayClickSound();
    Close(cancel, kFadeSeconds);
}

void CDialog::OnExitClick()
{
    CloseByButton(true);
}

void CDialog::OnWidgetOver()
{
    if (!m_OverSound.empty())
        PlaySoundByName(m_OverSound);
}

void CDialog::WireButton(const std::shared_ptr<CWidget>& widget, const std::string& clickFunction)
{
    if (!widget)
        return;
    widget->ConnectTriggerOnce("OnClick", LockSelf(), clickFunction);
    widget->ConnectTriggerOnce("OnMouseEnter", LockSelf(), "OnWidgetOver");
}

std::shared_ptr<CDialog> CDialog::FindDialogByClass(const std::string& className) const
{
    IDialogSource* source = GetDialogSource();
    return source ? std::dynamic_pointer_cast<CDialog>(source->FindDialog(className)) : nullptr;
}

IDialogSource* CDialog::GetDialogSource() const
{
    // The project lives as long as its maps, which hold this dialog.
    return dynamic_cast<IDialogSource*>(GetOwnerProject().get());
}

// --- Load and fields ---

void CDialog::OnLoad()
{
    CPanel::OnLoad();
    UpdateScreenBackground();
    if (WiresButtons())
        WireButton(m_ExitWidget.Get(), "OnExitClick");
}

void CDialog::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CPanel::OnPropertyChanged(field);
    if (IsField<&CDialog::m_ScreenBackground>(field) || IsField<&CDialog::m_BackgroundColor>(field))
        UpdateScreenBackground();
}

// --- The background ---

void CDialog::UpdateScreenBackground()
{
    if (!m_ScreenBackground) {
        if (std::shared_ptr<IGfxImage2D> image = std::move(m_BackgroundImage))
            DetachGraphicObject(image);
        return;
    }
    if (!m_BackgroundImage) {
        m_BackgroundImage = CreateImage2D();
        if (m_BackgroundImage) {
            m_BackgroundImage->SetBlendMode(1);
            m_BackgroundImage->SetImage("_whiteTex.png");
            m_BackgroundImage->SetVisible(false);
            vec2 size{1024.0f, 768.0f};
            IMesk* core = GetMeskInstance();
            if (std::shared_ptr<IInput> input = core ? core->GetInput() : nullptr)
                if (std::shared_ptr<ILowLevelInputSource> source = input->GetLowLevelInputSource())
                    size = source->GetClientSize();
            m_BackgroundImage->SetScale(size.x, size.y);
            // Placed at the screen's origin whatever the dialog's transform.
            m_BackgroundImage->SetAbsoluteTransform(matrix4::Identity());
        }
    }
    if (m_BackgroundImage)
        m_BackgroundImage->SetColor(m_BackgroundColor);
}

void CDialog::ApplyColorToGfxObjects()
{
    CPanel::ApplyColorToGfxObjects();
    // The background fades with the dialog.
    if (m_BackgroundImage)
        m_BackgroundImage->SetColor(MultiplyColor(m_BackgroundColor, GetGlobalColor()));
}

void CDialog::RenumberGfxObjects(bool changed)
{
    std::shared_ptr<IGfxRenderer> renderer = CurrentRenderer();
    const int32_t index = renderer ? renderer->NextObjectId() : 0;
    if (renderer && m_FullScreen && IsVisibleInTree() && !IsFading())
        renderer->UpdateMaxRenderKey(GetLayer(), index);
    CPanel::RenumberGfxObjects(changed);
    if (m_BackgroundImage)
        m_BackgroundImage->SetRenderOrder(index);
}

} // namespace Kelvo
