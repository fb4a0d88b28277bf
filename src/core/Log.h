#pragma once

#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace Core {

// The one diagnostic log: an HTML file of records. Each record is flushed to the file before
// the write returns, so the file on disk is complete after every record.
//
// Two guards keep a misbehaving game from filling the disk:
// - a record identical to a recent one is written in full only a few times; later copies
//   are counted and written as one summary record ("... repeated N times") at most once a
//   second, and when the run ends;
// - the file has a size ceiling; the record that would pass it is replaced by a final note,
//   and only the footer is written after that.
//
// A file that cannot be written (a full disk, a file that cannot be opened) is noted once on
// standard error, so the log never stops without a word; later records are still tried.
class Log {
public:
    using Clock = std::function<std::tm()>;

    static constexpr long kDefaultSizeLimit = 8L * 1024 * 1024;
    // Copies of one record written in full before they are only counted.
    static constexpr int kRepeatsWrittenInFull = 3;
    // A record not seen for this long is written in full again.
    static constexpr long kRepeatQuietSeconds = 60;

    Log();
    explicit Log(Clock clock);
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void Open(const std::string& path, bool truncate);
    // The records go to standard error (when no file can be written).
    void OpenStandardError();
    // Writes the pending repeat counts and the footer once; afterwards the log stays closed.
    // Called at a normal end only.
    void Close();
    // Bytes the file may reach; a file already larger at Open is emptied first.
    void SetSizeLimit(long bytes) { sizeLimit_ = bytes; }

    void Write(const std::string& text, const std::string& colour);
    void WriteBlack(const std::string& text) { Write(text, "Black"); }
    void WriteError(const std::string& title, const std::string& text);
    void WriteError(const std::string& text) { WriteError("ERROR", text); }
    void WritePlain(const std::string& text);
    void WriteLabelled(const std::string& label, const std::string& colour, const std::string& text);

    // Hears every error record as it is written (the player bot fails on one); an empty
    // function takes the listener away.
    using ErrorListener = std::function<void(const std::string& title, const std::string& text)>;
    void SetErrorListener(ErrorListener listener) { errorListener_ = std::move(listener); }

    bool IsOpen() const { return opened_; }
    // The log file; empty when the records go to standard error.
    const std::string& Path() const { return path_; }

    // "<", ">" and "&" become entities so a text cannot break the page.
    static std::string Escape(const std::string& text);
    // A value from a file as a message quotes it: a long one is cut (at a character's start)
    // and says how long it was, so a damaged file cannot flood the log or standard error.
    static constexpr size_t kExcerptLength = 100;
    static std::string Excerpt(const std::string& value, size_t most = kExcerptLength);
    // The stamp between the angle brackets: "dd.mm.yyyy - hh:mm:ss".
    static std::string StampText(const std::tm& time);

private:
    enum class Kind { Note, Error, Plain, Labelled };
    struct Record {
        Kind kind;
        std::string head; // colour (note), title (error), label + colour (labelled)
        std::string colour;
        std::string text;
        bool operator==(const Record& other) const {
            return kind == other.kind && head == other.head && colour == other.colour && text == other.text;
        }
    };
    struct Recent {
        Record record;
        int writtenInFull = 0;
        long counted = 0;      // copies left out since the last summary
        long lastSeen = 0;     // seconds
        long lastSummary = 0;  // seconds
        unsigned long use = 0; // for replacing the least recently seen
    };

    void Emit(const Record& record);
    void WriteRecord(const Record& record, const std::string& text, const std::tm& now);
    void WriteSummary(Recent& recent, const std::tm& now);
    void Append(const std::string& bytes);
    std::string TimeStamp(const std::tm& now) const;
    bool EnsureFile();
    void TellCannotWrite(int error);

    Clock clock_;
    std::string path_;
    std::FILE* file_ = nullptr;
    bool toStandardError_ = false;
    bool opened_ = false;
    bool closed_ = false;
    bool full_ = false;
    bool cannotWriteTold_ = false;
    ErrorListener errorListener_;
    long size_ = 0;
    long sizeLimit_ = kDefaultSizeLimit;
    std::vector<Recent> recent_;
    unsigned long uses_ = 0;
};

} // namespace Core
