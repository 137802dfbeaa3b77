// Makes a folder one that can be searched only (mode 111) while the object lives, for root as
// well: its files open by their names, but it can be neither listed nor written.
#pragma once

#include "support/restricted_folder.h"

namespace kelvara::test {

class SearchOnlyFolder : public RestrictedFolder {
public:
    explicit SearchOnlyFolder(QString path) : RestrictedFolder(std::move(path), 0111, false) {}
};

} // namespace kelvara::test
