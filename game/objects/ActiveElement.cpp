#include "game/objects/ActiveElement.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/DropDownList.h"
#include "core/reflection/Property.h"
#include "game/objects/HUD.h"
#include "graphics/interface/IGfxObject.h"
#include "logic/actions/ActionLogic.h"
#include "logic/actions/CustomAction.h"
#include "logic/actions/ItemTargets.h"
#include "platform/input/ICursor.h"
#include "platform/input/InputServiceAccess.h"
#include "widgets/WidgetImage.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CActiveElementState, 0)
KELVO_REGISTER_CLASS(CActiveElement, 0)

namespace {

constexpr const char* kStatesList = "States";
constexpr const char* kTextureField = "Texture Name";
constexpr const char* kTextureGroup = "Graphics";

std::shared_ptr<CDropDownList> StateChoices()
{
    return ClassNameChoices("CActiveElementState");
}

} // namespace

// ---- the state ----

bool CActiveElementState::DeclareClass(CClassDeclaration<CActiveElementState>& c)
{
    using C = CActiveElementState;
    c.Field<&C::m_StateName>("State Name");
    c.Field<&C::m_StateImage>("State Image").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_Width>("m_Width").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Height>("m_Height").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_SizeOk>("SizeOk").Flags(FIELD_FLAG_MARKED);
    return true;
}

CActiveElementState::CActiveElementState() = default;

CActiveElementState::~CActiveElementState() = default;

std::shared_ptr<CActiveElement> CActiveElementState::GetOwnerElement() const
{
    for (std::shared_ptr<CHierarchyObject> above = GetParent(); above; above = above->GetParent())
        if (auto element = std::dynamic_pointer_cast<CActiveElement>(above))
            return element;
    return {};
}

void CActiveElementState::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CHierarchyObject::OnPropertyChanged(field);
    if (!IsField<&CActiveElementState::m_StateImage>(field))
        return;
    if (std::shared_ptr<CActiveElement> element = GetOwnerElement())
        m_SizeOk = element->MeasureTexture(m_StateImage, m_Width, m_Height);
}

// ---- the element ----

bool CActiveElement::DeclareClass(CClassDeclaration<CActiveElement>& c)
{
    using C = CActiveElement;
    c.DefaultCategory("Logic");
    c.EventField("OnUse");
    c.EventField("OnUseItem");
    c.EventField("OnClickWithNoItem");
    c.EventField("OnUseStaticItem");
    c.EventField("OnCloseUp");
    c.EventField("OnSpeech");
    DeclareListField(c.Type(), kStatesList, reinterpret_cast<uintptr_t>(&StateChoices));
    c.Field<&C::m_DefaultTexture>("Default Texture").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_DefTexWidth>("Def Tex Width").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_DefTexHeight>("Def Tex Height").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_CurState>("m_CurState").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_ActionHint>("GPAction Hint")
        .EditAs(FIELD_FLAG_STRING_14)
        .Describe("Hint text for GPA action on this ActiveElement object.");
    c.Field<&C::m_SwitcherHint>("Hint text on switcher").EditAs(FIELD_FLAG_STRING_14);
    c.Field<&C::m_CursorType>("Cursor type").Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_CustomUseCursor>("Custom Use Cursor").EditAs(FIELD_FLAG_FILE_NAME);
    c.Field<&C::m_CursorContext>("Cursor Context").EditAs(FIELD_FLAG_STRING_14);
    c.DefaultCategory("");
    c.Function("UseOnObject", &C::UseOnObjectWithItem);
    return true;
}

CActiveElement::CActiveElement() = default;

CActiveElement::~CActiveElement() = default;

// ---- states ----

