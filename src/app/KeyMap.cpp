/*
 * Keeps one script text per key code and fills the table from XML. Load reads the file and hands
 * its bytes to LoadText, which stores each entry through Bind. Loading does not empty the table
 * first, so codes the file leaves out keep their script until Clear.
 */
#include "app/KeyMap.h"

#include "core/DataFile.h"
#include "core/Log.h"
#include "core/Path.h"
#include "core/Services.h"

namespace App {

const std::string& KeyScripts::Script(int code) const {
    // Script returns a reference, so the empty string must outlive the call.
    static const std::string none;
    return code >= 0 && code < kCount ? scripts_[size_t(code)] : none;
}

void KeyScripts::Bind(int code, const std::string& script) {
    if (code >= 0 && code < kCount) {
        scripts_[size_t(code)] = script;
    }
}

void KeyScripts::Clear() {
    for (std::string& s : scripts_) {
        s.clear();
    }
}

bool KeyScripts::Load(const std::string& path) {
    std::string bytes;
    if (!Core::ReadWholeFile(path, bytes)) {
        Core::log().WriteError("Can't load KeyMap.xml! (" + path +
                               " cannot be opened; no key runs a script)");
        return false;
    }
    return LoadText(bytes);
}

bool KeyScripts::LoadText(const std::string& bytes) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size());
    if (!parsed) {
        Core::log().WriteError(std::string("Can't load KeyMap.xml! (") + parsed.description() +
                               " at offset " + std::to_string(parsed.offset) + "; no key runs a script)");
        return false;
    }
    for (pugi::xml_node key : doc.document_element().children("Key")) {
        std::string keyText, script;
        Core::ReadAttr(key, "key", keyText);
        Core::ReadAttr(key, "script", script);
        // The cast keeps bytes above 127 from turning negative. Bind ignores codes over 90, so "A"
        // (65) is bound but "a" (97) is not; when a code appears twice, the later entry wins.
        Bind(static_cast<unsigned char>(keyText.c_str()[0]), script);
    }
    return true;
}

} // namespace App
