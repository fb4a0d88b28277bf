/*
 * Turns a fatal signal or an uncaught C++ exception into HTML records appended to the log, then
 * ends the process with _exit. InstallCrashReport gathers beforehand what a handler cannot safely
 * ask for (time offset, stack bounds), and SetCrashReportLog stores the path both record paths
 * check first. On a fault, OnFatalSignal or OnTerminate picks a code and hands it to
 * WriteCrashRecords, which builds each record in a stack-held Text and appends it. The state is
 * plain globals, so the handlers need no heap and no locks.
 */
#include "app/CrashReport.h"

#include <csignal>
#include <cstring>
#include <ctime>
#include <exception>
#include <fcntl.h>
#include <sys/resource.h>
#include <ucontext.h>
#include <unistd.h>

namespace App {

namespace {

// A fixed array rather than a std::string, so a handler can read it whatever state the heap is in.
// An empty path turns reporting off.
char gLogPath[4096];
long gUtcOffsetSeconds = 0;
uintptr_t gStackTop = 0;
uintptr_t gStackLimit = 0;
alignas(16) char gAltStack[1 << 16];

// Async-signal-safe text building into a fixed buffer.
struct Text {
    char data[1024];
    size_t size = 0;
    // Text that does not fit in the buffer is dropped without a sign.
    void Add(const char* s) {
        while (*s && size < sizeof data) {
            data[size++] = *s++;
        }
    }
    // Digits come out lowest first, so they are collected in reverse and copied back to front. The
    // do loop makes zero print as "0".
    void AddNumber(uint64_t value, int minDigits = 1, int base = 10) {
        char digits[32];
        int n = 0;
        do {
            digits[n++] = "0123456789ABCDEF"[value % base];
            value /= base;
        } while (value && n < 32);
        // Padding is added at the high end of the reversed digits: 5 with minDigits 2 is stored as
        // '5', '0' and printed as "05".
        while (n < minDigits && n < 32) {
            digits[n++] = '0';
        }
        while (n && size < sizeof data) {
            data[size++] = digits[--n];
        }
    }
};

void AppendRecord(const Text& text) {
    // Opened afresh for each record, because the log's own stream may be unusable in a crash.
    // O_APPEND puts the record after whatever the file already holds.
    int fd = ::open(gLogPath, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return;
    }
    ssize_t ignored = ::write(fd, text.data, text.size);
    (void)ignored;
    ::close(fd);
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(long z, int& year, int& month, int& day) {
    // Shifts day 0 to 1 March of year 0, so a leap day falls at the end of a counted year. Day 0
    // of the epoch gives era 4, doe 135080, yoe 369 and doy 306, which ends as 1 January 1970.
    z += 719468;
    // Rounds down for negative days too; plain division would round towards zero.
    long era = (z >= 0 ? z : z - 146096) / 146097;
    long doe = z - era * 146097;
    long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long y = yoe + era * 400;
    long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, and five of them in a row span 153 days. January and February
    // are 10 and 11, hence the extra year added below.
    long mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(y + (month <= 2));
}

void AddTimeStamp(Text& t) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    long local = long(now.tv_sec) + gUtcOffsetSeconds;
    // Rounds down before 1970 as well: local -1 gives day -1 and second 86399, which is 23:59:59.
    long days = local >= 0 ? local / 86400 : (local - 86399) / 86400;
    long secs = local - days * 86400;
    int year, month, day;
    CivilFromDays(days, year, month, day);
    t.Add("<B><Font Size = 1 Color = DarkGreen Face = Verdana><");
    t.AddNumber(day, 2);
    t.Add(".");
    t.AddNumber(month, 2);
    t.Add(".");
    t.AddNumber(year, 4);
    t.Add(" - ");
    t.AddNumber(secs / 3600, 2);
    t.Add(":");
    t.AddNumber(secs / 60 % 60, 2);
    t.Add(":");
    t.AddNumber(secs % 60, 2);
    t.Add("> </Font></B>");
}

// A number with all bits set means the record has no number, unless hex is asked for.
void WritePlainRecord(const char* first, uint64_t number, bool hex) {
    Text t;
    t.Add("<Font Size = 1 Color = Black Face = Verdana>");
    t.Add(first);
    if (hex) {
        t.AddNumber(number, 8, 16);
    } else if (number != ~uint64_t(0)) {
        t.AddNumber(number);
    }
    t.Add("</Font><BR>");
    AppendRecord(t);
}

uintptr_t InstructionAddress(void* context) {
    auto* uc = static_cast<ucontext_t*>(context);
#if defined(__x86_64__)
    return uintptr_t(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__i386__)
    return uintptr_t(uc->uc_mcontext.gregs[REG_EIP]);
#elif defined(__aarch64__)
    return uintptr_t(uc->uc_mcontext.pc);
#else
    (void)uc;
    return 0;
#endif
}

bool IsStackOverflow(const siginfo_t* info) {
    auto fault = reinterpret_cast<uintptr_t>(info->si_addr);
    // The guard area lies just below the lowest address the stack may grow to.
    uintptr_t lowest = gStackTop > gStackLimit ? gStackTop - gStackLimit : 0;
    // Faults up to 1 MiB below the lowest stack address still count. With an 8 MiB limit, that
    // covers addresses down to 9 MiB below the recorded top. The slack is added to the fault, not
    // taken from the limit, so a small lowest cannot wrap around.
    uintptr_t slack = uintptr_t(1) << 20;
    return fault < gStackTop && fault + slack >= lowest;
}

uint32_t CodeFor(int signal, const siginfo_t* info) {
    switch (signal) {
    case SIGSEGV:
        return IsStackOverflow(info) ? kStackOverflow : kAccessViolation;
    case SIGBUS:
        return kInPageError;
    case SIGFPE:
        return (info->si_code == FPE_INTDIV) ? kIntegerDivideByZero : kFloatingPointFault;
    case SIGILL:
        return kIllegalInstruction;
    case SIGABRT:
        return kFatalAppExit;
    default:
        return 0;
    }
}

void WriteCrashRecords(uint32_t code, uintptr_t address, const char* what) {
    if (!gLogPath[0]) {
        return;
    }
    WriteFatalRecord(CrashMessage(code));
    WritePlainRecord("Exception information", ~uint64_t(0), false);
    WritePlainRecord("Exception adress : ", address, true);
    WritePlainRecord("Exception flags : ", 0, false);
    WritePlainRecord("Exception code : ", code, false);
    if (what) {
        Text t;
        t.Add("<Font Size = 1 Color = Black Face = Verdana>Exception text : ");
        // The text of an exception may hold anything; the log is HTML.
        for (const char* c = what; *c; ++c) {
            const char plain[2] = {*c, 0};
            t.Add(*c == '<' ? "&lt;" : *c == '>' ? "&gt;" : *c == '&' ? "&amp;" : plain);
        }
        t.Add("</Font><BR>");
        AppendRecord(t);
    }
}

void OnFatalSignal(int signal, siginfo_t* info, void* context) {
    WriteCrashRecords(CodeFor(signal, info), InstructionAddress(context), nullptr);
    ::_exit(kCrashExitStatus);
}

// An exception nothing caught. Memory may have run out, so nothing here allocates.
[[noreturn]] void OnTerminate() {
    // Rethrowing is the way to reach the exception's text. The records are written inside the
    // catch block, while the text of e is sure to exist.
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            WriteCrashRecords(kCppException, 0, e.what());
        } catch (...) {
            WriteCrashRecords(kCppException, 0, "an exception of an unknown type");
        }
    } else {
        WriteCrashRecords(kCppException, 0, "std::terminate was called without an exception");
    }
    ::_exit(kCrashExitStatus);
}

} // namespace

