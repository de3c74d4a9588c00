#include "widgets/EditBox.h"

#include "core/base/MatrixMath.h"
#include "core/base/Utf8.h"
#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/Property.h"
#include "graphics/interface/IGfxFont.h"
#include "graphics/interface/IGfxRenderer.h"
#include "platform/input/IInput.h"
#include "platform/input/InputEvent.h"
#include "widgets/LineBreaking.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CEditBox, 0)

namespace {

// The letters, the blank, the digits and the ASCII punctuation (the
// apostrophe twice): 95 characters.
const char* const kDefaultValidCharset =
    "zxcvbnmasdfghjklqwertyuiopZXCVBNMASDFGHJKLQWERTYUIOP 1234567890~!@#$%^&*()_+{}:"
    "\"|<>?,./;'\\[]=-'";
constexpr const char* kCaretBar = "|";
constexpr int32_t kEditBoxBlendMode = 1;
constexpr float kCaretBlinkHalfPeriod = 0.5f;
// Maps open in the tools blink at a fixed pace, whatever their frame time.
constexpr float kToolsCaretBlinkStep = 0.05f;
constexpr float kEditBoxFallbackFontSize = 10.0f;

std::shared_ptr<IInput> EditBoxInput()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetInput() : nullptr;
}

std::shared_ptr<IGfxRenderer> EditBoxRenderer()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetRenderer() : nullptr;
}

bool ValidCharsetHolds(const std::string& charset, int32_t character)
{
    const char* at = charset.data();
    const char* end = at + charset.size();
    while (at < end)
        if (Utf8DecodeNext(at, end) == static_cast<uint32_t>(character))
            return true;
    return false;
}

} // namespace

bool CEditBox::DeclareClass(CClassDeclaration<CEditBox>& c)
{
    using C = CEditBox;
    c.Field<&C::m_MaxWidth>("Max Width").Describe("Maxiumum width of the object.");
    c.Field<&C::m_FontName>("Font Name")
        .EditAs(FIELD_FLAG_FONT_NAME)
        .Describe("Specifies font name to use for rendering, as defined in the font script.");
    c.Field<&C::m_ValidCharset>("Valid Charset")
        .EditAs(FIELD_FLAG_STRING_14)
        .Describe("Only characters provided in this property can be used as a valid input of this object.");
    c.Field<&C::m_Active>("Active").Describe("Specifies if the control is active.");
    c.Field<&C::m_PixelWidth>("Pixel Width").Describe("When this flag is set, the width is expressed in pixels.");
    c.Field<&C::m_HorizontalAlign>("Horizontal Align")
        .Flags(FIELD_FLAG_EDITOR_HINT)
        .Describe("Select desired horizontal alignment from the drop-down list.");
    c.EventField("OnAccept");
    c.EventField("OnCancel");
    c.Trigger("OnAccept");
    c.Function("Clear", &C::Clear);
    return true;
}

CEditBox::CEditBox() : m_ValidCharset(kDefaultValidCharset) {}

CEditBox::~CEditBox() = default;

// --- Operations ---

std::shared_ptr<IProperty> CEditBox::OwnProperty(const char* name)
{
    return FindProperty(name, "");
}

void CEditBox::SetActive(bool active)
{
    if (std::shared_ptr<IProperty> property = OwnProperty("Active"))
        property->SetBool(active);
}

void CEditBox::SetText(const std::string& text)
{
    m_Text = text;
    ClampText();
    UpdateDisplay();
}

void CEditBox::SetMaxWidth(float width)
{
    if (std::shared_ptr<IProperty> property = OwnProperty("Max Width"))
        property->SetFloat(width);
}

void CEditBox::SetPixelWidth(bool on)
{
    if (std::shared_ptr<IProperty> property = OwnProperty("Pixel Width"))
        property->SetBool(on);
}

float CEditBox::GetFontSize()
{
    const std::shared_ptr<IGfxRenderer> renderer = EditBoxRenderer();
    const std::shared_ptr<IGfxFont> font = renderer ? renderer->GetFont(m_FontName) : nullptr;
    return font ? static_cast<float>(font->GetSize()) : kEditBoxFallbackFontSize;
}

void CEditBox::SetFontName(const std::string& name)
{
    if (std::shared_ptr<IProperty> property = OwnProperty("Font Name"))
        property->SetString(name);
}

void CEditBox::SetValidCharset(const std::string& key)
{
    if (std::shared_ptr<IProperty> property = OwnProperty("Valid Charset"))
        property->SetString(key);
}

const std::string& CEditBox::GetValidCharset()
{
    m_LocalCharset = DictionaryText(m_ValidCharset);
    return m_LocalCharset;
}

void CEditBox::Clear()
{
    m_Text.clear();
    m_Caret = 0;
    UpdateDisplay();
}

void CEditBox::SetTextCursorAtEnd(const std::string& text)
{
    SetText(text);
    m_Caret = Utf8Length(m_Text);
    UpdateDisplay();
}

