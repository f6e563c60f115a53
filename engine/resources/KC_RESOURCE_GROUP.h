#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/resources/KC_RESOURCE.h"

namespace KEL {

// The records mounted from one resource list (an archive or a folder).
class KC_RESOURCE_GROUP {
public:
    using KT_RECORDS = std::map<std::string, std::unique_ptr<KC_RESOURCE>>;

    KC_RESOURCE_GROUP(const std::string& name, const std::string& password);
    KC_RESOURCE_GROUP(const KC_RESOURCE_GROUP&) = delete;
    KC_RESOURCE_GROUP& operator=(const KC_RESOURCE_GROUP&) = delete;

    // True when one of its records holds converted data.
    bool fAnyLoaded() const;

    std::string mName;
    std::string mPassword;
    KT_RECORDS mResources;
    uint8_t mMark = 0;
};

}  // namespace KEL
