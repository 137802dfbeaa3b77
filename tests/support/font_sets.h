// The two font sets desktops give a program: DejaVu alone (a minimal system) and Noto Sans (the
// default interface font of many desktops). Screens are checked under each.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QString>

namespace kelvara::test {

inline const char* const fontSets[] = {"DejaVu Sans", "Noto Sans"};

// Makes `family` the application's font, at the size the platform gives, for as long as it lives;
// the font before it comes back afterwards. A family that isn't installed fails the test, since a
// silent stand-in would check the screens under a font nobody asked for.
class FontSet {
public:
    explicit FontSet(const QString& family) : m_before(QApplication::font())
    {
        EXPECT_TRUE(QFontDatabase::hasFamily(family))
            << family.toStdString() << " is not installed (scripts/setup installs it)";
        QFont font = m_before;
        font.setFamilies({family});
        QApplication::setFont(font);
        EXPECT_EQ(QFontInfo(QApplication::font()).family(), family);
    }
    ~FontSet() { QApplication::setFont(m_before); }

    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

private:
    QFont m_before;
};

} // namespace kelvara::test
