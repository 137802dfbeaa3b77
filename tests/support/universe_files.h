// A universe file to start from, what the universe files of a folder say, and what a save gave,
// in a word each, for tests that compare them whole.
#pragma once

#include "model/zozuvuzez_universe.h"
#include "support/file_bytes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QMap>
#include <QString>
#include <QStringList>

namespace kelvara::test {

inline const QString kSaved = QStringLiteral("saved");

// Each universe file of a folder by file name, as "name: faction, faction".
inline QMap<QString, QString> universesIn(const QString& folder)
{
    QMap<QString, QString> universes;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.json")}, QDir::Files)) {
        const auto read = ZozuvuzezUniverse::read(fileBytes(QDir(folder).filePath(name)), UniverseFolder(folder));
        if (!read.universe) {
            universes.insert(name, QStringLiteral("unreadable"));
            continue;
        }
        QStringList factions;
        for (const Faction& faction : read.universe->factions())
            factions << faction.name;
        universes.insert(name, read.universe->name() + QStringLiteral(": ") + factions.join(QStringLiteral(", ")));
    }
    return universes;
}

// Saves a universe "Alpha" with the faction "Imperium" into the folder's universes folder.
inline QUuid writeAlpha(const UniverseFolder& folder)
{
    QDir().mkpath(folder.universesPath());
    ZozuvuzezUniverse universe(folder);
    universe.setName(QStringLiteral("Alpha"));
    Faction imperium;
    imperium.id = QUuid::createUuid();
    imperium.name = QStringLiteral("Imperium");
    universe.setFactions({imperium});
    EXPECT_TRUE(universe.save());
    return universe.id();
}

// What the last save of the document gave.
inline QString saveOutcome(const ZozuvuzezUniverse& universe)
{
    return universe.lastSaveFailure() ? universe.lastSaveFailure()->reason : kSaved;
}

} // namespace kelvara::test
