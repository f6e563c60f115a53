// The built window files against the window classes: every widget a
// class's table needs is in every window file of that class, for every
// edition's window list, and every click sound names a widget of its window
// and a sound of the game's sound list.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "game/product/GG_SOUND_GROUP.h"
#include "game/screens/GG_SCREEN_CLASSES.h"
#include "support/BuiltContent.h"

namespace {

// Walks the subtree below the node depth-first and gathers each descendant's ID attribute; the
// node's own ID is not read. A repeated ID collapses in the set, and an ID that is not a number
// reads as 0, since pugixml's as_int returns 0 for it. A null node has no children, so it yields
// nothing.
void fCollectIds(const pugi::xml_node& node, std::set<int32_t>& ids) {
    for (const pugi::xml_node child : node.children()) {
        if (const pugi::xml_attribute id = child.attribute("ID")) ids.insert(id.as_int());
        fCollectIds(child, ids);
    }
}

// Every window file of every edition's window list, by its resource name.
std::set<std::string> fWindowFiles(KEL::KC_REPOSITORY& repository) {
    std::set<std::string> files;
    pugi::xml_document* editions = repository.fGetXml("data/share/main/other editions.xml");
    // A missing editions file gives an empty set; each test then fails on its own emptiness or
    // count check rather than here.
    if (!editions) return files;
    for (const pugi::xml_node edition : editions->document_element().children("edition")) {
        const std::string list = edition.child("scenes").attribute("file").value();
        pugi::xml_document* scenes = repository.fGetXml(list);
        if (!scenes) {
            // ADD_FAILURE, not ASSERT, because gtest's ASSERT macros can only return from void
            // functions. The remaining editions are still read.
            ADD_FAILURE() << "no window list " << list;
            continue;
        }
        // Collected in a set, so a window file shared by several editions is opened and checked
        // only once.
        for (const pugi::xml_node window : scenes->document_element().children("window"))
            files.insert(window.attribute("file").value());
        repository.fReleaseXml(scenes);
    }
    repository.fReleaseXml(editions);
    return files;
}

// The names of the sound list's "sounds" group, the group clicks play from.
std::set<std::string> fClickSounds(KEL::KC_REPOSITORY& repository) {
    std::set<std::string> names;
    pugi::xml_document* list = repository.fGetXml("data/share/main/other sound.xml");
    if (!list) return names;
    // Only groups whose name equals kSOUNDS count. Sounds in other groups are left out, and
    // several groups with that name merge into one set.
    for (const pugi::xml_node group : list->document_element().children())
        if (std::string(group.attribute("name").value()) == game::GG_SOUND_GROUP::kSOUNDS)
            for (const pugi::xml_node sound : group.children()) names.insert(sound.attribute("name").value());
    repository.fReleaseXml(list);
    return names;
}

}  // namespace

TEST(WindowWidgets, EveryWindowFileHoldsTheWidgetsItsClassNeeds) {
    ASSERT_TRUE(testsupport::BuiltContent::fCheckBuilt());
    testsupport::BuiltContent content;
    ASSERT_TRUE(content.fMountLocked({"data/share/main/other"}));
    std::map<std::string, const game::KS_WINDOW_CLASS*> classes;
    // Indexed by type name; if two classes shared a type, the later entry would replace the
    // earlier.
    for (const game::KS_WINDOW_CLASS& entry : game::fWindowClasses()) classes[entry.mType] = &entry;

    std::set<std::string> used;
    const std::set<std::string> files = fWindowFiles(content.fRepository());
    // Without this, an empty window list would pass every check with nothing checked.
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        pugi::xml_document* document = content.fRepository().fGetXml(file);
        ASSERT_NE(document, nullptr) << file;
        const pugi::xml_node window = document->document_element();
        // The root element's _type picks the class. A missing attribute reads as an empty name and
        // fails below unless some class has an empty type.
        const std::string type = window.attribute("_type").value();
        const auto found = classes.find(type);
        if (found == classes.end()) {
            ADD_FAILURE() << file << " names no window class: " << type;
        } else {
            // Remembered only for files whose class was found, for the coverage check after the
            // loop.
            used.insert(type);
            std::set<int32_t> ids;
            // Only widgets under the GUI child are counted; a file without GUI gives an empty set,
            // and every needed widget is reported missing.
            fCollectIds(window.child("GUI"), ids);
            for (const KEL::KS_WIDGET_ID& row : found->second->mWidgets) {
                // Rows marked not needed may be absent from a file without failing.
                if (!row.mNeeded) continue;
                EXPECT_TRUE(ids.count(row.mId))
                    << file << " (" << type << ") has no widget " << row.mId << " (" << row.mName << ")";
            }
        }
        content.fRepository().fReleaseXml(document);
    }
    // A class whose needs no window file shows would go unchecked.
    for (const auto& [type, entry] : classes) {
        if (!entry->mWidgets.empty()) {
            EXPECT_TRUE(used.count(type)) << type << " is in no window list";
        }
    }
}

