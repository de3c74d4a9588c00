#include "widgets/Panel.h"

#include "core/engine/MovieDescription.h"
#include "core/filesystem/Stream.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/Property.h"
#include "core/reflection/StreamBlock.h"
#include "widgets/WidgetImage.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CPanel, 0)

namespace {

constexpr uint32_t kStateBlock = 1;

} // namespace

bool CPanel::DeclareClass(CClassDeclaration<CPanel>& c)
{
    using C = CPanel;
    c.Group("Graphics");
    c.Field<&C::m_TextureName>("Texture Name")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter)
        .Describe("Name of the image file to be used as a texture for this object.");
    c.Field<&C::m_AlphaBlendMode>("Alpha Blend Mode")
        .Flags(FIELD_FLAG_EDITOR_HINT)
        .Describe("The texture will blend with the background using the selected method.");
    c.Field<&C::m_PreviewFrame>("Preview Frame")
        .Describe("If the texture used in this object is animated (e.g. stop motion <i>.meskimage</i> file), the "
                  "frame specified by this number is used for previews.");
    c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_LOOPED>("Looped").Describe(
        "If the texture used in this object is animated (e.g. stop motion <i>.meskimage</i> file), selecting this "
        "flag will make it play in an endless loop.");
    c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_AUTOSTART>("Autostart")
        .Describe("If the texture used in this object is animated (e.g. stop motion <i>.meskimage</i> file), "
                  "selecting this flag will make it play automatically.");
    c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_AUTOSTART_ONCE>("Autostart Once")
        .Describe("Select to clear autostart flag after first invoke.");
    c.EventField("OnPlay");
    c.EventField("OnEnd");
    c.EventField("OnLoop");
    c.Group("");
    c.Function("Play", &C::Play);
    c.Function("Stop", &C::Stop);
    for (const char* name : {"OnStart", "OnStop", "OnLoop", "OnEnd"})
        c.Trigger(name);
    return true;
}

CPanel::CPanel()
{
    m_ObjectFlags |= OBJECT_FLAG_AUTOSTART_ONCE;
}

CPanel::~CPanel() = default;

std::string CPanel::ResolveTextureName() const
{
    std::string movieFile;
    if (!m_TextureName.empty() && ResolveMoviePath(m_TextureName, movieFile) && !movieFile.empty())
        return movieFile;
    return m_TextureName;
}

void CPanel::SetTextureName(const std::string& name)
{
    if (name == m_TextureName)
        return;
    m_TextureName = name;
    NotifyPropertyChanged(FieldOf<&CPanel::m_TextureName>());
}

void CPanel::SetAlphaBlendMode(int32_t mode)
{
    if (mode == m_AlphaBlendMode)
        return;
    m_AlphaBlendMode = mode;
    NotifyPropertyChanged(FieldOf<&CPanel::m_AlphaBlendMode>());
}

void CPanel::SetLooped(bool looped)
{
    if (IsLooped() == looped)
        return;
    SetObjectFlags(looped ? (m_ObjectFlags | OBJECT_FLAG_LOOPED) : (m_ObjectFlags & ~OBJECT_FLAG_LOOPED));
    NotifyPropertyChanged(FieldOf<&CPanel::m_ObjectFlags, OBJECT_FLAG_LOOPED>());
}

// ---- the drawable ----

void CPanel::ConfigureImage(const std::string& fileName)
{
    m_Image->SetBlendMode(m_AlphaBlendMode);
    m_Image->SetColor(GetGlobalColor());
    m_Image->SetScale(GetWidth(), GetHeight());
    m_Image->SetImage(fileName);
    const std::array<float, 4> rect = GetUVRect();
    m_Image->SetTexRect(rect[0], rect[1], rect[2], rect[3]);
    m_Image->SetVisible(IsVisibleInTree());
    m_Image->SetAnimationPosition(static_cast<int32_t>(m_PreviewFrame));
}

void CPanel::SeekPreviewFrame()
{
    m_Image->SetAnimationPosition(static_cast<int32_t>(m_PreviewFrame));
    m_PreviewFrame = static_cast<uint32_t>(m_Image->GetAnimationPosition());
}

