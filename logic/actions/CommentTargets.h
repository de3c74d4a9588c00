// What the comment actions need of the game's comment objects, the project's
// comment presets and the player's profile. Those subsystems implement these
// interfaces and register the holders; without them the comment actions show
// nothing and fall back to their own fonts.
#pragma once

#include "core/base/MathTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Kelvo {

class IHierarchy;
class ISoundInstance;

// A preset's "Font Name" and "Font Color".
struct SCommentPreset
{
    std::string m_FontName;
    color m_FontColor{0.0f, 0.0f, 0.0f, 0.0f};

    // A colour of all zeros counts as not set.
    bool HasFontColor() const { return !(m_FontColor == color{0.0f, 0.0f, 0.0f, 0.0f}); }
};

// "CProject_CommentPresets": the program-wide preset holder while it is attached.
class ICommentPresetHolder
{
public:
    virtual ~ICommentPresetHolder() = default;
    // The first listed preset whose "Preset Name" equals the name exactly.
    virtual std::optional<SCommentPreset> FindCommentPreset(const std::string& name) = 0;
};

void SetCommentPresetHolder(const std::shared_ptr<ICommentPresetHolder>& holder);
std::shared_ptr<ICommentPresetHolder> GetCommentPresetHolder();
// Empty without a holder or a matching preset.
std::optional<SCommentPreset> FindCommentPreset(const std::string& name);

// The game's live comment objects ("CComment") and the current comment voice.
class ICommentObjects
{
public:
    virtual ~ICommentObjects() = default;
    // Shows the text on the first comment object whose type equals the type
    // exactly, for the seconds, and starts its voice; false when none has it.
    virtual bool ShowCommentOfType(const std::string& type, const std::string& presetName, const std::string& textKey,
                                   float seconds, const std::shared_ptr<IHierarchy>& map) = 0;
    // The preset's font on the comment object of the type, or its label's;
    // false when no comment object has the type.
    virtual bool GetCommentFont(const std::string& type, const std::string& presetName, std::string& fontName) = 0;
    // Plays the script named after the key with ".snd" when comment voices are on.
    virtual void PlayCommentSound(const std::string& textKey) = 0;
    // The voice started last; expired when none plays.
    virtual std::weak_ptr<ISoundInstance> GetCommentSound() = 0;
};

void SetCommentObjects(const std::shared_ptr<ICommentObjects>& comments);
std::shared_ptr<ICommentObjects> GetCommentObjects();

// The active player profile's difficulty.
class IDifficultyProfile
{
public:
    virtual ~IDifficultyProfile() = default;
    // 0 is the easiest level.
    virtual int32_t GetDifficulty() = 0;
};

// The font query of one text field for one edition: appends the font names
// that draw the field. Objects whose texts are drawn elsewhere answer it.
class IFieldFontQuery
{
public:
    virtual ~IFieldFontQuery() = default;
    virtual bool CollectFieldFontNames(const std::string& fieldName, int edition, std::vector<std::string>& fonts) = 0;
};

} // namespace Kelvo
