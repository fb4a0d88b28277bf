/*
 * Turns particles and effects XML into templates and builds running effects from them. A load from
 * a path and one from text differ only in where the bytes come from: both parse the whole document
 * first, log a failure and return false before touching the maps, and otherwise merge the root's
 * children into them. Particles have to be loaded before the effects that use them, because an
 * effect entry looks up its emitter while it is being read and keeps what it found. Create then
 * makes a reset effect from a template, registers it with the running list if there is one, and
 * hands ownership to the effect list.
 */
#include "effects/ParticleLibrary.h"

#include "core/DataFile.h"
#include "core/Log.h"
#include "core/Path.h"
#include "core/Services.h"
#include "effects/EffectList.h"
#include "render/Texture.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>

namespace Effects {

namespace {

const char* const kParticlesError = "Particles file load error";
const char* const kEffectsError = "Effects file load error";
constexpr float kDegreesToRadians = 0.017453292f;
// Far beyond any real effect, and small enough that sums and spreads of such values stay finite.
constexpr float kLargestValue = 1.0e6f;

// A float attribute; a value that is not a finite number is refused (the old value stays) and
// a huge one is clamped.
void ReadNumber(const pugi::xml_node& node, const char* name, float& value) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) {
        return;
    }
    float read = value;
    Core::ReadAttr(node, name, read);
    if (std::isfinite(read)) {
        value = std::clamp(read, -kLargestValue, kLargestValue);
    }
}

// A decimal count limited to 0..most.
void ReadCount(const pugi::xml_node& node, const char* name, int most, int& value) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) {
        return;
    }
    errno = 0;
    char* end = nullptr;
    // strtol stops at the first character that is no digit and saturates on overflow, so with most
    // = 500 the text "12abc" gives 12, "-5" gives 0 and "99999999999999999999" gives 500.
    const long read = std::strtol(a.value(), &end, 10);
    // No digits were found: the caller's value stays as it was.
    if (end == a.value()) {
        return;
    }
    // The clamp works on the long; narrowing to int first could wrap a large number into the
    // allowed range.
    value = int(std::clamp(read, 0L, long(most)));
}

// Resets the channel before reading, so a Param replaces the channel as a whole: attributes it
// omits fall back to the ChannelTemplate defaults, not to values from an earlier reading. Keys are
// stored in file order.
void ReadChannel(const pugi::xml_node& param, bool degrees, ChannelTemplate& out) {
    out = ChannelTemplate();
    ReadNumber(param, "initial", out.initial);
    ReadNumber(param, "variation", out.variation);
    ReadNumber(param, "d", out.d);
    ReadNumber(param, "dVariation", out.dVariation);
    const pugi::xml_node spline = param.child("spline");
    if (spline) {
        out.hasSpline = true;
        for (pugi::xml_node keyNode : spline.children("key")) {
            SplineKey key;
            ReadNumber(keyNode, "initial", key.initial);
            ReadNumber(keyNode, "variation", key.variation);
            Core::ReadAttr(keyNode, "offset", key.offset);
            out.keys.push_back(key);
        }
    }
    // The conversion comes after ReadNumber's limit, which therefore applies to degrees: an
    // initial of 180 is stored as about 3.1416. A key's offset is not an angle and keeps its
    // value.
    if (degrees) {
        out.initial *= kDegreesToRadians;
        out.variation *= kDegreesToRadians;
        out.d *= kDegreesToRadians;
        out.dVariation *= kDegreesToRadians;
        for (SplineKey& key : out.keys) {
            key.initial *= kDegreesToRadians;
            key.variation *= kDegreesToRadians;
        }
    }
}

// False with the parser's reason when the text is no XML document.
bool Parse(const std::string& text, pugi::xml_document& doc, std::string& error) {
    // load_buffer parses a copy of the bytes, so the document does not depend on the text staying
    // alive.
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        error = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
        return false;
    }
    if (!doc.document_element()) {
        error = "no root element";
        return false;
    }
    return true;
}

