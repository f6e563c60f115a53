// The window factory: which window files become windows and of which
// class, how their texts are translated, and which sounds their clicks play.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <set>
#include <string>
#include <typeinfo>

#include "engine/gui/KC_GUI_WLABEL.h"
#include "engine/resources/KC_STRING_TABLE.h"
#include "engine/scene/SceneFixture.h"
#include "engine/windows/G_WINDOW.h"
#include "engine/windows/G_WINDOW_MANAGER.h"
#include "game/app/GG_WINDOW_FACTORY.h"
#include "game/screens/GG_SCREEN_CLASSES.h"

using KEL::KC_GUI_OBJECT;
using KEL::KC_GUI_WLABEL;

namespace {

// Three key and text rows. The text for "title" is itself the key of the second row, which the
// twice-translation test needs, and the "play" text holds a percent sign to show it passes through
// a lookup unchanged.
constexpr const char* kSHEET = "<Workbook><Worksheet><Table>"
                               "<Row><Cell><Data>title</Data></Cell><Cell><Data>Picture Logic</Data></Cell></Row>"
                               "<Row><Cell><Data>Picture Logic</Data></Cell><Cell><Data>twice</Data></Cell></Row>"
                               "<Row><Cell><Data>play</Data></Cell><Cell><Data>100% fun</Data></Cell></Row>"
                               "</Table></Worksheet></Workbook>";

// Every test gets a string table parsed from kSHEET and installed as the factory's window
// services. TearDown removes it again, so the factory never keeps a pointer to a table that has
// been destroyed.
class WindowFactoryTest : public scenetest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // A fatal assertion in SetUp stops the test before it can use an empty table.
        ASSERT_TRUE(mSheet.load_string(kSHEET));
        mStrings.fRead(KEL::KC_STRING_TABLE::fFirstRow(mSheet));
        // Only the string table is supplied here; the second service stays null.
        game::fSetWindowServices(&mStrings, nullptr);
    }
    void TearDown() override {
        // The services are cleared before the base teardown, while mStrings is still alive.
        game::fSetWindowServices(nullptr, nullptr);
        SceneFixture::TearDown();
    }
    // Each parsed document is kept in mDocuments for the whole test, because a pugi node points
    // into its document and would dangle if the document were a temporary.
    pugi::xml_node fNode(const std::string& xml) {
        mDocuments.emplace_back(std::make_unique<pugi::xml_document>());
        // EXPECT rather than ASSERT, because gtest's fatal assertions only work in functions
        // returning void. On a parse error the returned element is an empty node.
        EXPECT_TRUE(mDocuments.back()->load_string(xml.c_str()));
        return mDocuments.back()->document_element();
    }
    // Null when the id is not found or the widget found is not a label.
    static KC_GUI_WLABEL* fLabel(KEL::G_WINDOW& window, int32_t id) {
        return dynamic_cast<KC_GUI_WLABEL*>(window.fGetGui()->fGetRootWidget().fFindChild(id));
    }

    pugi::xml_document mSheet;
    KEL::KC_STRING_TABLE mStrings;
    std::vector<std::unique_ptr<pugi::xml_document>> mDocuments;
};

}  // namespace

// Every row of the class table makes, from a file naming its type, a named
// window of the row's own class: a type matched to the wrong row (a name
// that begins another's) or a class forgotten would show here.
TEST_F(WindowFactoryTest, EveryRegisteredClassMakesANamedWindowOfItsOwnClass) {
    // Collects every type seen, so a type listed in two rows fails the insert.
    std::set<std::string> types;
    for (const game::KS_WINDOW_CLASS& entry : game::fWindowClasses()) {
        const char* type = entry.mType;
        EXPECT_TRUE(types.insert(type).second) << type << " has two rows";
        auto window = game::fCreateWindow(fNode(std::string("<w _type='") + type + "' _name='N'/>"));
        ASSERT_NE(window, nullptr) << type;
        EXPECT_EQ(window->fGetName(), "N") << type;
        // typeid of a reference to a polymorphic object gives its dynamic type. A factory that
        // built a base class or a sibling class therefore fails the comparison with the row's
        // type_info.
        const KEL::G_WINDOW& made = *window;
        ASSERT_NE(entry.mClass, nullptr) << type;
        EXPECT_EQ(typeid(made), *entry.mClass) << type << " made a " << typeid(made).name();
    }
}

