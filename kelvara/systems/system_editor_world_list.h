// The rows of the system editor's world list: a system's top-level worlds grouped by star.
#pragma once

#include "model/star_system.h"

#include <QString>
#include <QUuid>

#include <vector>

namespace kelvara {

struct SystemEditorWorldRow {
    QUuid worldID;
    // "↳" and the satellite orbit for a satellite row, else the orbit number (-1 for orbit P).
    QString orbitTag;
    // A top-level world whose satellite orbit is not "0"; drawn indented.
    bool satellite = false;
    bool mainWorld = false;
    QString name;

    friend bool operator==(const SystemEditorWorldRow&, const SystemEditorWorldRow&) = default;
};

struct SystemEditorWorldSection {
    // "Primary — G2 V" or "Companion — M0 V"; empty when the system has fewer than two stars.
    QString header;
    std::vector<SystemEditorWorldRow> rows;

    friend bool operator==(const SystemEditorWorldSection&, const SystemEditorWorldSection&) = default;
};

// One section per star in star order. A star's rows are its top-level worlds sorted stably by
// orbit (P first) and then by satellite orbit ("0" before "A" to "Z"), so a planet stands just
// above the satellites that share its orbit; satellites held inside another world are left out.
std::vector<SystemEditorWorldSection> systemEditorWorldList(const StarSystem& system);

} // namespace kelvara
