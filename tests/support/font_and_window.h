// The settings a screen that must fit its window is checked at: each font set at the main window's
// default size (1200 × 800) and its least (1100 × 600).
#pragma once

#include <gtest/gtest.h>

#include <QSize>
#include <QString>

#include <cctype>
#include <sstream>
#include <string>

namespace kelvara::test {

struct FontAndWindow {
    const char* family;
    QSize window;
};

// "DejaVu Sans, 1200 x 800".
inline std::string describe(const FontAndWindow& setting)
{
    std::ostringstream text;
    text << setting.family << ", " << setting.window.width() << " x " << setting.window.height();
    return text.str();
}

// A screenshot's name: "DejaVu_Sans_1200x800_<what>".
inline QString fileName(const FontAndWindow& setting, const char* what)
{
    return QStringLiteral("%1_%2x%3_%4")
        .arg(QString::fromLatin1(setting.family).replace(QLatin1Char(' '), QLatin1Char('_')))
        .arg(setting.window.width())
        .arg(setting.window.height())
        .arg(QString::fromLatin1(what));
}

inline auto everyFontAndWindow()
{
    return ::testing::Values(FontAndWindow{"DejaVu Sans", {1200, 800}}, FontAndWindow{"DejaVu Sans", {1100, 600}},
                             FontAndWindow{"Noto Sans", {1200, 800}}, FontAndWindow{"Noto Sans", {1100, 600}});
}

// The test's name for the setting: its description with letters and digits only.
inline std::string fontAndWindowName(const ::testing::TestParamInfo<FontAndWindow>& setting)
{
    std::string name = describe(setting.param);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

} // namespace kelvara::test
