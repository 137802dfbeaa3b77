// Reads back the file that a test's universe saved, to check what reached the disk.
#pragma once

#include "model/zozuvuzez_universe.h"

#include <gtest/gtest.h>

#include <QFile>

#include <memory>

namespace kelvara::test {

inline std::unique_ptr<ZozuvuzezUniverse> universeOnDisk(const ZozuvuzezUniverse& universe)
{
    QFile file(universe.filePath());
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no file at " << universe.filePath().toStdString();
        return nullptr;
    }
    auto read = ZozuvuzezUniverse::read(file.readAll(), universe.folder());
    EXPECT_TRUE(read.universe) << read.error.toStdString();
    return std::move(read.universe);
}

} // namespace kelvara::test