TEST(WindowWidgets, EveryWindowAnsweredByNameHoldsTheWidgetsTheCodeNeeds) {
    ASSERT_TRUE(testsupport::BuiltContent::fCheckBuilt());
    testsupport::BuiltContent content;
    ASSERT_TRUE(content.fMountLocked({"data/share/main/other"}));
    // Counts, per named window, the files whose _name matches it.
    std::map<std::string, int> found;
    for (const std::string& file : fWindowFiles(content.fRepository())) {
        pugi::xml_document* document = content.fRepository().fGetXml(file);
        ASSERT_NE(document, nullptr) << file;
        const pugi::xml_node window = document->document_element();
        // Each file is matched against every named entry, so one file whose _name several entries
        // share is checked against each of their tables.
        for (const game::KS_NAMED_WINDOW& named : game::fNamedWindows()) {
            if (std::string(window.attribute("_name").value()) != named.mName) continue;
            ++found[named.mName];
            std::set<int32_t> ids;
            fCollectIds(window.child("GUI"), ids);
            for (const KEL::KS_WIDGET_ID& row : named.mWidgets)
                EXPECT_TRUE(!row.mNeeded || ids.count(row.mId))
                    << file << " (" << named.mName << ") has no widget " << row.mId << " (" << row.mName << ")";
        }
        content.fRepository().fReleaseXml(document);
    }
    // operator[] inserts 0 for a name no file matched, so a named window with no file fails here.
    for (const game::KS_NAMED_WINDOW& named : game::fNamedWindows())
        EXPECT_GT(found[named.mName], 0) << "no window file makes " << named.mName;
}

TEST(WindowWidgets, EveryClickSoundNamesAWidgetOfItsWindowAndASoundOfTheList) {
    ASSERT_TRUE(testsupport::BuiltContent::fCheckBuilt());
    testsupport::BuiltContent content;
    ASSERT_TRUE(content.fMountLocked({"data/share/main/other"}));
    const std::set<std::string> sounds = fClickSounds(content.fRepository());
    // An empty sound list would fail every item below, so the test stops here instead.
    ASSERT_FALSE(sounds.empty());
    int items = 0;
    for (const std::string& file : fWindowFiles(content.fRepository())) {
        pugi::xml_document* document = content.fRepository().fGetXml(file);
        ASSERT_NE(document, nullptr) << file;
        const pugi::xml_node window = document->document_element();
        std::set<int32_t> ids;
        fCollectIds(window.child("GUI"), ids);
        // Click sounds are the item children of the window's sounds element. Each item is checked
        // for a widget of this file and for a sound of the kSOUNDS group.
        for (const pugi::xml_node item : window.child("sounds").children("item")) {
            ++items;
            // The id is read as an integer; a missing id reads as 0 and passes only if some widget
            // has ID 0.
            EXPECT_TRUE(ids.count(item.attribute("id").as_int()))
                << file << ": a click sound for no widget, " << item.attribute("id").value();
            EXPECT_TRUE(sounds.count(item.attribute("sound").value()))
                << file << ": no sound " << item.attribute("sound").value();
        }
        content.fRepository().fReleaseXml(document);
    }
    // Guards against a vacuous pass when no window file holds any click sound.
    EXPECT_GT(items, 0);
}