// Reads and parses the file; false with the reason (which names the file).
bool LoadFile(const std::string& path, pugi::xml_document& doc, std::string& error) {
    std::string bytes;
    if (!Core::ReadWholeFile(path, bytes)) {
        error = path + ": cannot be opened";
        return false;
    }
    if (!Parse(bytes, doc, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// As LoadFile for bytes already read; `name` stands for the file.
bool ParseNamed(const std::string& text, const std::string& name, pugi::xml_document& doc,
                std::string& error) {
    if (!Parse(text, doc, error)) {
        error = name + ": " + error;
        return false;
    }
    return true;
}

} // namespace

ParticleLibrary::~ParticleLibrary() = default;

bool ParticleLibrary::LoadParticles(const std::string& path) {
    Core::log().WriteLabelled("Load particles", "DarkBlue", path);
    pugi::xml_document doc;
    std::string error;
    if (!LoadFile(path, doc, error)) {
        Core::log().WriteError(kParticlesError, error);
        return false;
    }
    // The root's own name is not checked; ReadParticles looks only at its children.
    ReadParticles(doc.document_element());
    return true;
}

bool ParticleLibrary::LoadParticlesText(const std::string& text, const std::string& name) {
    Core::log().WriteLabelled("Load particles", "DarkBlue", name);
    pugi::xml_document doc;
    std::string error;
    if (!ParseNamed(text, name, doc, error)) {
        Core::log().WriteError(kParticlesError, error);
        return false;
    }
    ReadParticles(doc.document_element());
    return true;
}

bool ParticleLibrary::LoadEffects(const std::string& path) {
    Core::log().WriteLabelled("Load effects", "DarkBlue", path);
    pugi::xml_document doc;
    std::string error;
    if (!LoadFile(path, doc, error)) {
        Core::log().WriteError(kEffectsError, error);
        return false;
    }
    ReadEffects(doc.document_element());
    return true;
}

bool ParticleLibrary::LoadEffectsText(const std::string& text, const std::string& name) {
    Core::log().WriteLabelled("Load effects", "DarkBlue", name);
    pugi::xml_document doc;
    std::string error;
    if (!ParseNamed(text, name, doc, error)) {
        Core::log().WriteError(kEffectsError, error);
        return false;
    }
    ReadEffects(doc.document_element());
    return true;
}

// Merges the named ParticleSystem children into the emitters; those without a name are skipped.
// For a known name the work starts from the earlier template, so channels and attributes missing
// from the new element keep their earlier values.
void ParticleLibrary::ReadParticles(const pugi::xml_node& root) {
    for (pugi::xml_node element : root.children("ParticleSystem")) {
        pugi::xml_attribute nameAttr = element.attribute("name");
        if (!nameAttr) {
            continue;
        }
        const std::string name = nameAttr.value();
        // A name read again changes a copy: effects made from the earlier reading keep it.
        auto found = emitters_.find(name);
        auto t = found != emitters_.end() ? std::make_shared<EmitterTemplate>(*found->second)
                                          : std::make_shared<EmitterTemplate>();
        t->name = name;
        for (int c = 0; c < kChannelCount; ++c) {
            const pugi::xml_node param = element.find_child_by_attribute("Param", "name", ChannelName(c));
            if (param) {
                // Of the channels, only kAngle is written in degrees in the file.
                ReadChannel(param, c == kAngle, t->channels[c]);
            }
        }
        // The path is recorded even when no sprite comes of it; the texture is then null. Without
        // the attribute both keep their earlier values.
        if (pugi::xml_attribute texture = element.attribute("texture")) {
            t->texturePath = texture.value();
            t->texture = LoadSprite(t->texturePath);
        }
        ReadNumber(element, "lifeInitial", t->lifeInitial);
        ReadNumber(element, "lifeVariation", t->lifeVariation);
        ReadNumber(element, "startTime", t->startTime);
        // A negative start time counts as 0.
        t->startTime = std::max(t->startTime, 0.0f);
        Core::ReadAttr(element, "linkedParticles", t->linkedParticles);
        Core::ReadAttr(element, "additive", t->additive);
        ReadCount(element, "numOfParticles", kMaxParticles, t->numOfParticles);
        emitters_[name] = std::move(t);
    }
}

// Adds each named Effect child to the effects. Entries are appended, so a name that is already
// known keeps its old entries and gains the new ones after them.
void ParticleLibrary::ReadEffects(const pugi::xml_node& root) {
    for (pugi::xml_node element : root.children("Effect")) {
        pugi::xml_attribute nameAttr = element.attribute("name");
        if (!nameAttr) {
            continue;
        }
        EffectTemplate& effect = effects_[nameAttr.value()];
        effect.name = nameAttr.value();
        for (pugi::xml_node system : element.children("ParticleSystem")) {
            EmitterEntry entry;
            Core::ReadAttr(system, "name", entry.name);
            // Bound here once: reading the emitter's name again later puts a new template in the
            // map, but this entry goes on holding the old one. An unknown name gives null.
            entry.source = FindEmitter(entry.name);
            Core::ReadAttr(system, "needStartDeadCounter", entry.needStartDeadCounter);
            ReadNumber(system, "deadCountTime", entry.deadCountTime);
            ReadNumber(system, "bornTime", entry.bornTime);
            effect.entries.push_back(std::move(entry));
        }
    }
}

// Loads each path once and shares the texture between emitters. Failures are cached as well: a
// null stored for a path is returned the next time without trying the file again.
std::shared_ptr<Render::Texture> ParticleLibrary::LoadSprite(const std::string& path) {
    auto found = sprites_.find(path);
    if (found != sprites_.end()) {
        return found->second;
    }
    std::shared_ptr<Render::PaddedTexture> texture = Render::LoadPaddedTexture(path);
    std::shared_ptr<Render::Texture> result;
    // An image without area is not uploaded and counts as no sprite.
    if (texture->image.width > 0 && texture->image.height > 0) {
        // Sprites are drawn at every size and angle: filter them.
        texture->smooth = true;
        Render::Upload(*texture, true);
        result = texture;
    }
    sprites_[path] = result;
    return result;
}

// The result shares ownership, so it stays valid after a later load replaces the name's template.
// Null for an unknown name.
std::shared_ptr<const EmitterTemplate> ParticleLibrary::FindEmitter(const std::string& name) const {
    auto found = emitters_.find(name);
    return found == emitters_.end() ? nullptr : found->second;
}

// Points into the map. std::map does not move its elements and nothing here erases one, so the
// pointer holds as long as the library does, though a later load may add entries to the template
// behind it.
const EffectTemplate* ParticleLibrary::FindEffect(const std::string& name) const {
    auto found = effects_.find(name);
    return found == effects_.end() ? nullptr : &found->second;
}

ParticleEffect* ParticleLibrary::Create(const std::string& name, EffectList& owner,
                                        RunningEffects* running) const {
    const EffectTemplate* source = FindEffect(name);
    auto effect = source ? std::make_unique<ParticleEffect>(*source) : std::make_unique<ParticleEffect>(name);
    effect->Reset();
    if (running) {
        // Must come before Adopt: moving the pointer out leaves `effect` null. The running list
        // gets a plain pointer, and ownership goes to `owner`.
        running->Add(effect.get());
    }
    return owner.Adopt(std::move(effect));
}

} // namespace Effects
