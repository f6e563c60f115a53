/*
 * Holds one list's records with its name and password; fAnyLoaded stops at the first record
 * holding converted data.
 */
#include "engine/resources/KC_RESOURCE_GROUP.h"

namespace KEL {

KC_RESOURCE_GROUP::KC_RESOURCE_GROUP(const std::string& name, const std::string& password)
    : mName(name), mPassword(password) {}

bool KC_RESOURCE_GROUP::fAnyLoaded() const {
    for (const auto& entry : mResources)
        if (entry.second->fIsLoaded()) return true;
    return false;
}

}  // namespace KEL