bool CActiveElement::SetState(const std::string& name, bool applySize)
{
    float width = m_DefTexWidth;
    float height = m_DefTexHeight;
    std::string texture;
    if (name == kDefaultState) {
        texture = m_DefaultTexture;
    } else {
        std::shared_ptr<CActiveElementState> state = FindState(name);
        if (!state)
            return false;
        texture = state->GetStateImage();
        if (state->IsSizeOk()) {
            width = state->GetMeasuredWidth();
            height = state->GetMeasuredHeight();
        }
    }
    m_CurState = name;
    std::shared_ptr<IProperty> property = FindProperty(kTextureField, kTextureGroup);
    if (!property)
        return false;
    property->SetString(texture);
    if (applySize && (width != 0.0f || height != 0.0f)) {
        SetWidth(width);
        SetHeight(height);
    }
    return true;
}

void CActiveElement::GetStateNames(std::vector<std::string>& names)
{
    names.emplace_back(kDefaultState);
    std::shared_ptr<CHierarchyObjectCollection> states = FindObjectsByNamePrefixOfType(
        GetSelf(), GetTypeInfo()->FindField(kStatesList, ""), CActiveElementState::GetStaticTypeInfo());
    for (const std::shared_ptr<CHierarchyObject>& object : states->GetObjects())
        if (auto state = std::dynamic_pointer_cast<CActiveElementState>(object))
            names.push_back(state->GetStateName());
}

std::shared_ptr<CActiveElementState> CActiveElement::FindState(const std::string& name)
{
    std::shared_ptr<CHierarchyObjectCollection> states = FindObjectsByNamePrefixOfType(
        GetSelf(), GetTypeInfo()->FindField(kStatesList, ""), CActiveElementState::GetStaticTypeInfo());
    for (const std::shared_ptr<CHierarchyObject>& object : states->GetObjects()) {
        auto state = std::dynamic_pointer_cast<CActiveElementState>(object);
        if (state && state->GetStateName() == name)
            return state;
    }
    return {};
}

bool CActiveElement::MeasureTexture(const std::string& imageName, float& width, float& height)
{
    const std::string remembered = GetTextureName();
    std::shared_ptr<IProperty> property = FindProperty(kTextureField, kTextureGroup);
    if (!property)
        return false;
    property->SetString(imageName);
    const std::shared_ptr<IGfxImage2D>& image = GetImage();
    const bool measured = image && image->HasContent();
    if (measured) {
        width = image->GetSourceWidth();
        height = image->GetSourceHeight();
    }
    property->SetString(remembered);
    return measured;
}

// ---- clicks and items ----

bool CActiveElement::UseWithoutItem(bool probe)
{
    bool acted = false;
    if (m_CursorType == kCloseUpCursor) {
        acted = FireActionList("OnCloseUp");
        if (probe)
            return acted;
        PlayMechanicsSound(kCloseUpSound);
    } else {
        acted = FireActionList(m_CursorType == kSpeechCursor ? "OnSpeech" : "OnUse");
        if (probe)
            return acted;
    }
    FireActionList("OnClickWithNoItem");
    return acted;
}

void CActiveElement::UseHeldItem(bool probe)
{
    std::shared_ptr<CHierarchyObject> held = GetHeldItem();
    auto* item = dynamic_cast<IPickableItem*>(held.get());
    if (!item)
        return;
    const std::string event = item->IsCollectable() ? "OnUseItem" : "OnUseStaticItem";
    if (FireActionList(event) || probe)
        return;
    std::vector<std::shared_ptr<CActionLogic>> actions;
    CollectEventActions(event, actions);
    // Without item actions the element does not take items at all.
    if (actions.empty())
        return;
    std::shared_ptr<CHUD> hud = CHUD::GetInstance();
    std::shared_ptr<CCustomAction> reaction = hud ? hud->GetBadUseItemAction() : nullptr;
    if (!reaction)
        return;
    reaction->Trigger(false);
    PlayMechanicsSound(kWrongItemSound);
}

