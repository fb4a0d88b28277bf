#pragma once

#include <string>

namespace Platform {

// The address of an internet shortcut file ("[InternetShortcut]" with a "URL=" line). Only
// plain http and https addresses of printable characters without blanks are taken, so
// nothing the desktop opener could read as an option or a command ever reaches it. Answers
// false with a reason when the file is missing or holds no such address.
bool ReadInternetShortcut(const std::string& path, std::string& url, std::string& error);
// The same from the file's bytes; `name` stands for the file in the reason.
bool ParseInternetShortcut(const std::string& bytes, const std::string& name, std::string& url,
                           std::string& error);

// Whether an address passes the rule above.
bool IsSafeWebAddress(const std::string& url);

// Hands the address to the desktop's opener ("xdg-open") as its one argument, without any
// shell. The opener runs detached (a short-lived intermediate process is reaped at once), so
// no child is left behind. Answers whether it could be started.
bool OpenWithDesktop(const std::string& url);

} // namespace Platform
