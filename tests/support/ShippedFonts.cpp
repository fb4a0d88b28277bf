/*
 * Walks the font elements of the game's common.xml, reads each one's description from the font
 * folder and hands it to the font table with the element's spacing values.
 */
#include "support/ShippedFonts.h"

#include "support/TestSupport.h"

#include <pugixml.hpp>

namespace TestSupport {

bool RegisterShippedFonts(Render::FontTable& fonts, const std::string& gameDir) {
    pugi::xml_document resources;
    if (!resources.load_file((gameDir + "/resources/common.xml").c_str())) {
        return false;
    }
    bool all = true;
    for (const pugi::xpath_node& found : resources.select_nodes("//font")) {
        const pugi::xml_node item = found.node();
        Render::FontDescription description;
        description.name = item.attribute("name").value();
        const std::string text = ReadFile(gameDir + "/font/" + description.name + ".txt");
        // The old value of all stands last, so one failed font does not keep later ones from being
        // registered. Parsing must come first: it fills the description that is then moved away.
        all = Render::ParseFontDescription(text, item.attribute("scale").as_float(1.0f), description) &&
              fonts.RegisterFont(std::move(description), item.attribute("track").as_float(2.0f),
                                 item.attribute("spaceSize").as_int()) &&
              all;
    }
    return all;
}

} // namespace TestSupport
