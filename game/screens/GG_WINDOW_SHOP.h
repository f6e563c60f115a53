#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "game/screens/GG_WINDOW_PAGED.h"

namespace game {

class gPagesShop;

// The provider's button is for in-app editions only.
#define GG_WINDOW_SHOP_WIDGETS(X) \
    X(kCLOSE, 1, NEEDED)          \
    X(kSCORE, 2, NEEDED)          \
    X(kPROVIDER, 7, OPTIONAL)

// "Shop": the offer cards as a paged list, the player's score, a close
// button and, in in-app editions, a button handed to the store's provider.
// Opened over a level, it lets the level go on when it closes, unless the
// in-level menu is still open.
class GG_WINDOW_SHOP : public GG_WINDOW_PAGED {
public:
    KEL_WIDGET_IDS(GG_WINDOW_SHOP_WIDGETS)

    explicit GG_WINDOW_SHOP(const pugi::xml_node& node);

    void fOnClick(int32_t widgetId) override;
    void fOnShowStart() override;
    void fOnRefresh() override;
    void fOnHidden() override;

    gPagesShop* fGetShopPages() const;
    // Item names by id from the "settings" "pair" children.
    const std::map<int32_t, std::string>& fGetPairs() const { return mPairs; }

private:
    void fRefreshCards();

    std::map<int32_t, std::string> mPairs;
};

}  // namespace game
