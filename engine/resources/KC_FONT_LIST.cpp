#include "engine/resources/KC_FONT_LIST.h"

#include <set>
#include <string>
#include <vector>

#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "SERVICE/KS_RESULT.h"
#include "engine/resources/KC_FONT.h"
#include "engine/resources/KC_REPOSITORY.h"
#include "engine/resources/KS_RESOURCE_CONVERTERS.h"

namespace KEL {

KC_FONT_LIST::KC_FONT_LIST() = default;

KC_FONT_LIST::~KC_FONT_LIST() { fDeleteAll(); }

int32_t KC_FONT_LIST::fRead(const std::string& resource) {
    if (!kcREPOSITORY) return KS_RESULT::kNOTHING;
    pugi::xml_document* document = kcREPOSITORY->fGetXml(resource);
    if (!document) return KS_RESULT::kNOTHING;
    const pugi::xml_node fonts = document->child("fonts");
    if (!fonts) {
        kcREPOSITORY->fReleaseXml(document);
        return KS_RESULT::kNOTHING;
    }
    const int32_t result = fReadFont(fonts);
    kcREPOSITORY->fReleaseXml(document);
    return result;
}

namespace {

struct KS_FONT_FILES {
    std::string mName;
    std::string mTexture;
    std::string mXml;
};

// The font of a description and a page; whole when it has glyphs and its
// page could be read. A description with no usable glyph is told here: the
// repository read it without fault.
std::unique_ptr<KC_FONT> fBuildFont(const KS_FONT_FILES& files, bool& whole) {
    whole = false;
    pugi::xml_document* description = kcREPOSITORY->fGetXml(files.mXml);
    if (!description) return nullptr;
    KC_TEXTURE* page = kcREPOSITORY->fGetTexture(files.mTexture);
    auto font = std::make_unique<KC_FONT>(description->child("font"), page, 600);
    kcREPOSITORY->fReleaseXml(description);
    if (font->fGetGlyphCount() == 0) kcREPOSITORY->fReportDamaged(files.mXml);
    // An unreadable page comes back as the default texture.
    const KS_RESOURCE_CONVERTERS& services = KS_RESOURCE_CONVERTERS::fGet();
    const KC_TEXTURE* fallback = services.fDefaultTexture ? services.fDefaultTexture() : nullptr;
    whole = font->fGetGlyphCount() > 0 && page && page != fallback;
    return font;
}

}  // namespace

int32_t KC_FONT_LIST::fReadFont(const pugi::xml_node& fonts) {
    if (!kcREPOSITORY) return KS_RESULT::kOK;
    std::vector<KS_FONT_FILES> wanting;
    // The first of the most glyphs draws the most texts.
    KS_FONT_FILES standIn;
    int32_t most = 0;
    // The files the whole fonts read.
    std::set<std::string> whole;
    for (pugi::xml_node child : fonts.children()) {
        if (child.type() != pugi::node_element) continue;
        const pugi::xml_attribute name = child.attribute("name");
        const pugi::xml_attribute texture = child.attribute("texture");
        const pugi::xml_attribute xml = child.attribute("xml");
        if (!name || !texture || !xml) continue;
        if (mFonts.count(name.as_string())) continue;
        const KS_FONT_FILES files{name.as_string(), texture.as_string(), xml.as_string()};
        bool read = false;
        std::unique_ptr<KC_FONT> font = fBuildFont(files, read);
        if (read) whole.insert({files.mXml, files.mTexture});
        if (!read) wanting.push_back(files);
        else if (font->fGetGlyphCount() > most) {
            most = font->fGetGlyphCount();
            standIn = files;
        }
        if (font) mFonts[files.mName] = std::move(font);
    }
    if (most == 0) return KS_RESULT::kOK;
    for (const KS_FONT_FILES& files : wanting) {
        bool read = false;
        std::unique_ptr<KC_FONT> font = fBuildFont(standIn, read);
        if (!read) continue;
        std::unique_ptr<KC_FONT>& slot = mFonts[files.mName];
        if (slot) kcREPOSITORY->fReleaseTexture(slot->fGetTexture());
        slot = std::move(font);
        // Widgets that name the font's files draw with the stand-in too,
        // unless a whole font reads one of them.
        if (whole.count(files.mXml) || whole.count(files.mTexture)) continue;
        kcREPOSITORY->fSetStandIn(files.mXml, standIn.mXml);
        kcREPOSITORY->fSetStandIn(files.mTexture, standIn.mTexture);
    }
    return KS_RESULT::kOK;
}

KC_FONT* KC_FONT_LIST::fGet(const std::string& name) const {
    auto it = mFonts.find(name);
    return it == mFonts.end() ? nullptr : it->second.get();
}

bool KC_FONT_LIST::fHas(const std::string& name) const { return mFonts.count(name) != 0; }

void KC_FONT_LIST::fUnload() {
    if (!kcREPOSITORY) return;
    KS_RESOURCE_CONVERTERS& services = KS_RESOURCE_CONVERTERS::fGet();
    KC_TEXTURE* fallback = services.fDefaultTexture ? services.fDefaultTexture() : nullptr;
    for (auto& [name, font] : mFonts) {
        kcREPOSITORY->fReleaseTexture(font->fGetTexture());
        // A font must never keep drawing with a texture the sweep frees.
        font->fSetTexture(fallback);
    }
    kcREPOSITORY->fCountLoaded();
}

void KC_FONT_LIST::fDeleteAll() { mFonts.clear(); }

}  // namespace KEL
