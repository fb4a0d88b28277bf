#include "app/KeyMap.h"

#include "core/DataFile.h"
#include "core/Log.h"
#include "core/Services.h"

namespace App {

const std::string& KeyScripts::Script(int code) const {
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
    pugi::xml_document doc;
    if (!Core::LoadDataFile(path, doc)) {
        Core::log().WriteError("Can't load KeyMap.xml!");
        return false;
    }
    for (pugi::xml_node key : doc.document_element().children("Key")) {
        std::string keyText, script;
        Core::ReadAttr(key, "key", keyText);
        Core::ReadAttr(key, "script", script);
        Bind(static_cast<unsigned char>(keyText.c_str()[0]), script);
    }
    return true;
}

} // namespace App