int32_t CEditBox::CharacterLimit() const
{
    return std::max(0, static_cast<int32_t>(m_MaxWidth + 0.5f));
}

void CEditBox::ClampText()
{
    const int32_t limit = CharacterLimit();
    if (!m_PixelWidth && limit < Utf8Length(m_Text))
        m_Text = Utf8Substr(m_Text, 0, limit);
    m_Caret = std::clamp(m_Caret, 0, Utf8Length(m_Text));
}

// --- Display ---

void CEditBox::UpdateDisplay()
{
    if (!m_TextDrawable)
        return;
    m_TextDrawable->SetText(m_Text);
    if (m_PixelWidth && m_MaxWidth > 0.0f) {
        while (!m_Text.empty() && m_TextDrawable->GetTextWidth() > m_MaxWidth) {
            Utf8Erase(m_Text, Utf8Length(m_Text) - 1, 1);
            m_TextDrawable->SetText(m_Text);
        }
        m_Caret = std::min(m_Caret, Utf8Length(m_Text));
    }
    const float free = GetWidth() - m_TextDrawable->GetTextWidth();
    float x = 0.0f;
    if (m_HorizontalAlign == HALIGN_RIGHT)
        x = free;
    else if (m_HorizontalAlign == HALIGN_CENTRE)
        x = free * 0.5f;
    m_TextDrawable->SetTransform(CreateTranslationMatrix(x, 0.0f, 0.0f));
    if (m_CaretDrawable)
        m_CaretDrawable->SetTransform(CreateTranslationMatrix(x + GetCaretX(), 0.0f, 0.0f));
}

float CEditBox::GetCaretX()
{
    if (!m_CaretDrawable)
        return 0.0f;
    float x = -0.5f * m_CaretDrawable->GetTextWidth();
    if (m_Caret <= 0)
        return x;
    if (m_Caret >= Utf8Length(m_Text) && m_TextDrawable) {
        x += m_TextDrawable->GetTextWidth();
    } else {
        // The caret drawable measures the text before the caret, then shows the bar again.
        m_CaretDrawable->SetText(Utf8Substr(m_Text, 0, m_Caret));
        x += m_CaretDrawable->GetTextWidth();
        m_CaretDrawable->SetText(kCaretBar);
    }
    return x;
}

void CEditBox::UpdateVisibility()
{
    const bool visible = IsVisibleInTree();
    if (m_TextDrawable)
        m_TextDrawable->SetVisible(visible);
    if (m_CaretDrawable)
        m_CaretDrawable->SetVisible(visible && m_CaretShown);
}

void CEditBox::CreateTextObjects()
{
    if (m_TextDrawable)
        RemoveGfxObject(m_TextDrawable);
    if (m_CaretDrawable)
        RemoveGfxObject(m_CaretDrawable);
    m_TextDrawable = CreateText2D();
    m_CaretDrawable = CreateText2D();
    if (m_TextDrawable) {
        m_TextDrawable->SetFont(m_FontName);
        m_TextDrawable->SetBlendMode(kEditBoxBlendMode);
    }
    if (m_CaretDrawable) {
        m_CaretDrawable->SetText(kCaretBar);
        m_CaretDrawable->SetFont(m_FontName);
        m_CaretDrawable->SetBlendMode(kEditBoxBlendMode);
    }
    UpdateDisplay();
    UpdateVisibility();
}

// --- Input ---

bool CEditBox::IsInTopModalDialog() const
{
    for (std::shared_ptr<CHierarchyObject> ancestor = GetParent(); ancestor; ancestor = ancestor->GetParent()) {
        if (!dynamic_cast<IDialogHook*>(ancestor.get()))
            continue;
        const auto map = std::dynamic_pointer_cast<CHierarchy>(GetHierarchy());
        return map && map->GetTopModal() == ancestor;
    }
    return false;
}

bool CEditBox::TakesInput() const
{
    return m_Active && const_cast<CEditBox*>(this)->IsVisibleInTree() && IsInTopModalDialog();
}

void CEditBox::ReplaceIfPending()
{
    if (!m_ReplaceOnInput)
        return;
    m_ReplaceOnInput = false;
    Clear();
}

void CEditBox::HandleCharInput(int32_t character)
{
    if (!TakesInput() || !ValidCharsetHolds(GetValidCharset(), character))
        return;
    ReplaceIfPending();
    const auto codePoint = static_cast<uint32_t>(character);
    if (m_PixelWidth) {
        if (!m_TextDrawable)
            return;
        const std::string kept = m_Text;
        Utf8InsertCodePoint(m_Text, m_Caret, codePoint);
        m_TextDrawable->SetText(m_Text);
        if (m_TextDrawable->GetTextWidth() <= m_MaxWidth) {
            ++m_Caret;
            UpdateDisplay();
        } else {
            m_Text = kept;
            m_TextDrawable->SetText(m_Text);
        }
        return;
    }
    if (Utf8Length(m_Text) >= CharacterLimit())
        return;
    Utf8InsertCodePoint(m_Text, m_Caret, codePoint);
    ++m_Caret;
    UpdateDisplay();
}

