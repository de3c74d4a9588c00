#include "logic/actions/SoundtrackAction.h"

#include "core/engine/interface/IMesk.h"
#include "core/filesystem/IFileSystem.h"
#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CSaveSoundtrackAction, 0)

std::string SoundtrackCopyName(const std::string& soundtrackFile, const std::string& customName)
{
    if (customName.empty())
        return {};
    const size_t dot = soundtrackFile.rfind('.');
    const size_t separator = soundtrackFile.find_last_of("/\\");
    // A full stop inside a folder name is no extension.
    const bool hasExtension = dot != std::string::npos && (separator == std::string::npos || dot > separator);
    return customName + "." + (hasExtension ? soundtrackFile.substr(dot + 1) : std::string());
}

bool CSaveSoundtrackAction::DeclareClass(CClassDeclaration<CSaveSoundtrackAction>& c)
{
    using C = CSaveSoundtrackAction;
    c.Field<&C::m_SoundtrackFile>("Soundtrack file")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter("Music (*.ogg *.wav *.caf);; Ogg Vorbis (*.ogg);; WAV (*.wav);; CAF (*.caf)");
    c.Field<&C::m_SaveToDesktop>("Save to desktop")
        .Describe("By default soundtrack is being saved to MyDocuments folder.");
    c.Field<&C::m_CustomFileName>("Custom file name").Describe("Optional custom name for saved file (without extension).");
    return true;
}

bool CSaveSoundtrackAction::Execute()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
    if (!files)
        return false;
    // The file system keeps the copy inside the chosen folder: a name from
    // data with ".." or an absolute path is refused there.
    const std::string target = SoundtrackCopyName(m_SoundtrackFile, m_CustomFileName);
    return m_SaveToDesktop ? files->CopyToDesktop(m_SoundtrackFile, target)
                           : files->CopyToDocuments(m_SoundtrackFile, target);
}

} // namespace Kelvo
