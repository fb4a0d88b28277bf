#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace Render {
struct PaddedTexture;
}

namespace Game {

// One piece of an artefact: its rectangle in the full picture (x, y from the picture's top-left
// corner). The size is kept 4 units larger each way than the file gives it, because every piece
// picture carries a 2-unit margin for its soft edge.
struct ArtefactPiece {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// One country's artefact: the whole picture (path + "full.png") and its pieces (path + n + ".png",
// n counted from 1), each uploaded to the device and released again on request.
class Artefact {
public:
    explicit Artefact(std::string path);
    ~Artefact();
    Artefact(Artefact&&) noexcept;
    Artefact& operator=(Artefact&&) noexcept;

    const std::string& Path() const { return path_; }
    std::string FullPictureFile() const { return path_ + "full.png"; }
    std::string PieceFile(int piece) const; // piece 0-based; the file counts from 1

    const std::vector<ArtefactPiece>& Pieces() const { return pieces_; }
    void AddPiece(const ArtefactPiece& piece) { pieces_.push_back(piece); }

    // Loads and uploads the whole picture unless it is on the device already; a picture that
    // cannot be read is logged and left out.
    void UploadFull();
    void ReleaseFull();
    // The whole picture while it is on the device, else null.
    Render::PaddedTexture* Full() const;

    // Every piece picture, once: a second call does nothing until they are released. Pieces
    // whose picture cannot be read are logged and skipped (their slot stays empty).
    void UploadPieces();
    void ReleasePieces();
    bool PiecesUploaded() const { return piecesUploaded_; }
    // Piece i's picture while the pieces are on the device, else null.
    Render::PaddedTexture* PieceTexture(int piece) const;

private:
    std::string path_;
    std::vector<ArtefactPiece> pieces_;
    std::unique_ptr<Render::PaddedTexture> full_;
    std::vector<std::unique_ptr<Render::PaddedTexture>> pieceTextures_;
    bool piecesUploaded_ = false;
};

// The artefacts of "Artefact.xml", one per country in playing order, read once at start-up.
// Script calls reach them by 0-based index; an index without an artefact is logged and does
// nothing.
class ArtefactLibrary {
public:
    static constexpr const char* kFile = "Artefact.xml";
    // Pieces beyond this many in one artefact are refused (the field numbers pieces in 80 kinds).
    static constexpr int kMaxPieces = 80;

    ArtefactLibrary();
    ~ArtefactLibrary();
    ArtefactLibrary(const ArtefactLibrary&) = delete;
    ArtefactLibrary& operator=(const ArtefactLibrary&) = delete;

    // Reads the file; each artefact's whole picture is loaded and uploaded as its element is
    // read. A file that cannot be read is logged and leaves no artefacts. False then.
    bool Load(const std::string& file = kFile);
    // The same for a parsed document's root (`file` names it in the log).
    void Read(const pugi::xml_node& root, const std::string& file);

    int Count() const { return int(artefacts_.size()); }
    // Null outside 0..Count() - 1.
    const Artefact* Get(int index) const;
    Artefact* Get(int index);

    // The script functions UploadArtefactTexture, ReleaseArtefactTexture, UploadArtefactElements
    // and ReleaseArtefactElements.
    void UploadTexture(int index);
    void ReleaseTexture(int index);
    void UploadElements(int index);
    void ReleaseElements(int index);

    // Everything off the device (at shutdown).
    void ReleaseAll();
    void Clear();

private:
    Artefact* Checked(int index, const char* what);

    std::vector<Artefact> artefacts_;
};

// The program's artefacts, or null (services().artefacts).
ArtefactLibrary* Artefacts();

} // namespace Game
