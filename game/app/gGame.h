#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/G_ANIMATION.h"
#include "engine/scene/G_SPRITE.h"
#include "engine/scene/KC_CURSOR.h"
#include "engine/util/Closure.h"
#include "game/app/GG_WINDOW_FACTORY.h"
#include "game/board/GG_TUTORIAL.h"
#include "game/progress/GG_PROGRESS.h"
#include "game/services/KC_ADS.h"
#include "game/services/cAdDelegate.h"

namespace KEL {
class G_WINDOW;
class G_WINDOW_MANAGER;
class KC_FONT_LIST;
class KC_LEADERBOARD_LIST;
class KC_SHOP_ITEMS;
class KC_SOUND_LIST;
class KC_STRING_TABLE;
class KC_TROPHIES;
class KC_TROPHY;
class KT_PLAYERS;
}  // namespace KEL

namespace game {

struct GG_EDITION;
class GG_GAMEPLAY;
class GG_SETTINGS;

// The game as a whole: it creates and owns the game-wide services (sounds,
// shop items, strings, players, fonts, windows, trophies, leaderboards),
// loads everything the game needs, opens and closes the screens, starts,
// pauses and leaves levels, shows won trophies one at a time, keeps the
// purchase overlay, draws the board, the windows, the cursor and the side
// bars, and saves.
//
// Threads: fInit and everything after the hand-over run on the main thread.
// fLoadResources and fPreloadMenus run on the loader thread while the main
// thread only draws the loading screen; the main thread touches the
// services again only after the loader has published its last progress.
class gGame : public GG_PROGRESS {
public:
    static constexpr int32_t kWIDTH = 1024;
    static constexpr int32_t kHEIGHT = 768;
    // The store key the in-app provider is started with.
    static constexpr const char* kIN_APP_KEY = "4f1c7b2e9a0d5386c2e7f41b9d03a6e58c7b2f10";
    static constexpr const char* kSOUND_FILE = "data/share/main/other sound.xml";
    static constexpr const char* kFONTS_FILE = "data/share/font fonts.xml";
    static constexpr const char* kSTRINGS_FILE = "strings.xml";
    static constexpr const char* kCURSOR_FILE = "data/share/main/other gCursor.xml";
    static constexpr const char* kDATA_FILE = "data data.xml";

    // Creates the services and the game object, reads the product settings
    // and sets the screen up; false (nothing left behind) when the settings
    // cannot be read.
    static bool fInit(const std::string& productFile);
    // Leaves the game (which saves) and deletes the services and the game
    // object in the reverse order of their making. Safe to call without fInit.
    static void fRelease();
    static gGame* fGetGame();
    static KEL::KC_SOUND_LIST* fGetSound();
    static KEL::KC_SHOP_ITEMS* fGetShopItems();
    static KEL::KC_STRING_TABLE* fGetStrings();
    static KEL::KT_PLAYERS* fGetPlayers();
    static KEL::KC_FONT_LIST* fGetFonts();
    static KEL::G_WINDOW_MANAGER* fGetWindowManager();
    static KEL::KC_TROPHIES* fGetTrophies();
    static KEL::KC_LEADERBOARD_LIST* fGetLeaderboards();
    static GG_SETTINGS& fGetSettings();

    gGame(KEL::KT_PLAYERS& players, KEL::KC_TROPHIES& trophies, KEL::KC_SHOP_ITEMS& shop,
          const KEL::KC_LEADERBOARD_LIST& leaderboards);
    ~gGame() override;

    // Loader thread, in this order: everything the game reads, then the
    // windows the menus need at once. False at the first step that fails.
    bool fLoadResources();
    bool fPreloadMenus();
    // The resource the last failed load could not read; written by the
    // loader before it publishes its end.

    // The board object (not owned); null detaches it.
    void fSetGameplay(GG_GAMEPLAY* gameplay);
    GG_GAMEPLAY* fGetGameplay() const { return mGameplay; }

