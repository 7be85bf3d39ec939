#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gh {

// The name prompt (template 105) without its widgets: a caption, a line saying what the name is
// for, a box to type it in, "Ok" and "Cancel". "Ok" (and Enter) takes the name unless it is
// refused: an empty one, or one the game's code page cannot hold; the prompt then stays open
// and Refusal() says why. "Cancel", Escape and the close box leave with no name.
class NamePromptForm {
  public:
    // Texts in UTF-8; `text` is what the box holds when the prompt opens.
    NamePromptForm(std::string caption, std::string label, std::string text = {})
        : caption_(std::move(caption)), label_(std::move(label)), text_(std::move(text)) {}

    const std::string& Caption() const { return caption_; }
    const std::string& Label() const { return label_; }
    const std::string& InitialText() const { return text_; }

    // A control's click while the box holds `utf8`; true when the prompt closes.
    bool OnCommand(int controlId, std::string_view utf8);
    // Why the last "Ok" was refused (UTF-8), for a box over the prompt; empty when it was not.
    const std::string& Refusal() const { return refusal_; }
    // The name taken (game text, spaces at either end left out); none when cancelled.
    const std::optional<std::string>& Name() const { return name_; }

  private:
    std::string caption_;
    std::string label_;
    std::string text_;
    std::string refusal_;
    std::optional<std::string> name_;
};

}  // namespace gh
