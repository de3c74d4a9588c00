#include "widgets/ProgressBar.h"

#include "core/base/MatrixMath.h"
#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "graphics/interface/IGfxObject.h"
#include "graphics/interface/IGfxRenderer.h"
#include "widgets/WidgetImage.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CBaseProgressBar, 0)
KELVO_REGISTER_CLASS(CProgressBar, 0)

namespace {

constexpr int32_t kProgressBlendMode = 1;
constexpr float kNewProgressBarWidth = 212.0f;
constexpr float kNewProgressBarHeight = 33.0f;

} // namespace

bool CBaseProgressBar::DeclareClass(CClassDeclaration<CBaseProgressBar>& c)
{
    c.Field<&CBaseProgressBar::m_Value>("Value").Describe("Current progress value.");
    c.EventField("OnDone");
    return true;
}

CBaseProgressBar::CBaseProgressBar() = default;
CBaseProgressBar::~CBaseProgressBar() = default;

void CBaseProgressBar::SetValue(float value)
{
    m_Value = value;
    NotifyPropertyChanged(FieldOf<&CBaseProgressBar::m_Value>());
}

void CBaseProgressBar::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CWidget::OnPropertyChanged(field);
    if (!IsField<&CBaseProgressBar::m_Value>(field))
        return;
    m_Value = std::clamp(m_Value, 0.0f, 1.0f);
    RefreshProgress();
    // Every change that ends at 1 counts, also one from 1 to 1.
    if (m_Value == 1.0f)
        FireActionList("OnDone");
}

bool CProgressBar::DeclareClass(CClassDeclaration<CProgressBar>& c)
{
    using C = CProgressBar;
    c.Field<&C::m_Horizontal>("Horizontal Mode").Describe("When selected, the progress bar will expand horizontally.");
    c.Field<&C::m_WrapBarUV>("Wrap Bar UV").Describe("Wrap bar UV so graphics \"don't move\" while progress changes.");
    c.Field<&C::m_TopMargin>("Top Margin").Describe("The top margin.");
    c.Field<&C::m_BottomMargin>("Bottom Margin").Describe("The bottom margin.");
    c.Field<&C::m_LeftMargin>("Left Margin").Describe("The left margin.");
    c.Field<&C::m_RightMargin>("Right Margin").Describe("The right margin.");
    auto image = [&c](auto declaration, const char* text) {
        declaration.EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter).Describe(text);
    };
    image(c.Field<&C::m_BackgroundSource>("Background Source"),
          "Name of the image file to be used as a texture for the background of the progress bar.");
    image(c.Field<&C::m_BarSource>("Bar Source"),
          "Name of the image file to be used as a texture for the bar of the progress bar.");
    image(c.Field<&C::m_ForegroundSource>("Foreground Source"),
          "Name of the image file to be used as a texture for the foreground of the progress bar.");
    return true;
}

// The class's defaults are the size a new bar takes, so the map writers leave
// out exactly the size that creation gives back and write every other one.
CProgressBar::CProgressBar()
{
    m_Width = kNewProgressBarWidth;
    m_Height = kNewProgressBarHeight;
}
CProgressBar::~CProgressBar() = default;

const std::string& CProgressBar::SourceOf(EPart part) const
{
    switch (part) {
    case PART_BACKGROUND: return m_BackgroundSource;
    case PART_BAR: return m_BarSource;
    default: return m_ForegroundSource;
    }
}

void CProgressBar::SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy)
{
    CBaseProgressBar::SetHierarchy(hierarchy);
    for (EPart part : {PART_BACKGROUND, PART_FOREGROUND, PART_BAR}) {
        m_Parts[part] = CreateImage2D();
        if (!m_Parts[part])
            continue;
        m_Parts[part]->SetImage(SourceOf(part));
        m_Parts[part]->SetBlendMode(kProgressBlendMode);
    }
    // A new bar's size, not a change anyone is told about.
    m_Width = kNewProgressBarWidth;
    m_Height = kNewProgressBarHeight;
}

void CProgressBar::PreloadResources(bool fromFile)
{
    CBaseProgressBar::PreloadResources(fromFile);
    if (!fromFile)
        ApplySources();
}