    // Per frame, main thread.
    int32_t fUpdate();
    void fDraw();
    // Whether fDraw would draw what it drew the last time this was asked
    // (the board, the tutorial, the windows, the purchase overlay). Once a
    // frame, after fUpdate.
    bool fDrawsStill();
    void fDrawSideBars();
    // The height in game pixels of the bar above and below the picture on a
    // desktop taller than the game's shape, as the letterbox leaves it; 0 on
    // a desktop of the game's shape.
    static int32_t fTopBottomBarHeight(const KEL::KS_POINT& desktop);
    int32_t fOnKeyDown(int32_t key);
    int32_t fOnKeyUp(int32_t key);
    int32_t fOnMouseMove();

    // The player whose volumes, cursor and trophies apply; null for none.
    void fSetCurrentPlayer(GG_PLAYER* player);
    void fSetMusic();
    // The screen mode: full screen when the player chose it or when the
    // desktop forces it, letterboxed, with the bars the desktop's shape
    // asks for.
    void fInitScreen();
    // The desktop, or the room it leaves a framed window (its work area
    // less the frame), is smaller than the game: full screen whatever the
    // player chose. The player's own choice is kept (and saved) as it is.
    // As the last fInitScreen found it.
    bool fIsFullscreenForced() const { return mFullscreenForced != 0; }
    bool fHasSideBars() const { return mSideBars != 0; }
    bool fHasTopBottomBars() const { return mTopBottomBars != 0; }
    const GG_EDITION& fGetEdition() const;

    // Screens.
    void fOpenTitle();
    void fCloseTitle();
    void fOpenPacks(bool skip);
    void fOpenPacksMenu();
    void fOpenLevels(int32_t packId, bool skip);
    void fCloseLevels();
    void fCloseLevelsThen(const KEL::Closure<void()>& then);
    void fOpenTrophies();
    void fCloseTrophies(bool skip);
    void fOpenOptions();
    void fCloseMenus();

    // Packs and levels.
    GG_PACK_INFO* fSelectPack(int32_t packId);
    GG_PACK_INFO* fGetCurrentPack() const { return mCurrentPack; }
    GG_LEVEL_RECORD* fGetCurrentLevel() const { return mCurrentLevel; }
    // "stars/most stars" of the current player's record of the pack; empty
    // without one.
    std::wstring fGetPackStarsText(int32_t packId) const;
    // Loads and starts that level of that pack; false (current level
    // cleared) without a board object, pack, level record or level file.
    // A picture file that cannot be read is told to the player (once a
    // file), and the pack's level list comes back once the screens that
    // were leaving for the level have gone.
    bool fShowLevel(int32_t packId, int32_t levelId);
    // When the level started behind the fade still decodes its pictures,
    // the fade is lifted once they are done (true); false: lift it now.
    bool fLiftFadeWhenLevelReady();
    void fStopLevel();
    void fPauseLevel();
    void fResumeLevel();
    void fEndLevel();
    void fRestartLevel();
    // Guides the current level when the player has not passed the
    // tutorial and the script has steps for it.
    void fStartTutorial();
    GG_TUTORIAL& fGetTutorial() { return mTutorial; }
    // A purchase made during the level reaches the board: (kind, item),
    // e.g. ("buy", "errors").
    void fOnLevelPurchase(const std::string& kind, const std::string& item) { fTellLevel(kind, item); }
    // Stops and ends the level, opens the current pack's level list and,
    // with thenShop, the shop.
    void fLeaveLevel(bool thenShop);
    // The user's settings, then the players; nothing before the players
    // were loaded, so a failed start never overwrites what it did not read.
    // A save that wrote nothing is told to the player once a session.
    void fSave() override;
    // A save at the start of the next frame's logic, once the frame that
    // asks for it is shown: a won picture's save syncs the disk, which on a
    // busy one took tens of milliseconds, and held the winning frame that
    // long. A save in between (fSave) takes it along.
    void fSaveSoon() { mSaveSoon = true; }
    void fSaveIfAsked() {
        if (mSaveSoon) fSave();
    }
    // What the player must hear of the files, in one message box: the
    // game's own files found missing or damaged (once each, by the path a
    // player finds them at), a user folder that cannot be made, what the
    // players file has to tell (a damaged file kept aside, saves that fail);
    // what the user's settings file had goes to standard error. Main thread
    // only: the box waits for the player.
    void fTellFileProblems();
    // The game has started: from now on a save that fails at the end is
    // told before the game ends (a failed start has nothing to lose).
    void fBeginPlay() { mPlaying = true; }
    // Leaves the level and the menus and saves. A save that fails here is
    // told at once, naming the folder, and the players are written to the
    // temporary folder instead when they can be (the box says where); the
    // next start takes them back when this session had read the folder's.
    void fLeaveGame();

