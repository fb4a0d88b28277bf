#pragma once

#include "core/Log.h"
#include "core/Services.h"
#include "render/Texture.h"
#include "support/RecordingRenderDevice.h"
#include "support/ScopedServices.h"
#include "support/TestSupport.h"
#include "unit/render/ImageWriters.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// A data folder made current for one test, with a recording device in the services.
class ResourceFolder {
public:
    ResourceFolder() : current_(dir_.Path()) {
        Core::services().renderDevice = &device;
        device.CreateDevice(true);
    }

    // An RGB PNG of one colour.
    void WritePng(const std::string& name, int width, int height, uint32_t rgb = 0xFF0000) {
        // Three bytes per pixel, red first and without row padding: 0xFF0000 gives FF 00 00.
        std::vector<uint8_t> rows;
        for (int i = 0; i < width * height; ++i) {
            rows.push_back(uint8_t(rgb >> 16));
            rows.push_back(uint8_t(rgb >> 8));
            rows.push_back(uint8_t(rgb));
        }
        TestSupport::WriteFile(dir_ / name, ImageWriters::EncodePng(width, height, rows));
    }
    void Write(const std::string& name, const std::string& text) {
        TestSupport::WriteFile(dir_ / name, text);
    }
    std::string Path(const std::string& name) const { return dir_ / name; }

    Render::RecordingRenderDevice device;

private:
    TestSupport::TempDir dir_;
    TestSupport::ScopedCurrentFolder current_;
    // Last: the services are put back before the device goes.
    TestSupport::ScopedServices services_;
};

// The engine's log in a temporary file for one test.
class LogText {
public:
    LogText() : log_([] { return std::tm{}; }) {
        log_.Open(dir_ / "log.htm", true);
        Core::services().log = &log_;
    }

    std::string Text() const { return TestSupport::ReadFile(log_.Path()); }
    // Occurrences of the error record with this title and text.
    int Errors(const std::string& title, const std::string& text) const {
        return Count("<B><Font Size = 1 Color = Red Face = Verdana>" + title +
                     " : </B></Font><Font Size = 1 Color = Black Face = Verdana>" + text + "</Font><BR>");
    }
    int Count(const std::string& part) const {
        std::string text = Text();
        int count = 0;
        // Moving on by one character also counts overlapping matches: "aa" occurs twice in "aaa".
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
            ++count;
        }
        return count;
    }

private:
    TestSupport::TempDir dir_;
    Core::Log log_;
    // Last: the services are put back before the log goes.
    TestSupport::ScopedServices services_;
};
