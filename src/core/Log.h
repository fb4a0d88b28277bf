#pragma once

#include <ctime>
#include <functional>
#include <string>

namespace Core {

// The one diagnostic log: an HTML file of records, each appended and the file closed
// again, so the file on disk is complete after every record.
class Log {
public:
    using Clock = std::function<std::tm()>;

    Log();
    explicit Log(Clock clock);
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void Open(const std::string& path, bool truncate);
    // Writes the footer once; afterwards the log stays closed. Called at a normal end only.
    void Close();

    void Write(const std::string& text, const std::string& colour);
    void WriteBlack(const std::string& text) { Write(text, "Black"); }
    void WriteError(const std::string& title, const std::string& text);
    void WriteError(const std::string& text) { WriteError("ERROR", text); }
    void WritePlain(const std::string& text);
    void WriteLabelled(const std::string& label, const std::string& colour, const std::string& text);

    bool IsOpen() const { return opened_; }
    const std::string& Path() const { return path_; }

    // "<", ">" and "&" become entities so a text cannot break the page.
    static std::string Escape(const std::string& text);
    // The stamp between the angle brackets: "dd.mm.yyyy - hh:mm:ss".
    static std::string StampText(const std::tm& time);

private:
    void Append(const std::string& record);
    std::string TimeStamp() const;

    Clock clock_;
    std::string path_;
    bool opened_ = false;
    bool closed_ = false;
};

} // namespace Core
