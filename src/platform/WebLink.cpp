/*
 * Gets a web address out of an Internet shortcut and hands it to the desktop's opener. Reading a
 * file loads a limited number of bytes and passes them to the parser, which can also be called
 * directly on bytes in memory. One address check serves both the parser and the opener, so an
 * address from elsewhere meets the same rules before a process is started.
 */
#include "platform/WebLink.h"

#include "core/Path.h"

#include <cerrno>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace Platform {

namespace {

constexpr size_t kMaxAddress = 2048;
constexpr size_t kMaxShortcutBytes = 64 * 1024;

std::string Trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) {
        ++b;
    }
    // The carriage return is dropped at the end only, which handles lines ending in CR LF.
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) {
        --e;
    }
    return s.substr(b, e - b);
}

// Only s is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
    if (s.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') {
            c = char(c - 'A' + 'a');
        }
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

bool IsSafeWebAddress(const std::string& url) {
    if (url.size() > kMaxAddress) {
        return false;
    }
    size_t host = 0;
    if (StartsWithNoCase(url, "https://")) {
        host = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        host = 7;
    } else {
        return false;
    }
    if (host >= url.size()) {
        return false;
    }
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        // Refuses spaces, control characters, DEL and bytes beyond ASCII, so such characters must
        // arrive percent-encoded.
        if (u <= 0x20 || u >= 0x7F) {
            return false;
        }
    }
    return true;
}

bool ReadInternetShortcut(const std::string& path, std::string& url, std::string& error) {
    url.clear();
    std::ifstream in(Core::ResolvePath(path), std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    // Never more than the limit and one byte: a file without line breaks is not read whole.
    std::string bytes(kMaxShortcutBytes + 1, '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    // A short file ends the read early, and gcount tells how much really came. The extra byte lets
    // the parser notice a file over the limit.
    bytes.resize(size_t(in.gcount()));
    return ParseInternetShortcut(bytes, path, url, error);
}

bool ParseInternetShortcut(const std::string& bytes, const std::string& name, std::string& url,
                           std::string& error) {
    url.clear();
    std::istringstream in(bytes);
    bool inSection = false;
    bool sawSection = false;
    std::string line;
    size_t total = 0;
    while (std::getline(in, line)) {
        // The added 1 stands for the line break, and is counted even for a last line without one.
        // An address found before the limit is still accepted, however long the rest is.
        total += line.size() + 1;
        if (total > kMaxShortcutBytes) {
            error = name + " is too large for a shortcut";
            return false;
        }
        line = Trimmed(line);
        if (!line.empty() && line[0] == '[') {
            // Another section header switches matching off again, while sawSection remembers the
            // right one for the error text.
            inSection = StartsWithNoCase(line, "[internetshortcut]");
            sawSection = sawSection || inSection;
            continue;
        }
        const size_t equals = line.find('=');
        if (inSection && equals != std::string::npos && Trimmed(line.substr(0, equals)).size() == 3 &&
            StartsWithNoCase(line, "url")) {
            std::string value = Trimmed(line.substr(equals + 1));
            // The first URL line decides: a refused address ends the search, and url stays empty.
            if (!IsSafeWebAddress(value)) {
                error = name + " names no plain http or https address";
                return false;
            }
            url = value;
            return true;
        }
    }
    error = sawSection ? name + " has no URL line" : name + " has no [InternetShortcut] section";
    return false;
}

bool OpenWithDesktop(const std::string& url) {
    if (!IsSafeWebAddress(url)) {
        return false;
    }
    // Everything the children need is prepared before the fork: after it only exec and _exit.
    std::string program = "xdg-open";
    // The address is a single argument with no shell to interpret it, and its checked scheme keeps
    // it from looking like an option.
    std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t middle = ::fork();
    if (middle < 0) {
        return false;
    }
    if (middle == 0) {
        // The opener's parent ends at once, so the opener belongs to init and never lingers as
        // a child of the game.
        pid_t opener = ::fork();
        if (opener == 0) {
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        ::_exit(opener < 0 ? 1 : 0);
    }
    int status = 0;
    // Waits just for the middle process, which exits right after its fork, so the game does not
    // wait for the browser. A wait interrupted by a signal is repeated.
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    // True means the opener process was created; if xdg-open is missing, its exit code 127 is not
    // seen here.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace Platform
