// The HUD's cursor-context text: a label beside the hovered object or the
// pointer, moved to the other side where it would leave the screen.
#include "game/objects/HUD.h"

#include "core/engine/interface/IMesk.h"
#include "game/objects/GameScreenSize.h"
#include "game/project/interface/IProfileManager.h"
#include "platform/input/ICursor.h"
#include "platform/input/IInput.h"
#include "platform/input/InputServiceAccess.h"
#include "widgets/LabelWithBackground.h"

namespace Kelvo {

namespace {

// Right-handed players read the text left of what they point at.
bool IsLeftHanded()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IProfileManager> profiles = core ? core->GetProfileManager() : nullptr;
    std::shared_ptr<IProfile> profile = profiles ? profiles->GetActiveProfile() : nullptr;
    return profile && profile->IsLeftHandedMode();
}

bool IsPointerOverWindow()
{
    // Without an input service nothing says the pointer left.
    std::shared_ptr<IInput> input = GetCurrentInput();
    return !input || input->IsCursorOverWindow();
}

// Where the text goes this frame, before it is kept on screen: its position,
// and the size of what it stands beside.
void PlaceBesideOwner(CHierarchyObject2D& owner, const vec2& size, vec2& position, vec2& beside)
{
    const vec2 corner = owner.LocalToGlobal({0.0f, 0.0f}, true);
    beside = owner.LocalToGlobalVector({owner.GetWidth(), owner.GetHeight()});
    // The text's middle sits on the owner's lower edge.
    position.y = corner.y + beside.y - size.y / 2.0f;
    position.x = IsLeftHanded() ? corner.x + beside.x : corner.x - size.x;
}

void PlaceBesidePointer(const vec2& size, vec2& position, vec2& beside)
{
    vec2 anchor = GetInputPointerPosition();
    beside = {0.0f, 0.0f};
    if (std::shared_ptr<ICursor> cursor = GetCurrentCursor()) {
        const SCursorRequest request = cursor->GetCurrentRequestCopy();
        anchor = anchor - request.m_HotSpot + request.m_HintContextOffset;
        beside = cursor->GetCursorSize();
    }
    position.x = anchor.x - size.x - beside.x / 2.0f;
    position.y = anchor.y + beside.y / 2.0f - size.y;
}

} // namespace

void CHUD::ShowCursorContext(const std::string& textKey, const color& tint, const std::string& background)
{
    if (textKey.empty())
        return;
    std::shared_ptr<CLabel> label = GetCursorContextLabel();
    if (!label)
        return;
    if (auto framed = std::dynamic_pointer_cast<CLabelWithBackground>(label); framed && !background.empty()) {
        // Only the label's own background is kept, an empty one too: a text
        // shown over another must not make the other's background the one
        // given back.
        if (!m_CursorContextBackgroundSaved)
            m_SavedCursorContextBackground = framed->GetBackgroundTexture();
        m_CursorContextBackgroundSaved = true;
        framed->SetBackgroundTexture(background);
    }
    label->SetTextKey(textKey);
    label->SetNoInput(true);
    label->SetColor(tint);
    m_CursorContextShown = true;
    UpdateCursorContextPosition();
    label->ShowDirect();
}

void CHUD::HideCursorContext()
{
    std::shared_ptr<CLabel> label = GetCursorContextLabel();
    if (!label)
        return;
    m_CursorContextShown = false;
    label->Hide();
    label->SetTextKey("");
    auto framed = std::dynamic_pointer_cast<CLabelWithBackground>(label);
    if (framed && m_CursorContextBackgroundSaved)
        framed->SetBackgroundTexture(m_SavedCursorContextBackground);
    m_SavedCursorContextBackground.clear();
    m_CursorContextBackgroundSaved = false;
}

std::string CHUD::GetCursorContextFont()
{
    std::string font;
    GetCursorContextFont(font);
    return font;
}

bool CHUD::GetCursorContextFont(std::string& font) const
{
    std::shared_ptr<CLabel> label = GetCursorContextLabel();
    if (!label)
        return false;
    font = label->GetFontName();
    return true;
}

void CHUD::UpdateCursorContextPosition()
{
    if (!m_CursorContextShown)
        return;
    std::shared_ptr<CLabel> label = GetCursorContextLabel();
    if (!label)
        return;
    if (!IsPointerOverWindow()) {
        label->Hide();
        return;
    }
    const vec2 size = label->LocalToGlobalVector({label->GetWidth(), label->GetHeight()});
    vec2 position;
    vec2 beside;
    if (std::shared_ptr<CHierarchyObject2D> owner = m_CursorContextOwner.lock())
        PlaceBesideOwner(*owner, size, position, beside);
    else
        PlaceBesidePointer(size, position, beside);

    const vec2 screen = GetGameScreenSize(*this);
    // Past an edge the text goes to the other side of what it stands beside.
    if (position.x + size.x > screen.x)
        position.x = position.x - kCursorContextGap - (size.x + beside.x);
    else if (position.x < 0.0f)
        position.x = position.x + kCursorContextGap + size.x + beside.x;
    const float pivotY = label->GetPivot().y;
    if (position.y + size.y - pivotY > screen.y)
        position.y = pivotY + screen.y - size.y;
    label->SetGlobalPosition(position);
    label->ShowDirect();
}

} // namespace Kelvo