const char* CrashMessage(uint32_t code) {
    switch (code) {
    case kAccessViolation:
        return "Access violation!";
    case kInPageError:
        return "In page error!";
    case kIntegerDivideByZero:
        return "Divide by zero!";
    case kStackOverflow:
        return "Stack overflow!";
    case kFatalAppExit:
        return "Abnormal program termination!";
    // Illegal instructions, floating-point faults and uncaught C++ exceptions end up here; the
    // code in the later record tells them apart.
    default:
        return "Unhandled exception!";
    }
}

void WriteFatalRecord(const char* message) {
    if (!gLogPath[0]) {
        return;
    }
    Text error;
    AddTimeStamp(error);
    error.Add("<B><Font Size = 1 Color = Red Face = Verdana>FATAL ERROR : </B></Font>");
    error.Add("<Font Size = 1 Color = Black Face = Verdana>");
    error.Add(message);
    error.Add("</Font><BR>");
    AppendRecord(error);
}

void SetCrashReportLog(const std::string& logPath) {
    std::strncpy(gLogPath, logPath.c_str(), sizeof gLogPath - 1);
    gLogPath[sizeof gLogPath - 1] = 0;
}

void InstallCrashReport() {
    // localtime_r is not async-signal-safe, so the offset is taken once here, for example 3600 at
    // UTC+1. A clock change during the run does not alter it.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    gUtcOffsetSeconds = local.tm_gmtoff;

    // The address of a local stands for the stack top: calls made deeper than this one lie below
    // it.
    int marker = 0;
    gStackTop = reinterpret_cast<uintptr_t>(&marker);
    rlimit limit{};
    gStackLimit = 8u << 20;
    if (::getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        gStackLimit = uintptr_t(limit.rlim_cur);
    }

    // After a stack overflow the normal stack has no room for a handler, so handlers run on this
    // one. It applies only to the calling thread.
    stack_t alt{};
    alt.ss_sp = gAltStack;
    alt.ss_size = sizeof gAltStack;
    ::sigaltstack(&alt, nullptr);

    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    // SA_RESETHAND restores the default action first, so the same signal raised again cannot
    // re-enter the report.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        ::sigaction(signal, &action, nullptr);
    }
    // OnTerminate leaves through _exit and does not reach abort, so SIGABRT adds no second set of
    // records.
    std::set_terminate(OnTerminate);
}

} // namespace App
