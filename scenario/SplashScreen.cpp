#include "scenario/SplashScreen.h"

#include "core/base/TextConversions.h"
#include "core/engine/interface/IJSONManager.h"
#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CSplashScreen, 0)

namespace {

constexpr const char* kDefinitionsKey = "splashscreen";
constexpr const char* kBackgroundTexture = "_whiteTex.png";
constexpr int32_t kBackgroundBlendMode = 0;
constexpr int32_t kPictureBlendMode = 1;

// Red, green and blue without alpha are opaque; the stored-value reader
// would read three components as no colour at all.
color ReadBackground(const std::string& text)
{
    const bool noAlpha = std::count(text.begin(), text.end(), ':') == 2;
    return StringToColor(noAlpha ? text + ":1" : text);
}

} // namespace

std::vector<SSplashDefinition> ReadSplashDefinitions(IJSONManager* variables)
{
    std::vector<SSplashDefinition> definitions;
    if (!variables)
        return definitions;
    const int count = variables->GetArraySize(kDefinitionsKey);
    for (int i = 0; i < count; ++i) {
        SSplashDefinition definition;
        auto field = [&](const char* name) -> const std::string& {
            return variables->GetArrayItemField(kDefinitionsKey, i, name);
        };
        auto readTime = [&](const char* name, float& out) {
            const std::string& text = field(name);
            if (!text.empty())
                out = StringToFloat(text);
        };
        readTime("in", definition.m_In);
        readTime("out", definition.m_Out);
        readTime("hold", definition.m_Hold);
        if (const std::string& text = field("background"); !text.empty())
            definition.m_Background = ReadBackground(text);
        if (const std::string& text = field("skippable"); !text.empty())
            definition.m_Skippable = StringToBool(text);
        if (const std::string& text = field("image"); !text.empty())
            definition.m_Image = text;
        definitions.push_back(std::move(definition));
    }
    return definitions;
}

bool CSplashScreen::DeclareClass(CClassDeclaration<CSplashScreen>& c)
{
    // Only the listed actions run at the end; no event is raised.
    c.EventField("OnEnd");
    return true;
}

CSplashScreen::CSplashScreen() = default;

CSplashScreen::~CSplashScreen() = default;

void CSplashScreen::LoadDefinitions()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IJSONManager> variables = core ? core->GetJSONManager() : nullptr;
    m_Definitions = ReadSplashDefinitions(variables.get());
}

const SSplashDefinition* CSplashScreen::CurrentDefinition() const
{
    if (m_Current < 0 || m_Current >= static_cast<int>(m_Definitions.size()))
        return nullptr;
    return &m_Definitions[static_cast<size_t>(m_Current)];
}

void CSplashScreen::ShowCurrentSplash()
{
    m_Holding = false;
    const SSplashDefinition* definition = CurrentDefinition();
    if (!definition) {
        FinishSequence();
        return;
    }
    const bool visible = IsVisibleInTree();
    if (m_Picture) {
        m_Picture->SetVisible(visible);
        m_Picture->SetImage(definition->m_Image);
    }
    if (m_Background) {
        m_Background->SetVisible(visible);
        m_Background->SetColor(definition->m_Background);
    }
    FadeTakingClicks(true, definition->m_In);
    m_BeforeFadeOut = true;
}

void CSplashScreen::FadeTakingClicks(bool in, float seconds)
{
    // A widget's fade switches its input off, but a picture fading in or out
    // must still take the click that skips it; the fade gives the bit back
    // as it found it.
    const bool enabled = IsInputEnabled();
    if (in)
        FadeIn(seconds);
    else
        FadeOut(seconds);
    if (enabled)
        SetEnabled(true);
}

