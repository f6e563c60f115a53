// The store readers against hostile descriptions: nesting deep enough to
// exhaust any stack, and numbers past what their fields hold.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "game/product/GG_ERROR.h"
#include "game/progress/KC_SHOP_ITEMS.h"
#include "game/progress/KC_TROPHIES.h"
#include "game/services/KC_IGP_WRAPPER_TEST.h"
#include "game/services/KC_STORE.h"
#include "support/FuzzFindings.h"

using KEL::KC_SHOP_ITEM;
using KEL::KC_SHOP_ITEMS;

namespace {

// `depth` elements named `name` nested one in another, inside `outer`.
std::string fNested(const std::string& outer, const std::string& name, int depth) {
    // Builds the nesting as text, e.g. depth 2 inside "store" gives <store><item name="n0"
    // value="1"><item name="n1" value="1"></item></item></store>, with one child per level and a
    // distinct name on each.
    std::string text = "<" + outer + ">";
    for (int i = 0; i < depth; ++i) text += "<" + name + " name=\"n" + std::to_string(i) + "\" value=\"1\">";
    for (int i = 0; i < depth; ++i) text += "</" + name + ">";
    return text + "</" + outer + ">";
}

// Counts levels by following the first child down until an item has none, counting the starting
// item as 1. A lone item gives 1, an item with one childless child gives 2. Following only the
// first child suffices because fNested gives each level a single child.
int fDepth(const KC_SHOP_ITEM& item) {
    int depth = 1;
    for (const KC_SHOP_ITEM* at = &item; !at->fGetItems().empty(); at = at->fGetItems().front().get()) ++depth;
    return depth;
}

}  // namespace

TEST(KC_SHOP_ITEMS, NestedOffersStopAtTheLimitWithAnErrorHoweverDeepTheFile) {
    // Each depth, from one past the limit to far past it, must come back cut to exactly kMAX_DEPTH
    // levels under a single top item.
    for (int depth : {KC_SHOP_ITEM::kMAX_DEPTH + 1, KC_SHOP_ITEM::kMAX_DEPTH + 2, 100000}) {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(fNested("store", "item", depth).c_str()));
        // The error text is cleared before each load so the "nested too deep" check sees only this
        // load's message.
        game::GG_ERROR::fClear();
        KC_SHOP_ITEMS items;
        items.fLoad(document.document_element());
        ASSERT_EQ(items.fGetItems().size(), 1u);
        EXPECT_EQ(fDepth(*items.fGetItems().front()), KC_SHOP_ITEM::kMAX_DEPTH) << depth;
        EXPECT_NE(game::GG_ERROR::fText().find("nested too deep"), std::string::npos) << depth;
    }
    {
        pugi::xml_document finding;
        ASSERT_TRUE(finding.load_string(testsupport::fFinding("store-nested-offers.xml").c_str()));
        KC_SHOP_ITEMS items;
        items.fLoad(finding.document_element());
        ASSERT_EQ(items.fGetItems().size(), 1u);
        EXPECT_EQ(fDepth(*items.fGetItems().front()), KC_SHOP_ITEM::kMAX_DEPTH);
    }
    pugi::xml_document document;
    // The boundary case: exactly kMAX_DEPTH levels load whole with no error, so the limit counts
    // the top item as level 1, as fDepth does.
    document.load_string(fNested("store", "item", KC_SHOP_ITEM::kMAX_DEPTH).c_str());
    game::GG_ERROR::fClear();
    KC_SHOP_ITEMS items;
    items.fLoad(document.document_element());
    EXPECT_EQ(fDepth(*items.fGetItems().front()), KC_SHOP_ITEM::kMAX_DEPTH);
    EXPECT_TRUE(game::GG_ERROR::fText().empty()) << "the deepest allowed nesting reads whole";
}

TEST(KC_SHOP_ITEMS, HostileNumbersHoldAtTheirFieldsLimits) {
    pugi::xml_document document;
    // 99999999999 is expected to clamp to INT32_MAX and -99999999999 to INT32_MIN; a price of
    // "nan" reads as 0 and endless="maybe" reads as false.
    document.load_string("<store><item name='health' price='99999999999' value='-99999999999'/>"
                         "<item name='errors' price='nan' value='1e400' endless='maybe'/></store>");
    KC_SHOP_ITEMS items;
    items.fLoad(document.document_element());
    ASSERT_EQ(items.fGetItems().size(), 2u);
    EXPECT_EQ(items.fGetItems()[0]->fGetPrice(), INT32_MAX);
    EXPECT_EQ(items.fGetItems()[0]->fGetValue(), INT32_MIN);
    EXPECT_EQ(items.fGetItems()[1]->fGetPrice(), 0);
    EXPECT_FALSE(items.fGetItems()[1]->fIsEndless());
    EXPECT_EQ(items.fFind("health", 0), nullptr) << "a negative count is never offered";
}

TEST(KC_SHOP_ITEMS, TheFlatReadersIgnoreDepthBelowTheirElements) {
    pugi::xml_document trophies;
    // 100000 nested trophies still count as one, so the reader looks only at the top level's
    // children.
    ASSERT_TRUE(trophies.load_string(fNested("trophies", "trophy", 100000).c_str()));
    KEL::KC_TROPHIES list;
    EXPECT_TRUE(list.fRead(trophies));
    EXPECT_EQ(list.fGetCount(), 1u);

    pugi::xml_document products;
    ASSERT_TRUE(products.load_string(fNested("inapp", "product", 100000).c_str()));
    KEL::KC_STORE store;
    // Loading with no provider set must still succeed; a provider is attached only afterwards.
    store.fSetProvider(nullptr);
    EXPECT_FALSE(store.fHasProvider());
    EXPECT_TRUE(store.fLoad(products.document_element(), "key", nullptr));
    EXPECT_EQ(store.fGetProducts().size(), 1u);
    store.fSetProvider(std::make_unique<KEL::KC_IGP_WRAPPER_TEST>());
    EXPECT_TRUE(store.fHasProvider());
}
