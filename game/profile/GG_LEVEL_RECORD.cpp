/*
 * Reads and writes one level record as XML attributes and in a fixed binary order, and keeps the
 * stars and best time from getting worse when a level is played again. The binary reader bounds
 * what damaged bytes can put in the fields, while the XML reader keeps each field's prior value
 * for an absent key.
 */
#include "game/profile/GG_LEVEL_RECORD.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/KC_BIN_FILE.h"

namespace game {

bool GG_LEVEL_RECORD::fLoadXml(const pugi::xml_node& node) {
    const pugi::xml_attribute id = node.attribute("id");
    if (!id) return false;
    mId = id.as_int();
    mStars = node.attribute("stars").as_int(mStars);
    // as_int(mLock) falls back to the current lock when the key is absent, then any nonzero value
    // becomes 1.
    mLock = node.attribute("lock").as_int(mLock) ? 1 : 0;
    mBestTime = node.attribute("best_time").as_float(mBestTime);
    mFile = node.attribute("file").as_string(mFile.c_str());
    return true;
}

void GG_LEVEL_RECORD::fSaveXml(pugi::xml_node& node) const {
    node.append_attribute("id").set_value(mId);
    node.append_attribute("stars").set_value(mStars);
    node.append_attribute("lock").set_value(int(mLock));
    node.append_attribute("best_time").set_value(mBestTime);
    node.append_attribute("file").set_value(mFile.c_str());
}

void GG_LEVEL_RECORD::fLoadBinary(KEL::KC_BIN_FILE& file) {
    // The order index, lock, id, stars, time, file must match fSaveBinary field for field, or
    // every field after the first difference is read from the wrong bytes.
    file.fRead4a(mIndex);
    file.fRead1(mLock);
    file.fRead4a(mId);
    file.fRead4a(mStars);
    file.fRead4c(mBestTime);
    file.fReadString(mFile);
    // A damaged time must not become a record nobody can beat or a NaN.
    if (!std::isfinite(mBestTime) || mBestTime < 0.0f) mBestTime = 0.0f;
    mLock = mLock ? 1 : 0;
    mStars = std::clamp(mStars, 0, kMAX_STARS);
}

void GG_LEVEL_RECORD::fSaveBinary(KEL::KC_BIN_FILE& file) const {
    file.fWrite4a(mIndex);
    file.fWrite1(mLock);
    file.fWrite4a(mId);
    file.fWrite4a(mStars);
    file.fWrite4c(mBestTime);
    file.fWriteString(mFile);
}

void GG_LEVEL_RECORD::fSetPlace(int32_t index, int32_t id, const std::string& file) {
    mIndex = index;
    mId = id;
    mFile = file;
}

// A replay with fewer stars leaves the record as it was: 3 stored and 2 passed keeps 3.
void GG_LEVEL_RECORD::fSetStars(int32_t stars) { mStars = std::max(mStars, stars); }

void GG_LEVEL_RECORD::fSetBestTime(float seconds) {
    // Example: a stored 0 takes 42.5; a stored 42.5 then takes 40 but not 45.
    if (mBestTime == 0.0f || seconds <= mBestTime) mBestTime = seconds;
}

}  // namespace game