    // The overlay's animation runs from its first frame while a purchase
    // is in progress.
    void fOnPurchaseStarted() override;
    void fOnPurchaseResult(const KEL::KS_STORE_PRODUCT* product, int32_t flag) override;
    const KEL::G_ANIMATION& fGetPurchaseAnimation() const { return mPurchaseAnimation; }

    // Won trophies wait for their window; the queue holds back for this
    // long (frame time), e.g. while a level's end is being shown.
    void fHoldTrophies(float seconds);
    size_t fGetQueuedTrophies() const { return mTrophyQueue.size(); }

protected:
    void fQueueTrophy(KEL::KC_TROPHY* trophy) override;
    void fShowWindow(const std::string& name) override;
    void fRefreshWindow(const std::string& name) override;
    void fRefreshAllWindows() override;
    void fTellLevel(const std::string& kind, const std::string& item) override;
    void fAskSecondChance() override;
    void fGiveSecondChance() override;

private:
    // A modal window (a question, a menu, a thanks) stands over the board.
    bool fIsModalWindowOpen() const;
    bool fLoadPlayersAndTexts();
    bool fLoadEditionFiles();
    bool fLoadInApp();
    bool fLoadSounds();
    bool fLoadPurchaseOverlay();
    // Reports the file through the game's error channel; false.
    bool fFailLoad(const std::string& name);
    void fUpdateTrophyQueue();
    void fArmTrophyWindow(KEL::G_WINDOW& window);
    void fDrawOverlay();
    void fShow(const char* name, bool skip = false);
    void fHide(const char* name, bool skip = false);
    // A message box; standard error without a window.
    static void fTell(const std::string& text);
    // Opens the level list asked for by a picture that could not load, once
    // no screen of the list is moving.
    void fReopenLevels();
    // The end-of-game save failed: the players go elsewhere, the player is told.
    void fTellExitSaveFailed();
    // The file to blame for a window of the window list that was not made.
    std::string fUnmadeFile(const char* window) const;
    // The words of a box naming the game's files found missing or damaged
    // since the last call (none already told); empty when there are none.
    std::string fTakeDamagedFiles();

    KEL::KC_CURSOR mCursor;
    std::vector<KEL::KC_TROPHY*> mTrophyQueue;  // main thread only
    float mTrophyHold = 0.0f;
    GG_PACK_INFO* mCurrentPack = nullptr;
    GG_LEVEL_RECORD* mCurrentLevel = nullptr;
    bool mLiftFade = false;
    // The player the pack and level lists were last paged for; only
    // compared, never followed.
    const GG_PLAYER* mListsPlayer = nullptr;
    std::wstring mHealthNotification;
    GG_GAMEPLAY* mGameplay = nullptr;
    GG_TUTORIAL mTutorial;
    KEL::G_ANIMATION mPurchaseAnimation;
    KEL::G_SPRITE mPurchaseBackground;
    KEL::KC_ADS mAds;
    cAdDelegate mAdDelegate;
    uint8_t mSideBars = 0;
    uint8_t mTopBottomBars = 0;
    uint8_t mFullscreenForced = 0;
    uint8_t mScreenFull = 0;
    // Written by the loader before it publishes its end.
    std::vector<KS_UNMADE_WINDOW> mUnmadeWindows;
    std::string mFolderInTheWay;  // a file where the user folder must be
    std::string mFolderProblem;   // why the user folder cannot be made
    std::string mRescueNotice;    // the players taken back from a failed end
    // Main thread.
    bool mToldFolder = false;
    std::set<std::string> mToldFiles;  // paths of the game's files named in a box
    int32_t mReopenPack = -1;          // the pack whose list comes back; -1 none
    bool mPlaying = false;
    // fSaveSoon was called and no save came since. Main thread only.
    bool mSaveSoon = false;
    std::string mRescuedSave;
};

}  // namespace game
