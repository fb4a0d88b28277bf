/*
 * Reads the artefacts and their pieces from XML and holds their pictures on the render device.
 * Read builds one artefact at a time, uploads its whole picture and moves it into the list, while
 * piece pictures wait for UploadElements. The calls by index look the artefact up through Checked,
 * which logs a bad index. A texture has to be released from the device before its object is
 * destroyed, so Clear and the destructors release first.
 */
#include "game/state/ArtefactData.h"

#include "core/DataFile.h"
#include "core/Log.h"
#include "core/Services.h"
#include "render/Texture.h"

#include <pugixml.hpp>
#include <utility>

namespace Game {

namespace {

constexpr const char* kErrorTitle = "Artefacts";
// Every piece picture carries this margin on each side.
constexpr int kPieceMargin = 2;

// Decodes and uploads a picture; null (logged) when it cannot be read.
std::unique_ptr<Render::PaddedTexture> LoadPicture(const std::string& file) {
    std::unique_ptr<Render::PaddedTexture> texture = Render::LoadPaddedTexture(file);
    // A failed load is recognised by an image size of zero or less, not by a null pointer.
    if (texture->imageWidth <= 0 || texture->imageHeight <= 0) {
        Core::log().WriteError(kErrorTitle, "cannot load the artefact picture " + file);
        return nullptr;
    }
    // Artefacts are drawn scaled (a quarter size on the shield), so they are filtered.
    texture->smooth = true;
    // Clamped, so that filtering at the border does not blend in the opposite edge.
    texture->clamp = 1;
    Render::Upload(*texture, true);
    return texture;
}

} // namespace

// ---- Artefact ----

Artefact::Artefact(std::string path) : path_(std::move(path)) {}
Artefact::~Artefact() {
    ReleaseFull();
    ReleasePieces();
}
// A moved-from artefact is left with a null picture and an empty texture list, so its destructor
// releases nothing that the new one now holds. Read relies on this when it moves a finished
// artefact into the list.
Artefact::Artefact(Artefact&&) noexcept = default;
Artefact& Artefact::operator=(Artefact&&) noexcept = default;

// Piece 0 of a path "a/" is the file "a/1.png".
std::string Artefact::PieceFile(int piece) const {
    return path_ + std::to_string(piece + 1) + ".png";
}

// After a failed load the pointer stays null, so the next call tries the file again.
void Artefact::UploadFull() {
    if (!full_) {
        full_ = LoadPicture(FullPictureFile());
    }
}

void Artefact::ReleaseFull() {
    if (full_) {
        Render::Release(*full_);
        full_.reset();
    }
}

Render::PaddedTexture* Artefact::Full() const {
    return full_.get();
}

void Artefact::UploadPieces() {
    if (piecesUploaded_) {
        return;
    }
    // Set before the loading and whatever its outcome, so a piece that failed is not tried again
    // until ReleasePieces clears the flag.
    piecesUploaded_ = true;
    pieceTextures_.clear();
    pieceTextures_.reserve(pieces_.size());
    for (size_t i = 0; i < pieces_.size(); ++i) {
        // A failed picture is stored as null to keep each texture at the same index as its piece.
        pieceTextures_.push_back(LoadPicture(PieceFile(int(i))));
    }
}

void Artefact::ReleasePieces() {
    for (std::unique_ptr<Render::PaddedTexture>& texture : pieceTextures_) {
        if (texture) {
            Render::Release(*texture);
        }
    }
    pieceTextures_.clear();
    piecesUploaded_ = false;
}

// The bound is the texture list, which is empty before the upload, so a valid piece number also
// gives null then.
Render::PaddedTexture* Artefact::PieceTexture(int piece) const {
    if (piece < 0 || size_t(piece) >= pieceTextures_.size()) {
        return nullptr;
    }
    return pieceTextures_[size_t(piece)].get();
}

// ---- ArtefactLibrary ----

ArtefactLibrary::ArtefactLibrary() = default;

ArtefactLibrary::~ArtefactLibrary() {
    ReleaseAll();
}

bool ArtefactLibrary::Load(const std::string& file) {
    // Cleared before the file is opened, so a failed load does not leave the previous artefacts
    // behind. Read clears again for callers that come to it directly.
    Clear();
    pugi::xml_document doc;
    std::string error;
    if (!Core::LoadDataFile(file, doc, &error)) {
        Core::log().WriteError(kErrorTitle, "cannot read " + file + ": " + error);
        return false;
    }
    Read(doc.document_element(), file);
    return true;
}

void ArtefactLibrary::Read(const pugi::xml_node& root, const std::string& file) {
    Clear();
    for (pugi::xml_node element : root.children("Artefact")) {
        Artefact artefact(element.attribute("path").value());
        for (pugi::xml_node piece : element.children("element")) {
            // Counts the pieces accepted so far, so those left out for having no size do not use
            // up the limit. The message is logged once per artefact, as the loop ends here.
            if (int(artefact.Pieces().size()) >= kMaxPieces) {
                // The artefact being read is not in the list yet, so the list's size is its own
                // index.
                Core::log().WriteError(kErrorTitle, file + ": artefact " + std::to_string(artefacts_.size()) +
                                                        " has more than " + std::to_string(kMaxPieces) +
                                                        " pieces; the rest are left out");
                break;
            }
            ArtefactPiece read;
            Core::ReadAttr(piece, "x", read.x);
            Core::ReadAttr(piece, "y", read.y);
            Core::ReadAttr(piece, "width", read.width);
            Core::ReadAttr(piece, "height", read.height);
            if (read.width <= 0 || read.height <= 0) {
                Core::log().WriteError(kErrorTitle, file + ": a piece of artefact " +
                                                        std::to_string(artefacts_.size()) +
                                                        " has no size; it is left out");
                continue;
            }
            // The margin lies on both sides, hence twice: a piece of 32 by 20 is kept as 36 by 24.
            // The position stays as read.
            read.width += 2 * kPieceMargin;
            read.height += 2 * kPieceMargin;
            artefact.AddPiece(read);
        }
        artefact.UploadFull();
        // Added even without a picture or pieces, so that the indices keep following the order of
        // the file.
        artefacts_.push_back(std::move(artefact));
    }
    if (artefacts_.empty()) {
        Core::log().WriteError(kErrorTitle, file + " names no artefact");
    }
}

const Artefact* ArtefactLibrary::Get(int index) const {
    return index >= 0 && index < Count() ? &artefacts_[size_t(index)] : nullptr;
}

// The pointer goes straight into the list, so it holds only until the next Read, Load or Clear.
Artefact* ArtefactLibrary::Get(int index) {
    return index >= 0 && index < Count() ? &artefacts_[size_t(index)] : nullptr;
}

// The given text names the script function in the log. Callers treat null as nothing to do.
Artefact* ArtefactLibrary::Checked(int index, const char* what) {
    Artefact* artefact = Get(index);
    if (!artefact) {
        Core::log().WriteError(kErrorTitle,
                               std::string(what) + ": there is no artefact " + std::to_string(index));
    }
    return artefact;
}

void ArtefactLibrary::UploadTexture(int index) {
    if (Artefact* artefact = Checked(index, "UploadArtefactTexture")) {
        artefact->UploadFull();
    }
}

void ArtefactLibrary::ReleaseTexture(int index) {
    if (Artefact* artefact = Checked(index, "ReleaseArtefactTexture")) {
        artefact->ReleaseFull();
    }
}

void ArtefactLibrary::UploadElements(int index) {
    if (Artefact* artefact = Checked(index, "UploadArtefactElements")) {
        artefact->UploadPieces();
    }
}

void ArtefactLibrary::ReleaseElements(int index) {
    if (Artefact* artefact = Checked(index, "ReleaseArtefactElements")) {
        artefact->ReleasePieces();
    }
}

// Only the pictures go. The artefacts and their piece rectangles stay, so the upload calls can
// bring the pictures back.
void ArtefactLibrary::ReleaseAll() {
    for (Artefact& artefact : artefacts_) {
        artefact.ReleaseFull();
        artefact.ReleasePieces();
    }
}

void ArtefactLibrary::Clear() {
    ReleaseAll();
    artefacts_.clear();
}

ArtefactLibrary* Artefacts() {
    return Core::services().artefacts;
}

} // namespace Game