void CSplashScreen::Skip()
{
    const SSplashDefinition* definition = CurrentDefinition();
    if (!definition || !definition->m_Skippable)
        return;
    const bool fadingIn = !m_Holding && IsFading() && m_BeforeFadeOut;
    if (m_Holding || fadingIn) {
        // Ending a fade-in starts the hold, which the fade-out then cuts short.
        if (fadingIn)
            FinishAnimations();
        // The hold ends here, so a short next frame cannot start a second fade-out.
        m_Holding = false;
        m_BeforeFadeOut = false;
        FadeTakingClicks(false, 0.0f);
        return;
    }
    // Fading out: ending the fade brings on the next picture at once.
    FinishAnimations();
}

void CSplashScreen::FinishSequence()
{
    if (m_Picture) {
        m_Picture->SetVisible(false);
        m_Picture->SetImage("");
    }
    if (m_Background)
        m_Background->SetVisible(false);
    FireActionList("OnEnd");
}

void CSplashScreen::UpdateImages()
{
    const bool visible = IsVisibleInTree();
    for (const auto& image : {m_Background, m_Picture}) {
        if (!image)
            continue;
        image->SetScale(m_Width, m_Height);
        image->SetVisible(visible);
    }
    if (m_Picture) {
        m_Picture->SetBlendMode(kPictureBlendMode);
        m_Picture->SetColor(GetGlobalColor());
    }
    if (m_Background) {
        m_Background->SetBlendMode(kBackgroundBlendMode);
        m_Background->SetImage(kBackgroundTexture);
    }
}

void CSplashScreen::SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy)
{
    CWidget::SetHierarchy(hierarchy);
    // The background first, so that the picture draws over it.
    if (!m_Background)
        m_Background = CreateImage2D();
    if (!m_Picture)
        m_Picture = CreateImage2D();
}

void CSplashScreen::Destroy()
{
    CWidget::Destroy();
    m_Background.reset();
    m_Picture.reset();
}

void CSplashScreen::PreloadResources(bool fromFile)
{
    CWidget::PreloadResources(fromFile);
    if (!fromFile)
        UpdateImages();
}

void CSplashScreen::OnLoad()
{
    CWidget::OnLoad();
    UpdateImages();
    LoadDefinitions();
}

void CSplashScreen::OnHierarchyActivated()
{
    CWidget::OnHierarchyActivated();
    SetAlpha(0.0f);
    m_Current = 0;
    ShowCurrentSplash();
}

void CSplashScreen::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    using C = CSplashScreen;
    CWidget::OnPropertyChanged(field);
    if (!IsField<&C::m_Width>(field) && !IsField<&C::m_Height>(field))
        return;
    for (const auto& image : {m_Background, m_Picture})
        if (image)
            image->SetScale(m_Width, m_Height);
}

void CSplashScreen::ApplyColorToGfxObjects()
{
    // The widget's fade reaches the picture only; the background keeps the
    // definition's colour.
    if (m_Picture)
        m_Picture->SetColor(GetGlobalColor());
}

void CSplashScreen::Update(float seconds)
{
    // The fade's handlers may end the sequence, whose actions may remove the widget.
    const std::shared_ptr<CHierarchyObject> self = GetSelf();
    CWidget::Update(seconds);
    const SSplashDefinition* definition = CurrentDefinition();
    if (!m_Holding || !definition)
        return;
    m_HoldTime += seconds;
    if (definition->m_Hold <= m_HoldTime) {
        m_Holding = false;
        FadeTakingClicks(false, definition->m_Out);
        m_BeforeFadeOut = false;
    }
}

void CSplashScreen::OnClick(int32_t kind, const vec2& position)
{
    const std::shared_ptr<CHierarchyObject> self = GetSelf();
    CWidget::OnClick(kind, position);
    Skip();
}

void CSplashScreen::HandleFadeInFinished()
{
    m_Holding = true;
    m_HoldTime = 0.0f;
}

void CSplashScreen::HandleFadeOutFinished()
{
    ++m_Current;
    ShowCurrentSplash();
}

} // namespace Kelvo
