// The action that copies a soundtrack file to the player's desktop or
// documents folder.
#pragma once

#include "logic/actions/ActionLogic.h"

#include <string>

namespace Kelvo {

class CSaveSoundtrackAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CSaveSoundtrackAction, CActionLogic)

public:
    // True when the copy was written.
    bool Execute() override;

    std::string m_SoundtrackFile;
    std::string m_CustomFileName;
    bool m_SaveToDesktop = false;
};

// The copy's name: empty (the source path itself) without a custom name,
// else the custom name, ".", and the extension of the file name part of the
// path (empty when that part has no ".").
std::string SoundtrackCopyName(const std::string& soundtrackFile, const std::string& customName);

} // namespace Kelvo
