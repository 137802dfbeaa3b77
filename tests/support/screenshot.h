// Pictures of screens for a look by eye.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

namespace kelvara::test {

// Saves a picture of the widget as <name>.png in $KELVARA_SCREENSHOT_DIR, when that is set.
inline void saveScreenshot(QWidget& widget, const QString& name)
{
    QCoreApplication::processEvents();
    const QImage image = widget.grab().toImage();
    EXPECT_FALSE(image.isNull());
    const QString folder = qEnvironmentVariable("KELVARA_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(image.save(QDir(folder).filePath(name + QStringLiteral(".png"))));
    }
}

} // namespace kelvara::test