// A class's widget table names each widget once, by one id.
TEST_F(WindowFactoryTest, EveryWidgetTableHasDistinctIdsAndNames) {
    for (const game::KS_WINDOW_CLASS& entry : game::fWindowClasses()) {
        // The sets are rebuilt for each class, so the same id or name may appear again in another
        // class's table.
        std::set<int32_t> ids;
        std::set<std::string> names;
        for (const KEL::KS_WIDGET_ID& row : entry.mWidgets) {
            EXPECT_TRUE(ids.insert(row.mId).second) << entry.mType << ": id " << row.mId << " twice";
            EXPECT_TRUE(names.insert(row.mName).second) << entry.mType << ": " << row.mName << " twice";
        }
    }
}

// The cases are a missing _name, a missing _type, a type differing only in case, and a type with a
// trailing space. The lookup neither folds case nor trims.
TEST_F(WindowFactoryTest, MissingNameOrTypeOrAnUnknownClassMakesNothing) {
    EXPECT_EQ(game::fCreateWindow(fNode("<w _type='G_WINDOW_SIMPLE'/>")), nullptr);
    EXPECT_EQ(game::fCreateWindow(fNode("<w _name='A'/>")), nullptr);
    EXPECT_EQ(game::fCreateWindow(fNode("<w _type='g_window_simple' _name='A'/>")), nullptr) << "exact case";
    EXPECT_EQ(game::fCreateWindow(fNode("<w _type='GG_WINDOW_TITLE ' _name='A'/>")), nullptr);
}

// Label 1 sits at the top level, while labels 3 and 4 sit inside the panel's CONTEXT, so they are
// reached through the panel rather than through the root.
TEST_F(WindowFactoryTest, NestedLabelsAreTranslatedAndUnknownKeysShowTheFallback) {
    auto window = game::fCreateWindow(fNode("<w _type='G_WINDOW_SIMPLE' _name='A'><GUI>"
                                            "<WLABEL ID='1' FONT='f.xml' FONT_TEXTURE='f.png' TEXT='title'/>"
                                            "<PANEL ID='2' TEXTURE='p.png'><CONTEXT>"
                                            "<WLABEL ID='3' FONT='f.xml' FONT_TEXTURE='f.png' TEXT='play'/>"
                                            "<WLABEL ID='4' FONT='f.xml' FONT_TEXTURE='f.png' TEXT='no_such_key'/>"
                                            "</CONTEXT></PANEL>"
                                            "</GUI></w>"));
    ASSERT_NE(window, nullptr);
    KC_GUI_OBJECT& root = window->fGetGui()->fGetRootWidget();
    ASSERT_NE(fLabel(*window, 1), nullptr);
    EXPECT_EQ(fLabel(*window, 1)->fGetText(), L"Picture Logic");
    KC_GUI_OBJECT* panel = root.fFindChild(2);
    ASSERT_NE(panel, nullptr);
    auto* play = dynamic_cast<KC_GUI_WLABEL*>(panel->fFindChild(3));
    auto* unknown = dynamic_cast<KC_GUI_WLABEL*>(panel->fFindChild(4));
    ASSERT_NE(play, nullptr);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(play->fGetText(), L"100% fun") << "a translation is taken as it is";
    EXPECT_EQ(unknown->fGetText(), L"etwas");
}

// Each fLocalizeTree call looks up the label's current text. The first call maps "title" to
// "Picture Logic", and the second looks that text up as a key and gets "twice".
TEST_F(WindowFactoryTest, TranslatingTwiceLooksUpTheTranslatedText) {
    KC_GUI_WLABEL label(1, "", "", L"title");
    game::fLocalizeTree(&label, mStrings);
    EXPECT_EQ(label.fGetText(), L"Picture Logic");
    game::fLocalizeTree(&label, mStrings);
    EXPECT_EQ(label.fGetText(), L"twice");
    // A null root is accepted; the only check is that the call returns.
    game::fLocalizeTree(nullptr, mStrings);
}

// Registering gives the manager every type in the class table. An unregistered type yields null,
// and a window that was built can then be found by its name.
TEST_F(WindowFactoryTest, TheManagerBuildsEveryRegisteredClass) {
    KEL::G_WINDOW_MANAGER manager;
    game::fRegisterWindowClasses(manager);
    for (const game::KS_WINDOW_CLASS& entry : game::fWindowClasses())
        EXPECT_TRUE(manager.fHasClass(entry.mType)) << entry.mType;
    EXPECT_NE(manager.fCreateWindow(fNode("<w _type='GG_WINDOW_HELP' _name='Help'/>")), nullptr);
    EXPECT_EQ(manager.fCreateWindow(fNode("<w _type='GG_WINDOW_NOTHING' _name='X'/>")), nullptr);
    EXPECT_NE(manager.fFindWindow("Help"), nullptr);
}