void CEditBox::HandleKeyDown(int32_t keyCode)
{
    if (!TakesInput())
        return;
    // The actions run below may remove the box from its map.
    const std::shared_ptr<CRttiClass> keep = LockSelf();
    const int32_t length = Utf8Length(m_Text);
    switch (keyCode) {
    case KEY_RIGHT:
        m_ReplaceOnInput = false;
        if (m_Caret < length) {
            ++m_Caret;
            UpdateDisplay();
        }
        break;
    case KEY_LEFT:
        m_ReplaceOnInput = false;
        if (m_Caret > 0) {
            --m_Caret;
            UpdateDisplay();
        }
        break;
    case KEY_BACKSPACE:
        if (m_ReplaceOnInput) {
            ReplaceIfPending();
        } else if (!m_Text.empty() && m_Caret > 0) {
            Utf8Erase(m_Text, m_Caret - 1, 1);
            --m_Caret;
            UpdateDisplay();
        }
        break;
    case KEY_DELETE:
        if (m_ReplaceOnInput) {
            ReplaceIfPending();
        } else if (!m_Text.empty() && m_Caret < length) {
            Utf8Erase(m_Text, m_Caret, 1);
            UpdateDisplay();
        }
        break;
    case KEY_ENTER: {
        const std::shared_ptr<IInput> input = EditBoxInput();
        // Enter with a modifier held is the window's (Alt+Enter switches to full screen).
        if (input && input->GetModifiers() != 0)
            break;
        FireTrigger("OnAccept");
        FireActionList("OnAccept");
        break;
    }
    case KEY_ESCAPE:
        FireActionList("OnCancel");
        break;
    default:
        break;
    }
}

void CEditBox::OnClick(int32_t kind, const vec2& position)
{
    const std::shared_ptr<CRttiClass> keep = LockSelf();
    CWidget::OnClick(kind, position);
    if (kind != CLICK_TOUCH)
        return;
    if (const std::shared_ptr<IInput> input = EditBoxInput(); input && input->HasCapability2())
        input->ShowOnScreenKeyboard();
}

// --- Life cycle ---

void CEditBox::Update(float seconds)
{
    CWidget::Update(seconds);
    if (!m_Active)
        return;
    const std::shared_ptr<IHierarchy> map = GetHierarchy();
    m_BlinkTime += map && map->IsEditorHierarchy() ? kToolsCaretBlinkStep : seconds;
    if (m_BlinkTime > kCaretBlinkHalfPeriod) {
        m_BlinkTime -= kCaretBlinkHalfPeriod;
        m_CaretShown = !m_CaretShown;
        UpdateVisibility();
    }
}

void CEditBox::Destroy()
{
    CWidget::Destroy();
    m_TextDrawable.reset();
    m_CaretDrawable.reset();
}

void CEditBox::PreloadResources(bool fromFile)
{
    CWidget::PreloadResources(fromFile);
    if (!fromFile)
        CreateTextObjects();
}

void CEditBox::OnLoad()
{
    CWidget::OnLoad();
    CreateTextObjects();
}

void CEditBox::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CWidget::OnPropertyChanged(field);
    using C = CEditBox;
    if (IsField<&C::m_Active>(field)) {
        if (m_Active) {
            m_BlinkTime = 0.0f;
            m_Caret = Utf8Length(m_Text);
            m_CaretShown = true;
            UpdateDisplay();
        } else {
            m_CaretShown = false;
        }
        UpdateVisibility();
    } else if (IsField<&C::m_FontName>(field)) {
        for (const auto* drawable : {&m_TextDrawable, &m_CaretDrawable})
            if (*drawable)
                (*drawable)->SetFont(m_FontName);
        ClampText();
        UpdateDisplay();
    } else if (IsField<&C::m_MaxWidth>(field) || IsField<&C::m_PixelWidth>(field) ||
               IsField<&C::m_HorizontalAlign>(field)) {
        ClampText();
        UpdateDisplay();
    }
}

void CEditBox::OnVisibilityChanged()
{
    CWidget::OnVisibilityChanged();
    UpdateVisibility();
    const std::shared_ptr<IInput> input = EditBoxInput();
    if (!input)
        return;
    if (IsVisibleInTree())
        input->ShowOnScreenKeyboard();
    else
        input->HideOnScreenKeyboard();
}

void CEditBox::RenumberGfxObjects(bool changed)
{
    CWidget::RenumberGfxObjects(changed);
    // The caret is drawn over the text.
    if (!m_CaretDrawable)
        return;
    const std::shared_ptr<IGfxRenderer> renderer = EditBoxRenderer();
    m_CaretDrawable->SetRenderOrder(renderer ? renderer->NextObjectId() : GetRenderIndex());
}

void CEditBox::CollectFontTexts(FontTextList& texts)
{
    CWidget::CollectFontTexts(texts);
    texts.emplace_back(m_FontName, m_ValidCharset + kCaretBar);
}

} // namespace Kelvo
