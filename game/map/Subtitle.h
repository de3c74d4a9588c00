// A label that speaks its own text: shown directly, it plays the voice whose
// sound script is its text (normally a dictionary key) followed by ".snd".
// The subtitle neither stops nor follows the voice.
#pragma once

#include "widgets/Label.h"

namespace Kelvo {

class CSubtitle : public CLabel
{
    KELVO_DECLARE_CLASS(CSubtitle, CLabel)

public:
    CSubtitle();
    ~CSubtitle() override;

    // Shows the label and plays its voice, also when it was shown already.
    void ShowDirect() override;
    // The scripted show: the label only, without its voice.
    void Show(const SEventCallInfo& info) override;
};

} // namespace Kelvo
