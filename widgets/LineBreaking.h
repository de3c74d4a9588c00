// Turning a label's text into lines: the text shown for a stored text or
// dictionary key, Unicode line breaking by width, and paragraphs.
#pragma once

#include <string>
#include <vector>

namespace Kelvo {

class IGfxFont;

// The dictionary's text of a key; a key it lacks stands for itself.
std::string DictionaryText(const std::string& key);

// The dictionary text of a key when translate is set, else the text itself;
// then every backslash-n pair becomes a newline.
std::string ResolveLabelText(const std::string& stored, bool translate);

// Lines no wider than maxWidth where the break opportunities allow: a line
// ends after the last opportunity before the first character that does not
// fit, keeping that character (a space, say) at its end; newlines always
// end a line. Nothing without a font or text.
void WrapText(const std::string& text, float maxWidth, IGfxFont* font, std::vector<std::string>& lines);

// The text cut after every mandatory break, without trailing newlines; a
// final newline makes no empty last paragraph.
void SplitParagraphs(const std::string& text, std::vector<std::string>& paragraphs);

} // namespace Kelvo
