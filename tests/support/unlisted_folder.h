// Makes a folder one that can be written and searched but not listed (mode 333) while the object
// lives, for root as well.
#pragma once

#include "support/restricted_folder.h"

namespace kelvara::test {

// Written and searched as before: a file can be made and removed by its name.
class UnlistedFolder : public RestrictedFolder {
public:
    explicit UnlistedFolder(QString path) : RestrictedFolder(std::move(path), 0333, true) {}
};

} // namespace kelvara::test
