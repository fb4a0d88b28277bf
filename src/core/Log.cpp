/*
 * Writes diagnostic records as HTML, holding back repeats and stopping at a size ceiling. The
 * public writers build a Record and pass it to Emit, which decides between writing it in full,
 * counting it and summarising earlier copies. WriteRecord then turns it into HTML and checks the
 * ceiling, and Append puts the bytes in the file and flushes them. One of the two open calls must
 * come first, since records are dropped while the log is unopened, closed or full.
 */
#include "core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace Core {

namespace {

std::tm LocalNow() {
    std::time_t now = std::time(nullptr);
    std::tm result{};
    localtime_r(&now, &result);
    return result;
}

// Seconds of a calendar time, counted the same way for every stamp; only differences matter.
long SecondsOf(const std::tm& t) {
    // Days from the civil date (proleptic Gregorian calendar).
    long year = long(t.tm_year) + 1900;
    long month = long(t.tm_mon) + 1;
    // Counting years from March puts the leap day last, so month lengths need no leap test. 29
    // February 2024 becomes day 365 of year 2023 and 1 March 2024 day 0 of year 2024, which give
    // days 739250 and 739251, one apart as they should be.
    year -= month <= 2 ? 1 : 0;
    long era = (year >= 0 ? year : year - 399) / 400;
    long yearOfEra = year - era * 400;
    long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + long(t.tm_mday) - 1;
    long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    long days = era * 146097 + dayOfEra;
    return days * 86400 + long(t.tm_hour) * 3600 + long(t.tm_min) * 60 + long(t.tm_sec);
}

const char* const kBlackFont = "<Font Size = 1 Color = Black Face = Verdana>";
const char* const kFooter = "</Font> </P> </Body> </Html>";
// Room kept below the ceiling for the final note and the footer.
constexpr long kCeilingReserve = 1024;
constexpr size_t kRecentRecords = 8;

} // namespace

Log::Log() : clock_(LocalNow) {}

Log::Log(Clock clock) : clock_(std::move(clock)) {}

Log::~Log() {
    Close();
    if (file_ && !toStandardError_) {
        std::fclose(file_);
    }
}

void Log::Open(const std::string& path, bool truncate) {
    if (file_ && !toStandardError_) {
        std::fclose(file_);
    }
    file_ = nullptr;
    path_ = path;
    opened_ = true;
    closed_ = false;
    full_ = false;
    cannotWriteTold_ = false;
    toStandardError_ = false;
    recent_.clear();
    struct stat st;
    // Uses the same threshold as WriteRecord, so a file that could take no further record is
    // emptied instead of being opened full. With the default limit that is anything above 8388608
    // - 1024 = 8387584 bytes. The limit has to be set before Open to count here.
    bool tooLarge = ::stat(path_.c_str(), &st) == 0 && long(st.st_size) > sizeLimit_ - kCeilingReserve;
    if (truncate || tooLarge) {
        if (std::FILE* file = std::fopen(path_.c_str(), "w")) {
            std::fclose(file);
        }
    }
    // Measured again after the possible emptying, so a log that is continued counts its old bytes
    // towards the ceiling.
    size_ = ::stat(path_.c_str(), &st) == 0 ? long(st.st_size) : 0;
    EnsureFile();
    Append("<Title>Log File</Title>");
    Append("<Html> <Body BgColor = Cornsilk>");
    Append("<B><Font Size = 3 Color = DarkBlue Face = Verdana>Log file</B><BR>");
    if (tooLarge && !truncate) {
        Write("The log had reached its size limit of " + std::to_string(sizeLimit_) +
                  " bytes and was emptied",
              "Black");
    }
}

void Log::OpenStandardError() {
    if (file_ && !toStandardError_) {
        std::fclose(file_);
    }
    path_.clear();
    opened_ = true;
    closed_ = false;
    full_ = false;
    toStandardError_ = true;
    file_ = stderr;
    // The ceiling holds for standard error too, counted from zero at this call.
    size_ = 0;
    recent_.clear();
    Append("<Title>Log File</Title>");
    Append("<Html> <Body BgColor = Cornsilk>");
    Append("<B><Font Size = 3 Color = DarkBlue Face = Verdana>Log file</B><BR>");
}