void CProgressBar::OnLoad()
{
    CBaseProgressBar::OnLoad();
    ApplySources();
}

void CProgressBar::Update(float seconds)
{
    CBaseProgressBar::Update(seconds);
    if (m_LayoutNeeded)
        LayoutBar();
}

void CProgressBar::RefreshProgress()
{
    m_LayoutNeeded = true;
}

void CProgressBar::LayoutBar()
{
    m_LayoutNeeded = false;
    const float width = GetWidth();
    const float height = GetHeight();
    for (EPart part : {PART_BACKGROUND, PART_FOREGROUND})
        if (m_Parts[part])
            m_Parts[part]->SetScale(width, height);
    const std::shared_ptr<IGfxImage2D>& bar = m_Parts[PART_BAR];
    if (!bar)
        return;
    const float value = GetValue();
    const float innerWidth = width - m_LeftMargin - m_RightMargin;
    const float innerHeight = height - m_TopMargin - m_BottomMargin;
    if (m_Horizontal)
        bar->SetScale(innerWidth * value, innerHeight);
    else
        bar->SetScale(innerWidth, innerHeight * value);
    // Unwrapped, the bar reveals its picture instead of squeezing it.
    if (m_WrapBarUV)
        bar->SetTexRect(0.0f, 0.0f, 1.0f, 1.0f);
    else if (m_Horizontal)
        bar->SetTexRect(0.0f, 0.0f, value, 1.0f);
    else
        bar->SetTexRect(0.0f, 0.0f, 1.0f, value);
    bar->SetTransform(CreateTranslationMatrix(m_LeftMargin, m_TopMargin, 0.0f));
}

void CProgressBar::UpdateVisibility()
{
    const bool shown = IsVisibleInTree();
    for (EPart part : {PART_BACKGROUND, PART_FOREGROUND, PART_BAR})
        if (m_Parts[part])
            m_Parts[part]->SetVisible(shown && !SourceOf(part).empty());
}

void CProgressBar::ApplySources()
{
    for (EPart part : {PART_BACKGROUND, PART_BAR, PART_FOREGROUND})
        if (m_Parts[part])
            m_Parts[part]->SetImage(SourceOf(part));
    UpdateVisibility();
}

void CProgressBar::OnVisibilityChanged()
{
    CBaseProgressBar::OnVisibilityChanged();
    UpdateVisibility();
}

void CProgressBar::RenumberGfxObjects(bool changed)
{
    CBaseProgressBar::RenumberGfxObjects(changed);
    if (m_Parts[PART_BACKGROUND])
        m_Parts[PART_BACKGROUND]->SetRenderOrder(GetRenderIndex());
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IGfxRenderer> renderer = core ? core->GetRenderer() : nullptr;
    if (!renderer)
        return;
    for (EPart part : {PART_BAR, PART_FOREGROUND})
        if (m_Parts[part])
            m_Parts[part]->SetRenderOrder(renderer->NextObjectId());
}

void CProgressBar::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CBaseProgressBar::OnPropertyChanged(field);
    using C = CProgressBar;
    if (IsField<&C::m_Horizontal>(field) || IsField<&C::m_WrapBarUV>(field) || IsField<&C::m_TopMargin>(field) ||
        IsField<&C::m_BottomMargin>(field) || IsField<&C::m_LeftMargin>(field) ||
        IsField<&C::m_RightMargin>(field) || IsField<&C::m_Width>(field) || IsField<&C::m_Height>(field)) {
        m_LayoutNeeded = true;
        return;
    }
    const std::pair<bool, EPart> pictures[] = {
        {IsField<&C::m_BackgroundSource>(field), PART_BACKGROUND},
        {IsField<&C::m_BarSource>(field), PART_BAR},
        {IsField<&C::m_ForegroundSource>(field), PART_FOREGROUND},
    };
    for (const auto& [named, part] : pictures) {
        if (!named)
            continue;
        if (m_Parts[part])
            m_Parts[part]->SetImage(SourceOf(part));
        UpdateVisibility();
        return;
    }
}

} // namespace Kelvo
