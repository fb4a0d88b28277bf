#include "core/Log.h"

#include <cstdio>

namespace Core {

namespace {

std::tm LocalNow() {
    std::time_t now = std::time(nullptr);
    std::tm result{};
    localtime_r(&now, &result);
    return result;
}

const char* const kBlackFont = "<Font Size = 1 Color = Black Face = Verdana>";

} // namespace

Log::Log() : clock_(LocalNow) {}

Log::Log(Clock clock) : clock_(std::move(clock)) {}

Log::~Log() {
    Close();
}

void Log::Open(const std::string& path, bool truncate) {
    path_ = path;
    opened_ = true;
    closed_ = false;
    if (truncate) {
        if (std::FILE* file = std::fopen(path_.c_str(), "w")) {
            std::fclose(file);
        }
    }
    Append("<Title>Log File</Title>");
    Append("<Html> <Body BgColor = Cornsilk>");
    Append("<B><Font Size = 3 Color = DarkBlue Face = Verdana>Log file</B><BR>");
}

void Log::Close() {
    if (!opened_ || closed_) {
        return;
    }
    Append("</Font> </P> </Body> </Html>");
    closed_ = true;
}

void Log::Write(const std::string& text, const std::string& colour) {
    Append(TimeStamp() + "<Font Size = 1 Color = " + colour + " Face = Verdana>" + Escape(text) +
           "</Font><BR>");
}

void Log::WriteError(const std::string& title, const std::string& text) {
    Append(TimeStamp() + "<B><Font Size = 1 Color = Red Face = Verdana>" + Escape(title) + " : " +
           "</B></Font>" + kBlackFont + Escape(text) + "</Font><BR>");
}

void Log::WritePlain(const std::string& text) {
    Append(kBlackFont + Escape(text) + "</Font><BR>");
}

void Log::WriteLabelled(const std::string& label, const std::string& colour, const std::string& text) {
    Append(TimeStamp() + "<Font Size = 1 Color = " + colour + " Face = Verdana>" + Escape(label) + " : " +
           "</Font>" + kBlackFont + Escape(text) + "</Font><BR>");
}

std::string Log::Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string Log::StampText(const std::tm& t) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d - %02d:%02d:%02d", t.tm_mday, t.tm_mon + 1,
                  t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
    return buffer;
}

std::string Log::TimeStamp() const {
    return "<B><Font Size = 1 Color = DarkGreen Face = Verdana><" + StampText(clock_()) + "> </Font></B>";
}

void Log::Append(const std::string& record) {
    if (!opened_ || closed_) {
        return;
    }
    std::FILE* file = std::fopen(path_.c_str(), "a+");
    if (!file) {
        return;
    }
    std::fwrite(record.data(), 1, record.size(), file);
    std::fclose(file);
}

} // namespace Core