void Log::Close() {
    if (!opened_ || closed_) {
        return;
    }
    std::tm now = clock_();
    // Counts still pending go out before the footer, which has to be the last thing on the page.
    for (Recent& recent : recent_) {
        if (recent.counted > 0 && !full_) {
            WriteSummary(recent, now);
        }
    }
    // The footer is written even past the ceiling, so the page stays whole.
    full_ = false;
    Append(kFooter);
    // Set only after the footer, because Append refuses to write once the log is closed.
    closed_ = true;
    if (file_ && !toStandardError_) {
        std::fclose(file_);
    }
    file_ = nullptr;
}

void Log::Write(const std::string& text, const std::string& colour) {
    Emit({Kind::Note, "", colour, text});
}

void Log::WriteError(const std::string& title, const std::string& text) {
    Emit({Kind::Error, title, "", text});
    // Called whatever Emit decided, so the listener also hears errors that were only counted as
    // repeats or came after the ceiling.
    if (errorListener_) {
        errorListener_(title, text);
    }
}

void Log::WritePlain(const std::string& text) {
    Emit({Kind::Plain, "", "", text});
}

void Log::WriteLabelled(const std::string& label, const std::string& colour, const std::string& text) {
    Emit({Kind::Labelled, label, colour, text});
}

// Six equal records, five in second 100 and one in second 101, show the flow: the first three are
// written in full, the fourth and fifth are only counted because lastSummary is still 100, and the
// sixth raises the count to 3 and writes "... repeated 3 times". Copies that arrive later in
// second 101 are counted towards the next summary.
void Log::Emit(const Record& record) {
    if (!opened_ || closed_ || full_) {
        return;
    }
    std::tm now = clock_();
    long seconds = SecondsOf(now);
    auto found =
        std::find_if(recent_.begin(), recent_.end(), [&](const Recent& r) { return r.record == record; });
    if (found == recent_.end()) {
        if (recent_.size() >= kRecentRecords) {
            // The table is full, so the record seen longest ago makes room. Its pending count is
            // written first, as it would be lost with the entry.
            auto oldest = std::min_element(recent_.begin(), recent_.end(),
                                           [](const Recent& a, const Recent& b) { return a.use < b.use; });
            if (oldest->counted > 0) {
                WriteSummary(*oldest, now);
            }
            recent_.erase(oldest);
        }
        recent_.push_back(Recent{record, 0, 0, seconds, seconds, 0});
        found = recent_.end() - 1;
    }
    Recent& recent = *found;
    recent.use = ++uses_;
    // A new entry starts with lastSeen equal to now, so this branch is taken only by a record that
    // was already known.
    if (seconds - recent.lastSeen >= kRepeatQuietSeconds) {
        // Quiet for a while: this is news again.
        if (recent.counted > 0) {
            WriteSummary(recent, now);
        }
        recent.writtenInFull = 0;
    }
    recent.lastSeen = seconds;
    if (recent.writtenInFull < kRepeatsWrittenInFull) {
        ++recent.writtenInFull;
        recent.lastSummary = seconds;
        WriteRecord(record, record.text, now);
        return;
    }
    ++recent.counted;
    if (seconds != recent.lastSummary) {
        WriteSummary(recent, now);
    }
}

void Log::WriteSummary(Recent& recent, const std::tm& now) {
    // Goes straight to WriteRecord, so a summary is never itself looked up or counted as a repeat.
    WriteRecord(recent.record,
                recent.record.text + " ... repeated " + std::to_string(recent.counted) +
                    (recent.counted == 1 ? " time" : " times"),
                now);
    recent.counted = 0;
    recent.lastSummary = SecondsOf(now);
}