void CPanel::LoadTexture()
{
    const std::string fileName = ResolveTextureName();
    if (fileName.empty())
        return;
    if (!m_Image)
        m_Image = CreateImage2D();
    if (!m_Image)
        return;
    ConfigureImage(fileName);
    m_Image->SetTextureWrapped(GetTextureWrap());

    const uint32_t state = m_AnimationState;
    if ((state & PANEL_STATE_PLAYING) != 0) {
        m_Image->PlayAnimation((state & PANEL_STATE_LOOPED) != 0);
        if ((state & PANEL_STATE_PAUSED) != 0)
            m_Image->PauseAnimation();
    }
    m_Image->SetAnimationPosition(static_cast<int32_t>(state & PANEL_STATE_FRAME_MASK));
    m_PreviewFrame = static_cast<uint32_t>(m_Image->GetAnimationPosition());
}

void CPanel::PreloadResources(bool fromFile)
{
    CWidget::PreloadResources(fromFile);
    if (!fromFile)
        LoadTexture();
}

void CPanel::OnLoad()
{
    CWidget::OnLoad();
    LoadTexture();
}

void CPanel::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CWidget::OnPropertyChanged(field);
    using C = CPanel;
    if (IsField<&C::m_TextureName>(field)) {
        const std::string fileName = ResolveTextureName();
        if (!fileName.empty()) {
            if (m_Image) {
                m_Image->SetImage(fileName);
            } else if ((m_Image = CreateImage2D())) {
                ConfigureImage(fileName);
                m_PreviewFrame = static_cast<uint32_t>(m_Image->GetAnimationPosition());
                m_Image->SetTextureWrapped(GetTextureWrap());
            }
        } else if (m_Image) {
            RemoveGfxObject(m_Image);
            m_Image.reset();
        }
    }
    if (!m_Image)
        return;
    if (IsField<&C::m_Width>(field) || IsField<&C::m_Height>(field))
        m_Image->SetScale(GetWidth(), GetHeight());
    else if (IsField<&C::m_AlphaBlendMode>(field))
        m_Image->SetBlendMode(m_AlphaBlendMode);
    else if (IsField<&C::m_PreviewFrame>(field))
        SeekPreviewFrame();
    else if (IsField<&C::m_ObjectFlags, OBJECT_FLAG_LOOPED>(field))
        m_Image->SetAnimationLooped(IsLooped());
}

// ---- playback ----

void CPanel::Play()
{
    if (!m_Image || m_Image->IsAnimationPlaying())
        return;
    m_Image->SetAnimationPosition(0);
    m_Image->PlayAnimation(IsLooped());
    FireStartEvents();
}

void CPanel::Stop()
{
    if (m_Image && m_Image->IsAnimationPlaying())
        m_Image->StopAnimation();
}

bool CPanel::IsPlaying()
{
    return m_Image && m_Image->IsAnimationPlaying();
}

void CPanel::SetFrame(uint32_t frame)
{
    if (m_Image)
        m_Image->SetAnimationPosition(static_cast<int32_t>(frame));
}

bool CPanel::SetFrameAtTime(float seconds)
{
    if (!m_Image)
        return false;
    const uint32_t frame = static_cast<uint32_t>(m_Image->GetFrameAtTime(seconds));
    if (frame >= m_Image->GetAnimationFrameCount())
        return false;
    m_Image->SetAnimationPosition(static_cast<int32_t>(frame));
    return true;
}

uint32_t CPanel::GetFrameCount()
{
    return m_Image ? m_Image->GetAnimationFrameCount() : 0;
}

void CPanel::ResizeToTexture()
{
    if (!m_Image)
        return;
    const float width = m_Image->GetSourceWidth();
    SetHeight(m_Image->GetSourceHeight());
    SetWidth(width);
}

void SetNoInputForClass(CWidget& widget, const char* className)
{
    if (widget.GetClassName() != className)
        return;
    if (std::shared_ptr<IProperty> property = widget.FindProperty("No Input", ""))
        property->SetBool(true);
}

