/*
 * Builds a key-to-text table from spreadsheet XML. fFirstRow finds the first row, fRead walks the
 * element rows and their element cells into one owned entry per row, and fGet or fGetString answer
 * lookups through an index from each key to the first entry that has it. The index points into
 * entries that stay in place while the vector grows. fRead clears the table first, so it holds
 * only the last rows read.
 */
#include "engine/resources/KC_STRING_TABLE.h"

#include "engine/util/KF_UTF8.h"

namespace KEL {

namespace {

// All text below the node, in document order. The walk follows sibling and
// parent links instead of recursing, so a document nested thousands deep
// cannot exhaust the stack.
void fCollectText(pugi::xml_node top, std::string& out) {
    pugi::xml_node node = top.first_child();
    while (node) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) out += node.value();
        if (node.type() == pugi::node_element && node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != top && !node.next_sibling()) node = node.parent();
        if (node == top) break;
        node = node.next_sibling();
    }
}

// Only the first element child of a cell counts, with all text beneath it joined; a cell with no
// element child gives empty text.
std::string fCellText(pugi::xml_node cell) {
    std::string text;
    for (pugi::xml_node child : cell.children()) {
        if (child.type() != pugi::node_element) continue;
        fCollectText(child, text);
        break;
    }
    return text;
}

}  // namespace

KC_STRING_TABLE::~KC_STRING_TABLE() { fClear(); }

pugi::xml_node KC_STRING_TABLE::fFirstRow(const pugi::xml_document& document) {
    return document.child("Workbook").child("Worksheet").child("Table").child("Row");
}

uint32_t KC_STRING_TABLE::fRead(pugi::xml_node firstRow) {
    fClear();
    int32_t row = 0;
    for (pugi::xml_node node = firstRow; node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element) continue;
        auto entry = std::make_unique<KS_ENTRY>();
        // Rows and cells are numbered from 1 over elements only, so text or comment nodes between
        // them shift nothing.
        entry->mRow = ++row;
        int32_t column = 0;
        for (pugi::xml_node cell : node.children()) {
            if (cell.type() != pugi::node_element) continue;
            ++column;
            if (column == mKeyColumn) entry->mKey = fCellText(cell);
            if (column == mTextColumn) entry->mText = fCellText(cell);
        }
        // emplace keeps an existing key, so with duplicate keys every lookup finds the earliest
        // row.
        mIndex.emplace(entry->mKey, entry.get());
        mEntries.push_back(std::move(entry));
    }
    mCount = static_cast<uint32_t>(mEntries.size());
    return mCount;
}

const std::string& KC_STRING_TABLE::fGet(const std::string& key) const {
    static const std::string kMissing = "etwas";
    auto it = mIndex.find(key);
    return it == mIndex.end() ? kMissing : it->second->mText;
}

std::wstring KC_STRING_TABLE::fGetString(const std::string& key) const { return fWiden(fGet(key)); }

void KC_STRING_TABLE::fClear() {
    mEntries.clear();
    mIndex.clear();
    mCount = 0;
}

std::wstring KC_STRING_TABLE::fWiden(const std::string& text) { return fFromUtf8(text); }

}  // namespace KEL
