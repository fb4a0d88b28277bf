#pragma once

#include <array>
#include <string>

namespace App {

// Script chunks bound to keys, indexed by key code 0..90.
class KeyScripts {
public:
    static constexpr int kCount = 91;

    const std::string& Script(int code) const;
    void Bind(int code, const std::string& script);
    void Clear();

    // Reads "KeyMap.xml": children "Key" of the root with "key" (its first character is
    // the code) and "script". Logs "Can't load KeyMap.xml!" with the reason when the file
    // cannot be read or parsed (no key runs a script then).
    bool Load(const std::string& path);
    // The same for the file's text already read.
    bool LoadText(const std::string& bytes);

private:
    std::array<std::string, kCount> scripts_;
};

} // namespace App
