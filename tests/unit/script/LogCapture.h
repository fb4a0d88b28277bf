/*
 * Points the log service at a file in a temporary directory and turns the HTML written there back
 * into plain title and detail pairs. Errors reads the file afresh at each call and finds records
 * by their markup, so its marker strings must match what the log writes.
 */
#pragma once

#include "core/Log.h"
#include "core/Services.h"
#include "support/ScopedServices.h"
#include "support/TestSupport.h"

#include <string>
#include <vector>

// Routes the engine's log to a temporary file for one test and reads its error records back.
class LogCapture {
public:
    struct Error {
        std::string title;
        std::string detail;
    };

    // The callback gives a zeroed time, so the log's content does not depend on when a test runs.
    LogCapture() : log_([] { return std::tm{}; }) {
        log_.Open(dir_ / "log.htm", true);
        Core::services().log = &log_;
    }

    // The whole log file as written so far.
    std::string Text() const { return TestSupport::ReadFile(log_.Path()); }

    std::vector<Error> Errors() const {
        static const std::string kTitle = "Color = Red Face = Verdana>";
        static const std::string kTitleEnd = " : </B></Font>";
        static const std::string kDetail = "Color = Black Face = Verdana>";
        static const std::string kDetailEnd = "</Font><BR>";
        std::string text = TestSupport::ReadFile(log_.Path());
        std::vector<Error> errors;
        // Each search starts from the one before, which pairs a title with the detail that follows
        // it.
        for (size_t at = text.find(kTitle); at != std::string::npos; at = text.find(kTitle, at)) {
            at += kTitle.size();
            size_t titleEnd = text.find(kTitleEnd, at);
            size_t detail = text.find(kDetail, titleEnd) + kDetail.size();
            size_t detailEnd = text.find(kDetailEnd, detail);
            errors.push_back({Unescape(text.substr(at, titleEnd - at)),
                              Unescape(text.substr(detail, detailEnd - detail))});
            at = detailEnd;
        }
        return errors;
    }

private:
    static std::string Unescape(std::string text) {
        // The ampersand comes last: an escaped "&lt;" is stored as "&amp;lt;" and must come back
        // as "&lt;", not as "<".
        const std::pair<std::string, std::string> entities[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
        for (const auto& [entity, plain] : entities)
            for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
                text.replace(at, entity.size(), plain);
        return text;
    }

    // Comes first so that the directory outlives the log writing into it.
    TestSupport::TempDir dir_;
    Core::Log log_;
    // Last: the services are put back before the log goes.
    TestSupport::ScopedServices services_;
};
