// The artefacts' pictures: the pieces the levels hand out fit together into the whole
// picture the shield shows (nothing visible lies outside every piece), and every artefact is a
// picture rather than an empty frame.
#include "assetgen/Generator.h"
#include "assetgen/Image.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<AssetGen::ArtefactCut> ShippedCuts() {
    return AssetGen::ReadArtefactCuts(
        TestSupport::ReadFile(std::string(ZEPHYRA_SOURCE_DIR) + "/data/Artefact.xml"));
}

TEST(ArtefactArt, PiecesReassembleTheWholePictureWithoutOverlap) {
    const std::vector<AssetGen::ArtefactCut> cuts = ShippedCuts();
    ASSERT_EQ(cuts.size(), 7u);
    for (size_t a = 0; a < cuts.size(); ++a) {
        const AssetGen::Image full = AssetGen::RenderArtefact(int(a), cuts[a]);
        ASSERT_EQ(full.Width(), 256);
        ASSERT_EQ(full.Height(), 256);
        std::vector<int> cover(256 * 256, 0);
        std::vector<char> edge(256 * 256, 0);
        int opaque = 0, uncovered = 0;
        for (size_t n = 0; n < cuts[a].pieces.size(); ++n) {
            const AssetGen::ArtefactCut::Piece& p = cuts[a].pieces[n];
            const AssetGen::Image piece = AssetGen::CutPiece(full, p);
            ASSERT_EQ(piece.Width(), p.width + 4) << a << " piece " << n + 1;
            ASSERT_EQ(piece.Height(), p.height + 4);
            for (int y = 0; y < p.height; ++y) {
                for (int x = 0; x < p.width; ++x) {
                    const AssetGen::Rgba& cut = piece.At(x + 2, y + 2);
                    const AssetGen::Rgba& whole = full.At(p.x + x, p.y + y);
                    ASSERT_TRUE(cut.r == whole.r && cut.g == whole.g && cut.b == whole.b && cut.a == whole.a)
                        << "artefact " << a << " piece " << n + 1 << " at " << x << "," << y;
                    ++cover[size_t((p.y + y) * 256 + p.x + x)];
                }
            }
            // The piece's soft 2-pixel edge shows beyond its rectangle too.
            for (int y = std::max(0, p.y - 2); y < std::min(256, p.y + p.height + 2); ++y) {
                for (int x = std::max(0, p.x - 2); x < std::min(256, p.x + p.width + 2); ++x) {
                    edge[size_t(y * 256 + x)] = 1;
                }
            }
        }
        // No pixel belongs to two pieces, and every visible pixel of the artefact to one.
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                const int c = cover[size_t(y * 256 + x)];
                ASSERT_LE(c, 1) << "artefact " << a << " at " << x << "," << y;
                if (full.At(x, y).a > 0.5f) {
                    ++opaque;
                    uncovered += c == 0 && !edge[size_t(y * 256 + x)];
                }
            }
        }
        EXPECT_EQ(uncovered, 0) << "artefact " << a << ": visible pixels no piece carries";
        EXPECT_GT(opaque, 256 * 256 / 8) << "artefact " << a << " is nearly empty";
    }
}

} // namespace