void Log::WriteRecord(const Record& record, const std::string& text, const std::tm& now) {
    if (full_) {
        return;
    }
    std::string bytes;
    switch (record.kind) {
    case Kind::Note:
        bytes = TimeStamp(now) + "<Font Size = 1 Color = " + record.colour + " Face = Verdana>" +
                Escape(text) + "</Font><BR>";
        break;
    case Kind::Error:
        bytes = TimeStamp(now) + "<B><Font Size = 1 Color = Red Face = Verdana>" + Escape(record.head) +
                " : " + "</B></Font>" + kBlackFont + Escape(text) + "</Font><BR>";
        break;
    case Kind::Plain:
        bytes = kBlackFont + Escape(text) + "</Font><BR>";
        break;
    case Kind::Labelled:
        bytes = TimeStamp(now) + "<Font Size = 1 Color = " + record.colour + " Face = Verdana>" +
                Escape(record.head) + " : " + "</Font>" + kBlackFont + Escape(text) + "</Font><BR>";
        break;
    }
    // The reserve leaves room for the note below and the footer. The note goes through Append
    // directly, since WriteRecord writes nothing once full_ is set.
    if (size_ + long(bytes.size()) > sizeLimit_ - kCeilingReserve) {
        full_ = true;
        Append(TimeStamp(now) + "<B><Font Size = 1 Color = Red Face = Verdana>Log : </B></Font>" +
               kBlackFont + "the log has reached its size limit of " + std::to_string(sizeLimit_) +
               " bytes; later records are left out</Font><BR>");
        return;
    }
    Append(bytes);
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

std::string Log::Excerpt(const std::string& value, size_t most) {
    if (value.size() <= most) {
        return value;
    }
    size_t cut = most;
    // Bytes of the form 10xxxxxx continue a UTF-8 character. If a two-byte character fills
    // positions 99 and 100 and most is 100, value[100] is such a byte, so the cut moves back to 99
    // and the whole character is left out.
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) {
        --cut; // not inside a UTF-8 sequence
    }
    return value.substr(0, cut) + "... (" + std::to_string(value.size()) + " bytes)";
}

std::string Log::StampText(const std::tm& t) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d - %02d:%02d:%02d", t.tm_mday, t.tm_mon + 1,
                  t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
    return buffer;
}

std::string Log::TimeStamp(const std::tm& now) const {
    return "<B><Font Size = 1 Color = DarkGreen Face = Verdana><" + StampText(now) + "> </Font></B>";
}

// Opens the file on first need and again on the next record if that failed, so a log that could
// not be opened at the start can still begin later.
bool Log::EnsureFile() {
    if (file_) {
        return true;
    }
    if (toStandardError_ || path_.empty()) {
        return false;
    }
    // Kept open for the run, appending: no reopening per record, and the crash report's own
    // appends still land at the end.
    file_ = std::fopen(path_.c_str(), "ae");
    return file_ != nullptr;
}

void Log::Append(const std::string& bytes) {
    if (!opened_ || closed_) {
        return;
    }
    // Cleared so that the message cannot name an error left over from some earlier call.
    errno = 0;
    if (!EnsureFile()) {
        TellCannotWrite(errno);
        return;
    }
    errno = 0;
    const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file_);
    // Buffered bytes may fail to reach the disk only at the flush, so its result counts as much as
    // that of fwrite.
    const bool flushed = std::fflush(file_) == 0;
    if (written != bytes.size() || !flushed) {
        const int error = errno;
        // Resets the stream's error flag, so the next record is tried afresh.
        std::clearerr(file_);
        TellCannotWrite(error);
        return;
    }
    size_ += long(bytes.size());
}

// Speaks once per Open, and not at all when standard error is itself the log, where the message
// would go to the stream that just failed.
void Log::TellCannotWrite(int error) {
    if (cannotWriteTold_ || toStandardError_) {
        return;
    }
    cannotWriteTold_ = true;
    std::fprintf(stderr, "zephyra: the log %s cannot be written (%s); its records of this run may be lost\n",
                 path_.c_str(), error ? std::strerror(error) : "write failed");
}

} // namespace Core
