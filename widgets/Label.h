// The captioned labels maps place: the text is the "Caption" field, edited
// as a dictionary key ("Translate text" decides whether it is one). The
// context and debug labels are the same label under their own names; the
// debug label's caption is plain text to the editor.
#pragma once

#include "widgets/BaseLabel.h"

namespace Kelvo {

class CLabel : public CBaseLabel
{
    KELVO_DECLARE_CLASS(CLabel, CBaseLabel)
};

class CContextLabel : public CBaseLabel
{
    KELVO_DECLARE_CLASS(CContextLabel, CBaseLabel)
};

class CDebugLabel : public CBaseLabel
{
    KELVO_DECLARE_CLASS(CDebugLabel, CBaseLabel)
};

} // namespace Kelvo