void CActiveElement::CollectEventActions(const std::string& eventName,
                                         std::vector<std::shared_ptr<CActionLogic>>& actions)
{
    actions.clear();
    std::shared_ptr<CClassField> field = GetTypeInfo()->FindField(eventName, "Events");
    if (!field)
        return;
    std::shared_ptr<CHierarchyObjectCollection> listed = FindObjectsByNamePrefix(GetSelf(), field);
    for (const std::shared_ptr<CHierarchyObject>& object : listed->GetObjects())
        if (auto action = std::dynamic_pointer_cast<CActionLogic>(object))
            actions.push_back(action);
}

void CActiveElement::OnClick(int32_t kind, const vec2& position)
{
    if (kind == CLICK_LEFT || kind == CLICK_TOUCH) {
        HideComments();
        UseObject(false);
    }
    CGameObject::OnClick(kind, position);
}

void CActiveElement::UseObject(bool)
{
    HideComments();
    UseWithoutItem(false);
}

void CActiveElement::UseOnObject(const std::shared_ptr<CHierarchyObject>&)
{
    HideComments();
    UseHeldItem(false);
}

// ---- under the pointer ----

void CActiveElement::UpdateHoverCursor()
{
    const std::string& name = m_CursorType == kUseCursor && !m_CustomUseCursor.empty() ? m_CustomUseCursor
                                                                                        : m_CursorType;
    std::shared_ptr<ICursor> cursor = GetCurrentCursor();
    if (cursor && m_Hovered && !name.empty())
        cursor->SetCursor(kCursorPriority, name);
    else if (cursor && !m_Hovered)
        cursor->SetCursor(kCursorPriority, "");
    ShowElementCursorContext(m_CursorContext, m_Hovered);
}

void CActiveElement::SetCursorType(const std::string& type)
{
    m_CursorType = type;
    if (IsActive())
        UpdateHoverCursor();
}

void CActiveElement::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CGameObject::OnMouseEnter(sender, position);
    m_Hovered = true;
    UpdateHoverCursor();
    m_Glow.Enter(*this);
}

void CActiveElement::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CGameObject::OnMouseLeave(sender, position);
    m_Hovered = false;
    UpdateHoverCursor();
    m_Glow.Leave();
}

void CActiveElement::Update(float seconds)
{
    CGameObject::Update(seconds);
    m_Glow.Step(*this, seconds);
}

void CActiveElement::ApplyColorToGfxObjects()
{
    CGameObject::ApplyColorToGfxObjects();
    m_Glow.ApplyColor(*this);
}

void CActiveElement::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CGameObject::OnPropertyChanged(field);
    if (IsTextureNameField(field)) {
        if (IsInToolsMap())
            m_DefaultTexture = GetTextureName();
        return;
    }
    const bool width = IsWidthField(field);
    if (!width && !IsHeightField(field))
        return;
    m_Glow.Resize(GetWidth(), GetHeight());
    // The default size follows the element's only while the map is edited:
    // in play a sized state would otherwise become the default one.
    if (!IsInToolsMap())
        return;
    if (width)
        m_DefTexWidth = GetWidth();
    else
        m_DefTexHeight = GetHeight();
}

// ---- tools ----

bool CActiveElement::CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys)
{
    if (fieldName == "GPAction Hint" || fieldName == "Hint text on switcher") {
        keys.push_back("BlackBar" + GetEditionSuffix(edition));
        return true;
    }
    if (fieldName == "Cursor Context") {
        keys.push_back("CursorContext" + GetEditionSuffix(edition));
        return true;
    }
    return CGameObject::CollectTextKeys(fieldName, edition, keys);
}

void CActiveElement::CollectFontTexts(FontTextList& texts)
{
    CGameObject::CollectFontTexts(texts);
    AddHintFontTexts({&m_ActionHint, &m_SwitcherHint}, texts);
    AddCursorContextFontText(m_CursorContext, texts);
}

void CActiveElement::PreloadResources(bool fromFile)
{
    CGameObject::PreloadResources(fromFile);
    if (IsInToolsMap()) {
        RequestMechanicsSound(kWrongItemSound);
        RequestMechanicsSound(kCloseUpSound);
    }
}

} // namespace Kelvo
