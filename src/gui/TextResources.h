#pragma once

#include "core/Color.h"
#include "core/Point.h"

#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace Gui {

// One line of a text block, drawn in its own font and scale.
struct TextLine {
    std::string text;
    std::string font;
    int lineHeight = 0; // units
    float scale = 1.0f;
    Core::Color color;
};

// A multi-line formatted text.
struct TextBlock {
    std::vector<TextLine> lines;
    int width = 0;       // widest line, in units
    float height = 0.0f; // sum of the lines' heights times their scales

    // Every line in `color`, the first one line height below the point, each next one a
    // line height lower.
    void Draw(const Core::Point& at, const Core::Color& color) const;
};

// A formatted text block as text files write it: the first "text" paragraph (its line breaks
// are the block's lines), then the "string" lines, each with its font, colour and scale.
TextBlock ReadTextBlock(const pugi::xml_node& element);

// The wording of the game by id: short strings ("#id" in GUI files and scripts) and text
// blocks ("@id"). Files only add: an id keeps its first value.
class TextResources {
public:
    // False when the file cannot be read or parsed (nothing is added then, and the log names
    // the file and what was wrong).
    bool Load(const std::string& path);
    // The same for a file's text already read; `path` names it in error records.
    bool LoadText(const std::string& bytes, const std::string& path);

    // The empty string for an unknown id.
    const std::string& String(const std::string& id) const;
    const TextBlock* Block(const std::string& id) const;

    const std::map<std::string, std::string>& Strings() const { return strings_; }
    const std::map<std::string, TextBlock>& Blocks() const { return blocks_; }

    // Text variables: "%name%" inside a text stands for the variable's value. A name that is
    // not a variable stays as written, so a lone percent sign is safe.
    void SetVariable(const std::string& name, const std::string& value) { variables_[name] = value; }
    const std::map<std::string, std::string>& Variables() const { return variables_; }
    std::string Substitute(const std::string& text) const;
    // The block with its variables substituted; false (and `out` untouched) when it has none.
    bool SubstituteBlock(const TextBlock& block, TextBlock& out) const;

private:
    std::map<std::string, std::string> strings_;
    std::map<std::string, TextBlock> blocks_;
    std::map<std::string, std::string> variables_;
};

// The fonts as the GUI sees them, by name.
namespace GuiFonts {
int Height(const std::string& font);
// The width of the text in the font at scale 1, truncated.
int TextWidth(const std::string& font, const std::string& text);
// Draws in the current device colour; align 0 left, 1 right, 2 centred.
void DrawText(const std::string& font, int x, int y, const std::string& text, float scale, int align,
              bool centreVertically = false);
// The scale at which the text is at most `maxWidth` wide in the font: 1 when it fits as it is.
float FitScale(const std::string& font, const std::string& text, int maxWidth);
// Draws as DrawText at scale 1, or smaller when the text is wider than `maxWidth`; centred
// vertically it stays centred on y at any scale. Returns the scale used.
float DrawFitted(const std::string& font, int x, int y, const std::string& text, int maxWidth, int align,
                 bool centreVertically = false);
// The text as it is when it fits in `maxWidth`, else cut short with "..." after it so that
// it does (a text that cannot keep even one letter becomes "...").
std::string Elided(const std::string& font, const std::string& text, int maxWidth);
} // namespace GuiFonts

} // namespace Gui
