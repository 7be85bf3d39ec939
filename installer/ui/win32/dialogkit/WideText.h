#pragma once

#include <string>
#include <string_view>

namespace gh::win32 {

// The W API's text from our UTF-8 strings (templates, messages).
std::wstring Utf8ToWide(std::string_view utf8);
// A control's text as UTF-8; a lone surrogate becomes U+FFFD.
std::string WideToUtf8(std::wstring_view wide);

// The game's windows-1252 text as an edit box shows it: every line end becomes CR LF.
std::wstring GameTextToWide(std::string_view gameText);

}  // namespace gh::win32
