/*
 * Checks how resource files become table entries and when those entries reach the device.
 * LoadResource reads an XML file, declares its items with path, group and upload state in a table
 * for their kind, and uploads those that do not turn uploading off; calls by name, by group or for
 * everything then move them on and off the device. The tests first write pictures and a resource
 * file into the folder, then judge by the entries, the textures recorded by the folder's device
 * and the log. Fonts go to the FontTable given to the manager, and sounds to the sound system in
 * the services.
 */
#include "resources/ResourceManager.h"

#include "ResourceTestSupport.h"
#include "render/BigTexture.h"
#include "render/Font.h"
#include "render/Texture.h"
#include "resources/FrameSequence.h"
#include "resources/SheetAnimation.h"
#include "sound/SoundSystem.h"
#include "support/RecordingAudioBackend.h"
#include "support/ScopedServices.h"

#include <gtest/gtest.h>

using Resources::ResourceManager;
using Resources::ResourceTable;

namespace {

std::string ResourceFile(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<Resources>\n" + body + "</Resources>\n";
}

// Members are destroyed in reverse order, so the manager goes first, while the font table it
// points to and the folder's device still exist. Keep it below both.
struct ResourceManagerTest : ::testing::Test {
    LogText log;
    ResourceFolder folder;
    Render::FontTable fonts;
    ResourceManager resources{&fonts};

    // Overwrites the same res.xml at each call. A failed ASSERT_TRUE leaves just this helper, so
    // the test body still runs on after a failed load.
    void Load(const std::string& body) {
        folder.Write("res.xml", ResourceFile(body));
        ASSERT_TRUE(resources.LoadResource("res.xml"));
    }
    // An undeclared name also gives false, so a false result alone does not prove that the entry
    // exists.
    bool Uploaded(ResourceTable table, const std::string& name) {
        const Resources::ResourceEntry* entry = resources.Entry(table, name);
        return entry && entry->uploaded;
    }
};

} // namespace

