#include "widgets/Lipsync.h"

#include "core/filesystem/IFileSystem.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/hierarchy/MapFileSupport.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "sound/interface/ISoundInstance.h"
#include "sound/interface/ISoundLow.h"

#include <vector>

namespace Kelvo {

KELVO_REGISTER_CLASS(CLipsync, 0)

bool CLipsync::DeclareClass(CClassDeclaration<CLipsync>& c)
{
    using C = CLipsync;
    c.Field<&C::m_BlendMode>("Alpha Blend Mode")
        .Flags(FIELD_FLAG_EDITOR_HINT)
        .Describe("The texture will blend with the background using the selected method.");
    c.Field<&C::m_AutoHide>("Auto Hide If Inactive");
    c.Field<&C::m_CharacterFile>("Character File").EditAs(FIELD_FLAG_FILE_NAME);
    return true;
}

CLipsync::CLipsync() = default;

CLipsync::~CLipsync() = default;

void CLipsync::Play(const std::string& lineName, const std::weak_ptr<ISoundInstance>& sound)
{
    m_Playing = true;
    m_Elapsed = 0;
    UpdateImageVisibility();
    LoadLipsyncDocument(lineName, m_Timeline);
    m_Sound = sound;
    m_HasSound = !sound.expired();
}

bool CLipsync::ShowPhoneme(uint16_t code)
{
    auto found = m_PhonemeImages.find(code);
    if (found == m_PhonemeImages.end())
        found = m_PhonemeImages.find(kLipsyncRestCode);
    const std::string image = found == m_PhonemeImages.end() ? std::string() : found->second;
    if (!m_MouthImage)
        return false;
    m_MouthImage->SetImage(image);
    return true;
}

void CLipsync::UpdateImageVisibility()
{
    if (!m_MouthImage)
        return;
    const std::shared_ptr<IHierarchy> map = GetHierarchy();
    const bool forTools = map && map->IsEditorHierarchy();
    m_MouthImage->SetVisible(IsVisibleInTree() && (!m_AutoHide || m_Playing || forTools));
}

void CLipsync::CompileLineFiles(const std::string& lineName)
{
    const std::shared_ptr<IFileSystem> files = GetFileSystem();
    if (lineName.empty() || m_CharacterFile.empty() || !files)
        return;
    std::string written;
    const std::string document = lineName + ".liptext";
    CompileLipsyncDocument(document, files->GetSourceFolder(document), written, 0);
    if (!files->FileExists(LipsyncCompiledCharacterName(m_CharacterFile)))
        CompileLipsyncCharacter(m_CharacterFile, files->GetSourceFolder(m_CharacterFile), written, 0);
}

void CLipsync::EndLine()
{
    m_Playing = false;
    UpdateImageVisibility();
    ShowPhoneme(kLipsyncRestCode);
}

void CLipsync::Update(float seconds)
{
    CWidget::Update(seconds);
    if (!m_Playing || m_Timeline.empty())
        return;
    m_Elapsed += static_cast<int32_t>(seconds * 1000.0f);
    if (const std::shared_ptr<ISoundInstance> sound = m_Sound.lock()) {
        std::vector<std::shared_ptr<ISoundLow>> playing;
        sound->CollectLoadedSounds(playing);
        // The mouth follows the voice when one file plays it.
        if (playing.size() == 1 && playing.front())
            m_Elapsed = static_cast<int32_t>(playing.front()->GetPosition() * 1000.0f);
    } else if (m_HasSound) {
        EndLine();
        return;
    }
    // Each entry's image shows during the interval that ends at its time.
    if (m_Elapsed < m_Timeline.rbegin()->first) {
        const auto next = m_Timeline.lower_bound(m_Elapsed);
        ShowPhoneme(next == m_Timeline.end() ? kLipsyncRestCode : next->second);
        return;
    }
    EndLine();
}

void CLipsync::ApplyImageLayout()
{
    if (!m_MouthImage)
        return;
    m_MouthImage->SetScale(m_Width, m_Height);
    m_MouthImage->SetBlendMode(m_BlendMode);
}

void CLipsync::SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy)
{
    CWidget::SetHierarchy(hierarchy);
    if (!hierarchy)
        return;
    if (m_MouthImage)
        RemoveGfxObject(m_MouthImage);
    m_MouthImage = CreateImage2D();
    ApplyImageLayout();
}

void CLipsync::OnLoad()
{
    CWidget::OnLoad();
    LoadLipsyncCharacter(m_CharacterFile, m_PhonemeImages);
    ShowPhoneme(kLipsyncRestCode);
    ApplyImageLayout();
    UpdateImageVisibility();
}

void CLipsync::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CWidget::OnPropertyChanged(field);
    using C = CLipsync;
    if (IsField<&C::m_CharacterFile>(field)) {
        LoadLipsyncCharacter(m_CharacterFile, m_PhonemeImages);
    } else if (IsField<&C::m_BlendMode>(field) || IsField<&C::m_Width>(field) || IsField<&C::m_Height>(field)) {
        ApplyImageLayout();
    } else if (IsField<&C::m_AutoHide>(field)) {
        UpdateImageVisibility();
    }
}

void CLipsync::OnVisibilityChanged()
{
    CWidget::OnVisibilityChanged();
    UpdateImageVisibility();
}

} // namespace Kelvo
