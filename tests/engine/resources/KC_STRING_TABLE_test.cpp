/*
 * Tests the string table that reads key and text pairs from the rows of a spreadsheet-style XML
 * workbook, and the folder class that picks a language and mounts its strings file in a
 * repository. KC_STRING_TABLE::fFirstRow finds where reading starts, fRead takes one entry per row
 * from there, and fGet or fGetString look a key up, answering with a placeholder when it is
 * absent. KC_STRINGS_FOLDER::fChoose mounts a language group, whose XML the test then hands to a
 * table, and fUnload takes it down again. fWiden turns UTF-8 bytes into a wide string, replacing
 * malformed ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/KC_FILESYSTEM.h"
#include "engine/resources/KC_REPOSITORY.h"
#include "engine/resources/KC_STRINGS_FOLDER.h"
#include "engine/resources/KC_STRING_TABLE.h"
#include "support/TestEnvironment.h"

using namespace KEL;
using testsupport::TestEnvironment;

namespace {

// The workbook sets up each case the first test checks: a header row, a repeated key, a cell with
// no Data child, a third cell, text split by a Font element, a row with an empty key cell, and a
// second worksheet.
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<?mso-application progid="Excel.Sheet"?>
<Workbook>
  <Styles><Style/></Styles>
  <Worksheet>
    <Table>
      <Row><Cell><Data>key</Data></Cell><Cell><Data>text</Data></Cell></Row>
      <Row><Cell><Data>window_title</Data></Cell><Cell><Data>Picture Logic</Data></Cell></Row>
      <Row><Cell><Data>window_title</Data></Cell><Cell><Data>second</Data></Cell></Row>
      <Row><Cell><Data>empty_text</Data></Cell><Cell/></Row>
      <Row><Cell><Data>umlaut</Data></Cell><Cell><Data>Grüße &#10;€ 😀</Data></Cell><Cell><Data>ignored</Data></Cell></Row>
      <Row><Cell><Data>rich</Data></Cell><Cell><Data><Font>bold</Font> and plain</Data></Cell></Row>
      <Row><Cell/><Cell><Data>no key</Data></Cell></Row>
    </Table>
  </Worksheet>
  <Worksheet><Table><Row><Cell><Data>later</Data></Cell><Cell><Data>sheet</Data></Cell></Row></Table></Worksheet>
</Workbook>)";

}  // namespace

TEST(KC_STRING_TABLE, ReadsRowsOfKeyAndTextCells) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(kSheet));
    KC_STRING_TABLE table;
    // fRead returns the number of rows taken, and all seven rows of the first worksheet count, the
    // repeated key and the keyless row included, so the count is not a count of distinct keys.
    EXPECT_EQ(table.fRead(KC_STRING_TABLE::fFirstRow(document)), 7u);
    EXPECT_EQ(table.fGetCount(), 7u);
    // Rows are numbered from 1: the entry at index 1 comes from the second row, so mRow is 2.
    EXPECT_EQ(table.fGetEntries()[1]->mRow, 2);

    EXPECT_EQ(table.fGet("window_title"), "Picture Logic") << "the first of equal keys wins";
    EXPECT_EQ(table.fGet("key"), "text") << "a header row is an ordinary row";
    EXPECT_EQ(table.fGet("empty_text"), "") << "a cell without a child element";
    EXPECT_EQ(table.fGet("rich"), "bold and plain");
    // The row whose first cell is empty is stored under the empty key rather than skipped.
    EXPECT_EQ(table.fGet(""), "no key");
    // A key not in the table answers with the placeholder text, not an empty string.
    EXPECT_EQ(table.fGet("later"), "etwas") << "only the first worksheet";
    EXPECT_EQ(table.fGet("Window_Title"), "etwas") << "keys are case-sensitive";
    // The character reference in the cell becomes a newline in the wide text, and the row's third
    // cell plays no part.
    EXPECT_EQ(table.fGetString("umlaut"), L"Grüße \n€ 😀");

    // Reading again replaces the entries.
    pugi::xml_document other;
    ASSERT_TRUE(other.load_string("<Workbook><Worksheet><Table><Row><Cell><Data>a</Data></Cell>"
                                  "<Cell><Data>b</Data></Cell></Row></Table></Worksheet></Workbook>"));
    // Only the new row is counted, and the key read from the first document now gives the
    // placeholder.
    EXPECT_EQ(table.fRead(KC_STRING_TABLE::fFirstRow(other)), 1u);
    EXPECT_EQ(table.fGet("window_title"), "etwas");
    EXPECT_EQ(table.fGet("a"), "b");
}

TEST(KC_STRING_TABLE, EmptyOrForeignDocumentsGiveThePlaceholder) {
    pugi::xml_document document;
    // The prefixed element names are not matched by the row search, so fFirstRow finds no row and
    // fRead takes none.
    ASSERT_TRUE(document.load_string("<ss:Workbook><ss:Worksheet/></ss:Workbook>"));
    KC_STRING_TABLE table;
    EXPECT_EQ(table.fRead(KC_STRING_TABLE::fFirstRow(document)), 0u);
    EXPECT_EQ(table.fGet("window_title"), "etwas");
    // The wide lookup falls back to the same placeholder, widened.
    EXPECT_EQ(table.fGetString("anything"), L"etwas");
    table.fClear();
    EXPECT_EQ(table.fGetCount(), 0u);
}

TEST(KC_STRING_TABLE, WidensUtf8Safely) {
    // A well-formed two-byte sequence widens to one character.
    EXPECT_EQ(KC_STRING_TABLE::fWiden("a\xC3\xA9"), L"a\u00E9");
    // Each byte of a sequence that is cut short, overlong or encodes a surrogate becomes its own
    // replacement character, so the expected lengths equal the byte counts: 2, 2 and 3.
    EXPECT_EQ(KC_STRING_TABLE::fWiden("\xE2\x82"), std::wstring(2, L'\uFFFD')) << "cut short";
    EXPECT_EQ(KC_STRING_TABLE::fWiden("\xC0\xAF"), std::wstring(2, L'\uFFFD')) << "overlong";
    EXPECT_EQ(KC_STRING_TABLE::fWiden("\xED\xA0\x80"), std::wstring(3, L'\uFFFD')) << "surrogate";
}

TEST(KC_STRINGS_FOLDER, MountsTheFirstLanguageThatExists) {
    KC_FILESYSTEM::fGetInstance();
    // A folder that holds nothing is no language: the fallback is taken.
    TestEnvironment::fMakeFolder("Resources/lang/fr");
    TestEnvironment::fWriteFile("Resources/lang/de/strings.xml",
                                "<Workbook><Worksheet><Table><Row><Cell><Data>hi</Data></Cell>"
                                "<Cell><Data>Hallo</Data></Cell></Row></Table></Worksheet></Workbook>");
    KC_REPOSITORY repository;
    KC_STRINGS_FOLDER folder("lang/", "", "de", "en", &repository);
    // fChoose reports success although "fr" is unusable, because it mounted "de", the third
    // constructor argument, which has a strings file.
    EXPECT_TRUE(folder.fChoose("fr"));
    EXPECT_EQ(folder.fGetCurrent(), "de");
    // The group is named by the path prefix followed by the language, "lang/de".
    ASSERT_EQ(repository.fGetGroupNames(), (std::vector<std::string>{"lang/de"}));

    // A file in the repository is addressed by its group name, a space, then the file name.
    folder.mDocument = repository.fGetXml("lang/de strings.xml");
    ASSERT_NE(folder.mDocument, nullptr);
    KC_STRING_TABLE table;
    table.fRead(KC_STRING_TABLE::fFirstRow(*folder.mDocument));
    EXPECT_EQ(table.fGet("hi"), "Hallo");

    // fUnload clears the chosen language, drops the held document and unmounts the group; the
    // second call runs with nothing loaded and must not fail.
    folder.fUnload();
    EXPECT_EQ(folder.fGetCurrent(), "");
    EXPECT_EQ(folder.mDocument, nullptr);
    EXPECT_TRUE(repository.fGetGroupNames().empty()) << "the language's list is unmounted";
    folder.fUnload();

    // Neither "it" nor "es" has a folder and "fr" holds nothing, so nothing is mounted and fChoose
    // reports false.
    KC_STRINGS_FOLDER none("lang/", "", "it", "es", &repository);
    EXPECT_FALSE(none.fChoose("fr"));
    EXPECT_EQ(none.fGetCurrent(), "");
}

// A cell nesting elements tens of thousands deep (a 350 KB document) once
// overflowed the stack; its text is now gathered without recursion, and in
// document order at any depth.
TEST(KC_STRING_TABLE, DeeplyNestedCellsReadWithoutExhaustingTheStack) {
    // The first cell's only text, "x", sits beneath 50000 levels of nesting, so it becomes the
    // first key.
    constexpr int kDepth = 50000;
    std::string xml = "<Workbook><Worksheet><Table><Row><Cell>";
    for (int i = 0; i < kDepth; ++i) xml += "<a>";
    xml += "x";
    for (int i = 0; i < kDepth; ++i) xml += "</a>";
    xml += "</Cell><Cell><Data>t</Data></Cell></Row>"
           "<Row><Cell><Data>k</Data></Cell><Cell><Data>1<b>2<i>3</i>4</b><![CDATA[5]]>6</Data></Cell></Row>"
           "</Table></Worksheet></Workbook>";
    auto document = std::make_unique<pugi::xml_document>();
    // The repository's own parse options.
    ASSERT_TRUE(document->load_buffer(xml.data(), xml.size(), 116, pugi::encoding_auto));
    KC_STRING_TABLE table;
    EXPECT_EQ(table.fRead(KC_STRING_TABLE::fFirstRow(*document)), 2u);
    EXPECT_EQ(table.fGetEntries()[0]->mKey, "x");
    EXPECT_EQ(table.fGet("x"), "t");
    // Text from nested elements and the CDATA section is joined in document order, giving the
    // digits 1 to 6 in sequence.
    EXPECT_EQ(table.fGet("k"), "123456");
    document.reset();
}