TEST_F(ResourceManagerTest, ItemsTakeTheirDefaultsAndIncompleteItemsAreSkipped) {
    folder.WritePng("pic.png", 3, 5);
    // Items lacking an id, a path or a prefix stand beside complete ones: they have to be dropped
    // without stopping the rest of the file.
    Load(R"(<Textures>
              <texture id="plain" path="pic.png"/>
              <texture id="linear" path="pic.png" filter="LINEAR" upload="false" group="Map"/>
              <texture id="lower" path="pic.png" filter="nearest" upload="0"/>
              <texture path="pic.png"/>
              <texture id="nopath"/>
            </Textures>
            <Textures2D>
              <texture2D id="sized" path="pic.png" upload="false"/>
              <texture2D id="nopath2D"/>
            </Textures2D>
            <BigTextures>
              <bigtexture id="big" path="pic.png" chunkWidth="200" upload="false"/>
              <bigtexture id="bignopath"/>
            </BigTextures>
            <FrameAnimations>
              <animation id="seq" path="anim/" prefix="f" format="png" keys="3" upload="false"/>
              <animation id="noprefix" path="anim/" format="png" keys="3"/>
            </FrameAnimations>
            <Animations>
              <animation texture="pic.png"/>
            </Animations>)");

    const Resources::ResourceEntry* plain = resources.Entry(ResourceTable::Textures, "plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->path, "pic.png");
    EXPECT_EQ(plain->group, "Common");
    EXPECT_TRUE(plain->uploaded);
    // Only exactly "NEAREST" (or no filter) samples the nearest texel.
    EXPECT_FALSE(resources.FindTexture("plain")->smooth);
    EXPECT_TRUE(resources.FindTexture("linear")->smooth);
    EXPECT_TRUE(resources.FindTexture("lower")->smooth);
    EXPECT_EQ(resources.Entry(ResourceTable::Textures, "linear")->group, "Map");
    EXPECT_FALSE(Uploaded(ResourceTable::Textures, "linear"));
    EXPECT_FALSE(Uploaded(ResourceTable::Textures, "lower"));
    EXPECT_EQ(resources.FindTexture("nopath"), nullptr);
    EXPECT_EQ(resources.FindTexture2D("nopath2D"), nullptr);
    EXPECT_EQ(resources.FindBigTexture("bignopath"), nullptr);
    EXPECT_EQ(resources.FindFrameSequence("noprefix"), nullptr);

    // A texture 2D known before its upload: sizes from the header, no device texture.
    Render::PaddedTexture* sized = resources.FindTexture2D("sized");
    ASSERT_NE(sized, nullptr);
    // The 3 x 5 picture is padded to the next powers of two, 4 x 8, and the handle stays 0 until
    // an upload.
    EXPECT_EQ(sized->imageWidth, 3);
    EXPECT_EQ(sized->imageHeight, 5);
    EXPECT_EQ(sized->textureWidth, 4);
    EXPECT_EQ(sized->textureHeight, 8);
    EXPECT_EQ(sized->handle, 0u);

    EXPECT_EQ(resources.FindBigTexture("big")->ChunkWidth(), 256);
    EXPECT_EQ(resources.FindBigTexture("big")->ChunkHeight(), 256);
    EXPECT_EQ(resources.FindFrameSequence("seq")->Count(), 3);
    EXPECT_EQ(resources.Entry(ResourceTable::FrameAnimations, "seq")->path, "anim/");
    EXPECT_EQ(resources.Entry(ResourceTable::Reserved, "plain"), nullptr);
    // Only the uploaded texture reached the device.
    EXPECT_EQ(folder.device.createdTextures.size(), 1u);
}

TEST_F(ResourceManagerTest, SectionsGoInTheirOwnOrderAndOnlyTheFirstOfEachCounts) {
    folder.WritePng("sheet.png", 256, 128);
    folder.WritePng("other.png", 16, 16);
    // The animation stands before the picture it names with "#sheet", so it resolves only if
    // textures are read before animations, whatever their order in the file. The second Textures2D
    // section is passed over whole, which leaves "second" unknown.
    Load(R"(<Animations>
              <animation id="walk" texture="#sheet">
                <frames width="64" height="64" count="8" last="-1"/>
                <playback fps="10" loop="true"/>
              </animation>
            </Animations>
            <Textures2D><texture2D id="sheet" path="sheet.png" upload="false"/></Textures2D>
            <Textures2D><texture2D id="second" path="other.png"/></Textures2D>)");
    const Resources::SheetAnimation* walk = resources.FindAnimation("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->Texture(), resources.FindTexture2D("sheet"));
    // A last of -1 stands for the final frame, which is 7 when 8 frames are counted from 0. At 10
    // frames per second each lasts 1 / 10 = 0.1 seconds.
    EXPECT_EQ(walk->Last(), 7);
    EXPECT_EQ(walk->Mode(), Resources::SheetAnimation::kLoop);
    EXPECT_FLOAT_EQ(walk->FrameTime(), 0.1f);
    EXPECT_EQ(resources.FindTexture2D("second"), nullptr);
    // The animation borrows its picture from another entry, so its own entry has the path "None"
    // and is not marked uploaded, although nothing turned uploading off.
    const Resources::ResourceEntry* entry = resources.Entry(ResourceTable::Animations, "walk");
    EXPECT_EQ(entry->path, "None");
    EXPECT_EQ(entry->group, "Common");
    EXPECT_FALSE(entry->uploaded);
}

TEST_F(ResourceManagerTest, TheFirstDeclarationOfANameWins) {
    folder.WritePng("a.png", 2, 2);
    folder.WritePng("b.png", 8, 8);
    Load(R"(<Textures2D>
              <texture2D id="dup" path="a.png" upload="false" group="One"/>
              <texture2D id="dup" path="b.png" upload="false" group="Two"/>
            </Textures2D>)");
    // This file repeats the name with uploading left on. Its path is ignored, but the upload goes
    // by name and reaches the first entry; a width of 2 afterwards, not 8, shows that a.png was
    // used.
    folder.Write("more.xml", ResourceFile(R"(<Textures2D><texture2D id="dup" path="b.png"/></Textures2D>)"));
    resources.LoadResource("more.xml");
    const Resources::ResourceEntry* entry = resources.Entry(ResourceTable::Textures2D, "dup");
    EXPECT_EQ(entry->path, "a.png");
    EXPECT_EQ(entry->group, "One");
    EXPECT_EQ(resources.FindTexture2D("dup")->imageWidth, 2);
    // The later item's upload request uploads the entry that stayed.
    EXPECT_TRUE(entry->uploaded);
    EXPECT_EQ(resources.FindTexture2D("dup")->imageWidth, 2);
}

TEST_F(ResourceManagerTest, GroupsAndNamesUploadAndReleaseAcrossTheTables) {
    folder.WritePng("a.png", 4, 4);
    folder.WritePng("anim/f00.png", 2, 2);
    folder.WritePng("anim/f01.png", 2, 2);
    Load(R"(<Textures>
              <texture id="shared" path="a.png" upload="false"/>
              <texture id="game" path="a.png" upload="false" group="Game"/>
            </Textures>
            <Textures2D>
              <texture2D id="shared" path="a.png" upload="false"/>
              <texture2D id="common2D" path="a.png" upload="false"/>
            </Textures2D>
            <FrameAnimations>
              <animation id="seq" path="anim/" prefix="f" format="png" keys="2" upload="false"/>
            </FrameAnimations>)");
    EXPECT_TRUE(folder.device.createdTextures.empty());

    resources.UploadResourceGroup("Common");
    EXPECT_TRUE(Uploaded(ResourceTable::Textures, "shared"));
    EXPECT_TRUE(Uploaded(ResourceTable::Textures2D, "shared"));
    EXPECT_TRUE(Uploaded(ResourceTable::Textures2D, "common2D"));
    EXPECT_TRUE(Uploaded(ResourceTable::FrameAnimations, "seq"));
    EXPECT_FALSE(Uploaded(ResourceTable::Textures, "game"));
    // The two textures named "shared", "common2D" and the two frames of "seq" make 5; "game" is in
    // another group.
    EXPECT_EQ(folder.device.createdTextures.size(), 5u);
    EXPECT_NE(resources.FindFrameSequence("seq")->Frame(1)->handle, 0u);
    EXPECT_EQ(resources.FindTexture2D("common2D")->textureWidth, 4);

    // Uploading again does nothing.
    resources.UploadResourceGroup("Common");
    resources.UploadResource("shared");
    EXPECT_EQ(folder.device.createdTextures.size(), 5u);

    // A name reaches every table that holds it.
    resources.ReleaseResource("shared");
    EXPECT_FALSE(Uploaded(ResourceTable::Textures, "shared"));
    EXPECT_FALSE(Uploaded(ResourceTable::Textures2D, "shared"));
    EXPECT_EQ(folder.device.releasedTextures.size(), 2u);
    // A texture already off the device must not have its handle released a second time.
    resources.ReleaseResource("shared");
    EXPECT_EQ(folder.device.releasedTextures.size(), 2u);

    resources.ReleaseResourceGroup("Common");
    // Both "shared" textures are already released, so the group adds "common2D" and two frames: 2
    // + 3 = 5.
    EXPECT_EQ(folder.device.releasedTextures.size(), 5u);
    EXPECT_EQ(resources.FindFrameSequence("seq")->Frame(0)->handle, 0u);
    resources.UploadResource("game");
    EXPECT_TRUE(Uploaded(ResourceTable::Textures, "game"));
    resources.UploadResource("nothing");
    resources.ReleaseResourceGroup("nothing");
}

TEST_F(ResourceManagerTest, ABigTextureIsDecodedAgainOnEveryUpload) {
    folder.WritePng("bg.png", 300, 20, 0xFF0000);
    Load(R"(<BigTextures><bigtexture id="bg" path="bg.png" group="Map"/></BigTextures>)");
    Render::BigTexture* big = resources.FindBigTexture("bg");
    // A width of 300 in chunks of 256 needs 2 across, and a height of 20 fits in 1 down.
    ASSERT_EQ(big->Chunks().size(), 2u);
    ASSERT_EQ(folder.device.uploadedPixels.size(), 2u);
    EXPECT_EQ(folder.device.uploadedPixels[0][2], 0xFF); // red, stored blue-green-red

    resources.ReleaseResourceGroup("Map");
    EXPECT_TRUE(big->Chunks().empty());
    // The file changes colour between release and upload, so pixels kept from the first decode
    // would still be red. uploadedPixels keeps growing, which puts the first chunk of the second
    // upload at index 2. The BigTexture object survives the release and just loses its chunks, so
    // the pointer stays usable.
    folder.WritePng("bg.png", 300, 20, 0x0000FF);
    resources.UploadResourceGroup("Map");
    ASSERT_EQ(big->Chunks().size(), 2u);
    ASSERT_EQ(folder.device.uploadedPixels.size(), 4u);
    EXPECT_EQ(folder.device.uploadedPixels[2][0], 0xFF); // now blue
    EXPECT_EQ(folder.device.uploadedPixels[2][2], 0x00);
}

TEST_F(ResourceManagerTest, TinyBigTextureChunksAreRaisedToTheSmallestSizeWithARecord) {
    // One-pixel chunks would make 480 000 textures of an 800 x 600 picture.
    folder.WritePng("bg.png", 800, 600);
    Load(R"(<BigTextures><bigtexture id="bg" path="bg.png" chunkWidth="1" chunkHeight="1"/></BigTextures>)");
    Render::BigTexture* big = resources.FindBigTexture("bg");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->ChunkWidth(), 64);
    EXPECT_EQ(big->ChunkHeight(), 64);
    // 800 / 64 = 12.5 and 600 / 64 = 9.375 round up to 13 columns and 10 rows, because partial
    // chunks at the edges count too.
    EXPECT_EQ(big->Chunks().size(), 13u * 10u);
    EXPECT_EQ(log.Errors("Big texture chunks",
                         "res.xml: \"bg\" has chunkWidth 1, outside 64 to 4096 pixels; 64 is used"),
              1);
    EXPECT_EQ(log.Errors("Big texture chunks",
                         "res.xml: \"bg\" has chunkHeight 1, outside 64 to 4096 pixels; 64 is used"),
              1);
}

TEST_F(ResourceManagerTest, AMissingSecondSplashFallsBackToTheInstallationCopy) {
    folder.WritePng("present.png", 2, 2);
    // The replacement needs both the exact id "SPLASH2" and a missing file. The same id with an
    // existing file keeps its path, and so does "splash2" in small letters, although its file is
    // missing.
    Load(R"(<Textures>
              <texture id="SPLASH2" path="..\fsdata\splash2.jpg" upload="false"/>
            </Textures>
            <Textures2D>
              <texture2D id="SPLASH2" path="present.png" upload="false"/>
              <texture2D id="splash2" path="gone.png" upload="false"/>
            </Textures2D>)");
    EXPECT_EQ(resources.Entry(ResourceTable::Textures, "SPLASH2")->path, "splash2.jpg");
    EXPECT_EQ(resources.Entry(ResourceTable::Textures2D, "SPLASH2")->path, "present.png");
    EXPECT_EQ(resources.Entry(ResourceTable::Textures2D, "splash2")->path, "gone.png");
}

TEST_F(ResourceManagerTest, GetTextureFindsNamedTexturesAndLoadsFilesForTheCaller) {
    folder.WritePng("tip.png", 5, 3);
    Load(R"(<Textures2D><texture2D id="tip" path="tip.png" upload="false"/></Textures2D>)");
    // A leading "#" asks for a declared name. The manager owns that texture and returns the same
    // object each time, so a caller must not delete it.
    EXPECT_EQ(resources.GetTexture("#tip"), resources.FindTexture2D("tip"));
    EXPECT_EQ(resources.GetTexture("#tip"), resources.GetTexture("#tip"));
    EXPECT_EQ(resources.GetTexture("#none"), nullptr);
    EXPECT_EQ(resources.GetTexture("#"), nullptr);

    // Without the "#" the argument is a file path: each call builds and uploads a new texture that
    // the caller has to delete, even though a declared entry uses the same file.
    std::unique_ptr<Render::PaddedTexture> first(resources.GetTexture("tip.png"));
    std::unique_ptr<Render::PaddedTexture> second(resources.GetTexture("tip.png"));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(first->handle, 0u);
    EXPECT_NE(first->handle, second->handle);
    EXPECT_EQ(first->imageWidth, 5);
    EXPECT_EQ(first->textureWidth, 8);

    // This form keeps track of ownership: "owned" stays empty for a borrowed texture and holds a
    // loaded one, so the caller can use the returned pointer alike in both cases.
    std::unique_ptr<Render::PaddedTexture> owned;
    EXPECT_EQ(resources.GetTexture("#tip", owned), resources.FindTexture2D("tip"));
    EXPECT_EQ(owned, nullptr);
    Render::PaddedTexture* loaded = resources.GetTexture("tip.png", owned);
    EXPECT_EQ(loaded, owned.get());
}

TEST_F(ResourceManagerTest, SoundsGoToTheSoundSystemWithMixZeroAsTwo) {
    folder.Write("sound/click.wav", "x");
    folder.Write("sound/boom.wav", "x");
    folder.Write("sound/theme.ogg", "x");
    folder.Write("sound/tick.ogg", "x");
    // The sound system takes over the backend, so the raw pointer is fetched before the move.
    // "scoped" is declared after "sound" and therefore puts the services back before "sound" is
    // destroyed.
    auto backend = std::make_unique<Sound::RecordingAudioBackend>();
    Sound::RecordingAudioBackend* recording = backend.get();
    Sound::SoundSystem sound(std::move(backend));
    TestSupport::ScopedServices scoped;
    Core::services().sound = &sound;
    Load(R"(<Sounds>
              <track id="Theme" path="theme.ogg"/>
              <sample id="Click" path="click.wav" mix="0"/>
              <sample id="Boom" path="boom.wav" mix="6"/>
              <track id="Tick" path="tick.ogg" tag="Effects" useSoundVolume="true"/>
            </Sounds>)");

    ASSERT_EQ(recording->samples.size(), 2u);
    EXPECT_EQ(recording->samples[0].maxPlaybacks, 2);
    EXPECT_EQ(recording->samples[1].maxPlaybacks, 6);
    ASSERT_NE(sound.FindSample("Click"), nullptr);
    const Sound::Track* theme = sound.FindTrack("Theme");
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->tag, "Common");
    EXPECT_FALSE(theme->useSoundVolume);
    EXPECT_EQ(sound.FindTrack("Tick")->tag, "Effects");
    EXPECT_TRUE(sound.FindTrack("Tick")->useSoundVolume);

    // Without a sound system they are passed over.
    Core::services().sound = nullptr;
    Load(R"(<Sounds><sample id="Quiet" path="click.wav"/></Sounds>)");
    EXPECT_EQ(sound.FindSample("Quiet"), nullptr);
}

