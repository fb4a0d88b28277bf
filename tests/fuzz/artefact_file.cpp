// Fuzz target: "Artefact.xml", the artefacts of the countries and their pieces, read into a
// library whose pictures go to a recording device; every script call runs on every index.
#include "core/Services.h"
#include "game/state/ArtefactData.h"
#include "support/RecordingRenderDevice.h"

#include <cstdint>
#include <cstdlib>
#include <pugixml.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) {
        return 0;
    }
    Render::RecordingRenderDevice device;
    device.CreateDevice(true);
    Core::services().renderDevice = &device;
    {
        Game::ArtefactLibrary library;
        library.Read(doc.document_element(), "fuzz.xml");
        for (int index = -1; index <= library.Count(); ++index) {
            library.UploadTexture(index);
            library.UploadElements(index);
            library.UploadElements(index);
            library.ReleaseElements(index);
            library.ReleaseTexture(index);
            if (const Game::Artefact* artefact = library.Get(index)) {
                // The field numbers pieces in a fixed set of kinds: a file never gives more.
                if (int(artefact->Pieces().size()) > Game::ArtefactLibrary::kMaxPieces) {
                    std::abort();
                }
            }
        }
        library.ReleaseAll();
    }
    Core::services().renderDevice = nullptr;
    return 0;
}
