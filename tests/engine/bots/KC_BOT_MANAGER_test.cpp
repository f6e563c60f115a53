/*
 * Checks the bot manager's list handling with scripted probes. fUpdate sends message 1 to each
 * object in list order, deletes those answering -113, stops at -109 and re-sorts by mSortKey after
 * a full pass. fDraw sends message 2 backwards to drawable objects, and sent messages pick targets
 * by name, last name, tag or filter. Probes share one log of "tag:message" entries and an alive
 * counter kept by their constructor and destructor, so a test can see which objects ran and which
 * were deleted, even mid-pass.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "engine/bots/KC_BOT_MANAGER.h"

using KEL::KC_BASE;
using KEL::KC_BOT_MANAGER;

namespace {

// A scripted object: records every message it gets into a shared log,
// answers from a script, and may run a hook while handling message 1.
struct Probe : KC_BASE {
    // The alive counter is optional; when given, it counts live probes, so a missed or doubled
    // deletion shows up in its value.
    Probe(std::vector<std::string>* log, std::string tag, int* alive = nullptr)
        : mLog(log), mTag(std::move(tag)), mAlive(alive) {
        if (mAlive) ++*mAlive;
    }
    ~Probe() override {
        if (mAlive) --*mAlive;
    }
    int32_t fMessage(int32_t message, float, float, float, void*) override {
        mLog->push_back(mTag + ":" + std::to_string(message));
        // Only message 1 runs the hook, so hooks fire during fUpdate but not during draws or other
        // sent messages.
        if (message == 1 && mHook) mHook();
        return mAnswer;
    }
    std::vector<std::string>* mLog;
    std::string mTag;
    int* mAlive;
    int32_t mAnswer = 0;
    std::function<void()> mHook;
};

// Hands a new probe to the manager; answers its address.
Probe* fAddProbe(KC_BOT_MANAGER& manager, std::vector<std::string>* log, std::string tag, int* alive = nullptr) {
    auto probe = std::make_unique<Probe>(log, std::move(tag), alive);
    Probe* address = probe.get();
    manager.fAdd(std::move(probe));
    return address;
}

}  // namespace

// a answers -113 and is deleted during the pass, dropping alive to 1, yet b still gets its message
// in the same pass and ends up at index 0.
TEST(KC_BOT_MANAGER, FinishedObjectIsDeletedAndTheNextOneRunsInTheSamePass) {
    std::vector<std::string> log;
    int alive = 0;
    KC_BOT_MANAGER manager;
    auto* a = fAddProbe(manager, &log, "a", &alive);
    auto* b = fAddProbe(manager, &log, "b", &alive);
    a->mAnswer = -113;
    manager.fUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1"}));
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(manager.fCount(), 1);
    EXPECT_EQ(manager.fAt(0), b);
    manager.fDeleteAll();
    EXPECT_EQ(alive, 0);
}

// b's -109 ends the pass before c runs and leaves the list unsorted: a, with key 5, stays ahead of
// b, with key 1.
TEST(KC_BOT_MANAGER, StopAnswerEndsThePassAndSkipsTheSort) {
    std::vector<std::string> log;
    KC_BOT_MANAGER manager;
    auto* a = fAddProbe(manager, &log, "a");
    auto* b = fAddProbe(manager, &log, "b");
    fAddProbe(manager, &log, "c");
    a->mSortKey = 5;
    b->mSortKey = 1;
    b->mAnswer = -109;
    manager.fUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1"}));
    EXPECT_EQ(manager.fAt(0), a) << "no re-sort after -109";
    manager.fDeleteAll();
}

// Keys 5, 3 and 9 run in insertion order on the first pass; the list is then sorted ascending, so
// the second pass runs 3, 5, 9.
TEST(KC_BOT_MANAGER, UnsortedKeysRunInListOrderOnceThenAscending) {
    std::vector<std::string> log;
    KC_BOT_MANAGER manager;
    for (auto [tag, key] : {std::pair{"5", 5.0f}, {"3", 3.0f}, {"9", 9.0f}}) {
        auto* p = fAddProbe(manager, &log, tag);
        p->mSortKey = key;
    }
    manager.fUpdate();
    manager.fUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"5:1", "3:1", "9:1", "3:1", "5:1", "9:1"}));
    manager.fDeleteAll();
}

// The mode and value together choose which of an active and an inactive object runs. Mode 3 with
// value 0, mode 6 with 1 and mode 2 with 0 each run only the inactive one, and fResetFilters
// restores the default selection even after the value was set to 9.
TEST(KC_BOT_MANAGER, UpdateFilterModes) {
    std::vector<std::string> log;
    KC_BOT_MANAGER manager;
    fAddProbe(manager, &log, "on");
    auto* off = fAddProbe(manager, &log, "off");
    off->mActive = 0;

    manager.fUpdate();  // default mode 5, value 1: byte 0 is skipped
    EXPECT_EQ(log, (std::vector<std::string>{"on:1"}));

    log.clear();
    manager.mFilterMode = 3;
    manager.mUpdateFilter = 0;
    manager.fUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"off:1"}));

    log.clear();
    manager.mFilterMode = 6;
    manager.mUpdateFilter = 1;
    manager.fUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"off:1"}));

    log.clear();
    manager.mFilterMode = 2;
    manager.mUpdateFilter = 0;
    manager.fUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"off:1"}));

    log.clear();
    manager.mFilterMode = 7;  // any other mode lets everything through
    manager.fUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"on:1", "off:1"}));

    log.clear();
    manager.mFilterMode = 5;
    manager.mUpdateFilter = 9;
    manager.fResetFilters();
    manager.fUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"on:1"}));
    manager.fDeleteAll();
}

// fDraw marks the manager as drawing and walks from the last object to the first, skipping any
// with mDrawable 0; the next fUpdate clears the mark.
TEST(KC_BOT_MANAGER, DrawPassRunsBackwardsOverDrawableObjects) {
    std::vector<std::string> log;
    KC_BOT_MANAGER manager;
    fAddProbe(manager, &log, "a");
    auto* hidden = fAddProbe(manager, &log, "h");
    fAddProbe(manager, &log, "b");
    hidden->mDrawable = 0;
    manager.fDraw();
    EXPECT_EQ(manager.mInDraw, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"b:2", "a:2"}));
    manager.fUpdate();
    EXPECT_EQ(manager.mInDraw, 0);
    manager.fDeleteAll();
}

// Both probes are named x, and the name lookup answers 7, which is b's answer. "nolastname"
// matches only a, since only b was given a last name, and b's tag selects b. An unmatched name, or
// a non-zero filter value, answers 0 and reaches nobody.
TEST(KC_BOT_MANAGER, MessagesSelectByNameLastNameTagAndFilters) {
    std::vector<std::string> log;
    KC_BOT_MANAGER manager;
    auto* a = fAddProbe(manager, &log, "a");
    auto* b = fAddProbe(manager, &log, "b");
    a->mName = "x";
    a->mAnswer = 4;
    b->mName = "x";
    b->mLastName = "second";
    b->mId = KC_BASE::fTag(&manager);
    b->mAnswer = 7;

    EXPECT_EQ(manager.fSendMessage(12, 0, 0, 0, nullptr, "x"), 7);
    EXPECT_EQ(manager.fSendMessage(12, 0, 0, 0, nullptr, nullptr, "nolastname"), 4);
    EXPECT_EQ(manager.fSendMessage(12, 0, 0, 0, nullptr, nullptr, nullptr, KC_BASE::fTag(&manager)), 7);
    EXPECT_EQ(manager.fSendMessage(12, 0, 0, 0, nullptr, "nobody"), 0);
    log.clear();
    EXPECT_EQ(manager.fSendMessage(12, 0, 0, 0, nullptr, nullptr, nullptr, 0, 1, 0), 0);
    EXPECT_TRUE(log.empty()) << "a non-zero filter reaches nobody";

    EXPECT_EQ(manager.fFindByTarget(KC_BASE::fTag(&manager)), b);
    EXPECT_EQ(manager.fFindByTarget(12345), nullptr);

    // fFind takes the matching object out of the list and hands ownership to the caller, so
    // resetting the pointer deletes b while the manager still holds a.
    std::unique_ptr<KC_BASE> taken = manager.fFind("x", "second", 0);
    EXPECT_EQ(taken.get(), b);
    EXPECT_EQ(manager.fCount(), 1);
    taken.reset();
    // Removing by the name x deletes the remaining probe, a.
    manager.fRemove("x", KC_BASE::kNO_ID);
    EXPECT_TRUE(manager.fIsEmpty());
}

TEST(KC_BOT_MANAGER, SendAndReapDeletesFinishedObjects) {
    std::vector<std::string> log;
    int alive = 0;
    KC_BOT_MANAGER manager;
    auto* a = fAddProbe(manager, &log, "a", &alive);
    auto* b = fAddProbe(manager, &log, "b", &alive);
    a->mAnswer = -113;
    // Sending message 9 reaps only a, which answers -113; b stays first.
    manager.fSendMessageAndReap(9);
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(manager.fAt(0), b);
    manager.fDeleteAll();
}

// Completion callbacks run inside the pass; whatever they do to the manager
// must neither touch a deleted object nor delete one twice.
TEST(KC_BOT_MANAGER, CallbacksMayAddRemoveOrDeleteDuringThePass) {
    std::vector<std::string> log;
    int alive = 0;
    KC_BOT_MANAGER manager;

    // adder adds late while handling its own message and then finishes, so late runs in the same
    // pass and only adder is deleted.
    auto* adder = fAddProbe(manager, &log, "adder", &alive);
    adder->mAnswer = -113;
    adder->mHook = [&] { fAddProbe(manager, &log, "late", &alive); };
    manager.fUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"adder:1", "late:1"})) << "an object added in a pass runs in it";
    EXPECT_EQ(alive, 1);

    log.clear();
    auto* killer = fAddProbe(manager, &log, "killer", &alive);
    fAddProbe(manager, &log, "victim", &alive);
    // killer deletes everyone, itself included, while handling its message. victim never runs, and
    // killer's later -113 must not delete it again, as alive = 0 confirms.
    killer->mHook = [&] { manager.fDeleteAll(); };
    killer->mAnswer = -113;  // finishes after having deleted everybody, itself included
    manager.fUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"late:1", "killer:1"}));
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(manager.fIsEmpty());

    log.clear();
    auto* remover = fAddProbe(manager, &log, "remover", &alive);
    auto* other = fAddProbe(manager, &log, "other", &alive);
    other->mName = "other";
    // other is removed before its turn, so it never logs, while fresh, added in the same hook,
    // runs in this pass; remover and fresh remain.
    remover->mHook = [&] {
        manager.fRemove("other", KC_BASE::kNO_ID);
        fAddProbe(manager, &log, "fresh", &alive);
    };
    manager.fUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"remover:1", "fresh:1"}));
    EXPECT_EQ(alive, 2);
    EXPECT_EQ(manager.fCount(), 2);

    // Taking an object out inside the pass hands it over alive; a manager
    // gone mid-life deletes what it still holds.
    std::unique_ptr<KC_BASE> taken;
    // The lookup matches remover, the first object with the default name, and hands it out while
    // remover is still handling its message. It survives until taken is reset, and fresh is
    // deleted when the manager it was moved into goes out of scope.
    remover->mHook = [&] { taken = manager.fFind("nonamed", "", 0); };
    manager.fUpdate();
    EXPECT_EQ(taken.get(), remover);
    EXPECT_EQ(manager.fCount(), 1);
    EXPECT_EQ(alive, 2);
    taken.reset();
    { KC_BOT_MANAGER gone = std::move(manager); }
    EXPECT_EQ(alive, 0);
}