TEST_F(ResourceManagerTest, FontsAreLoadedIntoTheFontTable) {
    // The XML gives just the name "Small"; the description and the picture are found from it as
    // Small.txt and Small.png under font/.
    folder.Write("font/Small.txt",
                 "ascent = 6\ndescent = 2\nheight = 12\nxOffset = 0\nyOffset = 0\nnumChars = 1\n"
                 "char = 65; A = 0; B = 5; C = 1; x = 0; y = 6;\n");
    folder.WritePng("font/Small.png", 16, 16);
    Load(R"(<Fonts>
              <font name="Small" track="3" spaceSize="4"/>
              <font name="Small" track="9"/>
              <font scale="2"/>
              <font name="NoFile"/>
            </Fonts>)");
    const Render::Font* small = fonts.Find("Small");
    ASSERT_NE(small, nullptr);
    EXPECT_FLOAT_EQ(small->track, 3.0f);
    EXPECT_EQ(small->glyphs[32].b, 4);
    EXPECT_TRUE(small->glyphs['A'].present);
    EXPECT_TRUE(small->texture->smooth);
    EXPECT_EQ(small->texture->image.width, 16);
    EXPECT_FLOAT_EQ(small->glyphs['A'].u1, 5.0f / 16);
    // The picture's sizes come from its header; its pixels reach the device on first use.
    EXPECT_EQ(small->texture->handle, 0u);
    fonts.SetFont("Small");
    EXPECT_NE(small->texture->handle, 0u);
    EXPECT_EQ(folder.device.CurrentTexture(), small->texture.get());

    // A font without files is there but draws and measures nothing.
    ASSERT_NE(fonts.Find("NoFile"), nullptr);
    fonts.SetFont("NoFile");
    // In "Small" each "A" would advance 0 - 0 + 5 + 1 + 3 = 9, so a result of 27 would mean that
    // the empty font had not become current.
    EXPECT_EQ(fonts.BuildText("AAA"), 0);
}