void CPanel::ConfigureEditorFields()
{
    SetNoInputForClass(*this, "CPanel");
}

void CPanel::FireStartEvents()
{
    HandleAnimationStart();
    FireTrigger("OnStart");
    FireActionList("OnPlay");
}

void CPanel::FireEndEvents()
{
    HandleAnimationEnd();
    FireTrigger("OnEnd");
    FireTrigger("OnStop");
    FireActionList("OnEnd");
}

void CPanel::FireLoopEvents()
{
    HandleAnimationLoop();
    FireTrigger("OnLoop");
    FireActionList("OnLoop");
}

void CPanel::Update(float seconds)
{
    CWidget::Update(seconds);
    if (!m_Image)
        return;
    // Handlers may release the image; keep it through both queries.
    std::shared_ptr<IGfxImage2D> image = m_Image;
    if (image->GetAnimationFlagA())
        FireLoopEvents();
    if (image->GetAnimationFlagB())
        FireEndEvents();
}

bool CPanel::IsBusy(float& key)
{
    if (!IsLooped() && IsPlaying())
        return true;
    return CWidget::IsBusy(key);
}

void CPanel::FinishAnimations()
{
    CWidget::FinishAnimations();
    if (IsLooped() || !IsPlaying())
        return;
    m_Image->StopAnimation();
    const uint32_t count = m_Image->GetAnimationFrameCount();
    m_Image->SetAnimationPosition(count > 0 ? static_cast<int32_t>(count - 1) : 0);
    FireEndEvents();
}

void CPanel::OnHierarchyActivated()
{
    CWidget::OnHierarchyActivated();
    if ((m_ObjectFlags & OBJECT_FLAG_AUTOSTART) == 0)
        return;
    Play();
    if ((m_ObjectFlags & OBJECT_FLAG_AUTOSTART_ONCE) != 0)
        m_ObjectFlags &= ~OBJECT_FLAG_AUTOSTART;
}

// ---- fades switch an opaque panel to blending ----

int32_t CPanel::BeginFadeBlendMode()
{
    const int32_t saved = m_AlphaBlendMode;
    if (saved == 0)
        SetAlphaBlendMode(1);
    return saved;
}

void CPanel::EndFadeBlendMode(int32_t savedMode)
{
    SetAlphaBlendMode(savedMode);
}

// ---- stored playback state ----

bool CPanel::LoadCustomData(IStreamReader& reader, const GuidMap& idMap)
{
    CWidget::LoadCustomData(reader, idMap);
    if (ReadStreamBlockHeader(kStateBlock, reader) != 0)
        reader.ReadUInt(m_AnimationState);
    return true;
}

bool CPanel::SaveCustomData(IStreamWriter& writer)
{
    CWidget::SaveCustomData(writer);
    if (!m_Image)
        return true;
    const bool playing = m_Image->IsAnimationPlaying();
    const bool paused = m_Image->IsAnimationPaused();
    const bool looped = m_Image->IsAnimationLooped();
    const uint32_t position = static_cast<uint32_t>(m_Image->GetAnimationPosition());
    if (!playing && !paused && !looped && position == 0)
        return true;
    uint32_t state = position;
    if (playing)
        state |= PANEL_STATE_PLAYING;
    if (paused)
        state |= PANEL_STATE_PAUSED;
    if (looped)
        state |= PANEL_STATE_LOOPED;
    const uint32_t header = BeginStreamBlock(kStateBlock, writer);
    writer.WriteUInt(state);
    EndStreamBlock(header, sizeof(uint32_t), writer);
    return true;
}

bool CPanel::IsAlphaBlendModeField(const std::shared_ptr<CClassField>& field)
{
    return IsField<&CPanel::m_AlphaBlendMode>(field);
}

bool CPanel::IsTextureNameField(const std::shared_ptr<CClassField>& field)
{
    return IsField<&CPanel::m_TextureName>(field);
}

} // namespace Kelvo