TEST_F(ResourceManagerTest, UnreadableFilesAreLoggedAndChangeNothing) {
    // The three files fail at different stages: opening, parsing and the check of the root
    // element. The last holds a complete texture item, so the absence of "t" shows that nothing
    // below a wrong root is declared.
    folder.Write("broken.xml", "<Resources><Textures>");
    folder.Write("wrongroot.xml", "<Stuff><Textures><texture id=\"t\" path=\"a.png\"/></Textures></Stuff>");
    EXPECT_FALSE(resources.LoadResource("missing.xml"));
    EXPECT_FALSE(resources.LoadResource("broken.xml"));
    EXPECT_FALSE(resources.LoadResource("wrongroot.xml"));
    EXPECT_EQ(resources.FindTexture("t"), nullptr);
    EXPECT_EQ(
        log.Errors("Resource file load error", "cannot open missing.xml; none of its resources are declared"),
        1);
    // The text is 21 characters long, so offset 20, counted from 0, is its last character.
    EXPECT_EQ(
        log.Errors("Resource file load error",
                   "broken.xml: Start-end tags mismatch at offset 20; none of its resources are declared"),
        1);
    EXPECT_EQ(log.Errors("Resource file load error", "wrongroot.xml: the root element is \"Stuff\", not "
                                                     "\"Resources\"; none of its resources are declared"),
              1);
    EXPECT_EQ(log.Count("Load resources"), 0);

    // A root without sections counts as a success: it writes the load line that the failures did
    // not and adds no fourth red line.
    Load("");
    EXPECT_EQ(log.Count("<Font Size = 1 Color = DarkBlue Face = Verdana>Load resources : </Font>"
                        "<Font Size = 1 Color = Black Face = Verdana>res.xml</Font><BR>"),
              1);
    EXPECT_EQ(log.Count("Color = Red"), 3);
}

TEST_F(ResourceManagerTest, ReleaseAllReleasesAndDeletesTheTextures) {
    folder.WritePng("a.png", 4, 4);
    Load(R"(<Textures><texture id="t" path="a.png"/></Textures>
            <Textures2D>
              <texture2D id="u" path="a.png"/>
              <texture2D id="v" path="a.png" upload="false"/>
            </Textures2D>)");
    const unsigned serial = resources.Serial();
    resources.ReleaseAll();
    // Two of the three textures were on the device; "v" was never uploaded, so it adds no release.
    EXPECT_EQ(folder.device.releasedTextures.size(), 2u);
    EXPECT_EQ(resources.FindTexture("t"), nullptr);
    EXPECT_EQ(resources.GetTexture("#u"), nullptr);
    // The serial changes when the tables are emptied, which lets a holder of texture pointers
    // notice that they are out of date.
    EXPECT_NE(resources.Serial(), serial);
}
